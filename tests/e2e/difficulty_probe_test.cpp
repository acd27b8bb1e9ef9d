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

// The table of first-attempt wins by level, for tuning: run with --gtest_also_run_disabled_tests.
TEST(Difficulty, DISABLED_WinRateByLevel) {
    for (int level : {0, 2, 5, 10, 20, 30}) {
        int wins = 0;
        for (uint32_t seed = 1; seed <= 20; ++seed)
            wins += FlyFirstAttempt(seed, level) == FirstAttempt::Won ? 1 : 0;
        std::printf("level %2d: %2d of 20 won\n", level, wins);
    }
}
