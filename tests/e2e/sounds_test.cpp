#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/audio/AudioController.h"
#include "game/player/PlayerMovement.h"
#include "game/structures/Ring.h"
#include "tests/e2e/AutomationSession.h"

using nlohmann::json;
using Vantora::App::Options;

namespace fs = std::filesystem;

namespace {

std::string FreshDir(const std::string& tag) {
    auto dir =
        fs::temp_directory_path() / ("vantora-sounds-" + tag + "-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    return dir.string();
}

Options Headless(const std::string& dir, uint32_t seed = 5) {
    Options o = VantoraTest::AutomatedHeadless(seed);
    o.dataDir = dir;
    return o;
}

// A game session driven through the automation interface, with the sounds it reports.
class Session : public VantoraTest::AutomationSession {
public:
    explicit Session(const Options& o) { Open(o, "sounds"); }
    std::string StateName() { return State()["state"]; }
    // Flies until the state leaves Gameplay or the frames run out, collecting every sound.
    json FlyUntilOver(int maxFrames, double dx) {
        json all = json::array();
        for (int f = 0; f < maxFrames && StateName() == "Gameplay"; f += 20) {
            Ask({{"cmd", "drag"}, {"dx", dx}, {"dy", 0}, {"frames", 19}});
            for (const auto& s : Sounds()) all.push_back(s);
        }
        return all;
    }
    void StartFlight() {
        Step(10);
        Ask({{"cmd", "action"}, {"type", "StartGame"}});
        WaitForState("Gameplay", 40, 10);
    }
};

int Count(const json& sounds, const std::string& sound, const std::string& action) {
    return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [&](const json& s) {
        return s["sound"] == sound && s["action"] == action;
    }));
}

float LastVolume(const json& sounds, const std::string& sound) {
    // Stays -1, below each volume the tests expect, when the log has no volume event for the
    // sound; otherwise the last event wins.
    float v = -1;
    for (const auto& s : sounds)
        if (s["sound"] == sound && s["action"] == "volume") v = s["volume"].get<float>();
    return v;
}

}  // namespace

TEST(GameSounds, TheStartTapTheCrashAndSilentDistanceCoinsAreHeard) {
    std::string dir = FreshDir("crash");
    Session s(Headless(dir));
    ASSERT_TRUE(s.started);
    s.Step(5);
    json atStart = s.Sounds();
    EXPECT_EQ(Count(atStart, "Wind", "play"), 1) << atStart;
    EXPECT_EQ(Count(atStart, "Ambient", "play"), 1);

    s.StartFlight();
    ASSERT_EQ(s.StateName(), "Gameplay");
    json start = s.Sounds();
    EXPECT_EQ(Count(start, "UIButtonTap", "play"), 1) << "the start button's tap: " << start;
    EXPECT_FLOAT_EQ(LastVolume(start, "Wind"), 0.1f) << "gameplay fades the wind to its minimum";

    // Rings chime as their points arrive; distance coins are silent. The autopilot flies through a few.
    s.Ask({{"cmd", "autopilot"}, {"on", true}});
    float rings = 0;
    int chimes = 0, ringAwards = 0;
    for (int frame = 0; frame < 900 && s.StateName() == "Gameplay" && ringAwards < 3; ++frame) {
        s.Step(1);
        json state = s.State();
        float level = state["scores"]["level"].get<float>();
        int heard = Count(s.Sounds(), "ScoreCollected", "play");
        ringAwards += level > rings ? 1 : 0;
        chimes += heard;
        rings = level;
    }
    s.Ask({{"cmd", "autopilot"}, {"on", false}});
    EXPECT_GT(ringAwards, 0) << "rings were flown through";
    // A ring chimes as it is touched and pays as it is passed, so the window may cut one of a pair.
    EXPECT_NEAR(chimes, ringAwards, 1);
    EXPECT_GT(s.State()["scores"]["distance"].get<float>(), 0.0f);

    // A hard turn ends in the cave wall.
    json flight = s.FlyUntilOver(3000, 12);
    ASSERT_EQ(s.StateName(), "Lose");
    EXPECT_EQ(Count(flight, "Crash", "play"), 1) << flight;
    EXPECT_FLOAT_EQ(LastVolume(flight, "Wind"), 0.25f) << "Lose snaps the wind back";
    fs::remove_all(dir);
}

