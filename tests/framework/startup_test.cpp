// The first scene's start-up, the scene service and the loading screen on the headless engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "framework/scenes/DefaultLoadingCanvas.h"
#include "framework/scenes/SceneButton.h"
#include "framework/scenes/SceneManager.h"
#include "framework/services/Initializer.h"
#include "framework/services/MonoHelpers.h"

using namespace Engine;
using AppCore::LoadSceneResult;
using AppCore::SceneName;

namespace {

// Everything the scene service announces, as text: "started Main", "percent 0.3", "ended Success Main".
class SceneLog {
public:
    // Needs the service to be registered as the instance already, so the fixture calls it after
    // adding the component. The handlers capture this, so the log has to stay at one address while
    // the service can still raise events.
    void Follow() {
        AppCore::ISceneManager& scenes = AppCore::SceneManager::Instance.Get();
        scenes.OnSceneLoadStartedEvent().Subscribe(
            [this](SceneName name) { lines.push_back(std::string("started ") + NameOf(name)); }, this);
        // std::to_string writes six decimals and the cut keeps three characters, so 0.3f gives
        // "0.300000" and then "0.3". The value is truncated, not rounded.
        scenes.OnSceneLoadPercentChangedEvent().Subscribe(
            [this](float percent) { lines.push_back("percent " + std::to_string(percent).substr(0, 3)); },
            this);
        scenes.OnSceneLoadEndedEvent().Subscribe(
            [this](LoadSceneResult result, SceneName name) {
                lines.push_back(std::string("ended ") +
                                (result == LoadSceneResult::Success ? "Success " : "Interrupted ") +
                                NameOf(name));
            },
            this);
    }
    std::vector<std::string> lines;
};

// Runs a call inside the next frame's Update, where the game asks for scene changes.
class InFrameCall final : public Component {
public:
    std::function<void()> call;
    void Update() override {
        // The member is emptied before the function runs, so the call happens once although Update
        // comes back every frame. The function being run is a temporary, which stays valid even if
        // the call sets the member again.
        if (call) std::exchange(call, nullptr)();
    }
};

// Each scene holds one object named after it, so the active scene can be told apart.
class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        // The builders run long after this loop has ended. Each one copies a pointer to a string
        // literal, which lives as long as the program, so the name is still valid then.
        for (const char* name : {"InitScene", "Main", "Portal"})
            SceneManager::RegisterScene(name,
                                        [name](Scene&) { GameObject::Create(std::string(name) + "Root"); });
        SceneManager::LoadScene("InitScene");
        auto* go = GameObject::Create("SceneManager");
        service = go->AddComponent<AppCore::SceneManager>();
        log.Follow();
    }
    std::string Active() const { return SceneManager::GetActiveScene()->name(); }
    // Calls inside a frame, then ends that frame.
    void InFrame(std::function<void()> call) {
        // The caller is moved out of the active scene before the frame runs, so a scene change
        // begun by its own call does not take it away. It stays in the world afterwards with an
        // empty call and does nothing more.
        auto* caller = GameObject::Create("Caller")->AddComponent<InFrameCall>();
        caller->call = std::move(call);
        SceneManager::DontDestroyOnLoad(caller->gameObject());
        world.RunFrame();
    }
    // Twenty frames is a fixed allowance, not a check for idleness. A load or fade that needs
    // longer would still be under way when the expectations run.
    void RunUntilIdle() {
        for (int i = 0; i < 20; ++i) world.RunFrame();
    }

    World world;
    AppCore::SceneManager* service = nullptr;
    SceneLog log;
};

