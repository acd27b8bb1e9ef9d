#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "app/Automation.h"
#include "app/GameApp.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/flow/GameManager.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Share of the picture's pixels within `tolerance` (sum over the channels) of the colour.
double ShareNear(const std::string& png, int r, int g, int b, int tolerance) {
    int width = 0, height = 0, channels = 0;
    unsigned char* data = stbi_load(png.c_str(), &width, &height, &channels, 3);
    if (!data) return -1;
    long long hits = 0, total = static_cast<long long>(width) * height;
    for (long long i = 0; i < total; ++i) {
        const unsigned char* p = data + i * 3;
        if (std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b) <= tolerance) ++hits;
    }
    stbi_image_free(data);
    return total ? static_cast<double>(hits) / static_cast<double>(total) : 0;
}

// Where the screenshots go, beside the game.
std::string ShotPath(const std::string& name) {
    fs::path shots = fs::path(VANTORA_BINARY).parent_path() / "screenshots";
    fs::create_directories(shots);
    return (shots / name).string();
}

// A windowed run at level 1 under automation with the autopilot flying, saving into `dir`.
Vantora::App::Options AutoplayLevelOne(uint32_t seed, const fs::path& dir) {
    Vantora::App::Options options;
    options.automation = true;
    options.autoplay = true;
    options.level = 1;
    options.dataDir = dir.string();
    options.seed = seed;
    options.seedGiven = true;
    return options;
}

fs::path FreshDir() {
    return fs::temp_directory_path() / ("vantora-portalshot-" + std::to_string(std::random_device{}()));
}

}  // namespace

// A frame five seconds into the bonus world at phone size: the dark violet fog, the cyan wireframe
// walls either side and the gold ring grid ahead; then one as the finish comes near, with its
// sparkling burst beyond the finish line. The portal is opened as flying through one does.
TEST(Screenshots, TheBonusWorldShowsWireframeWallsAndTheRingGrid) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (make test provides Xvfb)";
    std::string png = ShotPath("portal_world.png"), finish = ShotPath("portal_finish.png");
    fs::path dir = FreshDir();
    Vantora::App::Options options = AutoplayLevelOne(4, dir);
    bool inside = false;
    {
        Vantora::App::GameApp app(options);
        if (!app.Start()) GTEST_SKIP() << "no window could be opened";
        Vantora::App::Automation a(app);
        auto ask = [&](const json& cmd) { return json::parse(a.Handle(cmd.dump())); };
        ask({{"cmd", "step"}, {"frames", 420}});
        ASSERT_EQ(ask({{"cmd", "state"}})["state"], "Gameplay");
        Engine::SceneManager::LoadSceneAsync("Portal", Engine::LoadSceneMode::Additive);
        Vantora::GameManager::Instance->setCurrentPlayerSpace(Vantora::PlayerSpace::Portal);
        ask({{"cmd", "step"}, {"frames", 260}});
        inside = ask({{"cmd", "state"}})["player"]["inPortal"].get<bool>();
        fs::remove(png);
        ASSERT_TRUE(ask({{"cmd", "screenshot"}, {"path", png}})["ok"]);
        Engine::GameObject* line = Engine::GameObject::Find("Finish");
        ASSERT_NE(line, nullptr);
        float finishZ = line->transform()->position().z;
        auto z = [&] { return ask({{"cmd", "state"}})["player"]["position"][2].get<float>(); };
        for (int i = 0; i < 3000 && z() < finishZ - 120; ++i) ask({{"cmd", "step"}, {"frames", 1}});
        ASSERT_TRUE(ask({{"cmd", "state"}})["player"]["inPortal"].get<bool>())
            << "still flying the bonus world";
        fs::remove(finish);
        ASSERT_TRUE(ask({{"cmd", "screenshot"}, {"path", finish}})["ok"]);
    }
    fs::remove_all(dir);
    ASSERT_TRUE(inside) << "the player is in the bonus world";
    EXPECT_GT(ShareNear(png, 0x12, 0x0A, 0x2E, 40), 0.2) << "the bonus world's fog fills the distance";
    EXPECT_GT(ShareNear(png, 0x6F, 0xE3, 0xFF, 90), 0.01) << "wireframe walls";
    EXPECT_GT(ShareNear(png, 0xFF, 0xD2, 0x3F, 90), 0.002) << "gold rings of the grid";
}

