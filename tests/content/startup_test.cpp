// The shipped first scene: services, the loading screen over the load of Main, and its data.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ContentTest.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "framework/data/PrefsKey.h"
#include "game/presentation/LevelThemeData.h"

namespace {

using VantoraTest::kDataDir;

// The shipped data started from the first scene, as the program does.
class ShippedStartUp : public ::testing::Test {
protected:
    // Nothing is loaded here: the body only makes the prefs store current, joins physics to the
    // world and registers layers and scenes. A test can therefore still write a pref before its
    // own LoadScene call and have the first scene start with it.
    ShippedStartUp() {
        Engine::PrefsStore::SetCurrent(&prefs);
        world.AddModule(&physics);
        Vantora::Content::ApplyPhysicsLayers(library);
        library.RegisterScenes();
    }
    // The body runs before the members are destroyed, so the world lets go of the physics module
    // and the global prefs pointer is cleared while both objects still exist.
    ~ShippedStartUp() override {
        world.RemoveModule(&physics);
        Engine::PrefsStore::SetCurrent(nullptr);
    }
    // The day sky at the start of level theme `index`.
    Engine::Color ThemeSky(size_t index) const {
        // The themes are read afresh from themes.json rather than taken from the running scene, so
        // the expected colour does not depend on what the loading screen did. An index past the
        // end makes at() throw, which fails the test.
        std::vector<Vantora::ColorScheme::LevelThemeData> themes;
        Vantora::Content::ReadContext context = library.Context(nullptr);
        ReadValue(library.File("themes.json").Field("colorSchemeManager").Field("_levelDatas"), themes,
                  context);
        return themes.at(index)._gradientDayTheme.Evaluate(0);
    }
    Engine::Image* Find(const char* name) const {
        Engine::GameObject* go = Engine::GameObject::Find(name);
        return go ? go->GetComponent<Engine::Image>() : nullptr;
    }

    // Members are destroyed in reverse order: the renderer, which is given the address of world,
    // goes before it, and world goes before the physics it was given.
    Engine::MemoryPrefsStore prefs;
    VantoraTest::LocalStartupSdks sdks;
    Engine::PhysicsWorld physics;
    Engine::World world;
    Engine::NullRenderer renderer{&world};
    Vantora::Content::Library library{kDataDir};
};

TEST_F(ShippedStartUp, OpensInTheFirstSceneAndShowsTheLoadOfMainFrameByFrame) {
    Engine::SceneManager::LoadScene("InitScene");
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->name(), "InitScene");
    std::vector<float> fills;
    // Thirty frames at most, so a load that never finishes ends in the assertion below instead of
    // a hang. Frames with no Fill image add nothing to fills.
    for (int frame = 0; frame < 30 && Engine::SceneManager::GetActiveScene()->name() != "Main"; ++frame) {
        world.RunFrame();
        if (Engine::Image* fill = Find("Fill")) fills.push_back(fill->fillAmount());
    }
    ASSERT_EQ(Engine::SceneManager::GetActiveScene()->name(), "Main") << "Main in a few frames";
    int between = 0;
    for (size_t i = 0; i < fills.size(); ++i) {
        // Both ends are excluded: fills of 0, 0.4, 0.8 and 1 would count as 2, just enough, while
        // a bar that jumps from 0 to 1 counts 0.
        if (fills[i] > 0 && fills[i] < 1) ++between;
        if (i > 0) {
            EXPECT_GE(fills[i], fills[i - 1]) << "the bar only grows";
        }
    }
    EXPECT_GE(between, 2) << "the bar shows partial progress on more than one frame";
    world.RunFrames(2);
    EXPECT_FLOAT_EQ(Find("Fill")->fillAmount(), 1);

    // Every service of scenes.json, made once and kept with the loading screen past the first scene.
    for (const std::string& service : library.Services())
        EXPECT_NE(Engine::GameObject::Find(service), nullptr) << service;
    for (const char* kept : {"LoadingCanvas", "EventSystem"})
        EXPECT_NE(Engine::GameObject::Find(kept), nullptr) << kept;
    EXPECT_EQ(Engine::GameObject::Find("Initializer"), nullptr);
    EXPECT_NE(Engine::GameObject::Find("GameManager"), nullptr) << "Main is built";
}

TEST_F(ShippedStartUp, LoadingScreenWearsTheSavedLevelTheme) {
    prefs.SetInt(AppCore::ToString(AppCore::PrefsKey::LevelThemeIndex_d_int), 1);
    Engine::SceneManager::LoadScene("InitScene");
    world.RunFrame();
    Engine::Image* background = Find("Background");
    ASSERT_NE(background, nullptr);
    Engine::Color sky = ThemeSky(1);
    EXPECT_NEAR(background->color().r, sky.r, 1e-4);
    EXPECT_NEAR(background->color().g, sky.g, 1e-4);
    EXPECT_NEAR(background->color().b, sky.b, 1e-4);
    Engine::Color other = ThemeSky(0);
    // Themes 0 and 1 must differ visibly in red and green together; were they alike, the checks
    // above would pass even with the saved index ignored.
    EXPECT_GT(std::abs(background->color().r - other.r) + std::abs(background->color().g - other.g), 0.05f);
}

TEST(StartUpData, BadFieldsStopTheStartNamingThem) {
    struct Case {
        const char* what;
        // Serves twice: it selects the edit made below and is the text the error must contain.
        std::string fragment;
    } cases[] = {
        {"unreadable font", "loadingCanvas.font"},
        {"unknown scene", "_sceneToLoad"},
        {"starter that is no prefab", "starters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scratch copy for each case keeps one bad field from hiding behind another.
        VantoraTest::ScratchData scratch;
        scratch.Edit("startup.json", [&](nlohmann::ordered_json& j) {
            if (c.fragment == "loadingCanvas.font") j["loadingCanvas"]["font"] = "/nonexistent/font.ttf";
            if (c.fragment == "_sceneToLoad") j["initializer"]["_sceneToLoad"] = "Moon";
            if (c.fragment == "starters") j["starters"] = {"NoSuchStarter"};
        });
        std::string error = VantoraTest::StartError(scratch.dir());
        EXPECT_NE(error.find("startup.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

}  // namespace