TEST_F(SceneTest, AsynchronousChangeReportsProgressOverFramesThenSuccess) {
    InFrame([this] {
        // The expectation sits inside the same Update as the request, so both lines must have been
        // written before ChangeScene returns, not later in the frame.
        service->ChangeScene(SceneName::Main, true);
        EXPECT_EQ(log.lines, (std::vector<std::string>{"started Main", "percent 0.0"}))
            << "the first progress report comes in the frame the load starts";
    });
    RunUntilIdle();
    // One report comes per frame after the first, and success follows 0.6 directly. A listener
    // that waits for a report of 1 would wait forever, so completion has to be taken from the end
    // event.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"started Main", "percent 0.0", "percent 0.3",
                                                   "percent 0.6", "ended Success Main"}))
        << "no report of 1: the end follows the last report";
    EXPECT_EQ(Active(), "Main");
    EXPECT_EQ(service->CurrentScene(), SceneName::Main);
    EXPECT_TRUE(AppCore::SceneManager::Instance.Exists()) << "the service survives the change";
}

TEST_F(SceneTest, SecondChangeInTheSameFrameInterruptsTheFirst) {
    // Neither call is followed by a frame, so the load of Main is still pending when Portal is
    // asked for.
    service->ChangeScene(SceneName::Main, true);
    service->ChangeScene(SceneName::Portal, true);
    RunUntilIdle();
    // Stops the test here if the list is short, because the lines below index into it without any
    // check.
    ASSERT_GE(log.lines.size(), 5u);
    EXPECT_EQ(log.lines[0], "started Main");
    EXPECT_EQ(log.lines[1], "percent 0.0");
    // The end event of an interrupted load carries the name of the scene that replaces it, Portal,
    // not that of the abandoned one. It also comes before the start of the new load, so listeners
    // see the two loads one after the other.
    EXPECT_EQ(log.lines[2], "ended Interrupted Portal");
    EXPECT_EQ(log.lines[3], "started Portal");
    EXPECT_EQ(log.lines.back(), "ended Success Portal");
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "ended Success Main"), 0);
    EXPECT_EQ(Active(), "Portal");
}

TEST_F(SceneTest, SynchronousChangeStartsAndEndsWithinTheCall) {
    // No frame is run in this test, so the scene must be active by the time the call returns. This
    // path sends no progress reports at all.
    service->ChangeScene(SceneName::Main, false);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"started Main", "ended Success Main"}));
    EXPECT_EQ(Active(), "Main");
}

TEST_F(SceneTest, ChangeAfterAFinishedLoadIsNotAnInterruption) {
    service->ChangeScene(SceneName::Main, true);
    RunUntilIdle();
    // Drops the first load's lines, so that front() is the first thing the second change
    // announces. Were the finished load still counted as running, that line would be "ended
    // Interrupted Portal".
    log.lines.clear();
    service->ChangeScene(SceneName::Portal, true);
    RunUntilIdle();
    EXPECT_EQ(log.lines.front(), "started Portal");
    EXPECT_EQ(log.lines.back(), "ended Success Portal");
    for (const std::string& line : log.lines) EXPECT_EQ(line.find("Interrupted"), std::string::npos) << line;
}

TEST_F(SceneTest, SceneButtonChangesSceneAsynchronously) {
    auto* button = GameObject::Create("ToPortal")->AddComponent<AppCore::SceneButton>();
    button->_sceneName = SceneName::Portal;
    button->OnPointerClick({});
    ASSERT_EQ(log.lines.size(), 2u);
    // This line tells the two modes apart. A synchronous change would also leave two lines, but
    // the second would be "ended Success Portal".
    EXPECT_EQ(log.lines[1], "percent 0.0");
    RunUntilIdle();
    EXPECT_EQ(Active(), "Portal");
}

