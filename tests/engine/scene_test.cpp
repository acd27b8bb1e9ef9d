/*
 * Exercises a scene engine through its public calls: objects are built, frames are run by hand,
 * and the results are compared with expected event lists, counts or poses. Creation and search
 * calls take no world argument, so the fixture's World has to exist before a test body touches
 * them. Recorder components append each hook to the global g_log, which is how the tests see the
 * order across objects. Runner supplies coroutines whose progress shows up in a counter, an output
 * vector or an exception. Time moves only when a test calls RunFrame or RunFrames, so expected
 * values can be worked out from frame counts.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/World.h"

using namespace Engine;

namespace {

std::vector<std::string> g_log;

// Records every lifecycle call as "<object>.<Hook>".
class Recorder : public Behaviour {
public:
    // Optional callbacks let one test inject behaviour into a hook. They have to be set before the
    // hook fires, which for onAwake means adding the component while activation is held or the
    // object is inactive.
    std::function<void(Recorder&)> onAwake, onEnable, onUpdate;
    void Awake() override {
        g_log.push_back(gameObject()->name() + ".Awake");
        // The log line is pushed before the callback runs, so whatever the callback triggers
        // appears after this hook's own entry. The test for emptiness is needed because calling an
        // empty std::function throws.
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override {
        g_log.push_back(gameObject()->name() + ".OnEnable");
        if (onEnable) onEnable(*this);
    }
    void Start() override { g_log.push_back(gameObject()->name() + ".Start"); }
    void Update() override {
        g_log.push_back(gameObject()->name() + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { g_log.push_back(gameObject()->name() + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(gameObject()->name() + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(gameObject()->name() + ".OnDestroy"); }
};

// Has no IMarker base, so a search by that interface must pass it over.
class Quiet : public Component {};

// Unrelated to Component, so finding objects by this type means going from a component to a second
// base class.
struct IMarker {
    virtual ~IMarker() = default;
};
class Marked : public Component, public IMarker {};

class SceneTest : public ::testing::Test {
protected:
    // gtest builds a new fixture, and so a new world, for each test, but g_log is global and would
    // otherwise carry entries over from the previous test.
    void SetUp() override { g_log.clear(); }
    World world;
};

}  // namespace

TEST_F(SceneTest, LifecycleOrderForASmallHierarchy) {
    // Without the hold, AddComponent on an active object wakes the component at once, and the
    // child would not yet be complete when the parent wakes.
    world.HoldActivation();
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->transform());
    parent->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    EXPECT_TRUE(g_log.empty()) << "held objects must not wake while being built";
    world.ReleaseActivation();
    // Awake and OnEnable run as a pair per object, parent first, rather than all Awakes followed
    // by all OnEnables.
    EXPECT_EQ(g_log, (std::vector<std::string>{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));

    g_log.clear();
    world.RunFrame();
    // Frame hooks go phase by phase instead: every Start, then every Update, then every
    // LateUpdate.
    EXPECT_EQ(g_log, (std::vector<std::string>{"P.Start", "C.Start", "P.Update", "C.Update", "P.LateUpdate",
                                               "C.LateUpdate"}));

    g_log.clear();
    parent->SetActive(false);
    // Only the parent's flag was changed; the child is disabled because its parent is no longer
    // active.
    EXPECT_EQ(g_log, (std::vector<std::string>{"P.OnDisable", "C.OnDisable"}));
    g_log.clear();
    world.RunFrame();
    EXPECT_TRUE(g_log.empty());
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"P.OnEnable", "C.OnEnable"}))
        << "Awake and Start run once only";

    g_log.clear();
    Object::DestroyImmediate(parent);
    // Destruction makes two passes over the hierarchy, so every OnDisable has run before the first
    // OnDestroy.
    EXPECT_EQ(g_log, (std::vector<std::string>{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
}

// Awake depends on the object being active, not on the component being enabled, while OnEnable,
// Start and the updates need both. The log is not cleared after the first activation, so the final
// list also proves that enabling later does not wake the component a second time.
TEST_F(SceneTest, AwakeRunsOnFirstActivationEvenWhenDisabled) {
    GameObject* go = GameObject::Create("G");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->setEnabled(false);
    EXPECT_TRUE(g_log.empty());
    go->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"G.Awake"}));
    world.RunFrame();
    EXPECT_EQ(g_log.size(), 1u) << "a disabled component neither starts nor updates";
    r->setEnabled(true);
    world.RunFrame();
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"G.Awake", "G.OnEnable", "G.Start", "G.Update", "G.LateUpdate"}));
}

TEST_F(SceneTest, EnablingAnotherObjectInsideACallback) {
    GameObject* b = GameObject::Create("B");
    b->SetActive(false);
    b->AddComponent<Recorder>();
    GameObject* a = GameObject::Create("A");
    // A is already active, so the hold gives the test time to set onAwake before Awake fires.
    world.HoldActivation();
    auto* ra = a->AddComponent<Recorder>();
    ra->onAwake = [b](Recorder&) { b->SetActive(true); };
    world.ReleaseActivation();
    // B's activation runs to completion inside A's Awake callback, so both B entries land between
    // A.Awake and A.OnEnable instead of being queued until A is finished.
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.Awake", "B.Awake", "B.OnEnable", "A.OnEnable"}));
}

// Destroy only marks the object: the rest of the frame still reaches it, as D.LateUpdate after the
// request shows, and teardown follows at the end of that frame. Afterwards references to the
// object and to its component both read as null, though nobody reset them.
TEST_F(SceneTest, DestroyTakesEffectAtEndOfFrameAndRefsReadAsNone) {
    GameObject* go = GameObject::Create("D");
    auto* r = go->AddComponent<Recorder>();
    Ref<GameObject> ref(go);
    Ref<Recorder> compRef(r);
    r->onUpdate = [](Recorder& self) {
        Object::Destroy(self.gameObject());
        g_log.push_back("destroy requested");
    };
    world.RunFrame();
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"D.Awake", "D.OnEnable", "D.Start", "D.Update", "destroy requested",
                                        "D.LateUpdate", "D.OnDisable", "D.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(SceneTest, ComponentDestroyingItselfInAwakeIsSafe) {
    class SelfDestroy : public Component {
    public:
        void Awake() override { Object::DestroyImmediate(this); }
    };
    GameObject* go = GameObject::Create("S");
    // Awake runs inside AddComponent, so the component is already gone when the call returns. The
    // result is therefore ignored and the lookup below is used instead.
    go->AddComponent<SelfDestroy>();
    EXPECT_EQ(go->GetComponent<SelfDestroy>(), nullptr);
    world.RunFrame();
}

TEST_F(SceneTest, SearchFindsActiveObjectsInOrderIncludingDisabledComponents) {
    GameObject* a = GameObject::Create("a");
    GameObject* a1 = GameObject::Create("a1", a->transform());
    GameObject* b = GameObject::Create("b");
    GameObject* hidden = GameObject::Create("hidden");
    // Components are added in the order a, b, a1, unlike the expected result a, a1, b, so the
    // search has to follow the hierarchy, children right after their parent, and not the order of
    // adding.
    auto* ma = a->AddComponent<Marked>();
    auto* mb = b->AddComponent<Marked>();
    auto* ma1 = a1->AddComponent<Marked>();
    hidden->AddComponent<Marked>();
    hidden->SetActive(false);
    mb->setEnabled(false);
    b->AddComponent<Quiet>();

    auto found = FindObjectsOfType<IMarker>();
    ASSERT_EQ(found.size(), 3u);
    // Marked holds IMarker as its second base, whose address can differ from the component's, so
    // the cast to the interface pointer is made explicit.
    EXPECT_EQ(found[0], static_cast<IMarker*>(ma));
    EXPECT_EQ(found[1], static_cast<IMarker*>(ma1));
    EXPECT_EQ(found[2], static_cast<IMarker*>(mb));

    b->transform()->SetAsFirstSibling();
    found = FindObjectsOfType<IMarker>();
    EXPECT_EQ(found[0], static_cast<IMarker*>(mb)) << "sibling order is search order";
    a->SetActive(false);
    // Deactivating a also hides its child a1, which leaves only the disabled component on b.
    EXPECT_EQ(FindObjectsOfType<IMarker>().size(), 1u);
}

// Each frame adds its scaled time to a remainder, and as many whole steps as fit are run; the
// expected counts correspond to a step of 0.02 seconds.
TEST_F(SceneTest, FixedStepsPerFrame) {
    struct Case {
        double frame;
        float scale;
        std::vector<int> steps;
    };
    // At 1/60 the first frame holds 0.0167, less than a step, so 0 run; the second reaches 0.0333,
    // so 1 runs and 0.0133 is carried on. In the capped case 0.3333 gives 16 steps with 0.0133
    // left, and the next frame's 0.3467 gives 17.
    const Case cases[] = {
        {0.02, 1.0f, {1, 1, 1, 1}}, {0.04, 1.0f, {2, 2, 2}},    {1.0 / 60.0, 1.0f, {0, 1, 1, 1, 1, 1}},
        {0.01, 1.0f, {0, 1, 0, 1}}, {0.02, 0.5f, {0, 1, 0, 1}}, {0.02, 0.0f, {0, 0, 0}},
        {1.0, 1.0f, {16, 17}},  // capped at a third of a second
    };
    for (const auto& c : cases) {
        // A new world and clock per case start with no carried time. The scale is set every time,
        // even when it is 1, so that no case depends on the one before.
        World w(std::make_unique<VirtualClock>(c.frame));
        Time::setTimeScale(c.scale);
        std::vector<int> got;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            w.RunFrame();
            got.push_back(w.lastFrameTimings().fixedSteps);
        }
        EXPECT_EQ(got, c.steps) << "frame " << c.frame << " scale " << c.scale;
    }
}

namespace {
class Runner : public Behaviour {
public:
    int ticks = 0;
    // Never finishes by itself, so it runs until the engine drops it. The counter rises before the
    // wait, which makes ticks one more than the number of resumed frames.
    Routine Tick() {
        while (true) {
            ++ticks;
            co_await NextFrame();
        }
    }
    // A coroutine keeps the reference, not a copy, so the vector has to outlive the routine.
    Routine Inner(std::vector<std::string>& out) {
        out.push_back("inner start");
        co_await WaitForSeconds(0.05f);
        out.push_back("inner end");
    }
    Routine Outer(std::vector<std::string>& out) {
        out.push_back("outer start");
        co_await Inner(out);
        out.push_back("outer end");
    }
    // With waits at 0 it throws before its first suspension, inside StartRoutine; with 1 it throws
    // when the next frame resumes it. The co_await in the loop makes this a coroutine even if the
    // loop body never runs.
    Routine Fail(int waits) {
        for (int i = 0; i < waits; ++i) co_await NextFrame();
        throw std::runtime_error("bad data");
    }
    // The exception starts in the inner routine and has to pass through this co_await to reach the
    // frame.
    Routine FailNested() { co_await Fail(1); }
};
}  // namespace

// Like an exception from Update, one from a routine reaches whoever runs it: at its start the
// caller of StartRoutine, later the frame.
TEST_F(SceneTest, RoutineExceptionsReachTheirCallerAndFreeTheRoutine) {
    auto* r = GameObject::Create("F")->AddComponent<Runner>();
    EXPECT_THROW(r->StartRoutine(r->Fail(0)), std::runtime_error);
    EXPECT_EQ(world.routineCount(), 0u);
    r->StartRoutine(r->FailNested());
    EXPECT_THROW(world.RunFrame(), std::runtime_error);
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(SceneTest, RoutinesStopWithTheirObjectButNotWithADisabledComponent) {
    GameObject* go = GameObject::Create("R");
    auto* r = go->AddComponent<Runner>();
    r->StartRoutine(r->Tick());
    EXPECT_EQ(r->ticks, 1) << "runs at once to its first wait";
    world.RunFrames(3);
    // One tick at the start plus three frames makes 4; the two frames with the component disabled
    // bring it to 6.
    EXPECT_EQ(r->ticks, 4);
    r->setEnabled(false);
    world.RunFrames(2);
    EXPECT_EQ(r->ticks, 6);
    go->SetActive(false);
    world.RunFrames(2);
    go->SetActive(true);
    world.RunFrames(2);
    EXPECT_EQ(r->ticks, 6) << "deactivation stops routines for good";
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(SceneTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    GameObject* go = GameObject::Create("N");
    auto* r = go->AddComponent<Runner>();
    std::vector<std::string> out;
    r->StartRoutine(r->Outer(out));
    // Starting the outer routine also enters the inner one in the same call, up to its timed wait.
    EXPECT_EQ(out, (std::vector<std::string>{"outer start", "inner start"}));
    // The wait is 0.05 seconds, about three frames at 1/60, so it is still pending after two
    // frames and over after five.
    world.RunFrames(2);
    EXPECT_EQ(out.size(), 2u);
    world.RunFrames(3);
    EXPECT_EQ(out, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
    EXPECT_EQ(world.routineCount(), 0u);
}

// The owner goes while Outer is suspended on Inner, so both levels have to be released. Five
// frames would be enough for the wait to end, so an unchanged vector shows that neither resumed.
TEST_F(SceneTest, DestroyingOwnerMidRoutineFreesIt) {
    GameObject* go = GameObject::Create("X");
    auto* r = go->AddComponent<Runner>();
    std::vector<std::string> out;
    r->StartRoutine(r->Outer(out));
    Object::DestroyImmediate(go);
    world.RunFrames(5);
    EXPECT_EQ(out.size(), 2u);
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(SceneTest, TransformHierarchyAndSpace) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", p->transform());
    p->transform()->setPosition({10, 0, 0});
    // A quarter turn about Y carries the parent's +Z onto world +X, so the child's local (0, 0, 5)
    // becomes an offset of (5, 0, 0) and its world position (15, 0, 0).
    p->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    c->transform()->setLocalPosition({0, 0, 5});
    Vector3 w = c->transform()->position();
    EXPECT_NEAR(w.x, 15, 1e-4);
    EXPECT_NEAR(w.z, 0, 1e-4);
    Vector3 back = p->transform()->InverseTransformPoint(w);
    EXPECT_NEAR(back.z, 5, 1e-4);
    Vector3 f = c->transform()->forward();
    EXPECT_NEAR(f.x, 1, 1e-5);

    // With no parent, local and world pose coincide, so the child has to take over the 15 and the
    // 90 degrees as its own local values.
    c->transform()->SetParent(nullptr);
    EXPECT_NEAR(c->transform()->position().x, 15, 1e-4) << "world pose kept on reparent";
    EXPECT_NEAR(c->transform()->eulerAngles().y, 90, 1e-3);

    GameObject* t = GameObject::Create("t");
    t->transform()->setPosition({0, 0, 0});
    t->transform()->LookAt(Vector3{0, 0, -10});
    EXPECT_NEAR(t->transform()->forward().z, -1, 1e-5);
}

class CountingFollower : public TransformFollower {
public:
    int told = 0;
    void FollowedTransformChanged(Transform&) override { ++told; }
};

// Pose notices are sent once and then stay silent until the pose is read, while layer and active
// changes are reported without a read in between. The position reads are therefore part of the
// sequence: removing one changes the expected counts.
TEST_F(SceneTest, FollowersHearOfPoseLayerAndActiveChanges) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->transform());
    CountingFollower follower;
    child->transform()->AddFollower(&follower);
    child->transform()->AddFollower(&follower);  // counts once
    (void)child->transform()->position();
    parent->transform()->setPosition({1, 0, 0});
    EXPECT_EQ(follower.told, 1) << "a parent's move";
    parent->transform()->setPosition({2, 0, 0});
    EXPECT_EQ(follower.told, 1) << "told once until the pose is read again";
    // Besides checking the value, this read lets the next move be reported.
    EXPECT_EQ(child->transform()->position().x, 2.0f);
    child->transform()->setLocalPosition({0, 1, 0});
    EXPECT_EQ(follower.told, 2) << "its own move";
    child->setLayer(4);
    EXPECT_EQ(follower.told, 3) << "its layer";
    child->setLayer(4);
    EXPECT_EQ(follower.told, 3) << "the same layer is no change";
    child->SetActive(false);
    EXPECT_EQ(follower.told, 4) << "its own active flag";
    // Turning the child back on raises the count to 5, so the same 5 after the parent is switched
    // off means the parent's flag added nothing.
    child->SetActive(true);
    parent->SetActive(false);
    EXPECT_EQ(follower.told, 5) << "not a parent's active flag";
    // One removal is enough although the follower was added twice. The pose is read again before
    // the last move, so silence there comes from the removal and not from the once-per-read rule.
    child->transform()->RemoveFollower(&follower);
    (void)child->transform()->position();
    child->transform()->setLocalPosition({0, 2, 0});
    EXPECT_EQ(follower.told, 5);
}

TEST_F(SceneTest, PausedUpdatesKeepTheirPlaceInTheOrder) {
    std::vector<Recorder*> r;
    for (const char* name : {"A", "B", "C"}) r.push_back(GameObject::Create(name)->AddComponent<Recorder>());
    // Runs one frame and returns only its update entries, dropping Start and enable lines. Both
    // searches are needed, since ".Update" with its dot does not match inside ".LateUpdate".
    auto updates = [&] {
        g_log.clear();
        world.RunFrame();
        std::vector<std::string> out;
        for (const std::string& line : g_log)
            if (line.find(".Update") != std::string::npos || line.find(".LateUpdate") != std::string::npos)
                out.push_back(line);
        return out;
    };
    updates();
    r[1]->setUpdatesPaused(true);
    EXPECT_EQ(updates(), (std::vector<std::string>{"A.Update", "C.Update", "A.LateUpdate", "C.LateUpdate"}));
    r[1]->setUpdatesPaused(false);
    EXPECT_EQ(updates(), (std::vector<std::string>{"A.Update", "B.Update", "C.Update", "A.LateUpdate",
                                                   "B.LateUpdate", "C.LateUpdate"}))
        << "resumed in its old place";
    r[1]->setUpdatesPaused(true);
    r[1]->setEnabled(false);
    // Nothing unpauses B explicitly here, so its return to the list shows that the disable dropped
    // the pause.
    r[1]->setEnabled(true);
    EXPECT_EQ(updates(), (std::vector<std::string>{"A.Update", "C.Update", "B.Update", "A.LateUpdate",
                                                   "C.LateUpdate", "B.LateUpdate"}))
        << "disabling clears the pause (and enabling puts it last)";
}

TEST_F(SceneTest, ScenesLoadSingleAndAdditiveAndPersistentObjectsSurvive) {
    int loaded = 0;
    SceneManager::sceneLoaded().Subscribe([&](Scene&, LoadSceneMode) { ++loaded; });
    SceneManager::RegisterScene("A", [](Scene&) { GameObject::Create("inA")->AddComponent<Recorder>(); });
    SceneManager::RegisterScene("B", [](Scene&) { GameObject::Create("inB"); });
    SceneManager::LoadScene("A");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
    EXPECT_EQ(g_log, (std::vector<std::string>{"inA.Awake", "inA.OnEnable"}));
    GameObject* keep = GameObject::Create("keep");
    SceneManager::DontDestroyOnLoad(keep);

    auto op = SceneManager::LoadSceneAsync("B", LoadSceneMode::Additive);
    EXPECT_FALSE(op->isDone());
    int frames = 0;
    // The limit turns a load that never completes into a failed expectation instead of an endless
    // loop.
    while (!op->isDone() && frames < 10) {
        world.RunFrame();
        ++frames;
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_GT(frames, 1) << "an async load takes a few frames";
    EXPECT_NE(GameObject::Find("inA"), nullptr);
    EXPECT_NE(GameObject::Find("inB"), nullptr);

    // A single load replaces everything loaded so far, including the earlier additive B, and
    // builds B afresh. The kept object survives without adding to the scene count.
    SceneManager::LoadScene("B");
    EXPECT_EQ(GameObject::Find("inA"), nullptr);
    EXPECT_NE(GameObject::Find("keep"), nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    // Counts the first load of A, the additive B and the single B.
    EXPECT_EQ(loaded, 3);

    auto unload = SceneManager::UnloadSceneAsync("B");
    world.RunFrame();
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(GameObject::Find("inB"), nullptr);
}

// If Awake ran as soon as the Recorder was added, onAwake would still be empty and no "children"
// line would appear. The logged "children 1" shows that waking waits until the builder has
// returned, with its callback set and its part attached.
TEST_F(SceneTest, PrefabWakesAfterItsBuilderFinished) {
    Prefab prefab("Thing", [](Transform* parent) {
        GameObject* root = GameObject::Create("thing", parent);
        auto* r = root->AddComponent<Recorder>();
        r->onAwake = [](Recorder& self) {
            g_log.push_back("children " + std::to_string(self.transform()->childCount()));
        };
        GameObject::Create("part", root->transform());
        return root;
    });
    GameObject* holder = GameObject::Create("holder");
    GameObject* copy = Object::Instantiate(prefab, holder->transform());
    EXPECT_EQ(copy->transform()->parent(), holder->transform());
    EXPECT_EQ(g_log, (std::vector<std::string>{"thing.Awake", "children 1", "thing.OnEnable"}));
}

#include "engine/scene/TransformTweens.h"
#include "engine/tween/Tweens.h"

TEST_F(SceneTest, TransformTweensRunInThePlayerLoopAndStopWithTheirTransform) {
    GameObject* go = GameObject::Create("moving");
    // Linear easing makes the path predictable: 60 units in one second is about one unit per frame
    // at 1/60, so 30 frames give about 30, and the tolerance of 0.6 stays below one frame's
    // movement.
    TransformTweens::Move(go->transform(), {0, 0, 60}, 1.0f).SetEase(Ease::Linear);
    TransformTweens::Rotate(go->transform(), {0, 270, 0}, 0.5f).SetEase(Ease::Linear);
    world.RunFrames(30);
    EXPECT_NEAR(go->transform()->position().z, 30, 0.6);
    world.RunFrames(30);
    EXPECT_NEAR(go->transform()->position().z, 60, 1e-3);
    // 270 degrees the shortest way is a quarter turn to the left.
    EXPECT_NEAR(go->transform()->eulerAngles().y, 270, 1e-2);
    // A yaw of 270 degrees equals -90, which turns forward from +Z to -X.
    EXPECT_NEAR(go->transform()->forward().x, -1, 1e-4);

    // This tween is still in its first second when its target is destroyed, so the frames that
    // follow run with the transform already gone.
    TransformTweens::MoveX(go->transform(), 100, 1.0f);
    Object::DestroyImmediate(go);
    world.RunFrames(5);  // the tween outlives its transform harmlessly
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
}
