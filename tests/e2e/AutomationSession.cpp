/*
 * Runs the game inside the test's process and drives it with JSON commands handled by its
 * Automation. Open must come first and Close ends the run; the moves between them go through Ask,
 * which needs the automation Open made. Larger moves are built from smaller ones: IntoFlight runs
 * ToTheMenu, then FlyFromTheMenu, which click, step and wait.
 */
#include "tests/e2e/AutomationSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace VantoraTest {

using nlohmann::json;

Vantora::App::Options AutomatedHeadless(uint32_t seed) {
    Vantora::App::Options o;
    o.headless = true;
    o.automation = true;
    o.seed = seed;
    o.seedGiven = true;
    return o;
}

Vantora::App::Options AutomatedWindow(int width, int height, uint32_t seed) {
    Vantora::App::Options o;
    o.automation = true;
    o.windowGiven = true;
    o.windowWidth = width;
    o.windowHeight = height;
    o.seed = seed;
    o.seedGiven = true;
    return o;
}

json Ask(Vantora::App::Automation& automation, const json& cmd) {
    return json::parse(automation.Handle(cmd.dump()));
}

bool AutomationSession::Open(Vantora::App::Options options, const std::string& tag) {
    // A session can be reopened: the last run and its folder must go before dataDir is
    // overwritten.
    Close();
    if (options.dataDir.empty()) {
        options.dataDir = (std::filesystem::temp_directory_path() /
                           ("vantora-" + tag + "-" + std::to_string(std::random_device{}())))
                              .string();
        std::filesystem::create_directories(options.dataDir);
        _ownsDataDir = true;
    }
    dataDir = options.dataDir;
    app = std::make_unique<Vantora::App::GameApp>(options);
    started = app->Start();
    // Made even when Start failed, so the caller must check the result before sending commands.
    automation = std::make_unique<Vantora::App::Automation>(*app);
    return started;
}

void AutomationSession::Close() {
    // The automation was built on the game, so it goes first, and the game ends before its folder
    // is deleted. A folder the caller gave is kept, and clearing _ownsDataDir stops a second Close
    // from removing anything.
    automation.reset();
    app.reset();
    started = false;
    if (_ownsDataDir) std::filesystem::remove_all(dataDir);
    _ownsDataDir = false;
}

json AutomationSession::Ask(const json& cmd) {
    return VantoraTest::Ask(*automation, cmd);
}

json AutomationSession::State() {
    return Ask({{"cmd", "state"}});
}

json AutomationSession::Find(const std::string& name) {
    return Ask({{"cmd", "find"}, {"name", name}});
}

std::string AutomationSession::Text(const std::string& name) {
    return Find(name)["text"].get<std::string>();
}

json AutomationSession::Sounds() {
    return Ask({{"cmd", "sounds"}})["sounds"];
}

void AutomationSession::Step(int frames) {
    Ask({{"cmd", "step"}, {"frames", frames}});
}

json AutomationSession::Click(const std::string& name, int thenFrames) {
    json reply = Ask({{"cmd", "click"}, {"name", name}});
    if (thenFrames > 0) Step(thenFrames);
    return reply;
}

void AutomationSession::Press(const std::string& name, int thenFrames) {
    json reply = Ask({{"cmd", "click"}, {"name", name}});
    // A failed ASSERT returns from Press only, before the frames run; the calling test carries on.
    ASSERT_TRUE(reply["ok"]) << name << ": " << reply;
    Step(thenFrames);
}

void AutomationSession::Key(const char* key, bool down) {
    json reply = Ask({{"cmd", "key"}, {"key", key}, {"down", down}});
    ASSERT_TRUE(reply["ok"]) << reply;
}

void AutomationSession::Tap(const char* key) {
    Key(key, true);
    // Without a frame here, the release would arrive before the game had run with the key down.
    Step(1);
    Key(key, false);
    Step(1);
}

bool AutomationSession::WaitForState(const std::string& state, int tries, int frames) {
    // Looks before each step, so a state already reached costs no frames; 60 tries of 10 frames
    // give up after 600.
    for (int i = 0; i < tries && State()["state"] != state; ++i) Step(frames);
    return State()["state"] == state;
}

void AutomationSession::ToTheMenu(bool hintRequired) {
    Step(5);
    if (!hintRequired && State()["state"] != "Tutorial") return;
    json touched = Click("TutorialHint");
    ASSERT_TRUE(touched["ok"]) << touched;
    Step(2);
}

void AutomationSession::FlyFromTheMenu(int thenFrames) {
    json pressed = Click("StartButton", thenFrames);
    ASSERT_TRUE(pressed["ok"]) << pressed;
    // The result can be dropped because the assertion below reads the state again and reports it
    // on a mismatch.
    WaitForState("Gameplay", 60, 10);
    ASSERT_EQ(State()["state"], "Gameplay");
}

void AutomationSession::IntoFlight(bool hintRequired) {
    ToTheMenu(hintRequired);
    FlyFromTheMenu(0);
}

}  // namespace VantoraTest