TEST_F(SceneTest, LoadingScreenShowsWhileLoadingFillsItsBarAndHides) {
    auto* go = GameObject::Create("LoadingCanvas");
    go->AddComponent<Canvas>();
    auto* bar = GameObject::Create("Bar", go->transform())->AddComponent<Image>();
    bar->setType(ImageType::Filled);
    auto* screen = go->AddComponent<AppCore::DefaultLoadingCanvas>();
    screen->_loadingBar = bar;
    // At 60 frames a second a fade of 0.1 s takes about 6 frames, which fits with the load into
    // the 20 frames of RunUntilIdle.
    screen->_fadeDuration = 0.1f;
    // No frame has run yet, so the screen must register itself while the component is being added.
    ASSERT_TRUE(AppCore::LoadingCanvas::Instance.Exists());

    screen->Show(false, true);
    InFrame([&] {
        service->ChangeScene(SceneName::Main, true);
        EXPECT_TRUE(screen->Shown());
        EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
    });
    // InFrame has already finished the frame in which the load began, so each single frame from
    // here brings the next report: 0.3, then 0.6.
    world.RunFrame();
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.3f);
    world.RunFrame();
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.6f);
    RunUntilIdle();
    // The service never reports 1, so this last step does not come from a progress report; the bar
    // has to be filled when the load ends.
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
    EXPECT_FALSE(screen->Shown());
    EXPECT_FLOAT_EQ(go->GetComponent<CanvasGroup>()->alpha(), 0) << "faded out";
    EXPECT_FALSE(go->GetComponent<CanvasGroup>()->blocksRaycasts()) << "touches reach the game";
    // Hiding works through the group's alpha and raycast flag and leaves the object active, so the
    // same screen can be shown again for the next load.
    EXPECT_TRUE(go->activeInHierarchy()) << "the screen survives the change";

    // A second screen (a later scene's) removes itself; the first stays subscribed.
    auto* second = GameObject::Create("SecondLoadingCanvas");
    second->AddComponent<AppCore::DefaultLoadingCanvas>();
    // Looked up with no frame in between, so the removal must take effect at once. The pointer to
    // the second screen is not used after this.
    EXPECT_EQ(GameObject::Find("SecondLoadingCanvas"), nullptr);
    service->ChangeScene(SceneName::Portal, true);
    // Show is not called again here. The first screen appears because it still listens to the
    // service, which would fail if the second one had taken over or cancelled its subscription.
    EXPECT_TRUE(screen->Shown());
}

// ------------------------------------------------------------------ start-up

// The order services are made and platform starters are started and seen loaded, across a test.
std::vector<std::string> g_events;

class RecordedService final : public Component {
public:
    // The object gets its name in Create, before the component is added, so the name can already
    // be read here.
    void Awake() override { g_events.push_back("made " + gameObject()->name()); }
};

// The builder copies the name because it runs after this function has returned and its argument
// may be gone.
Prefab ServiceTemplate(const std::string& name) {
    return Prefab(name, [name](Transform* parent) {
        auto* go = GameObject::Create(name, parent);
        // The scene service has to be the real one, since start-up ends with a scene change. It
        // writes nothing to g_events, which is why the expected list has no "made SceneManager".
        if (name == "SceneManager")
            go->AddComponent<AppCore::SceneManager>();
        else
            go->AddComponent<RecordedService>();
        return go;
    });
}

// Loaded a fixed number of frames after it is started; never, when that number is negative.
class FakeStarter final : public AppCore::LoadableMonoService {
public:
    int framesToLoad = 0;
    void StartLoad(Behaviour&) override {
        g_events.push_back("start " + gameObject()->name());
        // Started in frame 10 with framesToLoad 3, the starter counts as loaded from frame 13 on;
        // with 0 it is loaded in the frame it starts. The value -1 stands both for not started and
        // for never ready.
        _readyAt = framesToLoad < 0 ? -1 : Time::frameCount() + framesToLoad;
    }
    bool IsLoaded() const override { return _readyAt >= 0 && Time::frameCount() >= _readyAt; }

private:
    long long _readyAt = -1;
};

class StartUpTest : public ::testing::Test {
protected:
    StartUpTest() {
        // The list is global and outlives each fixture, so events of an earlier test would
        // otherwise show up in this one.
        g_events.clear();
        for (const char* name : {"InitScene", "Main"})
            SceneManager::RegisterScene(name,
                                        [name](Scene&) { GameObject::Create(std::string(name) + "Root"); });
        SceneManager::LoadScene("InitScene");
    }

