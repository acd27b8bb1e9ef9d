/*
 * Checks that the splash hands over to the next scene after its delay or on a key or click, that
 * its mark opens and stays open, and that bad data is refused. The Splash helper registers two
 * scenes, loads the first and keeps its VideoPlayer, and Handed tells whether the second has
 * become active. Time is counted in frames, 60 to a second.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/DataNode.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/flow/VideoPlayer.h"
#include "game/presentation/SplashMark.h"
#include "tests/content/ContentTest.h"

using namespace Vantora;

namespace {

// The shipped splash, opening a small stand-in for the first scene.
struct Splash {
    Splash() {
        Engine::SceneManager::RegisterScene("Next",
                                            [](Engine::Scene&) { Engine::GameObject::Create("NextRoot"); });
        // The lambda keeps this, so the object must not be copied or moved while the scene is
        // registered. LoadScene has to run it at once, as player is used straight after.
        Engine::SceneManager::RegisterScene("Splash", [this](Engine::Scene&) {
            player = scene.library.Instantiate("Splash")->GetComponent<VideoPlayer>();
        });
        Engine::SceneManager::LoadScene("Splash");
        player->_sceneName = "Next";
    }
    bool Handed() const {
        Engine::Scene* active = Engine::SceneManager::GetActiveScene();
        return active && active->name() == "Next";
    }

    VantoraTest::ContentWorld scene;
    VideoPlayer* player = nullptr;
};

}  // namespace

TEST(SplashTest, OpensTheNextSceneAfterItsRealTimeDelayOrAtOnceOnAKeyOrAClick) {
    enum class Skip { None, Key, Click };
    struct Case {
        const char* what;
        float timeScale;
        Skip skip;
    };
    for (Case c :
         {Case{"waited out", 1, Skip::None}, Case{"waited out while time stands still", 0, Skip::None},
          Case{"a key", 1, Skip::Key}, Case{"a click", 1, Skip::Click}}) {
        Splash s;
        Engine::Time::setTimeScale(c.timeScale);
        // With a delay of 2 seconds this is 120 frames. The splash must still stand after 5 + 113
        // = 118 and be gone after 122, so the change is pinned to two frames either side.
        const int delayFrames = static_cast<int>(s.player->_delaySceneLoad * 60);
        ASSERT_GT(delayFrames, 10);
        s.scene.world.RunFrames(5);
        EXPECT_FALSE(s.Handed()) << c.what;
        if (c.skip == Skip::Key) s.scene.pointer.PressKey(Engine::Key::Space);
        if (c.skip == Skip::Click) s.scene.pointer.Press({270, 480});
        if (c.skip != Skip::None) {
            s.scene.world.RunFrames(1);
            EXPECT_TRUE(s.Handed()) << c.what << " skips the wait";
            continue;
        }
        s.scene.world.RunFrames(delayFrames - 7);
        EXPECT_FALSE(s.Handed()) << c.what << ": not before its time";
        s.scene.world.RunFrames(4);
        EXPECT_TRUE(s.Handed()) << c.what;
        EXPECT_NE(Engine::GameObject::Find("NextRoot"), nullptr);
        EXPECT_EQ(Engine::GameObject::Find("Splash"), nullptr) << "the splash is replaced";
    }
}

TEST(SplashTest, TheMarkSweepsOutOnceAndStaysOpen) {
    Splash s;
    auto* mark = Engine::GameObject::Find("Splash")->GetComponent<SplashMark>();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->Sweep(0), 0);
    EXPECT_GT(mark->Sweep(mark->_sweepDuration * 0.7f), 1) << "overshoots as the wings open";
    // 1 is fully open: the sweep may pass it on the way, yet ends on it and holds it.
    EXPECT_FLOAT_EQ(mark->Sweep(mark->_sweepDuration), 1);
    EXPECT_FLOAT_EQ(mark->Sweep(mark->_sweepDuration * 5), 1);
}

TEST(SplashTest, ASplashThatNamesNoSceneStopsTheBuildNamingItsField) {
    VantoraTest::ScratchData scratch;
    scratch.Edit("splash.json", [](nlohmann::ordered_json& j) { j["videoPlayer"]["_sceneName"] = "Moon"; });
    // Loading the edited data must succeed, as this line is outside the try. The error is expected
    // from Instantiate, because Moon names no scene.
    VantoraTest::ContentWorld scene(scratch.dir());
    try {
        scene.library.Instantiate("Splash");
        FAIL() << "built a splash that leads nowhere";
    } catch (const Vantora::Content::DataError& e) {
        std::string error = e.what();
        EXPECT_NE(error.find("splash.json"), std::string::npos) << error;
        EXPECT_NE(error.find("_sceneName"), std::string::npos) << error;
    }
}
