// Every text the player can see, on every page, by day and by night, in flight and in the bonus
// world: its colour against the pixels drawn round its glyphs reaches a readable contrast, and its
// glyphs stay inside the panel it stands on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/score/ScoreManager.h"
#include "game/services/LeaderboardsManager.h"
#include "tests/e2e/AutomationSession.h"
#include "tests/e2e/Picture.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The web's contrast guideline: body text 4.5:1, large text 3:1, large meaning at least 48 canvas
// units (pixels at the 1080x1920 reference) tall.
constexpr double kBodyContrast = 4.5, kLargeContrast = 3.0, kLargeTextUnits = 48;
// Share of the pixels round a text's glyphs that may be unlike the rest (a corner of an icon, the
// edge of the panel): the rest must reach the contrast.
constexpr double kStrayShare = 0.2;
// Below this alpha a text counts as passing through a fade.
constexpr double kFadingAlpha = 0.5;

double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(double r, double g, double b) {
    return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b);
}
double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct Finding {
    double contrast = 0;
    bool outside = false;
};

// Reads the frame round a text's glyph box: a band a few pixels wide just outside it. A text with
// alpha is judged as blended over that background.
Finding Judge(const VantoraTest::Picture& shot, const json& text) {
    Finding f;
    const json& r = text["rect"];
    double x0 = r[0], y0 = r[1], w = r[2], h = r[3];
    const json& p = text["panel"];
    const double slack = 1.5;
    f.outside = x0 < p[0].get<double>() - slack || y0 < p[1].get<double>() - slack ||
                x0 + w > p[0].get<double>() + p[2].get<double>() + slack ||
                y0 + h > p[1].get<double>() + p[3].get<double>() + slack;
    const json& c = text["color"];
    double alpha = c[3];
    int gap = 2, band = std::max(2, static_cast<int>(shot.height / 480));
    int left = static_cast<int>(std::floor(x0)) - gap - band,
        right = static_cast<int>(std::ceil(x0 + w)) + gap + band;
    // Pictures count rows from the top; the texts' rectangles from the bottom.
    int top = shot.height - static_cast<int>(std::ceil(y0 + h)) - gap - band;
    int bottom = shot.height - static_cast<int>(std::floor(y0)) + gap + band;
    std::vector<double> ratios;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            bool inner = x >= left + band && x < right - band && y >= top + band && y < bottom - band;
            if (inner || x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
            const unsigned char* px = &shot.rgb[(static_cast<size_t>(y) * shot.width + x) * 3];
            double bg[3] = {px[0] / 255.0, px[1] / 255.0, px[2] / 255.0};
            double fg[3];
            for (int k = 0; k < 3; ++k) fg[k] = c[k].get<double>() * alpha + bg[k] * (1 - alpha);
            ratios.push_back(Contrast(Luminance(fg[0], fg[1], fg[2]), Luminance(bg[0], bg[1], bg[2])));
        }
    if (ratios.empty()) return f;
    std::sort(ratios.begin(), ratios.end());
    f.contrast = ratios[static_cast<size_t>(kStrayShare * static_cast<double>(ratios.size()))];
    return f;
}

class TextContrast : public ::testing::TestWithParam<const char*>, protected VantoraTest::AutomationSession {
protected:
    void Fly() {
        FlyFromTheMenu(60);
        Step(60);
    }