    AppCore::CoreServicesSettings Core() {
        AppCore::CoreServicesSettings core;
        for (const char* name : {"LogManager", "DataManager", "SceneManager", "InputController"})
            core.services.push_back(ServiceTemplate(name));
        core.loadingCanvas = Prefab("LoadingCanvas", [](Transform* parent) {
            auto* go = GameObject::Create("LoadingCanvas", parent);
            go->AddComponent<AppCore::DefaultLoadingCanvas>();
            return go;
        });
        core.eventSystem = Prefab("EventSystem", [](Transform* parent) {
            auto* go = GameObject::Create("EventSystem", parent);
            go->AddComponent<EventSystem>();
            return go;
        });
        return core;
    }
    // The fields are set, and the starters added, after the component exists. The tests therefore
    // rely on start-up not reading them before the first frame runs.
    AppCore::Initializer* MakeInitializer() {
        auto* go = GameObject::Create("Initializer");
        auto* initializer = go->AddComponent<AppCore::Initializer>(Core());
        initializer->_sceneToLoad = SceneName::Main;
        initializer->_platformServiceTimeout = 2;
        return initializer;
    }
    FakeStarter* AddStarter(AppCore::Initializer* initializer, const std::string& name, int framesToLoad,
                            bool ordered) {
        // The starter becomes a child of the initializer, and the flag picks the list it joins.
        // The order of these calls is the order within that list.
        auto* starter = GameObject::Create(name, initializer->transform())->AddComponent<FakeStarter>();
        starter->framesToLoad = framesToLoad;
        (ordered ? initializer->_orderedLoadableServices : initializer->_asyncLoadableServices)
            .push_back(starter);
        return starter;
    }
    // Frames until Main is the active scene; -1 when it is not after `limit`.
    int FramesToMain(int limit) {
        for (int i = 0; i < limit; ++i) {
            // Checked before running a frame, so the result is 0 if Main is already active.
            // Callers assert a result above 0, which rejects that case as well as the -1 of a
            // start-up that never arrives.
            if (SceneManager::GetActiveScene()->name() == "Main") return i;
            world.RunFrame();
        }
        return -1;
    }

    World world;
    // Declared after the world it points to, so it is built later and destroyed first.
    NullRenderer renderer{&world};
};

TEST_F(StartUpTest, ServicesInOrderThenStartersByGroupThenTheGameScene) {
    AppCore::Initializer* initializer = MakeInitializer();
    AddStarter(initializer, "Stats", 3, false);
    AddStarter(initializer, "Social", 1, false);
    AddStarter(initializer, "MobileA", 2, true);
    AddStarter(initializer, "MobileB", 0, true);

    int frames = FramesToMain(60);
    ASSERT_GT(frames, 0);
    // The slowest starter of the first group takes 3 frames and the ordered ones 2 and 0, about 5
    // frames of waiting, so 20 leaves room for the scene load.
    EXPECT_LT(frames, 20) << "start-up reaches the game scene in a few frames";
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"made LogManager", "made DataManager", "made InputController",
                                        "start Stats", "start Social", "start MobileA", "start MobileB"}))
        << "services in list order; the first group started together; the second one at a time";
    EXPECT_EQ(Time::targetFrameRate(), 60);
    EXPECT_TRUE(AppCore::Initializer::InitializationComplete());
    EXPECT_EQ(GameObject::Find("Initializer"), nullptr) << "the initializer removes itself";
    for (const char* survivor : {"LogManager", "SceneManager", "LoadingCanvas", "EventSystem"})
        EXPECT_NE(GameObject::Find(survivor), nullptr) << survivor << " outlives the first scene";
}

TEST_F(StartUpTest, OrderedStarterWaitsForTheOneBefore) {
    AppCore::Initializer* initializer = MakeInitializer();
    FakeStarter* first = AddStarter(initializer, "First", 5, true);
    AddStarter(initializer, "Second", 0, true);
    // The limit of 200 frames turns a start-up that hangs into a failure of the last expectation
    // instead of an endless loop.
    for (int i = 0; i < 200 && std::find(g_events.begin(), g_events.end(), "start Second") == g_events.end();
         ++i) {
        world.RunFrame();
        // Checked right after the frame in which the second starter appears, because the loop
        // condition ends the loop before another pass.
        if (std::find(g_events.begin(), g_events.end(), "start Second") != g_events.end()) {
            EXPECT_TRUE(first->IsLoaded()) << "the second starts only once the first is loaded";
        }
    }
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "start Second"), g_events.end());
}

