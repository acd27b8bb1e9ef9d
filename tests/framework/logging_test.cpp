/*
 * Checks the logging layer from the plain loggers up to the on-screen view. Entries written
 * through Debug go to the engine log, where a LogCapture records them, and a subscribed controller
 * follows the same stream and shows each entry as a pooled line. The tests therefore compare two
 * outputs: what the capture received and what the controller lists. The controller must be
 * subscribed before an entry is written for it to be shown. Line lifetimes are checked by running
 * the world for a set number of frames.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "framework/logging/DefaultLogger.h"
#include "framework/logging/EditorOnlyLogger.h"
#include "framework/logging/Log.h"
#include "framework/logging/LogManager.h"
#include "framework/logging/UILoggerController.h"
#include "framework/pools/Pool.h"

using namespace Engine;
using AppCore::LogManager;
using AppCore::UILoggerController;
using AppCore::UILogLine;

namespace {

// An on-screen log: the controller on "UILogger", its pool of lines on the child "Lines".
UILoggerController* MakeLogView(float showDelay, int maxLines = 12) {
    auto* root = GameObject::Create("UILogger");
    auto* controller = root->AddComponent<UILoggerController>();
    controller->_defaultShowDelay = showDelay;
    controller->_maxLines = maxLines;
    auto* list = GameObject::Create("Lines", root->transform());
    auto* pool = list->AddComponent<AppCore::Pool>();
    // The template builds one line with two separate Text children and stores both in the element,
    // because the time and the message are filled in and coloured through those fields.
    pool->setTemplate(Prefab("LogLine", [](Transform* parent) {
        auto* line = GameObject::Create("LogLine", parent);
        auto* element = line->AddComponent<AppCore::UILogElement>();
        element->_timestampText = GameObject::Create("Time", line->transform())->AddComponent<Text>();
        element->_logText = GameObject::Create("Text", line->transform())->AddComponent<Text>();
        return line;
    }));
    controller->_uiTextsPool = pool;
    return controller;
}

// ---------------------------------------------------------------- loggers and the facade

TEST(DefaultLogger, WritesEachLevelToTheEngineLog) {
    // Created before the first write, since it can only record what is logged while it exists.
    LogCapture capture;
    AppCore::DefaultLogger logger;
    logger.Message("m");
    logger.Warning("w");
    logger.Error("e");
    ASSERT_EQ(capture.entries().size(), 3u);
    EXPECT_EQ(capture.entries()[0].level, LogLevel::Message);
    EXPECT_EQ(capture.entries()[0].text, "m");
    EXPECT_EQ(capture.entries()[1].level, LogLevel::Warning);
    EXPECT_EQ(capture.entries()[1].text, "w");
    EXPECT_EQ(capture.entries()[2].level, LogLevel::Error);
    EXPECT_EQ(capture.entries()[2].text, "e");
}

// The capture is declared before the world and so outlives it, which lets it record anything
// logged while objects are torn down.
class LogManagerTest : public ::testing::Test {
protected:
    LogCapture capture;
    World world;
};

// The facade is called before, during and after the life of the service. None of the calls may
// crash, and none may reach the engine log, even while a service exists.
TEST_F(LogManagerTest, FacadeWritesNothingWithOrWithoutTheService) {
    AppCore::Log::Error("before the service");
    GameObject* go = GameObject::Create("LogManager");
    go->AddComponent<LogManager>();
    ASSERT_TRUE(LogManager::Instance.Exists());
    AppCore::Log::Message("m");
    AppCore::Log::Warning("w");
    AppCore::Log::Error("Camera not found");
    Object::DestroyImmediate(go);
    EXPECT_FALSE(LogManager::Instance.Exists()) << "a destroyed service must not stay reachable";
    AppCore::Log::Error("after the service");
    EXPECT_TRUE(capture.entries().empty());
}

// The two loggers of the service differ in reach: one entry of the two arrives, and it is the one
// from the default logger.
TEST_F(LogManagerTest, DefaultLoggerOfTheServiceReachesTheEngineLog) {
    GameObject::Create("LogManager")->AddComponent<LogManager>();
    LogManager::Instance->DefaultLogger().Warning("visible");
    LogManager::Instance->EditorLogger().Warning("hidden");
    ASSERT_EQ(capture.entries().size(), 1u);
    EXPECT_EQ(capture.entries()[0].text, "visible");
}

// Creates a second service during a frame, the way a later scene would.
class SpawnsLogManager : public Behaviour {
public:
    Ref<GameObject> spawned;
    // Notes whether the duplicate was still alive directly after creation, which can only be seen
    // from inside the frame.
    bool aliveRightAfter = false;
    void Update() override {
        // The guard holds only while the spawned object lives. Once that is destroyed the Ref is
        // false again and another frame would spawn a new one, so the test runs a single frame.
        if (spawned) return;
        GameObject* go = GameObject::Create("LogManager (2)");
        go->AddComponent<LogManager>();
        spawned = go;
        aliveRightAfter = static_cast<bool>(spawned);
    }
};

// Inside a frame the duplicate's removal is put off to the end of that frame. Code that runs in
// between can still see the object, but Instance must go on naming the first service.
TEST_F(LogManagerTest, SecondServiceRemovesItsObjectAtTheEndOfTheFrame) {
    GameObject* first = GameObject::Create("LogManager");
    auto* service = first->AddComponent<LogManager>();
    auto* spawner = GameObject::Create("Spawner")->AddComponent<SpawnsLogManager>();
    world.RunFrame();
    EXPECT_TRUE(spawner->aliveRightAfter);
    EXPECT_FALSE(spawner->spawned) << "the second object is gone after the frame";
    EXPECT_EQ(&LogManager::Instance.Get(), service);
}

// The service is created by the Init scene's builder, and loading Main in Single mode would take
// it along if it did not persist.
TEST_F(LogManagerTest, SurvivesASceneChange) {
    Ref<GameObject> service;
    SceneManager::RegisterScene("Init", [&](Scene&) {
        service = GameObject::Create("LogManager");
        service->AddComponent<LogManager>();
    });
    SceneManager::RegisterScene("Main", [](Scene&) {});
    SceneManager::LoadScene("Init", LoadSceneMode::Single);
    SceneManager::LoadScene("Main", LoadSceneMode::Single);
    ASSERT_TRUE(service);
    EXPECT_EQ(&LogManager::Instance.Get(), service->GetComponent<LogManager>());
}

// ---------------------------------------------------------------- on-screen log

bool IsClockTime(const std::string& text) {
    static const std::regex pattern("([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]");
    return std::regex_match(text, pattern);
}

class UILoggerControllerTest : public ::testing::Test {
protected:
    // The default delay of 0 keeps lines on show, so tests that are not about timing need not
    // count frames.
    UILoggerController* MakeController(float showDelay = 0) { return MakeLogView(showDelay); }
    std::vector<bool> subscribedEvents;
    LogCapture capture;  // outlives the world, so the controller unhooks in front of it
    World world;
};

TEST_F(UILoggerControllerTest, ShowsNothingUntilSubscribed) {
    auto* controller = MakeController();
    EXPECT_FALSE(controller->IsSubscribed());
    Debug::LogWarning("not followed");
    EXPECT_TRUE(controller->Lines().empty());
}

// Lines from earlier rounds stay on show, so each round looks at the front, where the newest line
// is.
TEST_F(UILoggerControllerTest, EachLevelShowsInItsColourWithTheTime) {
    struct Case {
        LogLevel level;
        Color color;
    };
    const Case cases[] = {
        {LogLevel::Message, Color(0.5f, 0.5f, 0.5f, 1)},
        {LogLevel::Warning, Color(1, 235 / 255.0f, 4 / 255.0f, 1)},
        {LogLevel::Error, Color(1, 0, 0, 1)},
    };
    auto* controller = MakeController();
    controller->setIsSubscribed(true);
    for (const Case& c : cases) {
        Debug::Write(c.level, "entry");
        std::vector<UILogLine> lines = controller->Lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front().message, "entry");
        EXPECT_EQ(lines.front().messageColor, c.color);
        EXPECT_EQ(lines.front().timestampColor, c.color);
        EXPECT_TRUE(IsClockTime(lines.front().timestamp)) << lines.front().timestamp;
    }
}

// The first line is due to leave at 0.5 s, which is frame 30. It is checked at frames 27 and 33,
// so a difference of a frame or two in the timer does not matter.
TEST_F(UILoggerControllerTest, NewestLineIsOnTopAndLeavesAfterItsDelayEvenWhilePaused) {
    auto* controller = MakeController(0.5f);
    controller->setIsSubscribed(true);
    Debug::Log("older");
    world.RunFrames(6);  // 0.1 s
    Debug::LogWarning("newer");
    std::vector<UILogLine> lines = controller->Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].message, "newer");
    EXPECT_EQ(lines[0].messageColor, UILoggerController::kWarningColor);
    EXPECT_EQ(lines[1].message, "older");

    // Stops game time, so the lines can only leave if their timers count real time.
    Time::setTimeScale(0);
    world.RunFrames(21);  // 0.45 s after the first line
    EXPECT_EQ(controller->Lines().size(), 2u);
    world.RunFrames(6);  // 0.55 s
    // The second line was written six frames later and is now 27 frames or 0.45 s old, so it must
    // still be there.
    ASSERT_EQ(controller->Lines().size(), 1u);
    EXPECT_EQ(controller->Lines()[0].message, "newer");
    world.RunFrames(6);  // 0.55 s after the second
    EXPECT_TRUE(controller->Lines().empty());
}

TEST_F(UILoggerControllerTest, ZeroDelayKeepsLines) {
    auto* controller = MakeController(0);
    controller->setIsSubscribed(true);
    Debug::LogError("kept");
    // Ten seconds, far longer than the delays used by the other tests.
    world.RunFrames(600);
    ASSERT_EQ(controller->Lines().size(), 1u);
    EXPECT_EQ(controller->Lines()[0].message, "kept");
}

// The controller starts unsubscribed, so the first call changes nothing. Five calls contain two
// real changes, and only these raise the event.
TEST_F(UILoggerControllerTest, SubscriptionEventOnlyOnChange) {
    auto* controller = MakeController();
    controller->OnSubscribedEvent().Subscribe([this](bool value) { subscribedEvents.push_back(value); });
    controller->setIsSubscribed(false);
    controller->setIsSubscribed(true);
    controller->setIsSubscribed(true);
    controller->setIsSubscribed(false);
    controller->setIsSubscribed(false);
    EXPECT_EQ(subscribedEvents, (std::vector<bool>{true, false}));
}

// The capture gets both entries, so following neither swallows entries nor leaves the log cut off
// afterwards. The controller lists only the one written while it was subscribed, and keeps it
// after leaving.
TEST_F(UILoggerControllerTest, FollowingTheLogLeavesItsSinkUntouched) {
    auto* controller = MakeController();
    controller->setIsSubscribed(true);
    Debug::Log("while subscribed");
    controller->setIsSubscribed(false);
    Debug::Log("after");
    ASSERT_EQ(capture.entries().size(), 2u);
    EXPECT_EQ(capture.entries()[0].text, "while subscribed");
    EXPECT_EQ(capture.entries()[1].text, "after");
    ASSERT_EQ(controller->Lines().size(), 1u);
    EXPECT_EQ(controller->Lines()[0].message, "while subscribed");
}

// Uses no fixture, because the fixture's LogCapture would stand in the path of the log while
// standard error is being checked.
TEST(UILoggerControllerOutput, StandardErrorStillGetsEntriesWhileSubscribed) {
    World world;
    auto* controller = MakeLogView(0.0f);
    controller->setIsSubscribed(true);
    ::testing::internal::CaptureStderr();
    // Written between starting and reading the stderr capture; the capture stays active until it
    // is read, so the two calls must come in a pair.
    Debug::LogWarning("to the terminal");
    std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("to the terminal"), std::string::npos);
    EXPECT_EQ(controller->Lines().size(), 1u);
}

// Destruction has to unhook the controller by itself. Otherwise the next entry would be handed to
// an object that no longer exists.
TEST_F(UILoggerControllerTest, DestroyedWhileSubscribedStopsFollowing) {
    auto* controller = MakeController();
    controller->setIsSubscribed(true);
    Object::DestroyImmediate(controller->gameObject());
    EXPECT_FALSE(UILoggerController::Instance.Exists());
    Debug::Log("after destroy");
    ASSERT_EQ(capture.entries().size(), 1u);
    EXPECT_EQ(capture.entries()[0].text, "after destroy");
}

// The sinks are stacked as outer capture, controller, inner capture. The controller leaves from
// the middle, and later it is destroyed after the inner one has gone; neither step may disturb the
// sinks that remain.
TEST_F(UILoggerControllerTest, SinkInstalledInFrontWhileSubscribedIsKept) {
    auto* controller = MakeController();
    controller->setIsSubscribed(true);
    {
        LogCapture inner;
        Debug::Log("to inner");
        // The controller is no longer in front: leaving must not drop the inner sink.
        controller->setIsSubscribed(false);
        Debug::Log("still inner");
        EXPECT_EQ(inner.entries().size(), 2u);
    }
    Object::DestroyImmediate(controller->gameObject());
    Debug::Log("outer again");
    ASSERT_FALSE(capture.entries().empty());
    // Only the last entry is compared, which leaves open how many earlier ones also reached the
    // outer capture.
    EXPECT_EQ(capture.entries().back().text, "outer again");
}

// The delay is above zero so that the line needs a timer. Showing the entry then logs a complaint
// from inside the handler: the capture receives both entries, but the controller must not show the
// nested one, or each complaint would cause another.
TEST_F(UILoggerControllerTest, EntryLoggedWhileShowingALineDoesNotLoop) {
    auto* controller = MakeController(1.0f);
    controller->setIsSubscribed(true);
    // Without a tween manager the line's timer cannot start, and saying so logs again.
    TweenManager* tweens = TweenManager::Current();
    TweenManager::SetCurrent(nullptr);
    Debug::Log("first");
    // Restored before the checks, so the rest of the test and the teardown have their tween
    // manager back.
    TweenManager::SetCurrent(tweens);
    ASSERT_EQ(capture.entries().size(), 2u);
    EXPECT_EQ(capture.entries()[0].text, "first");
    ASSERT_EQ(controller->Lines().size(), 1u);
    EXPECT_EQ(controller->Lines()[0].message, "first");
}

// With room for three lines, five entries leave five, four and three. The child count proves that
// the lines of "one" and "two" were given to later entries.
TEST_F(UILoggerControllerTest, LinesAreThePoolsChildrenNewestFirstAndTheOldestScrollOff) {
    auto* controller = MakeLogView(0, 3);
    controller->setIsSubscribed(true);
    for (const char* text : {"one", "two", "three", "four", "five"}) Debug::Log(text);
    std::vector<UILogLine> lines = controller->Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].message, "five");
    EXPECT_EQ(lines[2].message, "three");
    // Drawn as the first active children of the list, each its own text.
    Transform* list = controller->_uiTextsPool->transform();
    auto* top = list->GetChild(0)->gameObject()->GetComponent<AppCore::UILogElement>();
    EXPECT_EQ(top->_logText->text(), "five");
    EXPECT_EQ(top->_logText->color(), UILoggerController::kMessageColor);
    EXPECT_EQ(list->childCount(), 3) << "lines that scrolled off were reused, not made anew";
}

// A timer started for an earlier line must not remove the text that now uses the same element. The
// second line starts at 0.4 s, so it is due at 0.9 s, not at 0.5 s.
TEST_F(UILoggerControllerTest, ALineReusedBeforeItsDelayStaysForItsOwnDelay) {
    auto* controller = MakeLogView(0.5f, 1);
    controller->setIsSubscribed(true);
    Debug::Log("first");
    world.RunFrames(24);   // 0.4 s
    Debug::Log("second");  // takes the first one's element
    world.RunFrames(12);   // 0.6 s: the first line's return is due, but that line is gone
    ASSERT_EQ(controller->Lines().size(), 1u);
    EXPECT_EQ(controller->Lines()[0].message, "second");
    // Now 1.1 s in all, 0.7 s after the second line was written.
    world.RunFrames(30);
    EXPECT_TRUE(controller->Lines().empty());
}

TEST_F(UILoggerControllerTest, ViewShowsOnlyWhileTheLogIsFollowed) {
    auto* controller = MakeLogView(0);
    // The view is the controller's own object, the harder case: unsubscribing switches off the
    // object the controller sits on, and subscribing again must still work from there.
    controller->_view = controller->gameObject();
    controller->setIsSubscribed(true);
    EXPECT_TRUE(controller->gameObject()->activeSelf());
    Debug::Log("kept");
    controller->setIsSubscribed(false);
    EXPECT_FALSE(controller->gameObject()->activeSelf());
    controller->setIsSubscribed(true);
    ASSERT_EQ(controller->Lines().size(), 1u) << "lines wait while the view is hidden";
}

// The duplicate is removed with its whole object, and Instance stays with the controller that came
// first.
TEST_F(UILoggerControllerTest, SecondControllerRemovesItsObjectAndFirstStays) {
    auto* first = MakeController();
    Ref<GameObject> second = GameObject::Create("UILogger (2)");
    second->AddComponent<UILoggerController>();
    world.RunFrame();  // it goes at the end of the frame
    EXPECT_FALSE(second);
    EXPECT_EQ(&UILoggerController::Instance.Get(), first);
}

}  // namespace
