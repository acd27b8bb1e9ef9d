/*
 * Drives the input service with a scripted pointer inside a world that runs on a virtual clock,
 * and checks the drag records that come out. Each service test scripts the device, runs frames and
 * then reads the copies its event handlers stored. Events carry the record as it stood before the
 * current frame's position was added, so they trail the pointer, while the record read from the
 * service afterwards is up to date. Device changes take effect in the next frame that runs, so
 * they must be scripted before it. Keys follow the same event path as a finger, and the stick
 * curve is tested without a world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/input/InputController.h"
#include "framework/input/MouseData.h"

using namespace Engine;
using AppCore::IMouseData;
using AppCore::InputController;
using AppCore::MouseData;

namespace {

// ---------------------------------------------------------------- the record

TEST(MouseData, AdvancingSumsDeltasAndTheirLengths) {
    // The arguments are the touch times, scaled first and unscaled second. They differ so that a
    // swap would show, and the last two checks prove that advancing the record carries both along
    // unchanged.
    MouseData fresh = MouseData::GetDefault(2.0f, 3.0f);
    EXPECT_FALSE(fresh.IsTouching());
    EXPECT_FALSE(fresh.PrevMousePos().has_value());

    MouseData first(fresh, {10, 10});
    EXPECT_TRUE(first.IsTouching());
    EXPECT_EQ(first.FrameDragDelta(), Vector2::zero()) << "no previous position yet";
    EXPECT_EQ(first.PrevMousePos(), std::optional<Vector2>(Vector2{10, 10}));

    // Moves out by (3, 4) and back by (-3, -4). Each step is 5 long, so the summed delta cancels
    // to zero while the summed distance reaches 10.
    MouseData out(first, {13, 14});
    MouseData back(out, {10, 10});
    EXPECT_EQ(out.FrameDragDelta(), Vector2(3, 4));
    EXPECT_EQ(back.FrameDragDelta(), Vector2(-3, -4));
    EXPECT_EQ(back.SummaryDragDelta(), Vector2::zero());
    EXPECT_FLOAT_EQ(back.SummaryDragDistance(), 10) << "distance adds lengths, not the net move";
    EXPECT_EQ(back.TouchTimeScaled(), 2.0f);
    EXPECT_EQ(back.TouchTimeUnscaled(), 3.0f);
}

// ---------------------------------------------------------------- the service, frame by frame

struct Received {
    std::string event;
    // Held by value, because handlers receive a reference to a record that the service goes on
    // advancing.
    MouseData data;
};

// The fixture connects a scripted device to the static Input before each test and disconnects it
// in TearDown, which runs before the members are destroyed, so Input is not left with a pointer to
// a dead device.
class InputControllerTest : public ::testing::Test {
protected:
    void SetUp() override { Input::SetDevice(&pointer); }
    void TearDown() override { Input::SetDevice(nullptr); }

    // Subscribes right after the component is added and before any frame has run, so the first
    // touched event cannot be missed.
    InputController* MakeService() {
        auto* service = GameObject::Create("InputController")->AddComponent<InputController>();
        Listen(*service);
        return service;
    }
    // The handlers capture the fixture and write into its list, so the fixture must outlive the
    // service's last event.
    void Listen(InputController& service) {
        service.OnMouseTouchedEvent().Subscribe([this](const IMouseData& d) { Keep("touched", d); });
        service.OnMouseHoldEvent().Subscribe([this](const IMouseData& d) { Keep("hold", d); });
        service.OnMouseReleasedEvent().Subscribe([this](const IMouseData& d) { Keep("released", d); });
    }
    // The cast to a reference throws std::bad_cast if the service ever passes another kind of
    // IMouseData, which fails the test instead of storing a partial record.
    void Keep(const char* event, const IMouseData& data) {
        received.push_back({event, dynamic_cast<const MouseData&>(data)});
    }
    // Reduces the events to their names in arrival order, so a test can compare a whole sequence
    // at once.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const Received& r : received) names.push_back(r.event);
        return names;
    }

    std::vector<Received> received;
    ScriptedInputDevice pointer;
    // Declared last and therefore destroyed first, while the device and the list that its objects
    // use still exist.
    World world;
};

// One press at x = 100, three moves of 5 and a release. The move to 105 is made before the second
// frame, yet that frame's hold still reports 100 as the previous position and no movement; the
// third frame's hold is the first to report the step of 5.
TEST_F(InputControllerTest, DragEventsLagThePointerByOneFrame) {
    MakeService();
    pointer.Press({100, 200});
    world.RunFrame();
    for (float x : {105.0f, 110.0f, 115.0f}) {
        pointer.MoveTo({x, 200});
        world.RunFrame();
    }
    pointer.Release();
    world.RunFrame();

    struct Expected {
        const char* event;
        bool touching;
        Vector2 frameDelta;
        Vector2 summaryDelta;
        float summaryDistance;
        std::optional<Vector2> previous;
    };
    // The press frame raises two events, both with the untouched record. The release comes last
    // with the sum of all three moves, 15, because the final move was added after the hold before
    // it.
    const Expected expected[] = {
        {"touched", false, {0, 0}, {0, 0}, 0, std::nullopt},
        {"hold", false, {0, 0}, {0, 0}, 0, std::nullopt},
        {"hold", true, {0, 0}, {0, 0}, 0, Vector2{100, 200}},
        {"hold", true, {5, 0}, {5, 0}, 5, Vector2{105, 200}},
        {"hold", true, {5, 0}, {10, 0}, 10, Vector2{110, 200}},
        {"released", true, {5, 0}, {15, 0}, 15, Vector2{115, 200}},
    };
    // Must be an ASSERT: the loop indexes both lists with the same counter, and a longer list of
    // events would read past the expected ones.
    ASSERT_EQ(received.size(), std::size(expected));
    for (size_t i = 0; i < received.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        const MouseData& d = received[i].data;
        EXPECT_EQ(received[i].event, expected[i].event);
        EXPECT_EQ(d.IsTouching(), expected[i].touching);
        EXPECT_EQ(d.FrameDragDelta(), expected[i].frameDelta);
        EXPECT_EQ(d.SummaryDragDelta(), expected[i].summaryDelta);
        EXPECT_FLOAT_EQ(d.SummaryDragDistance(), expected[i].summaryDistance);
        EXPECT_EQ(d.PrevMousePos(), expected[i].previous);
    }
    MouseData after = InputController::Instance->MouseData();
    EXPECT_FALSE(after.IsTouching()) << "a release leaves a fresh record";
    EXPECT_FALSE(after.PrevMousePos().has_value());
}

// Ten frames give one touched and ten holds, since the press frame raises both; the release frame
// adds the twelfth event.
TEST_F(InputControllerTest, StillPressCarriesNoMovement) {
    MakeService();
    pointer.Press({50, 50});
    world.RunFrames(10);
    pointer.Release();
    world.RunFrame();
    ASSERT_EQ(received.size(), 12u);  // touched, 10 holds, released
    for (const Received& r : received) {
        EXPECT_EQ(r.data.FrameDragDelta(), Vector2::zero()) << r.event;
        EXPECT_EQ(r.data.SummaryDragDistance(), 0) << r.event;
    }
}

// Moving without a press is plain hovering and must leave the list empty.
TEST_F(InputControllerTest, NoPressNoEvents) {
    MakeService();
    pointer.MoveTo({10, 10});
    world.RunFrames(5);
    EXPECT_TRUE(received.empty());
}

// The device is already up again when the first frame runs, so the press can only be seen if it is
// remembered between frames. The order must still be complete, because a listener may rely on a
// hold between the two ends.
TEST_F(InputControllerTest, PressAndReleaseBetweenFramesStillGivesAllThreeEvents) {
    MakeService();
    pointer.Press({1, 1});
    pointer.Release();
    world.RunFrames(2);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"touched", "hold", "released"}));
}

// Whether a press steers is settled where it begins and holds until its release, even when the
// pointer has left the button by then.
TEST_F(InputControllerTest, PressesThatBeginOnTheUiDoNotSteer) {
    NullRenderer renderer(&world);
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* pause = GameObject::Create("PauseButton", canvas->transform());
    // Centred on {270, 480}, this size covers x from 70 to 470 and y from 380 to 580. The drag
    // ends at y = 780, well outside, and the later press at {40, 40} never touches it.
    pause->AddComponent<RectTransform>()->setSizeDelta({400, 200});  // the middle of the screen
    pause->AddComponent<Image>();
    int clicks = 0;
    pause->AddComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
    InputController* service = MakeService();

    pointer.Press({270, 480});
    world.RunFrame();
    for (int i = 1; i <= 3; ++i) {
        pointer.MoveTo({270, 480.0f + 100 * i});  // dragged up and off the button
        world.RunFrame();
    }
    pointer.Release();
    world.RunFrame();
    EXPECT_TRUE(received.empty()) << "the drag began on the button";
    EXPECT_FALSE(service->MouseData().IsTouching());
    EXPECT_EQ(clicks, 0) << "released off the button";

    // A new press is judged afresh: the blocked one before it must not leave the service ignoring
    // input.
    pointer.Press({40, 40});
    world.RunFrame();
    pointer.Release();
    world.RunFrame();
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"touched", "hold", "released"}))
        << "the open screen steers";
}

// A copied record keeps its own deltas and distance, but Position() asks the device each time, so
// a kept copy reports the current pointer and not where it was taken.
TEST_F(InputControllerTest, KeptSnapshotStaysFrozenWhileTheLiveRecordMoves) {
    MakeService();
    pointer.Press({0, 0});
    world.RunFrame();
    MouseData kept = received.front().data;  // from the touched event
    for (float x : {10.0f, 20.0f, 30.0f}) {
        pointer.MoveTo({x, 0});
        world.RunFrame();
    }
    EXPECT_FALSE(kept.IsTouching());
    EXPECT_EQ(kept.SummaryDragDistance(), 0);
    EXPECT_EQ(kept.Position(), Vector2(30, 0)) << "the position is read from the pointer, not stored";

    // The live record already includes the last frame's position, so three moves of 10 give 30
    // here, with no lag.
    MouseData live = InputController::Instance->MouseData();
    EXPECT_TRUE(live.IsTouching());
    EXPECT_EQ(live.SummaryDragDelta(), Vector2(30, 0));
    EXPECT_EQ(live.PrevMousePos(), std::optional<Vector2>(Vector2{30, 0}));
}

// Half speed makes game time and real time run apart, so a record that mixed up the two clocks
// would be caught.
TEST_F(InputControllerTest, TouchTimesFollowGameAndRealTime) {
    MakeService();
    Time::setTimeScale(0.5f);
    // Twelve frames add 0.2 s of real time but 0.1 s of game time before the press, so the two
    // stamps differ.
    world.RunFrames(12);
    pointer.Press({0, 0});
    world.RunFrame();
    // This refers into the list, and later events may reallocate it, so it is read only before the
    // next frame runs.
    const MouseData& touched = received.front().data;
    EXPECT_FLOAT_EQ(touched.TouchTimeScaled(), Time::time());
    EXPECT_FLOAT_EQ(touched.TouchTimeUnscaled(), Time::unscaledTime());

    world.RunFrames(30);  // 0.5 s of real time
    MouseData live = InputController::Instance->MouseData();
    EXPECT_NEAR(live.TouchDurationUnscaled(), 0.5f, 1e-4f);
    // Half of the 0.5 s that passed in real time.
    EXPECT_NEAR(live.TouchDurationScaled(), 0.25f, 1e-4f);

    pointer.Release();
    world.RunFrame();
    MouseData fresh = InputController::Instance->MouseData();
    EXPECT_FLOAT_EQ(fresh.TouchTimeUnscaled(), Time::unscaledTime()) << "stamped at the release";
    EXPECT_FLOAT_EQ(fresh.TouchDurationUnscaled(), 0);
}

// The duplicate is made outside a frame, so its object is gone as soon as AddComponent returns;
// that is why the returned component pointer is not kept.
TEST_F(InputControllerTest, SecondServiceDestroysItsObjectAndTheFirstKeepsWorking) {
    InputController* first = MakeService();
    Ref<GameObject> second = GameObject::Create("InputController (2)");
    second->AddComponent<InputController>();
    EXPECT_FALSE(second);
    EXPECT_EQ(&InputController::Instance.Get(), first);

    pointer.Press({0, 0});
    world.RunFrame();
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"touched", "hold"}));
}

TEST_F(InputControllerTest, SurvivesASceneChange) {
    // A Ref turns false when its object is destroyed, so it can show whether the service outlived
    // the Init scene that created it.
    Ref<InputController> service;
    SceneManager::RegisterScene("Init", [&](Scene&) { service = MakeService(); });
    SceneManager::RegisterScene("Main", [](Scene&) {});
    SceneManager::LoadScene("Init", LoadSceneMode::Single);
    SceneManager::LoadScene("Main", LoadSceneMode::Single);
    ASSERT_TRUE(service);
    EXPECT_EQ(&InputController::Instance.Get(), service.get());
    pointer.Press({0, 0});
    world.RunFrame();
    EXPECT_EQ(received.size(), 2u);
}

}  // namespace

// ---------------------------------------------------------------- keys and stick

TEST_F(InputControllerTest, AHeldKeyMakesThePressAndDragAFingerWould) {
    InputController* service = MakeService();
    service->_steering._keysPixelsPerSecond = 300;
    pointer.SetKey(Key::Right, true);
    world.RunFrames(4);
    pointer.SetKey(Key::Right, false);
    world.RunFrame();
    // 300 pixels per second over 60 frames per second is 5 pixels a frame.
    const float step = 300.0f / 60.0f;  // the virtual clock's frame
    const std::vector<std::string> names = {"touched", "hold", "hold", "hold", "hold", "released"};
    ASSERT_EQ(EventNames(), names);
    EXPECT_EQ(received[1].data.FrameDragDelta(), Vector2::zero()) << "like a finger: the first two holds";
    EXPECT_EQ(received[2].data.FrameDragDelta(), Vector2::zero());
    EXPECT_NEAR(received[3].data.FrameDragDelta().x, step, 1e-4) << "then the rate, right";
    EXPECT_EQ(received[3].data.FrameDragDelta().y, 0);
    EXPECT_NEAR(received[5].data.FrameDragDelta().x, step, 1e-4) << "the release carries the last move";

    // Clearing restarts the indices, so index 3 is again the first hold that carries movement. The
    // keys are still down at the end, hence five events and no release. Each axis moves by the
    // full 5 pixels; the diagonal is not shortened.
    received.clear();
    pointer.SetKey(Key::Up, true);
    pointer.SetKey(Key::Left, true);
    world.RunFrames(4);
    ASSERT_EQ(received.size(), 5u);
    EXPECT_NEAR(received[3].data.FrameDragDelta().x, -step, 1e-4);
    EXPECT_NEAR(received[3].data.FrameDragDelta().y, step, 1e-4) << "up drags up";
}

TEST_F(InputControllerTest, TheRealPointerWinsOverHeldKeys) {
    InputController* service = MakeService();
    service->_steering._keysPixelsPerSecond = 300;
    pointer.SetKey(Key::Right, true);
    world.RunFrames(3);
    pointer.Press({10, 10});
    world.RunFrames(3);
    pointer.Release();
    world.RunFrames(2);
    // keys: touched, hold, hold, hold; then the finger's touched, its holds, its release, and the
    // still-held key starts again.
    std::vector<std::string> names = EventNames();
    ASSERT_GE(names.size(), 8u);
    // One each for the key, the finger and the key again after the finger lifts.
    EXPECT_EQ(std::count(names.begin(), names.end(), "touched"), 3);
    EXPECT_EQ(std::count(names.begin(), names.end(), "released"), 1)
        << "the finger's; the key's press just yields";
}

// The dead zone is cut off and the rest is stretched back to 0..1 before the exponent applies. For
// x = 0.6 that is (0.6 - 0.2) / 0.8 = 0.5, squared 0.25, times 400 gives 100.
TEST(SteeringInput, TheStickHasADeadZoneAndACurveAndPushingUpDragsUp) {
    AppCore::SteeringInput steering;
    steering._stickPixelsPerSecond = 400;
    steering._stickDeadZone = 0.2f;
    steering._stickResponseExponent = 2;
    struct Case {
        float x, y;
        Vector2 expected;
    };
    // At {1, 1} the length exceeds 1 and is limited to full speed, so each axis gets 400 * 0.7071
    // and not 400. The stick's y grows downwards and the drag's upwards, hence the flipped sign.
    const Case cases[] = {
        {0.1f, 0, {0, 0}},  {0.2f, 0, {0, 0}}, {0.6f, 0, {100, 0}}, {1, 0, {400, 0}},
        {-1, 0, {-400, 0}}, {0, -1, {0, 400}}, {0, 1, {0, -400}},   {1, 1, {400 * 0.7071f, -400 * 0.7071f}}};
    for (const Case& c : cases) {
        Vector2 v = steering.StickVelocity(c.x, c.y);
        EXPECT_NEAR(v.x, c.expected.x, 0.05f) << c.x << ", " << c.y;
        EXPECT_NEAR(v.y, c.expected.y, 0.05f) << c.x << ", " << c.y;
    }
}
