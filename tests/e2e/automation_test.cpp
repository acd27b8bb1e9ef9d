/*
 * Drives the game through its JSON line protocol and checks the replies: command answers, errors,
 * blank lines, repeatability, garbage input, the reported camera and windowed steering. Most tests
 * build a GameApp on a fresh data directory, start it, wrap it in an Automation and then pass one
 * JSON object per command, so the game moves on only as the commands ask. One test instead runs
 * the built program as a child process and talks to it through files and a pipe. Tests that need
 * the flyer in the air go through StartFlying first and then check the state themselves, because
 * that helper reports nothing back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/Automation.h"
#include "app/GameApp.h"
#include "engine/core/Mathf.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "tests/e2e/AutomationSession.h"

using nlohmann::json;
using Vantora::App::Automation;
using Vantora::App::GameApp;
using Vantora::App::Options;

namespace {

// The random_device part gives repeated or parallel runs separate directories, so saved progress
// from one cannot change the fresh-install state another expects. The caller removes the
// directory.
std::string TempDir(const std::string& tag) {
    auto dir =
        std::filesystem::temp_directory_path() /
        ("vantora-e2e-" + tag + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

Options HeadlessOptions(const std::string& dataDir, uint32_t seed = 1) {
    Options o = VantoraTest::AutomatedHeadless(seed);
    o.dataDir = dataDir;
    return o;
}

using VantoraTest::Ask;

// Expects an array of at least three numbers; get<float> throws on another type, which fails the
// test.
Engine::Vector3 ToVector(const json& v) {
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// Past the first level's hint and the start flight, into flight.
void StartFlying(Automation& a) {
    Ask(a, {{"cmd", "step"}, {"frames", 30}});
    Ask(a, {{"cmd", "click"}, {"name", "TutorialHint"}});
    Ask(a, {{"cmd", "step"}, {"frames", 30}});
    Ask(a, {{"cmd", "action"}, {"type", "StartGame"}});
    // The state is asked before each step, so no frames run once flight has begun. The wait gives
    // up after 60 steps of 10 frames, 600 in all, without an error, so callers assert the state
    // they need.
    for (int i = 0; i < 60 && Ask(a, {{"cmd", "state"}})["state"] != "Gameplay"; ++i)
        Ask(a, {{"cmd", "step"}, {"frames", 10}});
}

}  // namespace

TEST(Automation, CommandsAnswerAndErrorsKeepTheSessionGoing) {
    std::string dir = TempDir("commands");
    GameApp app(HeadlessOptions(dir));
    ASSERT_TRUE(app.Start());
    Automation a(app);

    // Taken before any step, so the frame number read from it is what start-up alone used. Later
    // checks count from it and not from zero.
    json state = Ask(a, {{"cmd", "state"}});
    EXPECT_TRUE(state["ok"]);
    EXPECT_EQ(state["state"], "Tutorial") << "a fresh install waits on the first level's hint";
    EXPECT_EQ(state["level"], 0);
    // The first scene's frames come before the game scene's.
    long long started = state["frame"].get<long long>();
    EXPECT_GT(started, 0);
    EXPECT_LT(started, 30) << "start-up reaches the game scene in a few frames";

    EXPECT_EQ(Ask(a, {{"cmd", "step"}, {"frames", 5}})["frame"], started + 5);
    json course = Ask(a, {{"cmd", "course"}});
    EXPECT_TRUE(course["ok"]);
    EXPECT_FLOAT_EQ(course["levelLength"].get<float>(), 2500);
    EXPECT_GT(course["wallParts"].get<int>(), 0) << "the cave walls ahead of the waiting player";

    // One rejected line and a piece of the error text it must produce. Matching a piece leaves the
    // rest of the message free to change.
    struct Bad {
        std::string line;
        std::string fragment;
    };
    const Bad bad[] = {
        {"not json", "malformed JSON"},
        {"[1,2]", "JSON object"},
        {R"({"frames":3})", "missing field 'cmd'"},
        {R"({"cmd":42})", "must be a text"},
        {R"({"cmd":"warp"})", "unknown command"},
        {R"({"cmd":"step","frames":-1})", "must lie in"},
        {R"({"cmd":"step","frames":"ten"})", "must be an integer"},
        {R"({"cmd":"drag","dx":1e30,"dy":0,"frames":3})", "finite number"},
        {R"({"cmd":"action","type":"Fly"})", "unknown UIButtonType"},
        {R"({"cmd":"autopilot","on":true,"model":"robot"})", "must be"},
        {R"({"cmd":"pointer","action":"wiggle","x":1,"y":2})", "must be"},
        {R"({"cmd":"set_prefs","values":{"Level_d_int":1.5e40}})", "must be a 32-bit int"},
        {R"({"cmd":"click","name":"StartGame\u0000x"})", "field 'name' must not hold a NUL character"},
        {R"({"cmd":"find","name":"Player\u0000"})", "field 'name' must not hold a NUL character"},
        {R"({"cmd":"screenshot","path":"shot.png\u0000.txt"})", "field 'path' must not hold a NUL character"},
    };
    for (const auto& b : bad) {
        json r = json::parse(a.Handle(b.line));
        EXPECT_FALSE(r["ok"]) << b.line;
        EXPECT_NE(r["error"].get<std::string>().find(b.fragment), std::string::npos) << b.line << " -> " << r;
    }
    // Checked once after the whole table: the rejected step and drag lines must have advanced
    // nothing, so the count is still the start-up frames plus the five stepped above.
    EXPECT_EQ(Ask(a, {{"cmd", "state"}})["frame"], started + 5) << "errors run no frames";

    // One integer, one text and one fraction, so each kind of value makes the round trip through
    // the preferences.
    EXPECT_TRUE(
        Ask(a, {{"cmd", "set_prefs"}, {"values", {{"Level_d_int", 4}, {"Name", "x"}, {"F", 0.5}}}})["ok"]);
    json prefs = Ask(a, {{"cmd", "prefs"}})["values"];
    EXPECT_EQ(prefs["Level_d_int"], 4);
    EXPECT_EQ(prefs["Name"], "x");
    EXPECT_FLOAT_EQ(prefs["F"].get<float>(), 0.5f);
    std::filesystem::remove_all(dir);
}

TEST(Automation, BlankLinesAreAnsweredLikeAnyLineThatIsNotACommand) {
    std::string dir = TempDir("blank");
    GameApp app(HeadlessOptions(dir));
    ASSERT_TRUE(app.Start());
    Automation a(app);
    // A client sends a line and waits for its reply, so a line left unanswered hangs it.
    std::istringstream in("{\"cmd\":\"step\",\"frames\":2}\n\n \t\r\n{\"cmd\":\"state\"}\n");
    std::ostringstream out;
    // Run reads until the input ends and then returns 0, so the string stream stands in for a
    // client that closes its side.
    EXPECT_EQ(a.Run(in, out), 0);
    std::vector<json> replies;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) replies.push_back(json::parse(line));
    // Four lines went in, so four replies must come out in the same order: 0 is the step, 1 the
    // empty line, 2 the line of only whitespace, 3 the state.
    ASSERT_EQ(replies.size(), 4u) << out.str();
    for (int blank : {1, 2}) {
        EXPECT_FALSE(replies[blank]["ok"]) << replies[blank];
        EXPECT_TRUE(replies[blank]["error"].is_string()) << replies[blank];
    }
    EXPECT_EQ(replies[3]["frame"], replies[0]["frame"]) << "blank lines run no frames";
    std::filesystem::remove_all(dir);
}

TEST(Automation, SameSeedAndScriptGiveIdenticalReplies) {
    const std::vector<json> script = {
        {{"cmd", "step"}, {"frames", 30}},
        {{"cmd", "action"}, {"type", "StartGame"}},
        {{"cmd", "drag"}, {"dx", 3}, {"dy", -2}, {"frames", 20}},
        {{"cmd", "state"}},
        {{"cmd", "course"}},
    };
    std::vector<std::string> runs[2];
    for (auto& run : runs) {
        // A directory for each run: with a shared one, the second run could start from what the
        // first had saved and differ for that reason alone.
        std::string dir = TempDir("determinism");
        GameApp app(HeadlessOptions(dir, 77));
        ASSERT_TRUE(app.Start());
        Automation a(app);
        for (const auto& cmd : script) run.push_back(a.Handle(cmd.dump()));
        std::filesystem::remove_all(dir);
    }
    // Compares the reply texts, not parsed values, so field order and number formatting must match
    // too.
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_NE(runs[0].back().find("\"end\""), std::string::npos)
        << "the random path end is part of the comparison";
}

TEST(Automation, RandomAndMutatedLinesNeverStopTheSession) {
    std::string dir = TempDir("fuzz");
    GameApp app(HeadlessOptions(dir));
    ASSERT_TRUE(app.Start());
    Automation a(app);
    const std::vector<std::string> seeds = {
        R"({"cmd":"step","frames":1})",
        R"({"cmd":"state"})",
        R"({"cmd":"pointer","action":"down","x":10,"y":20})",
        R"({"cmd":"drag","dx":1,"dy":1,"frames":1})",
        R"({"cmd":"find","name":"CurvedPath"})",
        R"({"cmd":"set_prefs","values":{"k":1}})",
        R"({"cmd":"action","type":"None"})",
        R"({"cmd":"course"})",
    };
    // A fixed seed and plain remainders give the same lines on every run, so a failing line can be
    // reproduced; the standard's distributions may differ between libraries.
    std::mt19937 rng(12345);
    // JSON's own punctuation and digits keep many edits close to valid input, while the control
    // byte 0x01 and 0xff, which is never valid in UTF-8, test the reply's encoding as well as the
    // parser.
    const std::string alphabet = "{}[]\":,0123456789-+.eE abcdefghijklmnopqrstuvwxyz\\\x01\xff";
    for (int i = 0; i < 3000; ++i) {
        std::string line = seeds[rng() % seeds.size()];
        int edits = 1 + static_cast<int>(rng() % 4);
        // Up to four edits, each of which may delete a byte. The empty check keeps the remainder
        // below from dividing by zero should a seed ever be that short.
        for (int e = 0; e < edits && !line.empty(); ++e) {
            size_t at = rng() % line.size();
            switch (rng() % 3) {
                case 0:
                    line[at] = alphabet[rng() % alphabet.size()];
                    break;
                case 1:
                    line.erase(at, 1);
                    break;
                default:
                    line.insert(at, 1, alphabet[rng() % alphabet.size()]);
                    break;
            }
        }
        json reply = json::parse(a.Handle(line));  // always one JSON object back
        // Only the presence of "ok" is checked, not its value, because an edited line can still be
        // a good command: a digit inserted into "frames":1 may give "frames":19.
        ASSERT_TRUE(reply.contains("ok")) << line;
    }
    EXPECT_TRUE(Ask(a, {{"cmd", "state"}})["ok"]);
    std::filesystem::remove_all(dir);
}

TEST(Automation, BinaryAnswersThroughAPipeAndEndsAtEndOfInput) {
    std::string dir = TempDir("pipe");
    std::string script = dir + "/script.txt";
    {
        FILE* f = std::fopen(script.c_str(), "w");
        std::fputs(
            "{\"cmd\":\"state\"}\n{\"cmd\":\"step\",\"frames\":3}\n{\"cmd\":\"bogus\"}\n\n{\"cmd\":\"state\"}"
            "\n",
            f);
        // Closing flushes the buffered text to disk, which must happen before the child process
        // opens the script.
        std::fclose(f);
    }
    // The shell feeds the script to standard input, so the program meets end of input after the
    // last line. Only standard output reaches the pipe, and log text on standard error is dropped.
    std::string command = std::string(VANTORA_BINARY) + " --automation --seed 3 --data-dir " + dir + " < " +
                          script + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<json> replies;
    // Each reply is parsed from a single fgets call, so a reply with its newline must fit in 4095
    // characters; a longer one would arrive in pieces that do not parse.
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) replies.push_back(json::parse(buffer));
    // Waits for the child to finish and returns its wait status, from which WEXITSTATUS takes the
    // exit code.
    int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_EQ(replies.size(), 5u);
    EXPECT_EQ(replies[1]["frame"], replies[0]["frame"].get<long long>() + 3);
    EXPECT_FALSE(replies[2]["ok"]);
    EXPECT_FALSE(replies[3]["ok"]) << "the blank line";
    EXPECT_EQ(replies[4]["state"], "Tutorial") << "a fresh install waits on the first level's hint";
    std::filesystem::remove_all(dir);
}

// The camera as the state tells it is the one that draws: the flyer's place on the screen follows from
// its pose and lens, the aspect from the window asked for, and its clearance is where a sphere about
// it first touches something solid.
TEST(Automation, TheStateTellsTheCameraAndWhereItShowsTheFlyer) {
    for (auto [width, height] : {std::pair{540, 960}, std::pair{1280, 720}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        std::string dir = TempDir("camera");
        Options o = HeadlessOptions(dir);
        o.windowWidth = width;
        o.windowHeight = height;
        GameApp app(o);
        ASSERT_TRUE(app.Start());
        Automation a(app);
        StartFlying(a);
        Ask(a, {{"cmd", "step"}, {"frames", 60}});
        json state = Ask(a, {{"cmd", "state"}});
        ASSERT_EQ(state["state"], "Gameplay");
        const json& camera = state["camera"];
        EXPECT_NEAR(camera["aspect"].get<float>(), static_cast<float>(width) / height, 1e-4f);

        Engine::Vector3 eye = ToVector(camera["position"]), forward = ToVector(camera["forward"]),
                        up = ToVector(camera["up"]);
        // Up cross forward, in this order, points right: (0,1,0) x (0,0,1) = (1,0,0). Swapping the
        // two would flip the sign of the expected horizontal place.
        Engine::Vector3 right = Engine::Vector3::Cross(up, forward);
        Engine::Vector3 to = ToVector(state["player"]["position"]) - eye;
        float depth = Engine::Vector3::Dot(to, forward);
        // Half the view's height at depth 1. With a fovY of 60 degrees it is about 0.577, so at
        // depth 10 the view reaches 5.77 up from its centre, and a flyer 2.885 above the axis is
        // expected at 0.5. The horizontal place is also divided by the aspect.
        float tanHalf = std::tan(camera["fovY"].get<float>() * Engine::Mathf::Deg2Rad * 0.5f);
        ASSERT_TRUE(state["player"]["screen"].is_array()) << state["player"];
        EXPECT_NEAR(state["player"]["screen"][0].get<float>(),
                    Engine::Vector3::Dot(to, right) / (depth * tanHalf * camera["aspect"].get<float>()),
                    1e-3f);
        EXPECT_NEAR(state["player"]["screen"][1].get<float>(),
                    Engine::Vector3::Dot(to, up) / (depth * tanHalf), 1e-3f);
        EXPECT_GT(camera["near"].get<float>(), 0);

        ASSERT_TRUE(camera["clearance"].is_number()) << camera;
        float clearance = camera["clearance"].get<float>();
        EXPECT_GT(clearance, 0) << "the flight camera stands in the open";
        // The last 1 is the bit of layer 0, added to the three named layers. Triggers are left out
        // by the query below, since they are not solid.
        const int solid = (1 << Engine::LayerMask::NameToLayer("Walls")) |
                          (1 << Engine::LayerMask::NameToLayer("Obstacle")) |
                          (1 << Engine::LayerMask::NameToLayer("Rock")) | 1;
        auto touches = [&](float radius) {
            return !Engine::Physics::OverlapSphere(eye, radius, solid,
                                                   Engine::QueryTriggerInteraction::Ignore)
                        .empty();
        };
        // The two spheres bracket the reported distance: for a clearance of 2, a radius of 1.96
        // must touch nothing and 2.05 must touch something. The added 0.01 keeps the larger sphere
        // distinct when the clearance is very small.
        EXPECT_FALSE(touches(clearance * 0.98f));
        EXPECT_TRUE(touches(clearance * 1.02f + 0.01f));
        std::filesystem::remove_all(dir);
    }
}

// In a window, automation's drags steer the flyer: the scripted pointer is the one read whenever
// automation runs.
TEST(Automation, DragsSteerAWindowedRun) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (make test provides Xvfb)";
    std::string dir = TempDir("window");
    Options o = HeadlessOptions(dir);
    o.headless = false;
    GameApp app(o);
    // A window that cannot be opened skips the test, whereas the headless tests treat a failed
    // start as an error.
    if (!app.Start()) GTEST_SKIP() << "no window could be opened";
    Automation a(app);
    StartFlying(a);
    ASSERT_EQ(Ask(a, {{"cmd", "state"}})["state"], "Gameplay");
    float before = Ask(a, {{"cmd", "state"}})["player"]["position"][0].get<float>();
    Ask(a, {{"cmd", "drag"}, {"dx", 4}, {"dy", 0}, {"frames", 20}});
    // Frames after the drag give the turn time to show as sideways movement before the position is
    // read again.
    Ask(a, {{"cmd", "step"}, {"frames", 20}});
    float after = Ask(a, {{"cmd", "state"}})["player"]["position"][0].get<float>();
    EXPECT_GT(after - before, 3.0f) << "a drag to the right turns the flight right";
    std::filesystem::remove_all(dir);
}
