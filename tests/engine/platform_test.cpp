/*
 * Checks the event journal, the score keeping, the advertising flow and calendar dates through
 * their public calls and the files they leave behind. Disk tests pass a temporary folder to the
 * object, then read the journal back as JSON or open a second object on the same folder to see
 * what survived. Write failures are provoked by putting a plain file where a folder is expected.
 * Advertising and sign-in results are observed through subscribed callbacks, which have to be
 * attached before the call that raises them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/Advertising.h"
#include "engine/platform/EventJournal.h"
#include "engine/platform/GameServices.h"
#include "engine/time/Calendar.h"

namespace {

namespace fs = std::filesystem;
using namespace Engine;

// Owns one folder for the length of a test. Declare it before the objects that use the folder:
// locals are destroyed in reverse order, so those objects are gone before the folder is deleted.
class TempDir {
public:
    TempDir() {
        // The random number keeps test runs apart. create_directories accepts a folder that
        // already exists, so a fixed name would silently share leftovers between runs.
        path = fs::temp_directory_path() / ("vantora-platform-" + std::to_string(std::random_device{}()));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

// A line that is not complete JSON makes parse throw, which fails the calling test. A missing file
// gives an empty vector, so callers check the size before indexing.
std::vector<nlohmann::json> Lines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// ------------------------------------------------------------------ journal

TEST(EventJournal, AppendsOneJsonLinePerRecordAndHandsThemOutOnce) {
    TempDir dir;
    {
        EventJournal journal(dir.path);
        journal.Record({"analytics", "level_start", {{"level", int64_t{1}}}});
        journal.Record({"attribution", "level_started", {{"level_number", std::string("1")}}, "abc123"});
        auto taken = journal.Take();
        ASSERT_EQ(taken.size(), 2u);
        EXPECT_EQ(taken[1].service, "attribution");
        EXPECT_TRUE(journal.Take().empty()) << "only what is new since the last call";
    }
    auto lines = Lines(dir.path / EventJournal::FileName);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["service"], "analytics");
    EXPECT_EQ(lines[0]["name"], "level_start");
    EXPECT_EQ(lines[0]["params"]["level"], 1);
    EXPECT_EQ(lines[1]["params"]["level_number"], "1");
    EXPECT_EQ(lines[1]["token"], "abc123");
    // A record made without the fourth value must leave the key out altogether, not write an empty
    // one.
    EXPECT_FALSE(lines[0].contains("token"));
    EXPECT_TRUE(lines[0]["time"].is_string());

    EventJournal reopened(dir.path);
    reopened.Record({"analytics", "player_action", {{"opened_page", std::string("store_page")}}});
    // The journal is still alive here, so the line has to be readable on disk as soon as Record
    // returns. Two lines from the first run plus this one make three.
    EXPECT_EQ(Lines(dir.path / EventJournal::FileName).size(), 3u) << "a new run appends";
}

TEST(EventJournal, MovesAFullFileAsideAndStartsANewOne) {
    TempDir dir;
    EventJournal journal(dir.path, /*rotateBytes=*/300);
    // Ten lines cannot fit in 300 bytes, since the keys and texts of one line alone take more than
    // 60, so at least one move must happen.
    for (int i = 0; i < 10; ++i) journal.Record({"analytics", "level_start", {{"level", int64_t{i}}}});
    auto current = Lines(dir.path / EventJournal::FileName);
    auto old = Lines(dir.path / "analytics.1.jsonl");
    EXPECT_FALSE(old.empty());
    EXPECT_LE(fs::file_size(dir.path / EventJournal::FileName), 300u);
    EXPECT_EQ(current.back()["params"]["level"], 9) << "the newest line is in the current file";
    // Moving the file must not touch the records waiting in memory.
    EXPECT_EQ(journal.Take().size(), 10u);
}

TEST(EventJournal, TextsWithQuotesAndLineBreaksStayOneLine) {
    TempDir dir;
    EventJournal journal(dir.path);
    // The line break has to be escaped in the file. Written raw, it would split the record and
    // Lines would throw on the first half.
    journal.Record({"share", "opened", {{"text", std::string("Hey \"you\"\nline two")}}});
    auto lines = Lines(dir.path / EventJournal::FileName);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["params"]["text"], "Hey \"you\"\nline two");
}

TEST(EventJournal, AFolderThatCannotBeWrittenKeepsRecordsInMemory) {
    TempDir dir;
    // The temporary stream closes at the end of this statement, so the file exists before the
    // journal is built.
    std::ofstream(dir.path / "file") << "x";
    EventJournal journal(dir.path / "file");  // a file where the folder should be
    journal.Record({"analytics", "level_start", {}});
    EXPECT_EQ(journal.Take().size(), 1u);
}

// ------------------------------------------------------------------ game services