// The ring chime's run in real levels, heard through the sound log: each ring of an unbroken run
// chimes a step higher until the top step, which holds; after a missed ring, or a pause between rings
// longer than the gap, the next ring starts again at the bottom. The gap, the number of steps and how
// far behind a ring counts as missed are read from the loaded components. A flight by the perfect
// autopilot and a few by the human one are watched until each of those has been seen.
TEST(GameSounds, TheRingChimeClimbsCapsAndStartsOverAfterAMissOrAGap) {
    struct Flight {
        uint32_t seed;
        const char* model;
    };
    bool sawCapHeld = false, sawMissReset = false, sawGapReset = false;
    int judged = 0;
    for (Flight flight : {Flight{5, "perfect"}, Flight{5, "human"}, Flight{6, "human"}, Flight{7, "human"}}) {
        if (sawCapHeld && sawMissReset && sawGapReset) break;
        std::string dir = FreshDir("run");
        {
            Session s(Headless(dir, flight.seed));
            ASSERT_TRUE(s.started);
            auto* controller =
                dynamic_cast<Vantora::AudioController*>(&Vantora::AudioController::Instance.Get());
            ASSERT_NE(controller, nullptr);
            const double gap = controller->_runGap;
            int top = 0;
            for (const Vantora::SoundData& row : controller->_soundDatas)
                if (row.soundType() == Vantora::SoundType::ScoreCollected) {
                    top = static_cast<int>(row._runSteps.size());
                    break;
                }
            ASSERT_GT(top, 0) << "the ring chime has steps";
            s.StartFlight();
            ASSERT_EQ(s.StateName(), "Gameplay");
            auto* player = Engine::FindObjectOfType<Vantora::PlayerMovement>();
            ASSERT_NE(player, nullptr);
            s.Sounds();
            s.Ask({{"cmd", "autopilot"}, {"on", true}, {"model", flight.model}});

            std::optional<double> lastChime;
            int lastStep = 0;
            bool missedSince = false;
            std::set<const Vantora::Ring*> passed;  // shown rings left behind, each counted once
            for (int frame = 0; frame < 3600 && s.StateName() == "Gameplay"; ++frame) {
                s.Step(1);
                const double now = Engine::Time::time();
                const float playerZ = player->transform()->position().z;
                for (const Vantora::Ring* ring : Engine::FindObjectsOfType<Vantora::Ring>()) {
                    bool behind = ring->gameObject()->activeInHierarchy() && !ring->IsCollected() &&
                                  playerZ - ring->transform()->position().z >= ring->_missedBehind;
                    if (!behind)
                        passed.erase(ring);
                    else if (passed.insert(ring).second)
                        missedSince = true;
                }
                for (const json& e : s.Sounds()) {
                    if (e["sound"] != "ScoreCollected" || e["action"] != "play") continue;
                    const int step = e["step"];
                    const double since = lastChime ? now - *lastChime : 1e9;
                    // Within a frame or two of the gap the frame clock cannot tell; judge the rest.
                    if (std::abs(since - gap) > 2.5 / 60) {
                        const bool unbroken = since <= gap && !missedSince;
                        EXPECT_EQ(step, unbroken ? std::min(lastStep + 1, top) : 0)
                            << "seed " << flight.seed << " " << flight.model << " at " << now << " s, "
                            << since << " s after a chime on step " << lastStep
                            << (missedSince ? ", a ring missed since" : "");
                        ++judged;
                        sawCapHeld |= unbroken && lastStep == top && step == top;
                        if (lastStep > 0 && step == 0) {
                            sawGapReset |= since > gap;
                            sawMissReset |= since <= gap && missedSince;
                        }
                    }
                    lastChime = now;
                    lastStep = step;
                    missedSince = false;
                }
            }
        }
        fs::remove_all(dir);
    }
    EXPECT_GT(judged, 20) << "chimes judged";
    EXPECT_TRUE(sawCapHeld) << "a run reached the top step and stayed there";
    EXPECT_TRUE(sawMissReset) << "a missed ring ended a run";
    EXPECT_TRUE(sawGapReset) << "a pause longer than the gap ended a run";
}

TEST(GameSounds, TheWindFollowsTheDive) {
    std::string dir = FreshDir("wind");
    Session s(Headless(dir));
    ASSERT_TRUE(s.started);
    s.StartFlight();
    // Drops the volumes logged during the start, so the next reading is of the dive.
    s.Sounds();
    s.Ask({{"cmd", "drag"}, {"dx", 0}, {"dy", -6}, {"frames", 25}});
    float diving = LastVolume(s.Sounds(), "Wind");
    EXPECT_GT(diving, 0.4f) << "a dive raises the wind";
    s.Ask({{"cmd", "drag"}, {"dx", 0}, {"dy", 6}, {"frames", 25}});
    s.Step(10);
    float level = LastVolume(s.Sounds(), "Wind");
    // Also fails on the -1 of a missing volume event, not just on a wind below its minimum.
    EXPECT_GE(level, 0.1f);
    EXPECT_LT(level, diving) << "pulling up lowers it again";
    fs::remove_all(dir);
}