    // Every visible text of the frame now, judged against the frame.
    void Check(const std::string& where) {
        std::string path =
            (fs::path(VANTORA_BUILD_DIR) / "screenshots" / ("contrast_" + where + ".png")).string();
        ASSERT_TRUE(Ask({{"cmd", "screenshot"}, {"path", path}})["ok"]) << path;
        VantoraTest::Picture shot;
        ASSERT_TRUE(shot.Load(path)) << path;
        json texts = Ask({{"cmd", "texts"}})["texts"];
        ASSERT_FALSE(texts.empty()) << where << ": no text on screen";
        const double unitsPerPixel = 1920.0 / shot.height;
        for (const json& text : texts) {
            if (text["string"].get<std::string>().find_first_not_of(" \n") == std::string::npos) continue;
            // Texts mostly faded are on their way in or out (a blink, a floating "+1"), not to be read.
            if (text["color"][3].get<double>() < kFadingAlpha) continue;
            Finding f = Judge(shot, text);
            double needed = text["size"].get<double>() * unitsPerPixel >= kLargeTextUnits ? kLargeContrast
                                                                                          : kBodyContrast;
            ++checked;
            EXPECT_GE(f.contrast, needed) << where << ": \"" << text["string"].get<std::string>() << "\" ("
                                          << text["name"].get<std::string>() << ") " << text.dump();
            EXPECT_FALSE(f.outside) << where << ": \"" << text["string"].get<std::string>()
                                    << "\" leaves its panel " << text.dump();
        }
    }

    void EveryPage(const std::string& theme) {
        Check("menu_" + theme);
        for (auto [open, close, name] : {std::tuple{"SettingsButton", "CloseSettingsButton", "settings"},
                                         {"ShopButton", "CloseShopButton", "shop"},
                                         {"DailyRewardButton", "CloseDailyRewardButton", "daily"},
                                         {"LeaderboardsButton", "CloseLeaderboardsButton", "leaderboards"}}) {
            Press(open, 60);
            Check(std::string(name) + "_" + theme);
            Press(close, 60);
        }
        Fly();
        Check("flight_" + theme);
        Press("PauseButton", 60);
        Check("pause_" + theme);
        Press("ResumeButton", 60);
        Step(30);
        Vantora::GameManager::Instance->SetGameState(Vantora::GameState::Lose);
        Step(90);
        Check("lose_" + theme);
        Press("RestartButton", 60);
        Fly();
        // The bonus world, opened as flying through a portal does.
        Engine::SceneManager::LoadSceneAsync("Portal", Engine::LoadSceneMode::Additive);
        Vantora::GameManager::Instance->setCurrentPlayerSpace(Vantora::PlayerSpace::Portal);
        Step(260);
        Check("bonus_" + theme);
        Vantora::ScoreManager::Instance->Add(15);
        Vantora::GameManager::Instance->SetGameState(Vantora::GameState::Win);
        Step(90);
        Check("win_" + theme);
        Press("ShareButton", 60);
        Step(10);
        Check("share_" + theme);
        Press("NextLevelButton", 60);
    }

    int checked = 0;
};

// By day and by night, each in its own run so each stays short.
TEST_P(TextContrast, EveryVisibleTextIsReadableAndInsideItsPanel) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: `make test` runs the tests on a virtual one";
    const std::string theme = GetParam();
    fs::create_directories(fs::path(VANTORA_BUILD_DIR) / "screenshots");
    if (!Open(VantoraTest::AutomatedWindow(540, 960, 4), "contrast"))
        GTEST_SKIP() << "no window could be opened";

    Step(90);
    if (theme == "day") Check("loading_or_hint");
    Press("TutorialHint", 60);
    if (theme == "day") {
        // An empty leaderboard: its note must fit its panel.
        Press("LeaderboardsButton", 60);
        Check("leaderboards_empty");
        Press("CloseLeaderboardsButton", 60);
    } else {
        Press("SettingsButton", 60);
        Press("NightModeToggle", 60);
        Press("CloseSettingsButton", 60);
    }
    Ask({{"cmd", "set_prefs"}, {"values", {{"PlayerScore_d_int", 480.0}}}});
    Vantora::LeaderboardsManager::Instance->ReportScore("Score", 480);
    EveryPage(theme);
    EXPECT_GT(checked, 20) << "texts judged";
}

INSTANTIATE_TEST_SUITE_P(Themes, TextContrast, ::testing::Values("day", "night"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
