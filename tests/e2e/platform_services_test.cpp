// The local platform services through the program: the ads and events automation commands, and the
// analytics journal surviving a kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "app/Automation.h"
#include "app/GameApp.h"
#include "tests/e2e/AutomationSession.h"

using nlohmann::json;
using Vantora::App::Automation;
using Vantora::App::GameApp;
using Vantora::App::Options;

namespace {

namespace fs = std::filesystem;

// Most tests here run the game inside the test process and talk to it through an Automation
// object; the last one starts the real binary as a child and talks to it over pipes, because it
// has to be killed. Each test gets a data directory of its own, so the game starts with no saved
// data and leaves nothing behind. What the services did is read back as event records, and reading
// takes them, so the order of reads decides what each check sees.
class TempDir {
public:
    // The random number keeps two runs with the same tag out of each other's directory.
    explicit TempDir(const std::string& tag) {
        path = fs::temp_directory_path() /
               ("vantora-services-" + tag + "-" + std::to_string(std::random_device{}()));
        fs::create_directories(path);
    }
    // The tests declare the directory before the app, so it is destroyed after the app and is not
    // removed while the game still uses it.
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

Options Headless(const fs::path& dataDir) {
    Options o = VantoraTest::AutomatedHeadless(2);
    o.dataDir = dataDir.string();
    return o;
}

using VantoraTest::Ask;

// "service/name" of each event record.
std::vector<std::string> EventNames(Automation& a) {
    // Taking the records empties the list, so some tests call this just to discard what has
    // gathered so far.
    json reply = Ask(a, {{"cmd", "events"}});
    EXPECT_TRUE(reply["ok"]);
    std::vector<std::string> names;
    for (const json& e : reply["events"])
        names.push_back(e["service"].get<std::string>() + "/" + e["name"].get<std::string>());
    return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

TEST(PlatformServices, AnInterstitialPausesTheGameBehindItsOverlayUntilItEnds) {
    TempDir dir("ads");
    GameApp app(Headless(dir.path));
    ASSERT_TRUE(app.Start());
    Automation a(app);
    Ask(a, {{"cmd", "step"}, {"frames", 2}});
    auto start = EventNames(a);
    EXPECT_TRUE(Has(start, "advertising/banner_shown"));
    EXPECT_TRUE(Has(start, "leaderboard/sign_in"));
    for (const char* started : {"social/app_activated", "stats/initialized", "mobile_services/initialized"})
        EXPECT_TRUE(Has(start, started)) << "start-up brings up " << started;
    // No frame runs between the two reads, so anything found here would be a record handed out
    // twice.
    EXPECT_TRUE(EventNames(a).empty()) << "each record once";

    // Three restarts must pass without an interstitial and the fourth must show one; reading the
    // events in between tells the two apart.
    for (int i = 0; i < 3; ++i) Ask(a, {{"cmd", "action"}, {"type", "Restart"}});
    EXPECT_FALSE(Has(EventNames(a), "advertising/interstitial_shown"));
    Ask(a, {{"cmd", "action"}, {"type", "Restart"}});
    EXPECT_TRUE(Has(EventNames(a), "advertising/interstitial_shown")) << "the fourth request";
    // These 60 frames and the 400 below make 460, about 7.7 seconds at sixty frames a second: long
    // enough for the overlay to be seen up first and gone afterwards.
    Ask(a, {{"cmd", "step"}, {"frames", 60}});
    EXPECT_EQ(Ask(a, {{"cmd", "state"}})["paused"], true);
    EXPECT_EQ(Ask(a, {{"cmd", "find"}, {"name", "AdvertisementOverlay"}})["active"], true);
    // Five seconds of countdown and a moment to read "Close": then it closes by itself.
    Ask(a, {{"cmd", "step"}, {"frames", 400}});
    EXPECT_EQ(Ask(a, {{"cmd", "state"}})["paused"], false);
    EXPECT_EQ(Ask(a, {{"cmd", "find"}, {"name", "AdvertisementOverlay"}})["active"], false);
}

TEST(PlatformServices, ATapOnTheAdvertisementStartsNoLevelBehindIt) {
    TempDir dir("tap");
    GameApp app(Headless(dir.path));
    ASSERT_TRUE(app.Start());
    Automation a(app);
    Ask(a, {{"cmd", "step"}, {"frames", 2}});
    for (int i = 0; i < 4; ++i) Ask(a, {{"cmd", "action"}, {"type", "Restart"}});
    // Without an advertisement up, the tap below would prove nothing, so the test stops here if
    // the fourth restart did not pause the game.
    ASSERT_EQ(Ask(a, {{"cmd", "state"}})["paused"], true);
    // The waiting screen starts on a click anywhere; not while an advertisement covers it.
    Ask(a, {{"cmd", "pointer"}, {"action", "down"}, {"x", 270}, {"y", 480}});
    // The press and the release fall in separate frames, as a real tap would.
    Ask(a, {{"cmd", "step"}, {"frames", 1}});
    Ask(a, {{"cmd", "pointer"}, {"action", "up"}, {"x", 270}, {"y", 480}});
    Ask(a, {{"cmd", "step"}, {"frames", 1}});
    EXPECT_EQ(Ask(a, {{"cmd", "state"}})["state"], "WaitingInput");
    EXPECT_FALSE(Has(EventNames(a), "analytics/level_start"));
}

TEST(PlatformServices, TheAdsCommandSetsReadinessAndOutcome) {
    TempDir dir("config");
    GameApp app(Headless(dir.path));
    ASSERT_TRUE(app.Start());
    Automation a(app);
    json reply = Ask(a, {{"cmd", "ads"}, {"ready", false}, {"outcome", "skip"}});
    EXPECT_TRUE(reply["ok"]);
    EXPECT_EQ(reply["ready"], false);
    EXPECT_EQ(reply["outcome"], "skip");
    EXPECT_EQ(Ask(a, {{"cmd", "ads"}, {"ready", true}})["outcome"], "skip") << "an absent field stays";
    // Refused in turn: a command with neither field, a readiness that is not a boolean, and an
    // outcome that is not a known word.
    for (const json& bad : {json{{"cmd", "ads"}}, json{{"cmd", "ads"}, {"ready", "yes"}},
                            json{{"cmd", "ads"}, {"outcome", "watch"}}})
        EXPECT_FALSE(Ask(a, bad)["ok"]) << bad;
}

TEST(PlatformServices, AFreshInstallReportsTheFirstLevelAsLevelOne) {
    TempDir dir("levels");
    GameApp app(Headless(dir.path));
    ASSERT_TRUE(app.Start());
    Automation a(app);
    Ask(a, {{"cmd", "step"}, {"frames", 2}});
    // Called only to discard the start-up records, so that the first event read below comes from
    // StartGame.
    EventNames(a);
    Ask(a, {{"cmd", "action"}, {"type", "StartGame"}});
    json events = Ask(a, {{"cmd", "events"}})["events"];
    // Stops the test before the two records are indexed if fewer have come.
    ASSERT_GE(events.size(), 2u);
    // The whole record is compared, so an extra or missing parameter fails too. Analytics carries
    // the level as the number 1, attribution as the text "1".
    EXPECT_EQ(events[0],
              (json{{"service", "analytics"}, {"name", "level_start"}, {"params", {{"level", 1}}}}));
    EXPECT_EQ(events[1]["service"], "attribution");
    EXPECT_EQ(events[1]["params"]["level_number"], "1");
}

// The journal is written a line at a time: a kill in the middle of a run loses no line before it and
// leaves no half line behind.
TEST(PlatformServices, TheAnalyticsJournalSurvivesAKill) {
    TempDir dir("kill");
    // In each pair, index 0 is the reading end and index 1 the writing end.
    int toGame[2], fromGame[2];
    ASSERT_EQ(pipe(toGame), 0);
    ASSERT_EQ(pipe(fromGame), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child reads its commands from the first pipe as standard input and writes its
        // replies to the second as standard output.
        dup2(toGame[0], 0);
        dup2(fromGame[1], 1);
        close(toGame[1]);
        close(fromGame[0]);
        std::freopen("/dev/null", "w", stderr);
        std::string dataDir = dir.path.string();
        execl(VANTORA_BINARY, VANTORA_BINARY, "--headless", "--automation", "--data-dir", dataDir.c_str(),
              static_cast<char*>(nullptr));
        // Reached only if the program could not be started. It leaves without running destructors,
        // so the child does not delete the directory the parent is using or carry on with the
        // tests.
        _exit(127);
    }
    // The parent gives up the child's ends. If it kept the writing end of the reply pipe open, a
    // child that died early would never show as end of file and the read below would wait forever.
    close(toGame[0]);
    close(fromGame[1]);
    FILE* in = fdopen(toGame[1], "w");
    FILE* out = fdopen(fromGame[0], "r");
    // Every shop visit writes two lines; more are in flight when the kill comes.
    const int answered = 200;
    // All 400 commands go out before any reply is read. At 31 bytes each they come to 12,400,
    // which fits in a default Linux pipe of 64 KiB, so the writing does not block.
    for (int i = 0; i < answered + 200; ++i) std::fputs("{\"cmd\":\"action\",\"type\":\"Shop\"}\n", in);
    std::fflush(in);
    char line[4096];
    int replies = 0;
    while (replies < answered && std::fgets(line, sizeof line, out)) ++replies;
    // This signal cannot be caught, so the program has no chance to flush or close anything; what
    // the journal holds was written before.
    kill(pid, SIGKILL);
    int status = 0;
    // Waits until the process is really gone, so the journal can no longer change when it is read.
    waitpid(pid, &status, 0);
    std::fclose(in);
    std::fclose(out);
    // Checked only after the child has been reaped and the streams closed, so a failure leaves
    // neither behind.
    ASSERT_EQ(replies, answered);
    EXPECT_TRUE(WIFSIGNALED(status));

    std::ifstream journal(dir.path / "analytics.jsonl", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(journal)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << "no half line";
    int pages = 0;
    std::istringstream lines(text);
    for (std::string l; std::getline(lines, l);) {
        // With exceptions off, a broken line comes back as a discarded value and fails the
        // assertion with its text.
        json record = json::parse(l, nullptr, /*allow_exceptions=*/false);
        ASSERT_FALSE(record.is_discarded()) << l;
        if (record["name"] == "player_action") ++pages;
    }
    // A lower bound, since some of the 200 further commands may have been carried out before the
    // kill.
    EXPECT_GE(pages, answered) << "every visit answered before the kill is in the file";
}