// The nearest portal of the course the session laid, or -1 when it has none.
float NearestPortalZ(Vantora::App::Automation& a) {
    float portalZ = -1;
    const json course = json::parse(a.Handle(json{{"cmd", "course"}}.dump()));
    for (const json& p : course["pending"])
        if (p["type"] == "Portal" && (portalZ < 0 || p["position"][2].get<float>() < portalZ))
            portalZ = p["position"][2].get<float>();
    return portalZ;
}

// The first seed from 1 whose level-1 course lays a portal: bonuses are drawn, so not every one does.
uint32_t FirstSeedWithAPortal(const fs::path& dir) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        Vantora::App::Options options = AutoplayLevelOne(seed, dir);
        options.headless = true;
        Vantora::App::GameApp app(options);
        if (!app.Start()) break;
        Vantora::App::Automation a(app);
        a.Handle(json{{"cmd", "step"}, {"frames", 5}}.dump());
        if (NearestPortalZ(a) > 0) return seed;
    }
    return 0;
}

// The portal ahead on the course at level 1, and the swirl half grown over the view as the player
// flies through it.
TEST(Screenshots, ThePortalOnTheCourseAndTheSwirlThatHidesTheJump) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (make test provides Xvfb)";
    std::string ahead = ShotPath("portal_course.png"), swirl = ShotPath("portal_swirl.png");
    fs::path dir = FreshDir();
    const uint32_t seed = FirstSeedWithAPortal(dir);
    fs::remove_all(dir);
    ASSERT_GT(seed, 0u) << "some course of the first twenty seeds has a portal";
    Vantora::App::Options options = AutoplayLevelOne(seed, dir);
    {
        Vantora::App::GameApp app(options);
        if (!app.Start()) GTEST_SKIP() << "no window could be opened";
        Vantora::App::Automation a(app);
        auto ask = [&](const json& cmd) { return json::parse(a.Handle(cmd.dump())); };
        ask({{"cmd", "step"}, {"frames", 5}});
        const float portalZ = NearestPortalZ(a);
        ASSERT_GT(portalZ, 0) << "seed " << seed << " lays a portal with a window too";
        auto z = [&] { return ask({{"cmd", "state"}})["player"]["position"][2].get<float>(); };
        for (int i = 0; i < 2000 && z() < portalZ - 45; ++i) ask({{"cmd", "step"}, {"frames", 1}});
        fs::remove(ahead);
        ASSERT_TRUE(ask({{"cmd", "screenshot"}, {"path", ahead}})["ok"]);
        for (int i = 0; i < 200 && ask({{"cmd", "state"}})["space"] != "Portal"; ++i)
            ask({{"cmd", "step"}, {"frames", 1}});
        ASSERT_EQ(ask({{"cmd", "state"}})["space"], "Portal") << "the autopilot flew through the portal";
        ask({{"cmd", "step"}, {"frames", 20}});
        fs::remove(swirl);
        ASSERT_TRUE(ask({{"cmd", "screenshot"}, {"path", swirl}})["ok"]);
    }
    fs::remove_all(dir);
    EXPECT_GT(ShareNear(ahead, 0xB9, 0x8C, 0xFF, 90), 0.002) << "the violet ring of the portal";
    EXPECT_GT(ShareNear(swirl, 0xC3, 0x6B, 0xFF, 120) + ShareNear(swirl, 0x3B, 0x1C, 0xA8, 120), 0.3)
        << "the swirl covers most of the view";
}
