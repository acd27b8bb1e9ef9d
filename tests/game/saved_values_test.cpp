// Saved values another program or a broken disk may have left: each reads as a value the game can
// use, with one warning naming its key, and nothing overflows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/CachedPrefsStore.h"
#include "engine/storage/SqlitePrefsStore.h"
#include "framework/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/score/DailyReward.h"
#include "game/score/PlayerData.h"
#include "game/score/ScoreManager.h"
#include "game/ui/NumberFormat.h"
#include "tests/engine/SavedRows.h"
#include "tests/game/TestServices.h"

using namespace Vantora;

namespace {

// One saved row, the way to read it through the game, and the text expected back. Results are
// compared as text so that balances, levels, modes and daily rewards fit one table.
struct SavedCase {
    const char* name;
    // Key, type and value. A string value carries its own single quotes, as in 'abc', while a
    // number is written bare.
    VantoraTest::SavedRow row;
    // What the game reads from it, in its own words.
    std::function<std::string(DailyReward&)> read;
    std::string reads;
    // The key the one warning names; none: no warning.
    const char* warns;
};

// The unused parameter gives every reader the same signature, so each can be stored in
// SavedCase::read.
std::string Balance(DailyReward&) {
    return FormatWhole(ScoreManager::Instance->PlayerScore());
}
std::string Level(DailyReward&) {
    return std::to_string(GameManager::Level());
}
std::string NightMode(DailyReward&) {
    return PlayerData::NightMode() ? "night" : "day";
}
// The day waiting on 2027-01-04, then on the same day again after collecting.
std::string Daily(DailyReward& daily) {
    // Replaces the clock with a fixed day, so the result doesn't depend on when the test runs.
    daily.today = [] { return Engine::CalendarDay{2027, 1, 4}; };
    const std::string first = std::to_string(daily.WaitingDay());
    daily.Collect();
    // Collecting uses up the day, so the second number is 0 when nothing is left waiting: "1 then
    // 0".
    return first + " then " + std::to_string(daily.WaitingDay());
}
// As Daily, on a clock in the year 10000.
std::string DailyIn10000(DailyReward& daily) {
    daily.today = [] { return Engine::CalendarDay{10000, 1, 1}; };
    const int32_t paid = daily.Collect();
    // Both attempts must pay 0, so a date the calendar can't hold neither gives a reward nor opens
    // one for the next try.
    return std::to_string(paid) + " paid, then " + std::to_string(daily.Collect());
}

// Two mebibytes of digits, 2097152 of them, between single quotes. It lives at namespace scope so
// that the pointer from c_str() stays valid for the whole run.
const std::string kBigText = "'" + std::string(2 * 1024 * 1024, '1') + "'";

class SavedValues : public ::testing::TestWithParam<SavedCase> {};

TEST_P(SavedValues, ReadAsAUsableValueWithOneWarning) {
    const SavedCase& c = GetParam();
    // Declared before the store, so it is destroyed after it and the file outlives its user.
    VantoraTest::TempPrefsFile file;
    VantoraTest::WriteSavedRows(file.path, {c.row});
    // From the open on: some values are dealt with there, once.
    Engine::LogCapture log;
    Engine::CachedPrefsStore store(Engine::SqlitePrefsStore::Open(file.path));
    // Must be set before the components below are created, since they load their values through
    // the current store.
    Engine::PrefsStore::SetCurrent(&store);
    {
        // The inner scope destroys the world and its components while the store is still current;
        // only then is the store detached.
        Engine::World world;
        Engine::GameObject::Create("DataManager")
            ->AddComponent<AppCore::DataManager>(VantoraTest::TestSecret());
        Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        Engine::GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
        auto* daily = Engine::GameObject::Create("DailyReward")->AddComponent<DailyReward>();
        // Three rewards make day 3 the last one, which is where a longer streak ends up.
        daily->_rewards = {20, 30, 40};
        EXPECT_EQ(c.read(*daily), c.reads);
        // Read again, as every frame does: still one warning.
        c.read(*daily);
        int warnings = 0;
        for (const auto& entry : log.entries()) warnings += entry.level == Engine::LogLevel::Warning;
        if (c.warns) {
            EXPECT_EQ(warnings, 1) << (log.entries().empty() ? "" : log.entries()[0].text);
            EXPECT_TRUE(log.Contains(c.warns)) << (log.entries().empty() ? "" : log.entries()[0].text);
        } else {
            // Good values must stay silent, so a warning on a healthy save fails as well.
            EXPECT_EQ(warnings, 0);
        }
    }
    Engine::PrefsStore::SetCurrent(nullptr);
}

// A negative balance reads as 0 and 3e9 as MaxBalance. An int row under the balance key reads as
// 0, not 500, because the saved type has to match. With 2147483647 days the next day would
// overflow a 32-bit count, so the streak starts over at day 1 with a warning, as it does for a
// date in 1969. Seven days is a valid streak: it gives day 3, the last of the three rewards, with
// no warning.
INSTANTIATE_TEST_SUITE_P(
    Saves, SavedValues,
    ::testing::Values(
        SavedCase{"HugeNegativeBalance",
                  {"PlayerScore_d_int", "float", "-1e30"},
                  Balance,
                  "0",
                  "PlayerScore_d_int"},
        SavedCase{
            "NegativeBalance", {"PlayerScore_d_int", "float", "-50"}, Balance, "0", "PlayerScore_d_int"},
        SavedCase{"BalanceBeyondTheMaximum",
                  {"PlayerScore_d_int", "float", "3e9"},
                  Balance,
                  FormatWhole(ScoreManager::MaxBalance),
                  "PlayerScore_d_int"},
        SavedCase{
            "BalanceSavedAsAnInt", {"PlayerScore_d_int", "int", "500"}, Balance, "0", "PlayerScore_d_int"},
        SavedCase{"GoodBalance", {"PlayerScore_d_int", "float", "115"}, Balance, "115", nullptr},
        SavedCase{"LevelAsText", {"Level_d_int", "string", "'abc'"}, Level, "0", "Level_d_int"},
        SavedCase{"HugeTextUnderANumberKey",
                  {"NightMode_d_int", "string", kBigText.c_str()},
                  NightMode,
                  "day",
                  "NightMode_d_int"},
        SavedCase{"LongestStreak",
                  {"DailyWordTimer_d_string", "string", "'2027-01-03;2147483647'"},
                  Daily,
                  "1 then 0",
                  "daily reward state"},
        SavedCase{"StreakOfSevenDays",
                  {"DailyWordTimer_d_string", "string", "'2027-01-03;7'"},
                  Daily,
                  "3 then 0",
                  nullptr},
        SavedCase{"YearBefore1970",
                  {"DailyWordTimer_d_string", "string", "'1969-12-31;1'"},
                  Daily,
                  "1 then 0",
                  "daily reward state"},
        SavedCase{"ClockInTheYear10000",
                  {"DailyWordTimer_d_string", "string", "'2027-01-03;1'"},
                  DailyIn10000,
                  "0 paid, then 0",
                  "outside the calendar"}),
    [](const auto& info) { return std::string(info.param.name); });

// The ends are the largest float below 2^63, which is 2^63 - 2^39 = 9223371487098961920, and its
// negative. Being symmetric, either end can be negated without overflowing 64 bits. Exactly -2^63
// would fit a signed 64-bit integer but is held at the same end. In the two-part formats the part
// after the semicolon serves negative numbers and writes its own minus sign.
TEST(NumberFormat, WholeNumbersBeyond64BitsAreHeldAtTheEnds) {
    EXPECT_EQ(FormatWhole(-1e30f), "-9223371487098961920");
    EXPECT_EQ(FormatWhole(1e30f), "9223371487098961920");
    EXPECT_EQ(FormatComposite("{0:0;-0}", -1e30f), "-9223371487098961920");
    EXPECT_EQ(FormatComposite("{0:+0;-0}", -9223372036854775808.0f), "-9223371487098961920");
}

}  // namespace
