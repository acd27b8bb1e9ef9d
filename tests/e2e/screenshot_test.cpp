#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include "tests/e2e/Picture.h"

#include <nlohmann/json.hpp>

#include "app/Automation.h"
#include "app/GameApp.h"
#include "game/services/AdvertisementManager.h"

using nlohmann::json;
#include "engine/storage/SqlitePrefsStore.h"

namespace fs = std::filesystem;

namespace {

// Runs the windowed game for a screenshot: on the display if there is one, else under Xvfb.
// Answers false (and the test skips) when neither is available.
// `savedInts` are written to the saved data before the start.
bool Capture(const std::string& png, long long frame, const std::string& extra, std::string& why,
             const std::map<std::string, int>& savedInts = {}) {
    std::string dataDir =
        (fs::temp_directory_path() / ("vantora-shot-" + std::to_string(std::random_device{}()))).string();
    if (!savedInts.empty()) {
        fs::create_directories(dataDir);
        auto store = Engine::SqlitePrefsStore::OpenInDirectory(dataDir);
        for (const auto& [key, value] : savedInts) store->SetInt(key, value);
    }
    std::string game = std::string(VANTORA_BINARY) + " --seed 4 --data-dir " + dataDir + " --screenshot " +
                       png + " --at-frame " + std::to_string(frame) + " " + extra + " 2>/dev/null";
    std::string command;
    if (std::getenv("DISPLAY"))
        command = game;
    else if (std::system("command -v xvfb-run >/dev/null 2>&1") == 0)
        command = "xvfb-run -a -s '-screen 0 1280x1280x24' " + game;
    else {
        why = "no display and no xvfb-run";
        return false;
    }
    fs::remove(png);
    int status = std::system(command.c_str());
    fs::remove_all(dataDir);
    if (status != 0 || !fs::exists(png)) {
        why = "the game could not draw a frame (exit " + std::to_string(status) + ")";
        return false;
    }
    return true;
}

std::string ShotPath(const std::string& name) {
    fs::path dir = fs::path(VANTORA_BINARY).parent_path() / "screenshots";
    fs::create_directories(dir);
    return (dir / name).string();
}

}  // namespace

int Distance(const std::array<int, 3>& a, const std::array<int, 3>& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

TEST(Screenshots, LoadingScreenShowsThePartlyFilledBarMidLoad) {
    std::string png = ShotPath("loading.png"), why;
    // Frame 1: Main is a third loaded.
    if (!Capture(png, 1, "", why)) GTEST_SKIP() << why;
    VantoraTest::Picture image;
    ASSERT_TRUE(image.Load(png));
    // The first level theme's sky (#F6B27A) behind everything.
    EXPECT_LT(Distance(image.Sky(), {0xF6, 0xB2, 0x7A}), 24) << "the level theme colours the screen";
    // The name stands where the menu's does, near the top; the bar low, below the character.
    EXPECT_GT(image.Colours(0.05, 0.95, 0.12, 0.22), 3u) << "the game's name is written";
    // The bar spans x 0.19..0.81 at y 0.755: filled on the left, still empty on the right.
    auto filled = image.At(0.22, 0.755), empty = image.At(0.78, 0.755), middle = image.At(0.6, 0.755);
    EXPECT_GT(Distance(filled, empty), 60) << "the fill stands out from the track";
    EXPECT_LT(Distance(middle, empty), 12) << "mid-load: the bar is not full";
    EXPECT_GT(Distance(empty, image.Sky()), 20) << "the empty track is drawn";
}

TEST(Screenshots, WaitingSceneShowsTheCharacterAtTheCaveMouth) {
    std::string png = ShotPath("waiting.png"), why;
    if (!Capture(png, 90, "", why)) GTEST_SKIP() << why;
    VantoraTest::Picture image;
    ASSERT_TRUE(image.Load(png));
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);
    EXPECT_GT(image.Colours(0, 1, 0, 1), 30u) << "not one flat colour: the character is drawn";
    EXPECT_GT(image.Colours(0.2, 0.8, 0.4, 0.7), 20u)
        << "the character stands in the middle of the menu shot";
    // A portrait flight's wide view sees the cave's walls more than the sky down it; the menu shot
    // looks out over the cave mouth at the clouds, wherever the seed has them drift in the band of
    // sky between the title and the character.
    EXPECT_GT(image.LighterThanSky(0.0, 1.0, 0.2, 0.45), 0.15) << "clouds float in the sky over the cave";
}

