// The program's start through the first scene, and the desktop key for the on-screen log.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/logging/UILoggerController.h"
#include "framework/scenes/LoadingCanvas.h"

using Vantora::App::GameApp;
using Vantora::App::Options;

namespace {

// Each test builds its GameApp as a local from these options, so the app is gone before the
// fixture's destructor deletes the data directory. The random suffix keeps runs side by side out
// of each other's data.
class HeadlessApp : public ::testing::Test {
protected:
    HeadlessApp() {
        _dir = std::filesystem::temp_directory_path() /
               ("vantora-start-" + std::to_string(std::random_device{}()));
        options.headless = true;
        options.dataDir = _dir.string();
        options.seedGiven = true;
    }
    ~HeadlessApp() override { std::filesystem::remove_all(_dir); }

    Options options;

private:
    std::filesystem::path _dir;
};

TEST_F(HeadlessApp, StartHandsOverFromTheFirstSceneAndTheLoadingScreenFadesAway) {
    GameApp app(options);
    ASSERT_TRUE(app.Start());
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->name(), "Main");
    Engine::GameObject* screen = Engine::GameObject::Find("LoadingCanvas");
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->GetComponent<AppCore::LoadingCanvas>()->Shown());
    // The handover is finished when Start returns, but the fade needs frames to run, so alpha is
    // read only after sixty of them.
    for (int i = 0; i < 60; ++i) app.RunFrame();
    EXPECT_FLOAT_EQ(screen->GetComponent<Engine::CanvasGroup>()->alpha(), 0) << "faded out over the game";
}

TEST_F(HeadlessApp, FramesBudgetSmallerThanTheStartStopsInTheFirstScene) {
    // Two frames are fewer than the start needs. Start still succeeds and Run still returns 0, so
    // a spent budget counts as a normal end.
    options.frames = 2;
    GameApp app(options);
    ASSERT_TRUE(app.Start());
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->name(), "InitScene") << "--frames is kept";
}

TEST_F(HeadlessApp, F3ShowsAndHidesTheOnScreenLog) {
    GameApp app(options);
    ASSERT_TRUE(app.Start());
    auto& log = AppCore::UILoggerController::Instance.Get();
    Engine::GameObject* logger = Engine::GameObject::Find("UILogger");
    ASSERT_NE(logger, nullptr);
    // The view is taken by position, and the name check catches a child added in front of it.
    Engine::GameObject* view = logger->transform()->GetChild(0)->gameObject();
    ASSERT_EQ(view->name(), "View");
    EXPECT_FALSE(log.IsSubscribed()) << "nothing switches it on by itself";
    EXPECT_FALSE(view->activeSelf());

    // The press gets one frame to act before the checks.
    app.pointer().PressKey(Engine::Key::F3);
    app.RunFrame();
    EXPECT_TRUE(log.IsSubscribed());
    EXPECT_TRUE(view->activeSelf());
    Engine::Debug::LogWarning("shown on screen");
    // static_cast checks nothing at run time, so this relies on the registered instance being a
    // UILoggerController.
    auto& controller = static_cast<AppCore::UILoggerController&>(log);
    ASSERT_FALSE(controller.Lines().empty());
    EXPECT_EQ(controller.Lines().front().message, "shown on screen");

    app.pointer().PressKey(Engine::Key::F3);
    app.RunFrame();
    EXPECT_FALSE(log.IsSubscribed());
    EXPECT_FALSE(view->activeSelf());
}

}  // namespace