TEST(GameSounds, AWinPlaysTheWinJingle) {
    std::string dir = FreshDir("win");
    Session s(Headless(dir));
    ASSERT_TRUE(s.started);
    s.Ask({{"cmd", "autopilot"}, {"on", true}});
    json all = json::array();
    for (int i = 0; i < 60 && s.State()["level"] == 0; ++i) {
        s.Step(100);
        for (const auto& e : s.Sounds()) all.push_back(e);
    }
    ASSERT_EQ(s.State()["level"], 1) << "the autopilot won";
    EXPECT_EQ(Count(all, "Win", "play"), 1);
    fs::remove_all(dir);
}

TEST(GameSounds, WithSoundOffNothingIsPlayed) {
    std::string dir = FreshDir("muted");
    {
        // Saved by an earlier run, so this one starts with the setting off.
        Session earlier(Headless(dir));
        ASSERT_TRUE(earlier.started);
        earlier.Ask({{"cmd", "set_prefs"}, {"values", {{"Sound_d_int", 0}}}});
    }
    Session s(Headless(dir));
    ASSERT_TRUE(s.started);
    s.StartFlight();
    s.Step(120);  // into the cave, where a turn meets a wall
    json all = s.Sounds();
    json flight = s.FlyUntilOver(3000, 12);
    all.insert(all.end(), flight.begin(), flight.end());
    EXPECT_EQ(s.StateName(), "Lose");
    for (const auto& e : all) EXPECT_NE(e["action"], "play") << e;

    // M turns it back on, and the next start is heard.
    s.app->pointer().PressKey(Engine::Key::M);
    s.Step(1);
    EXPECT_EQ(s.Ask({{"cmd", "prefs"}})["values"]["Sound_d_int"], 1);
    s.Ask({{"cmd", "action"}, {"type", "Restart"}});
    EXPECT_EQ(Count(s.Sounds(), "UIButtonTap", "play"), 1);
    fs::remove_all(dir);
}

// The windowed game with no usable sound device starts, plays and ends well, saying why it is silent.
TEST(GameSounds, AWindowedRunWithoutASoundDeviceStartsPlaysAndExits) {
    if (!std::getenv("DISPLAY") && std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no display and no xvfb-run";
    for (const char* driver : {"dummy", "no-such-driver"}) {
        SCOPED_TRACE(driver);
        std::string dir = FreshDir("window");
        std::string log = dir + "/stderr.txt";
        std::string game = std::string("SDL_AUDIODRIVER=") + driver + " " + VANTORA_BINARY;
        game += " --autoplay --frames 180 --seed 2 --data-dir " + dir;
        game += " 2>" + log;
        std::string command =
            std::getenv("DISPLAY") ? game : "xvfb-run -a -s '-screen 0 1280x1280x24' sh -c '" + game + "'";
        int status = std::system(command.c_str());
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(status, 0) << text.str();
        std::string said = text.str();
        size_t first = said.find("without sound");
        EXPECT_NE(first, std::string::npos) << said;
        EXPECT_EQ(said.find("without sound", first + 1), std::string::npos) << "said once";
        fs::remove_all(dir);
    }
}

// With SDL's file-writing driver the windowed game mixes for real: the music and the wind reach the
// "device", and the mix stays below full scale.
TEST(GameSounds, AWindowedRunMixesItsSoundsWithoutClipping) {
    if (!std::getenv("DISPLAY") && std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no display and no xvfb-run";
    std::string dir = FreshDir("mix");
    std::string raw = dir + "/mix.raw";
    std::string game = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + raw + " " + VANTORA_BINARY +
                       " --autoplay --frames 600 --seed 2 --data-dir " + dir + " 2>/dev/null";
    std::string command =
        std::getenv("DISPLAY") ? game : "xvfb-run -a -s '-screen 0 1280x1280x24' sh -c '" + game + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::vector<float> samples;
    std::ifstream in(raw, std::ios::binary);
    // Takes the file as raw floats with no header and stops at the first incomplete one.
    for (float v; in.read(reinterpret_cast<char*>(&v), sizeof v);) samples.push_back(v);
    fs::remove_all(dir);
    ASSERT_GE(samples.size(), 4096u) << "two buffers of stereo at least";
    float peak = 0;
    double energy = 0;
    for (float v : samples) {
        peak = std::max(peak, std::fabs(v));
        energy += static_cast<double>(v) * v;
    }
    EXPECT_GT(std::sqrt(energy / static_cast<double>(samples.size())), 0.01) << "something is heard";
    // Strictly below 1, since samples cut off at full scale would give a peak of exactly 1.
    EXPECT_LT(peak, 1.0f) << "no clipping";
}
