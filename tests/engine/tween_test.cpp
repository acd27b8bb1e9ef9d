/*
 * Drives a TweenManager by hand with chosen time steps and checks the values, callbacks and handle
 * states that result. Most tests share a fixture that makes its own manager the current one,
 * because the static Tweens calls find their manager through TweenManager::Current(). From there a
 * tween reads its start through a getter, is moved on by Update and writes back through a setter
 * into a local of the test. The ease and quaternion tests call the maths directly and need no
 * manager. Expected values are mostly exact, since the steps are quarters and halves that floats
 * hold without rounding.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    // The old manager is saved before it is replaced, so a test leaves the global pointer as it
    // found it, even after setting it to null itself.
    void SetUp() override {
        _previous = TweenManager::Current();
        TweenManager::SetCurrent(&manager);
    }
    // Runs before the fixture's members are destroyed, so the current pointer has already left
    // `manager` by the time that goes away.
    void TearDown() override { TweenManager::SetCurrent(_previous); }

    // Passes the same length as game time and as real time, which is a time scale of one. Tests of
    // the time scale call manager.Update themselves with two different values.
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) manager.Update(dt, dt);
    }
    // A float tween on `value` with a linear ease, so values are easy to predict.
    Tween Linear(float& value, float end, float duration) {
        // Both lambdas hold `value` by reference, so the caller's float has to live as long as the
        // manager may still update the tween. `end` is the absolute end value unless the caller
        // adds SetRelative.
        return Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }

    TweenManager manager;

private:
    TweenManager* _previous = nullptr;
};

struct EaseCase {
    Ease ease;
    const char* name;
    float atHalf;  // Evaluate(ease, 0.5), worked out by hand from the formulas
};

// The out rows are one minus the in rows, as in 1 - 0.25 = 0.75 for quad, because halfway is its
// own mirror point. The in-out rows are all 0.5 for the same reason.
const EaseCase kEases[] = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InSine, "InSine", 0.2928932f},    // 1 - cos(pi/4)
    {Ease::OutSine, "OutSine", 0.7071068f},  // sin(pi/4)
    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InQuart, "InQuart", 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.5f},
    {Ease::InQuint, "InQuint", 0.03125f},
    {Ease::OutQuint, "OutQuint", 0.96875f},
    {Ease::InOutQuint, "InOutQuint", 0.5f},
    {Ease::InExpo, "InExpo", 31.0f / 1023.0f},  // (2^5 - 1) / (2^10 - 1)
    {Ease::OutExpo, "OutExpo", 992.0f / 1023.0f},
    {Ease::InOutExpo, "InOutExpo", 0.5f},
    {Ease::InCirc, "InCirc", 0.1339746f},    // 1 - sqrt(3/4)
    {Ease::OutCirc, "OutCirc", 0.8660254f},  // sqrt(3/4)
    {Ease::InOutCirc, "InOutCirc", 0.5f},
    {Ease::InBack, "InBack", -0.0876975f},  // 0.25 * (2.70158 * 0.5 - 1.70158): dips below 0
    {Ease::OutBack, "OutBack", 1.0876975f},
    {Ease::InOutBack, "InOutBack", 0.5f},
    {Ease::InElastic, "InElastic", -0.015625f},  // -2^-5 * sin(-11.5 pi / 3) = -1/64
    {Ease::OutElastic, "OutElastic", 1.015625f},
    {Ease::InOutElastic, "InOutElastic", 0.5f},
    {Ease::InBounce, "InBounce", 0.234375f},  // 1 - (7.5625 * (0.5 - 1.5/2.75)^2 + 0.75)
    {Ease::OutBounce, "OutBounce", 0.765625f},
    {Ease::InOutBounce, "InOutBounce", 0.5f},
};

}  // namespace

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndIsContinuousThere) {
    // Relies on InOutBounce being the last enumerator: the 31 rows (Linear and ten families of
    // three) must equal its value plus one. An ease added before it without a row fails here.
    EXPECT_EQ(std::size(kEases), static_cast<size_t>(Ease::InOutBounce) + 1) << "table misses an ease";
    for (const auto& c : kEases) {
        SCOPED_TRACE(c.name);
        // The ends are compared exactly, with no tolerance, so a finished tween can land on its
        // end value and not just near it.
        EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
        // Clamped outside [0, 1].
        EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.0f);
        // No jump at the ends (circ is the steepest: sqrt(2 * 0.001) = 0.045).
        EXPECT_NEAR(Evaluate(c.ease, 1e-3f), 0.0f, 0.05f);
        EXPECT_NEAR(Evaluate(c.ease, 1.0f - 1e-3f), 1.0f, 0.05f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
    }
}

// Two identities tie each family together: Out(t) = 1 - In(1 - t), and InOut(t) + InOut(1 - t) =
// 1. For quad at t = 0.25 the first gives 1 - 0.75 * 0.75 = 0.4375.
TEST(EaseTest, OutMirrorsInAndInOutIsPointSymmetric) {
    const Ease families[][3] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (const auto& f : families) {
        SCOPED_TRACE(static_cast<int>(f[0]));
        // Samples 0.05, 0.15 and so on to 0.95, which steps around the exact middle; the check
        // after this loop covers that.
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            EXPECT_NEAR(Evaluate(f[1], t), 1.0f - Evaluate(f[0], 1.0f - t), 1e-5f);
            EXPECT_NEAR(Evaluate(f[2], t) + Evaluate(f[2], 1.0f - t), 1.0f, 1e-5f);
        }
        // No jump in the middle (circ is vertical there, hence the tiny step).
        EXPECT_NEAR(Evaluate(f[2], 0.5f - 1e-6f), Evaluate(f[2], 0.5f + 1e-6f), 0.01f);
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float value = 0.0f;
    // The returned handle is dropped on purpose: the manager keeps the tween going without it.
    // OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75, where a linear default would give 0.5.
    Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    EXPECT_FLOAT_EQ(value, Evaluate(Ease::OutQuad, 0.5f));
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsAfterItsDelay) {
    float value = 0.0f;
    Linear(value, 10.0f, 1.0f).SetDelay(0.5f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.0f);  // still waiting
    value = 6.0f;                  // changed during the wait: the tween starts from here
    Step(0.5f);                    // 0.25 s of this frame is past the delay
    // A quarter of the way from 6 to 10 is 6 + 4 * 0.25 = 7. Had the start been read at creation,
    // the value would be 2.5.
    EXPECT_FLOAT_EQ(value, 7.0f);
    Step(0.75f);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(TweenTest, LoopsAtQuarterPoints) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<float> expected;  // after each 0.25 s of a 1 s tween from 0 to 1
    };
    // A yoyo shows 1 at its turning point, while a restart shows 0 at the same moment, because the
    // boundary already belongs to the next loop. Only the last boundary of a restart shows the end
    // value.
    const Case cases[] = {
        {"yoyo x2: there and back", 2, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}},
        {"yoyo x3: ends at the end",
         3,
         LoopType::Yoyo,
         {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        {"restart x2", 2, LoopType::Restart, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        float value = 0.0f;
        int completed = 0;
        Tween t = Linear(value, 1.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
        for (size_t i = 0; i < c.expected.size(); ++i) {
            // Checked before every step, so together with the check after the loop it pins the
            // completion to the last step exactly.
            EXPECT_EQ(completed, 0) << "completed early, step " << i;
            Step(0.25f);
            EXPECT_NEAR(value, c.expected[i], 1e-6f) << "step " << i;
        }
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(t.IsActive());
        // A full second more must not run the callback again on the finished tween.
        Step(0.25f, 4);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, InfiniteLoopsNeverCompleteByThemselves) {
    float value = 0.0f;
    int completed = 0;
    Tween t = Linear(value, 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; });
    Step(0.25f, 4 * 101);  // 101 loops: the odd ones go back
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(completed, 0);
    // An odd number of one-second loops has passed, so the value stands at 1, and the next quarter
    // second takes it back to 0.75. The tolerance leaves room for rounding over a long run.
    EXPECT_NEAR(value, 1.0f, 1e-4f);
    Step(0.25f);
    EXPECT_NEAR(value, 0.75f, 1e-4f);
}

TEST_F(TweenTest, KillTrueJumpsToTheEndAndRunsOnCompleteOnceKillFalseNever) {
    float a = 0.0f, b = 0.0f;
    int completedA = 0, completedB = 0;
    Tween ta = Linear(a, 4.0f, 1.0f).OnComplete([&] { ++completedA; });
    Tween tb = Linear(b, 4.0f, 1.0f).OnComplete([&] { ++completedB; });
    Step(0.25f);

    ta.Kill(true);
    EXPECT_FLOAT_EQ(a, 4.0f);
    EXPECT_EQ(completedA, 1);
    // The handle is dead after the first Kill(true), so neither a second kill nor Complete may
    // reach the callback again.
    ta.Kill(true);
    ta.Complete();
    EXPECT_EQ(completedA, 1);

    // One quarter of the way to 4 is 1, and a kill without completion leaves the value there. The
    // steps further down show that nothing moves it later.
    tb.Kill(false);
    EXPECT_FLOAT_EQ(b, 1.0f);  // stays where it was
    tb.Kill(true);             // already dead: nothing
    Step(1.0f, 3);
    EXPECT_EQ(completedB, 0);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
}

TEST_F(TweenTest, CompleteJumpsToTheFinalValueEvenBeforeTheTweenStarted) {
    float value = 2.0f, yoyo = 0.0f;
    int completed = 0;
    // With a three second delay and only 0.25 s played, this tween has not begun when it is
    // completed, yet it must still write 5 and run its callback.
    Tween t = Linear(value, 5.0f, 1.0f).SetDelay(3.0f).OnComplete([&] { ++completed; });
    Tween y = Linear(yoyo, 1.0f, 1.0f).SetLoops(2, LoopType::Yoyo);
    Step(0.25f);
    t.Complete();
    y.Complete();
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(yoyo, 0.0f);  // an even yoyo ends back at the start
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ZeroLengthTweenCompletesAtTheNextUpdate) {
    float value = 0.0f;
    int completed = 0;
    Tween t = Linear(value, 3.0f, 0.0f).OnComplete([&] { ++completed; });
    EXPECT_TRUE(t.IsActive());
    EXPECT_FLOAT_EQ(value, 0.0f);
    // Even an update of zero seconds finishes a tween of zero length. Creating it writes nothing,
    // as the checks above show.
    Step(0.0f);
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeScaleIsZero) {
    float unscaled = 0.0f, scaled = 0.0f;
    // SetUpdate(true) makes the tween follow the second argument of Update, the real time, and not
    // the first.
    Linear(unscaled, 1.0f, 1.0f).SetUpdate(true);
    Linear(scaled, 1.0f, 1.0f);
    manager.Update(0.0f, 0.5f);  // time scale 0
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    // The unscaled tween gains another 0.5 and finishes, while the scaled one gets its first 0.25.
    manager.Update(0.25f, 0.5f);  // time scale 0.5
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
}

TEST_F(TweenTest, KillByTargetCountsAndOnlyTouchesThatTarget) {
    // Only the addresses of these two serve, as keys that group tweens; their values are not read.
    int a = 0, b = 0;
    float va = 0.0f, vb = 0.0f;
    int completed = 0;
    for (int i = 0; i < 3; ++i) Linear(va, 1.0f, 1.0f).SetTarget(&a).OnComplete([&] { ++completed; });
    Tween other = Linear(vb, 1.0f, 1.0f).SetTarget(&b);
    Step(0.5f);
    EXPECT_TRUE(Tweens::IsTweening(&a));
    // A null target matches nothing and counts zero, even with tweens running.
    EXPECT_EQ(Tweens::Kill(nullptr), 0);

    // The second argument completes the tweens on the way out, so each of the three runs its
    // OnComplete and the value jumps to 1.
    EXPECT_EQ(Tweens::Kill(&a, true), 3);
    EXPECT_EQ(completed, 3);
    EXPECT_FLOAT_EQ(va, 1.0f);
    EXPECT_FALSE(Tweens::IsTweening(&a));
    EXPECT_EQ(Tweens::Kill(&a), 0);

    EXPECT_TRUE(Tweens::IsTweening(&b));
    other.Pause();
    EXPECT_TRUE(Tweens::IsTweening(&b));
    // With the second argument true only a playing tween counts. Without it a paused one still
    // does, and Kill finds it as well.
    EXPECT_FALSE(Tweens::IsTweening(&b, true));
    EXPECT_EQ(Tweens::Kill(&b), 1);
    EXPECT_FLOAT_EQ(vb, 0.5f);
}

TEST_F(TweenTest, KillAllKillsEveryTweenWaitingOrRunning) {
    float a = 0.0f, b = 0.0f;
    Linear(a, 1.0f, 1.0f);
    Step(0.5f);
    Linear(b, 1.0f, 1.0f);  // not started yet
    EXPECT_EQ(manager.ActiveCount(), 2);
    EXPECT_EQ(Tweens::KillAll(), 2);
    EXPECT_EQ(manager.ActiveCount(), 0);
    Step(0.5f);
    // The step after KillAll moves neither value: the running tween stays at 0.5 and the waiting
    // one never leaves 0.
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.0f);
}

TEST_F(TweenTest, DelayedCallFiresOnTheFrameItsTimeIsUp) {
    struct Case {
        const char* name;
        float seconds;
        float timeScale;
        bool ignoreTimeScale;
        int firesAtFrame;  // 1/60 s frames; -1: never within the run
    };
    // Half a second is 30 frames of 1/60 s, and at half speed each frame adds only 1/120 s, so 60
    // are needed. The sums are rounded floats, and that error must not push the call to the
    // following frame.
    const Case cases[] = {
        {"real time, 0.5 s", 0.5f, 1.0f, true, 30},
        {"real time runs through a pause", 0.5f, 0.0f, true, 30},
        {"game time, half speed", 0.5f, 0.5f, false, 60},
        {"game time stops in a pause", 0.5f, 0.0f, false, -1},
        {"zero seconds: the next update", 0.0f, 1.0f, true, 1},
    };
    const float frame = 1.0f / 60.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int firedAt = -1, frameIndex = 0;
        Tween call = Tweens::DelayedCall(
            c.seconds, [&] { firedAt = frameIndex; }, c.ignoreTimeScale);
        // Counts in the variable that the callback captured, not in a fresh one, so the callback
        // records the frame in which it fires.
        for (frameIndex = 1; frameIndex <= 120; ++frameIndex) manager.Update(frame * c.timeScale, frame);
        EXPECT_EQ(firedAt, c.firesAtFrame);
        // The paused call is still pending here and refers to locals of this pass. Without the
        // kill, the next case would update it after those are gone.
        call.Kill();
    }
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensDuringUpdate) {
    std::vector<std::string> log;
    float a = 0.0f, b = 0.0f, c = 0.0f;
    // Declared before the callbacks that use them and captured by reference, so A's callback sees
    // the handle that is stored in `tb` only afterwards.
    Tween tb, tc;
    // A completes on the first update; its OnComplete kills B (later in the list) and creates C.
    Tween ta = Linear(a, 1.0f, 0.0f).OnComplete([&] {
        log.push_back("A complete");
        tb.Kill();
        tc = Linear(c, 1.0f, 1.0f).OnUpdate([&] { log.push_back("C update"); });
        ta.Kill(true);  // itself, already done: nothing
    });
    tb = Linear(b, 1.0f, 1.0f).OnUpdate([&] { log.push_back("B update"); });

    Step(0.5f);
    // B comes after A in the list, so its kill takes effect within the same update and its
    // OnUpdate is never logged.
    EXPECT_EQ(log, std::vector<std::string>{"A complete"});
    EXPECT_FLOAT_EQ(b, 0.0f);  // killed before its turn
    EXPECT_FLOAT_EQ(c, 0.0f);  // created during the update: starts at the next one
    EXPECT_TRUE(tc.IsActive());

    Step(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"A complete", "C update"}));
    EXPECT_FLOAT_EQ(c, 0.5f);
}

TEST_F(TweenTest, OnUpdateMayCompleteItsOwnTweenAndKillAll) {
    float a = 0.0f, b = 0.0f;
    int completedA = 0, completedB = 0;
    Tween ta;
    // The handle is declared first and assigned here, since the callback needs `ta` by reference
    // and would otherwise copy an empty handle.
    ta = Linear(a, 2.0f, 1.0f)
             .OnUpdate([&] {
                 // After 0.25 s the value is 2 * 0.25 = 0.5, so the condition holds on the first
                 // update and the tween completes from inside its own callback.
                 if (a >= 0.5f) ta.Complete();
             })
             .OnComplete([&] { ++completedA; });
    // KillAll from B's own callback ends B without completion, so it keeps 0.5 and its OnComplete
    // stays silent.
    Linear(b, 2.0f, 1.0f).OnUpdate([&] { Tweens::KillAll(); }).OnComplete([&] { ++completedB; });
    Step(0.25f);
    EXPECT_EQ(completedA, 1);
    EXPECT_FLOAT_EQ(a, 2.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    Step(0.25f);
    EXPECT_EQ(completedB, 0);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenTest, OnUpdateMayReplaceItself) {
    float value = 0.0f;
    std::vector<std::string> log;
    Tween t = Linear(value, 1.0f, 1.0f);
    auto big = std::make_shared<std::string>("first");  // the callback's state must outlive its call
    t.OnUpdate([&log, &t, big] {
        // Replaces the callback that is running at this moment. The next line still reads `big`
        // from it, so the running callback must stay alive until it returns.
        t.OnUpdate([&log] { log.push_back("second"); });
        log.push_back(*big);
    });
    // Leaves the callback's copy as the only owner of the string, so destroying the callback too
    // early would free what it still reads.
    big.reset();
    Step(0.25f, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "second"}));
}

TEST_F(TweenTest, UpdatesRunInCreationOrder) {
    std::vector<int> order;
    float sink = 0.0f;
    // All five write to the same float, since only the order of the callbacks matters. Each one
    // captures its own `i` by value.
    for (int i = 0; i < 5; ++i) Linear(sink, 1.0f, 1.0f).OnUpdate([&order, i] { order.push_back(i); });
    Step(0.1f);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(TweenTest, PauseStopsTimeAndPlayResumes) {
    float value = 0.0f;
    Tween t = Linear(value, 1.0f, 1.0f);
    Step(0.25f);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // One whole second passes while paused. The tween lasts just as long, so any leaked time would
    // show in the value.
    Step(0.25f, 4);
    EXPECT_FLOAT_EQ(value, 0.25f);
    t.Play();
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    EXPECT_FLOAT_EQ(t.Duration(), 1.0f);
}

TEST_F(TweenTest, TweensEveryValueType) {
    Vector2 v2{};
    Vector3 v3{1, 2, 3};
    Vector4 v4{};
    Color color = Color::black();
    Quaternion rotation = Quaternion::identity();
    float relative = 10.0f;
    Tweens::To<Vector2>([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{2, 4}, 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To<Vector3>([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{3, 2, 1}, 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To<Vector4>([&] { return v4; }, [&](Vector4 v) { v4 = v; }, Vector4{4, 4, 4, 4}, 1.0f)
        .SetEase(Ease::Linear);
    // Alpha moves as well as the colour channels: from 1 to 0.5, it stands at 0.75 halfway.
    Tweens::To<Color>([&] { return color; }, [&](Color c) { color = c; }, Color::white().WithAlpha(0.5f),
                      1.0f)
        .SetEase(Ease::Linear);
    Tweens::To<Quaternion>([&] { return rotation; }, [&](Quaternion q) { rotation = q; },
                           Quaternion::Euler(0, 90, 0), 1.0f)
        .SetEase(Ease::Linear);
    // SetRelative makes 5 an offset from the start: 10 + 5 = 15 at the end and 12.5 halfway.
    Linear(relative, 5.0f, 1.0f).SetRelative();
    Step(0.5f);
    EXPECT_EQ(v2, (Vector2{1, 2}));
    EXPECT_EQ(v3, (Vector3{2, 2, 2}));
    EXPECT_EQ(v4, (Vector4{2, 2, 2, 2}));
    EXPECT_EQ(color, (Color{0.5f, 0.5f, 0.5f, 0.75f}));
    EXPECT_NEAR(Quaternion::Angle(rotation, Quaternion::Euler(0, 45, 0)), 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(relative, 12.5f);
    Step(0.5f);
    EXPECT_NEAR(Quaternion::Angle(rotation, Quaternion::Euler(0, 90, 0)), 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(relative, 15.0f);
}

TEST(TweenValueTest, QuaternionBlendIsTheShorterSlerp) {
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion targets[] = {
        Quaternion::Euler(80, -40, 5), Quaternion::Euler(10, 20, 30.01f),   // nearly equal: the linear branch
        Quaternion{-a.x, -a.y, -a.z, -a.w} * Quaternion::Euler(0, 120, 0),  // other hemisphere
    };
    for (const auto& b : targets) {
        // Steps of 0.125 are exact in a float, so the loop reaches t = 1 itself and does not stop
        // just short of it.
        for (float t = 0.0f; t <= 1.0f; t += 0.125f) {
            Quaternion mine = TweenValue<Quaternion>::Lerp(a, b, t);
            EXPECT_NEAR(Quaternion::Angle(mine, Quaternion::Slerp(a, b, t)), 0.0f, 0.05f) << t;
        }
    }
    // Past the end it keeps turning the same way.
    Quaternion from = Quaternion::identity(), to = Quaternion::Euler(0, 90, 0);
    // At t = 1.1 the turn is 90 * 1.1 = 99 degrees. Overshooting eases such as OutBack pass values
    // above one, so the blend must not stop at the target.
    EXPECT_NEAR(Quaternion::Angle(TweenValue<Quaternion>::Lerp(from, to, 1.1f), Quaternion::Euler(0, 99, 0)),
                0.0f, 0.05f);
}

TEST_F(TweenTest, OvershootingEasesPassTheEndValue) {
    float value = 0.0f, peak = 0.0f;
    Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
        .SetEase(Ease::OutBack)
        .OnUpdate([&] { peak = std::max(peak, value); });
    // Twenty steps of 0.05 s make up the full second. The peak lies above the end value, but the
    // last write still has to be exactly 1.
    Step(0.05f, 20);
    EXPECT_GT(peak, 1.05f);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTest, DeadHandlesAreSafeAndReleaseTheirCallbacks) {
    Tween none;
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsPlaying());
    none.Kill(true);
    // Every setter on an empty handle can still be chained and does nothing. Complete must not run
    // the callback, which would fail the test.
    none.SetEase(Ease::Linear).SetLoops(3).OnComplete([] { FAIL(); }).Complete();

    // A tween whose callback holds its own handle must not keep itself alive once it is over.
    auto sentinel = std::make_shared<int>(0);
    float value = 0.0f;
    Tween t = Linear(value, 1.0f, 0.5f);
    // The callback copies the handle of the tween that owns it, which would make a cycle if
    // handles kept tweens alive past their end.
    t.OnUpdate([sentinel, t] { (void)t.IsActive(); });
    // Two owners: the local and the callback's copy. The count falls to one once the finished
    // tween lets go of its callback.
    EXPECT_EQ(sentinel.use_count(), 2);
    Step(0.5f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(sentinel.use_count(), 1);
    t.OnComplete([sentinel] {});  // a dead tween takes no callbacks
    EXPECT_EQ(sentinel.use_count(), 1);
}

TEST_F(TweenTest, WithoutAManagerTweensAreSkippedWithALogLine) {
    // TearDown puts the earlier manager back, so the null does not leak into other tests.
    TweenManager::SetCurrent(nullptr);
    LogCapture log;
    float value = 0.0f;
    Tween t = Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(log.Contains("no current TweenManager"));
    EXPECT_EQ(Tweens::Kill(&value), 0);
    EXPECT_FALSE(Tweens::IsTweening(&value));
}

TEST(TweenManagerTest, DestroyingTheManagerKillsItsTweensAndClearsCurrent) {
    // No fixture guards this test, so it saves and restores the current manager itself.
    TweenManager* previous = TweenManager::Current();
    Tween t;
    {
        TweenManager local;
        TweenManager::SetCurrent(&local);
        // Declared after the manager and so destroyed before it. The manager's destructor
        // therefore has to kill the tween without calling its getter or setter.
        float value = 0.0f;
        t = Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
        EXPECT_TRUE(t.IsActive());
    }
    // The destructor clears the current pointer, which would otherwise still point at the dead
    // local.
    EXPECT_EQ(TweenManager::Current(), nullptr);
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);  // its setter points at a dead local: must not run
    TweenManager::SetCurrent(previous);
}