TEST(GameServices, KeepsTheBestScoreOfEachDayAndRanksTheDays) {
    TempDir dir;
    {
        GameServices services(dir.path);
        services.ReportScore("Score", 50, "2026-12-01");
        EXPECT_TRUE(services.Top("Score", 10).empty()) << "signed out: nothing kept";
        services.Initialize();
        ASSERT_TRUE(services.IsInitialized());
        services.ReportScore("Score", 50, "2026-12-01");
        services.ReportScore("Score", 30, "2026-12-01");
        services.ReportScore("Score", 70, "2026-12-02");
        services.ReportScore("Score", 70, "2026-12-03");
        services.ReportScore("Other", 999, "2026-12-03");
    }
    GameServices services(dir.path);
    services.Initialize();
    auto top = services.Top("Score", 10);
    // Five reports were made after sign-in: 50 and 30 share a day and leave one entry, the two 70s
    // fall on separate days, and 999 belongs to another board. That leaves three.
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].score, 70);
    EXPECT_EQ(top[0].day, "2026-12-02") << "ties: the earlier day first";
    EXPECT_EQ(top[1].day, "2026-12-03");
    EXPECT_EQ(top[2].score, 50) << "a lower score later that day does not replace the best";
    EXPECT_EQ(services.Best("Score"), 70);
    EXPECT_EQ(services.Best("Nothing"), 0);
}

TEST(GameServices, TopTenOfMoreDays) {
    GameServices services;
    services.Initialize();
    // Scores run from 10 to 150, one per day, so the best ten are 150 down to 60 and the first
    // five days drop out.
    for (int d = 1; d <= 15; ++d) services.ReportScore("Score", d * 10, CalendarDay{2026, 11, d}.ToString());
    auto top = services.Top("Score", 10);
    ASSERT_EQ(top.size(), 10u);
    EXPECT_EQ(top.front().score, 150);
    EXPECT_EQ(top.back().score, 60);
}

TEST(GameServices, NamesWithQuotesAreDataNotSql) {
    GameServices services;
    services.Initialize();
    services.ReportScore("Score'; DROP TABLE scores; --", 5, "2026-12-01");
    // This second report shows that the table still works and that the two names stay separate
    // boards.
    services.ReportScore("Score", 7, "2026-12-01");
    EXPECT_EQ(services.Best("Score'; DROP TABLE scores; --"), 5);
    EXPECT_EQ(services.Best("Score"), 7);
}

TEST(GameServices, AFileThatIsNotADatabaseIsMovedAsideAndSignInStillSucceeds) {
    TempDir dir;
    // An SQLite file begins with a fixed header, so 4096 letters cannot pass for a database.
    std::ofstream(dir.path / GameServices::FileName) << std::string(4096, 'x');
    GameServices services(dir.path);
    // Counters rather than flags, so that a success reported twice would fail the test too.
    int succeeded = 0, failed = 0;
    services.OnUserLoginSucceeded.Subscribe([&] { ++succeeded; });
    services.OnUserLoginFailed.Subscribe([&] { ++failed; });
    services.Initialize();
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(failed, 0);
    bool movedAside = false;
    for (const auto& entry : fs::directory_iterator(dir.path))
        movedAside |= entry.path().filename().string().starts_with("leaderboard.sqlite3.corrupt-");
    EXPECT_TRUE(movedAside) << "the old file is kept, never overwritten";
}

TEST(GameServices, SignInFailsWhenNoFileCanBeMade) {
    TempDir dir;
    std::ofstream(dir.path / "file") << "x";
    GameServices services(dir.path / "file");
    bool failed = false;
    services.OnUserLoginFailed.Subscribe([&] { failed = true; });
    services.Initialize();
    EXPECT_TRUE(failed);
    EXPECT_FALSE(services.IsInitialized());
}

// ------------------------------------------------------------------ advertising

TEST(AdvertisingService, WithoutAScreenAnAdvertisementEndsAsSetAndOnlyOnce) {
    AdvertisingService ads;
    std::vector<std::string> calls;
    ads.OnRewardedCompleted.Subscribe([&] { calls.push_back("completed"); });
    ads.OnRewardedSkipped.Subscribe([&] { calls.push_back("skipped"); });
    ads.OnInterstitialCompleted.Subscribe([&] { calls.push_back("interstitial"); });
    ads.ShowRewarded();
    // Skip changes the rewarded result only: the interstitial shown below still reports completed.
    ads.Configure({true, AdOutcome::Skip});
    ads.ShowRewarded();
    ads.ShowInterstitial();
    ads.Finish(true);  // nothing is showing
    ads.Configure({false, AdOutcome::Complete});
    EXPECT_FALSE(ads.IsRewardedReady());
    ads.ShowRewarded();
    // Comparing the whole list checks order and count together, so a callback from the stray
    // Finish or from the disabled ShowRewarded would show up as an extra entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"completed", "skipped", "interstitial"}));
}

// ------------------------------------------------------------------ calendar

TEST(CalendarDay, ReadsOnlyRealDatesAndCountsDaysAcrossMonthsAndYears) {
    // Several of these have the right length of ten, so checking length alone would let them
    // through.
    for (const char* bad :
         {"", "2026-2-01", "2026-13-01", "2026-02-30", "20260201xx", "abcd-ef-gh", "2026-02-0x"})
        EXPECT_FALSE(CalendarDay::Parse(bad)) << bad;
    auto leap = CalendarDay::Parse("2028-02-29");
    // Stops the test here when parsing fails, because the next line dereferences the result.
    ASSERT_TRUE(leap);
    EXPECT_EQ(leap->ToString(), "2028-02-29");
    EXPECT_EQ((CalendarDay{2027, 1, 1}.Serial() - CalendarDay{2026, 12, 31}.Serial()), 1);
    // 2026 is not a leap year, so 1 March directly follows 28 February.
    EXPECT_EQ((CalendarDay{2026, 3, 1}.Serial() - CalendarDay{2026, 2, 28}.Serial()), 1);
    EXPECT_EQ(CalendarDay{}.Serial(), 0);
}

}  // namespace