TEST(Screenshots, FlightFrameShowsCaveWallsOnBothSides) {
    std::string png = ShotPath("flight.png"), why;
    // Early in the flight: walls and the sky down the cave, before the first ring chain fills the view.
    if (!Capture(png, 150, "--autoplay", why)) GTEST_SKIP() << why;
    VantoraTest::Picture image;
    ASSERT_TRUE(image.Load(png));
    EXPECT_GT(image.Colours(0, 1, 0, 1), 100u);
    // The edges of the picture are rock, not the sky seen down the cave.
    EXPECT_GT(image.NotSky(0.0, 0.12, 0.2, 0.8), 0.6) << "wall on the left";
    EXPECT_GT(image.NotSky(0.88, 1.0, 0.2, 0.8), 0.6) << "wall on the right";
    EXPECT_LT(image.NotSky(0.0, 1.0, 0.0, 1.0), 0.97) << "the sky shows down the cave";
}

// A screenshot the disk refuses, or into a folder that is not there, answers ok:false with the reason.
TEST(Screenshots, AFailedWriteIsAnErrorAndNoFolderIsMade) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (make test provides Xvfb)";
    fs::path dir = fs::temp_directory_path() / ("vantora-badshot-" + std::to_string(std::random_device{}()));
    Vantora::App::Options options;
    options.automation = true;
    options.dataDir = dir.string();
    {
        Vantora::App::GameApp app(options);
        if (!app.Start()) GTEST_SKIP() << "no window could be opened";
        Vantora::App::Automation a(app);
        auto ask = [&](const json& cmd) { return json::parse(a.Handle(cmd.dump())); };
        struct Case {
            std::string path;
            std::string error;
        };
        const Case cases[] = {
            {"/dev/full", "could not save '/dev/full' (see the log)"},
            {(dir / "missing" / "shot.png").string(),
             "the folder '" + (dir / "missing").string() + "' does not exist"},
        };
        for (const Case& c : cases) {
            json shot = ask({{"cmd", "screenshot"}, {"path", c.path}});
            EXPECT_EQ(shot["ok"], false) << c.path;
            EXPECT_EQ(shot["error"], c.error) << c.path;
        }
        EXPECT_FALSE(fs::exists(dir / "missing"));
        EXPECT_EQ(ask({{"cmd", "screenshot"}, {"path", (dir / "shot.png").string()}})["ok"], true);
    }
    fs::remove_all(dir);
}

// A run asked for a screenshot fails when it did not write it: the run ended first, or the disk
// refused the file.
TEST(Screenshots, ARunThatWroteNoScreenshotFails) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (make test provides Xvfb)";
    fs::path dir = fs::temp_directory_path() / ("vantora-noshot-" + std::to_string(std::random_device{}()));
    struct Case {
        std::string png;
        long long atFrame, frames;
        int exitCode;
    };
    const Case cases[] = {
        {(dir / "late.png").string(), 30, 10, 1},
        {"/dev/full", 3, 10, 1},
        {(dir / "taken.png").string(), 3, 10, 0},
    };
    for (const Case& c : cases) {
        Vantora::App::Options options;
        options.dataDir = (dir / "data").string();
        options.screenshot = c.png;
        options.atFrame = c.atFrame;
        options.frames = c.frames;
        Vantora::App::GameApp app(options);
        if (!app.Start()) GTEST_SKIP() << "no window could be opened";
        EXPECT_EQ(app.Run(), c.exitCode) << c.png;
        if (c.png != "/dev/full") {
            EXPECT_EQ(fs::exists(c.png), c.exitCode == 0) << c.png;
        }
    }
    fs::remove_all(dir);
}

