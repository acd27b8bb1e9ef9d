#include <gtest/gtest.h>

#include <cstdio>

#include "tests/e2e/AutopilotProbe.h"

using VantoraTest::FirstAttempt;
using VantoraTest::FlyFirstAttempt;

// The autopilot flies with the content as a keen player would; its first attempts tell how hard
// each level is.
TEST(Difficulty, TheAutopilotWinsLevelZeroWithTheContentOnNineteenOfTwentySeeds) {
    int wins = 0;
    std::string report;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        FirstAttempt result = FlyFirstAttempt(seed, 0);
        wins += result == FirstAttempt::Won ? 1 : 0;
        if (result != FirstAttempt::Won)
            report +=
                " seed " + std::to_string(seed) + (result == FirstAttempt::Lost ? " lost" : " unfinished");
    }
    EXPECT_GE(wins, 19) << report;
}

// The tables of first-attempt wins by level at 9:16, for tuning, of the perfect model and of the
// human one: run with --gtest_also_run_disabled_tests.
TEST(Difficulty, DISABLED_WinRateByLevel) {
    using Vantora::App::AutopilotModel;
    for (AutopilotModel model : {AutopilotModel::Perfect, AutopilotModel::Human}) {
        std::printf("%s model\n", model == AutopilotModel::Perfect ? "perfect" : "human");
        for (int level : {0, 1, 2, 5, 10, 20, 30}) {
            int wins = 0;
            for (uint32_t seed = 1; seed <= 20; ++seed)
                wins += FlyFirstAttempt(seed, level, 20000, model) == FirstAttempt::Won ? 1 : 0;
            std::printf("  level %2d: %2d of 20 won\n", level, wins);
        }
    }
}
