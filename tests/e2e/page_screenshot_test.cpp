// Every page, by day and by night, at two window sizes: saved to build/screenshots/ and checked
// for its named objects and for text drawn where its texts are.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "game/flow/GameManager.h"
#include "game/score/ScoreManager.h"
#include "game/services/LeaderboardsManager.h"
#include "tests/e2e/AutomationSession.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// One session in a real window walks through the pages in a fixed order, and each stop is
// photographed and checked against its entry in a table. The checks join two sources: automation
// says which objects are active, what they say and where they stand, and the decoded screenshot
// says whether strokes were really drawn there. The walk starts and ends on the main menu, so it
// can run once by day and again by night. Entries are picked by index, so the table and the walk
// have to be changed together.
struct Shot {
    std::vector<unsigned char> rgb;
    int width = 0, height = 0;
    // Asks the decoder for three channels whatever the file holds, because Ink steps through the
    // pixels three bytes at a time. On failure it returns false and leaves the pixels as they
    // were.
    bool Load(const std::string& path) {
        int channels = 0;
        unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
        if (!data) return false;
        // The decoder owns its buffer, so the pixels are copied before it is freed. The cast makes
        // the product a size_t; 1080 by 1920 comes to 6,220,800 bytes.
        rgb.assign(data, data + static_cast<size_t>(width) * height * 3);
        stbi_image_free(data);
        return true;
    }
    // Pixels of a box round a point (pixels from the bottom left) that stand out from its mean:
    // glyph strokes over their background.
    int Ink(double cx, double cy, int halfWidth, int halfHeight) const {
        // The box is clipped to the image. A point far enough outside gives an empty range, and
        // the count is then 0.
        int x0 = std::max(0, static_cast<int>(cx) - halfWidth),
            x1 = std::min(width, static_cast<int>(cx) + halfWidth);
        // Image rows run from the top while the point is measured from the bottom. In an image 960
        // high, a point at 900 falls on row 60, and a half height of 15 covers rows 45 to 74.
        int top = height - static_cast<int>(cy);
        int y0 = std::max(0, top - halfHeight), y1 = std::min(height, top + halfHeight);
        double mean[3] = {0, 0, 0};
        long n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++n)
                for (int c = 0; c < 3; ++c) mean[c] += rgb[(static_cast<size_t>(y) * width + x) * 3 + c];
        if (n == 0) return 0;
        for (double& m : mean) m /= static_cast<double>(n);
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
                // The differences of the three channels are added up. Against a mean of 100 in
                // each, a pixel of 140 in each differs by 120 and counts, while one of 120 differs
                // by 60 and does not.
                if (std::abs(p[0] - mean[0]) + std::abs(p[1] - mean[1]) + std::abs(p[2] - mean[2]) > 90)
                    ++ink;
            }
        return ink;
    }
};

// The page name is compared with the reported page and also starts the screenshot's file name.
// Controls must be active and interactable; texts must be active, not empty and visibly drawn.
struct PageShot {
    const char* page;
    std::vector<const char*> controls;  // must be shown
    std::vector<const char*> texts;     // must be shown with glyphs where they stand
};

// VisitEveryPage picks entries by position, so an entry added or moved here shifts the numbers
// used there. Leaderboards stands last, at 8, though it is visited before Gameplay.
const PageShot kPages[] = {
    {"MainMenu",
     {"StartButton", "ShopButton", "SettingsButton", "LeaderboardsButton"},
     {"LevelText", "ScoreText"}},
    {"Settings",
     {"SoundToggle", "MusicVolumeSlider", "EffectsVolumeSlider", "NightModeToggle", "InvertedControlsToggle",
      "SteeringRow", "FullscreenToggle", "CloseSettingsButton"},
     {}},
    {"Shop", {"CloseShopButton", "Skin_Astronaut", "Skin_Astronaut_Equip", "Skin_Ninja"}, {}},
    {"DailyReward", {"CloseDailyRewardButton", "CollectButton"}, {"Day", "Amount"}},
    {"Gameplay", {"PauseButton", "ProgressBar"}, {"LevelText", "ScoreText"}},
    {"Pause", {"ResumeButton", "ExitToMenuButton"}, {}},
    {"Lose",
     {"RestartButton", "ReviveCoinsButton", "ReviveAdButton"},
     {"LevelScoreText", "DistanceScoreText"}},
    {"Win",
     {"NextLevelButton", "DoubleCoinsButton", "ShareButton"},
     {"LevelCompletedText", "LevelScoreText", "DistanceScoreText"}},
    {"Leaderboards", {"CloseLeaderboardsButton"}, {"Score", "Day"}},
};