// The house advertisement drawn over the game: a windowed run under automation asks for the fourth
// restart, which shows an interstitial, and saves a frame two seconds into its countdown.
TEST(Screenshots, TheAdvertisementOverlayCoversTheGame) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (make test provides Xvfb)";
    std::string png = ShotPath("advertisement.png");
    fs::path dir = fs::temp_directory_path() / ("vantora-adshot-" + std::to_string(std::random_device{}()));
    Vantora::App::Options options;
    options.automation = true;
    options.dataDir = dir.string();
    options.seed = 4;
    options.seedGiven = true;
    json countdown;
    {
        Vantora::App::GameApp app(options);
        if (!app.Start()) GTEST_SKIP() << "no window could be opened";
        Vantora::App::Automation a(app);
        auto ask = [&](const json& cmd) { return json::parse(a.Handle(cmd.dump())); };
        ask({{"cmd", "step"}, {"frames", 30}});
        for (int i = 0; i < 4; ++i) ask({{"cmd", "action"}, {"type", "Restart"}});
        ask({{"cmd", "step"}, {"frames", 120}});
        fs::remove(png);
        json shot = ask({{"cmd", "screenshot"}, {"path", png}});
        ASSERT_TRUE(shot["ok"]) << shot;
        countdown = ask({{"cmd", "find"}, {"name", "AdCountdown"}});
        // A rewarded one, as a revive asks for it, may be skipped while it counts.
        ask({{"cmd", "step"}, {"frames", 400}});
        Vantora::AdvertisementManager::Instance->ShowRewardedAd(Vantora::RewardType::Revive);
        ask({{"cmd", "step"}, {"frames", 60}});
        ASSERT_TRUE(ask({{"cmd", "screenshot"}, {"path", ShotPath("advertisement_rewarded.png")}})["ok"]);
        EXPECT_EQ(ask({{"cmd", "find"}, {"name", "AdSkipButton"}})["active"], true);
    }
    fs::remove_all(dir);
    EXPECT_EQ(countdown["active"], true) << "the countdown is on screen";

    VantoraTest::Picture image;
    ASSERT_TRUE(image.Load(png));
    EXPECT_GT(image.Colours(0.15, 0.85, 0.2, 0.8), 20u) << "the card has a picture and texts, not one colour";
    auto brightness = [&](double fx, double fy) {
        size_t x = static_cast<size_t>(fx * image.width), y = static_cast<size_t>(fy * image.height);
        const unsigned char* p = &image.rgb[(y * static_cast<size_t>(image.width) + x) * 3];
        return p[0] + p[1] + p[2];
    };
    EXPECT_LT(brightness(0.02, 0.5), 200) << "a dark backdrop at the edge";
    EXPECT_GT(brightness(0.5, 0.6), 500) << "a light card in the middle";
}

// Each character at the menu's camera shot, for a look at the ten of them side by side.
TEST(Screenshots, EveryCharacterStandsInTheMenuInItsOwnLook) {
    const char* names[] = {"Astronaut",
                           "BasketballPlayer",
                           "BasketballPlayer23",
                           "Blonde",
                           "Cheerleader",
                           "Girl",
                           "Leading",
                           "Maid",
                           "Mummy",
                           "Ninja"};
    std::set<std::vector<unsigned char>> looks;
    for (int i = 0; i < 10; ++i) {
        std::string png = ShotPath(std::string("character_") + names[i] + ".png"), why;
        if (!Capture(png, 90, "", why, {{"CharacterIndex_d_int", i}})) GTEST_SKIP() << why;
        VantoraTest::Picture image;
        ASSERT_TRUE(image.Load(png));
        EXPECT_GT(image.Colours(0.3, 0.7, 0.35, 0.75), 20u)
            << names[i] << " stands in the middle of the shot";
        EXPECT_GT(image.NotSky(0.4, 0.6, 0.4, 0.7), 0.15) << names[i];
        // The middle of the picture, where the figure stands, differs from every other character's.
        std::vector<unsigned char> middle;
        for (int y = image.height * 35 / 100; y < image.height * 75 / 100; ++y)
            for (int x = image.width * 3 / 10; x < image.width * 7 / 10; ++x)
                for (int c = 0; c < 3; ++c)
                    middle.push_back(image.rgb[(static_cast<size_t>(y) * image.width + x) * 3 + c]);
        EXPECT_TRUE(looks.insert(middle).second) << names[i] << " looks like another character";
    }
}

namespace {

// The rings glow gold; obstacles take the level's obstacle colour, a deep red far darker and
// redder than the lit walls around them.
TEST(Screenshots, FlightFrameShowsRingsAndObstacles) {
    std::string png = ShotPath("flight_structures.png"), why;
    if (!Capture(png, 620, "--autoplay", why)) GTEST_SKIP() << why;
    VantoraTest::Picture image;
    ASSERT_TRUE(image.Load(png));
    double gold =
        image.Share([](int r, int g, int b) { return r > 200 && g > 160 && b < 110 && r - b > 120; });
    double obstacle = image.Share([](int r, int g, int b) { return r > 40 && g < 0.5 * r && b < 0.7 * r; });
    EXPECT_GT(gold, 0.02) << "rings in view";
    EXPECT_GT(obstacle, 0.001) << "an obstacle in view";
    EXPECT_GT(image.NotSky(0.0, 0.12, 0.2, 0.8), 0.5) << "still inside the cave";
}

}  // namespace
