/*
 * Checks that the time service and the engine's global time scale stay in step through creation,
 * scaling, pausing, replacement and scene changes. The fixture supplies a fresh world, and
 * MakeService puts a service into it and turns its two events into strings in one shared list, so
 * a test can compare what was raised and in which order. The tests drive the service through its
 * setters or through PauseButton clicks, then read the result back from Time. One service can live
 * at a time, so a test that needs another destroys the first or expects the newcomer to go.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "framework/time/PauseButton.h"
#include "framework/time/TimeManager.h"

using namespace Engine;
using AppCore::PauseButton;
using AppCore::TimeManager;

namespace {

class TimeManagerTest : public ::testing::Test {
protected:
    TimeManager* MakeService() {
        auto* service = GameObject::Create("TimeManager")->AddComponent<TimeManager>();
        service->OnPauseEvent().Subscribe(
            [this](bool paused) { events.push_back(paused ? "pause" : "resume"); });
        service->OnTimescaleChangedEvent().Subscribe(
            [this](float scale) { events.push_back("scale " + std::to_string(scale)); });
        return service;
    }
    // Declared before the world, so it is destroyed after it: the callbacks made in MakeService
    // hold this fixture, and the list is still there if one fires during teardown.
    std::vector<std::string> events;
    World world;
};

TEST_F(TimeManagerTest, TakesTheEngineScaleWhenCreated) {
    struct Case {
        float engineScale;
        bool paused;
    };
    for (Case c : {Case{1, false}, Case{0.25f, false}, Case{0, true}}) {
        Time::setTimeScale(c.engineScale);
        TimeManager* service = MakeService();
        EXPECT_EQ(service->LastTimeScale(), c.engineScale);
        EXPECT_EQ(service->IsPaused(), c.paused) << "scale " << c.engineScale;
        EXPECT_EQ(service->Timescale(), c.engineScale);
        // The next round creates another service, which would be destroyed at once if this one
        // were still alive.
        Object::DestroyImmediate(service->gameObject());
    }
    EXPECT_TRUE(events.empty()) << "creation raises nothing";
}

TEST_F(TimeManagerTest, ScaleSetWhileRunningAppliesAtOnce) {
    TimeManager* service = MakeService();
    service->setTimescale(0.5f);
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_EQ(service->Timescale(), 0.5f);
    EXPECT_EQ(service->LastTimeScale(), 0.5f);
    // std::to_string prints six decimals, so 0.5 is recorded as 0.500000.
    EXPECT_EQ(events, (std::vector<std::string>{"scale 0.500000"}));
}

TEST_F(TimeManagerTest, ScaleSetDuringPauseAppliesOnlyOnResume) {
    TimeManager* service = MakeService();
    service->setIsPaused(true);
    EXPECT_EQ(Time::timeScale(), 0);
    // The chosen scale is stored and announced now, although the engine stays at 0 until the
    // resume. That is why the scale event stands between pause and resume below.
    service->setTimescale(0.5f);
    EXPECT_EQ(Time::timeScale(), 0) << "still paused";
    EXPECT_EQ(service->Timescale(), 0);
    EXPECT_EQ(service->LastTimeScale(), 0.5f);
    service->setIsPaused(false);
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "scale 0.500000", "resume"}));
}

TEST_F(TimeManagerTest, EveryPauseWriteSetsTheEngineAndRaises) {
    TimeManager* service = MakeService();
    Time::setTimeScale(0.3f);  // changed behind the service's back
    // Writes the value the service already has. The chosen scale is still the 1 it took at
    // creation, so the engine goes from 0.3 back to 1.
    service->setIsPaused(false);
    EXPECT_EQ(Time::timeScale(), 1) << "resume without a pause restores the chosen scale";
    service->setIsPaused(true);
    service->setIsPaused(true);
    EXPECT_TRUE(service->IsPaused());
    EXPECT_EQ(events, (std::vector<std::string>{"resume", "pause", "pause"}));
}

TEST_F(TimeManagerTest, RefusesScalesThatWouldBreakGameTime) {
    TimeManager* service = MakeService();
    service->setTimescale(0.5f);
    events.clear();
    for (float bad :
         {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        // A new capture for each value, so the count of one means one log entry per refusal.
        LogCapture capture;
        service->setTimescale(bad);
        EXPECT_EQ(capture.entries().size(), 1u) << bad;
        EXPECT_EQ(Time::timeScale(), 0.5f) << bad;
        EXPECT_EQ(service->LastTimeScale(), 0.5f) << bad;
    }
    EXPECT_TRUE(events.empty());
    // Resuming writes the stored scale to the engine again, so a refused value that had been kept
    // inside the service would show up here.
    service->setIsPaused(true);
    service->setIsPaused(false);
    EXPECT_EQ(Time::timeScale(), 0.5f);
}

// Counts the fixed steps an object receives; its count stands still while game time does.
class CountsSteps : public Behaviour {
public:
    int fixedSteps = 0;
    void FixedUpdate() override { ++fixedSteps; }
};

TEST_F(TimeManagerTest, PauseStopsGameTimeButNotRealTime) {
    TimeManager* service = MakeService();
    auto* counter = GameObject::Create("Counter")->AddComponent<CountsSteps>();
    bool realTimeCallFired = false;
    world.RunFrames(3);
    service->setIsPaused(true);
    int stepsBefore = counter->fixedSteps;
    float gameTimeBefore = Time::time();
    float realTimeBefore = Time::unscaledTime();
    // The last argument makes the call run on unscaled time, so it can fire while the game is
    // paused.
    Tweens::DelayedCall(
        0.25f, [&] { realTimeCallFired = true; }, true);
    // A frame is 1/60 s, so 30 frames are 0.5 s of real time, well past the 0.25 s delay.
    world.RunFrames(30);
    EXPECT_EQ(counter->fixedSteps, stepsBefore);
    EXPECT_EQ(Time::time(), gameTimeBefore);
    EXPECT_NEAR(Time::unscaledTime() - realTimeBefore, 0.5f, 1e-4f);
    EXPECT_TRUE(realTimeCallFired);
    service->setIsPaused(false);
    world.RunFrames(3);
    EXPECT_GT(counter->fixedSteps, stepsBefore);
    EXPECT_GT(Time::time(), gameTimeBefore);
}

TEST_F(TimeManagerTest, SecondServiceDestroysItsWholeObjectAtOnce) {
    TimeManager* first = MakeService();
    // Held through Ref because the object dies inside the AddComponent call below; a Ref then
    // tests false where a raw pointer would dangle.
    Ref<GameObject> second = GameObject::Create("TimeManager (2)");
    Ref<CountsSteps> neighbour = second->AddComponent<CountsSteps>();
    // Differs from the scale the first service took, so the last check can tell whether the second
    // one's arrival changed it.
    Time::setTimeScale(0.5f);
    second->AddComponent<TimeManager>();
    EXPECT_FALSE(second);
    EXPECT_FALSE(neighbour);
    EXPECT_EQ(&TimeManager::Instance.Get(), first);
    EXPECT_EQ(first->LastTimeScale(), 1) << "the first service is left as it was";
}

TEST_F(TimeManagerTest, InstanceFollowsTheLiveService) {
    TimeManager* first = MakeService();
    Object::DestroyImmediate(first->gameObject());
    EXPECT_FALSE(TimeManager::Instance.Exists());
    TimeManager* replacement = MakeService();
    EXPECT_EQ(&TimeManager::Instance.Get(), replacement);
}

TEST_F(TimeManagerTest, SurvivesASceneChange) {
    Ref<TimeManager> service;
    // The service is built by the Init scene, so loading Main in Single mode would take it away if
    // it belonged to that scene.
    SceneManager::RegisterScene("Init", [&](Scene&) { service = MakeService(); });
    SceneManager::RegisterScene("Main", [](Scene&) {});
    SceneManager::LoadScene("Init", LoadSceneMode::Single);
    SceneManager::LoadScene("Main", LoadSceneMode::Single);
    ASSERT_TRUE(service);
    EXPECT_EQ(&TimeManager::Instance.Get(), service.get());
}

// ---------------------------------------------------------------- pause button

TEST_F(TimeManagerTest, PauseButtonWritesItsValue) {
    TimeManager* service = MakeService();
    GameObject* panel = GameObject::Create("Panel");
    // The argument is the value a click writes. Nothing is toggled, so clicking the same button
    // twice raises pause twice.
    auto* pause = panel->AddComponent<PauseButton>(true);
    auto* resume = panel->AddComponent<PauseButton>(false);
    pause->OnPointerClick();
    EXPECT_TRUE(service->IsPaused());
    EXPECT_EQ(Time::timeScale(), 0);
    pause->OnPointerClick();
    resume->OnPointerClick();
    EXPECT_FALSE(service->IsPaused());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "pause", "resume"}));
}

TEST_F(TimeManagerTest, PauseButtonWithoutServiceDoesNothing) {
    auto* button = GameObject::Create("PauseButton")->AddComponent<PauseButton>(true);
    button->OnPointerClick();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(TimeManager::Instance->IsPaused());
}

}  // namespace