// The parameter is the window's width and height.
class PageScreenshots : public ::testing::TestWithParam<std::pair<int, int>>,
                        protected VantoraTest::AutomationSession {
protected:
    void Fly() {
        FlyFromTheMenu(40);
        Step(60);
    }
    void Capture(const PageShot& page, const std::string& variant) {
        // Comes first, so a walk that has gone astray saves no picture under the wrong page's
        // name.
        ASSERT_EQ(State()["page"], page.page);
        // For the Settings page by day in the smaller window the file is Settings_day_540x960.png.
        std::string path = std::string(VANTORA_BUILD_DIR) + "/screenshots/" + page.page + "_" + variant +
                           "_" + std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second) +
                           ".png";
        ASSERT_TRUE(Ask({{"cmd", "screenshot"}, {"path", path}})["ok"]) << path;
        Shot shot;
        ASSERT_TRUE(shot.Load(path)) << path;
        // Box and threshold are given for a height of 1920 and shrink with the window. At 960 the
        // scale is 0.5, so the box reaches 30 pixels sideways and 15 up and down, and more than 6
        // pixels must stand out.
        const double scale = shot.height / 1920.0;
        for (const char* name : page.controls) {
            json f = Find(name);
            EXPECT_TRUE(f["active"]) << path << ": " << name;
            EXPECT_TRUE(f["interactable"]) << path << ": " << name;
        }
        for (const char* name : page.texts) {
            json f = Find(name);
            ASSERT_TRUE(f["active"]) << path << ": " << name;
            ASSERT_FALSE(f["text"].get<std::string>().empty()) << path << ": " << name;
            int ink = shot.Ink(f["position"][0].get<double>(), f["position"][1].get<double>(),
                               static_cast<int>(60 * scale), static_cast<int>(30 * scale));
            EXPECT_GT(ink, 12 * scale) << path << ": no glyphs drawn for " << name;
        }
    }
    void VisitEveryPage(const std::string& variant) {
        Capture(kPages[0], variant);
        Press("SettingsButton", 40);
        Capture(kPages[1], variant);
        Press("CloseSettingsButton", 40);
        Press("ShopButton", 40);
        Capture(kPages[2], variant);
        Press("CloseShopButton", 40);
        Press("DailyRewardButton", 40);
        Capture(kPages[3], variant);
        // Closed without collecting: the table wants CollectButton interactable, and once
        // collected the button would be gone for the night visit.
        Press("CloseDailyRewardButton", 40);
        Press("LeaderboardsButton", 40);
        Capture(kPages[8], variant);
        Press("CloseLeaderboardsButton", 40);
        Fly();
        Capture(kPages[4], variant);
        Press("PauseButton", 40);
        Capture(kPages[5], variant);
        Press("ResumeButton", 40);
        Step(60);
        // The entry for this page asks for both revive buttons, so there must be enough coins and
        // an advertisement ready by now.
        Vantora::GameManager::Instance->SetGameState(Vantora::GameState::Lose);
        Step(90);
        Capture(kPages[6], variant);
        Press("RestartButton", 40);
        Fly();
        // Coins earned in the level, so the win page offers to double them.
        Vantora::ScoreManager::Instance->Add(15);
        Vantora::GameManager::Instance->SetGameState(Vantora::GameState::Win);
        Step(90);
        Capture(kPages[7], variant);
        Press("NextLevelButton", 40);
    }
};

TEST_P(PageScreenshots, EveryPageDayAndNight) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: `make test` runs the tests on a virtual one";
    fs::create_directories(std::string(VANTORA_BUILD_DIR) + "/screenshots");
    if (!Open(VantoraTest::AutomatedWindow(GetParam().first, GetParam().second, 4), "pages"))
        GTEST_SKIP() << "no window could be opened";

    Step(90);
    // Coins for a revive, and a day on the leaderboard.
    Ask({{"cmd", "set_prefs"}, {"values", {{"PlayerScore_d_int", 480.0}}}});
    // The leaderboard is visited before the first flight, so without this report its Score and Day
    // texts would have no played level to come from.
    Vantora::LeaderboardsManager::Instance->ReportScore("Score", 480);
    // The touch hint lies over the main menu and the page is still reported as MainMenu, so it
    // gets a short entry of its own, checked before the press that dismisses it.
    PageShot hint{"MainMenu", {"TutorialHint"}, {"LevelText"}};
    Capture(hint, "hint");
    Press("TutorialHint", 40);
    VisitEveryPage("day");
    Press("SettingsButton", 40);
    // A single press flips the mode, and it stays flipped for the whole second visit.
    Press("NightModeToggle", 40);
    Press("CloseSettingsButton", 40);
    VisitEveryPage("night");
}

INSTANTIATE_TEST_SUITE_P(Sizes, PageScreenshots,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(1080, 1920)),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // pair is written in the form 540x960.
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