// A starter that never reports loaded, in either group.
class StuckStarterTest : public StartUpTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StuckStarterTest, HoldsStartUpForItsTimeOutThenIsLoggedOnce) {
    AppCore::Initializer* initializer = MakeInitializer();
    AddStarter(initializer, "StuckStarter", -1, GetParam());
    // In the ordered group this starter is queued behind the stuck one, so its start shows that
    // the time-out lets the queue move on.
    AddStarter(initializer, "Fine", 0, GetParam());

    LogCapture log;
    int frames = FramesToMain(1000);
    ASSERT_GT(frames, 0) << "start-up goes on without the stuck starter";
    // The virtual clock runs 60 frames a second: the time-out's frames, plus the few start-up takes.
    const int timeOutFrames = static_cast<int>(initializer->_platformServiceTimeout * 60);
    // With a time-out of 2 the product is 120, so 120 to 139 frames pass. The lower bound catches
    // giving up early, the upper one waiting the time-out twice.
    EXPECT_GE(frames, timeOutFrames);
    EXPECT_LT(frames, timeOutFrames + 20);
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "start Fine"), g_events.end());
    int mentions = 0;
    for (const auto& entry : log.entries())
        if (entry.text.find("StuckStarter") != std::string::npos) {
            ++mentions;
            EXPECT_EQ(entry.level, LogLevel::Warning);
            // Also fixes how the time-out is printed: 2 without decimals.
            EXPECT_NE(entry.text.find("within 2 s"), std::string::npos) << entry.text;
        }
    EXPECT_EQ(mentions, 1);
}

// Bool() runs the test with false and true, and the lambda turns each into a readable suffix for
// the test's name.
INSTANTIATE_TEST_SUITE_P(BothGroups, StuckStarterTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Ordered" : "StartedTogether"; });

TEST_F(StartUpTest, LaterInitializerInTheSameRunRemovesItself) {
    MakeInitializer();
    ASSERT_GT(FramesToMain(60), 0);
    // Forgets what the first start-up recorded, so anything in the list afterwards must come from
    // the second initializer.
    g_events.clear();
    MakeInitializer();
    world.RunFrames(5);
    EXPECT_EQ(GameObject::Find("Initializer"), nullptr);
    EXPECT_TRUE(g_events.empty()) << "no service is made twice";
}

TEST(MonoHelpers, MadeOnFirstUseAndRunsRoutinesAcrossScenes) {
    World world;
    SceneManager::RegisterScene("Main", [](Scene&) {});
    AppCore::MonoHelpers& helpers = AppCore::MonoHelpers::Instance();
    EXPECT_EQ(&helpers, &AppCore::MonoHelpers::Instance());
    EXPECT_EQ(helpers.gameObject()->name(), "MonoHelpers");
    int ticks = 0;
    // The counter is passed as a parameter rather than captured, so the coroutine keeps its own
    // reference and does not depend on the lambda object. The counter itself must outlive the
    // running routine.
    auto count = [](int& ticks) -> Routine {
        while (true) {
            ++ticks;
            co_await NextFrame();
        }
    };
    RoutineId id = helpers.StartRoutineOnHelper(count(ticks));
    SceneManager::LoadScene("Main");
    world.RunFrames(3);
    // One tick comes when the routine starts and runs to its first wait, and one in each of the
    // three frames. A routine lost in the scene change would stop short of 4.
    EXPECT_EQ(ticks, 4);
    helpers.StopRoutineOnHelper(id);
    world.RunFrames(3);
    // Three more frames would have brought the count to 7 if the routine were still running.
    EXPECT_EQ(ticks, 4);
}

}  // namespace
