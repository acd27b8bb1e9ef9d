#pragma once

// A game run in this process and driven through the automation commands, as a script drives the
// program: its options, a fresh save folder, the game, its automation, and the few moves every
// driven test makes (ask, step, click, fly).
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Automation.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"

namespace VantoraTest {

// An automated headless run with a fixed seed.
Vantora::App::Options AutomatedHeadless(uint32_t seed);
// The same in a width x height window.
Vantora::App::Options AutomatedWindow(int width, int height, uint32_t seed);

// One command, answered as the automation interface answers a line.
nlohmann::json Ask(Vantora::App::Automation& automation, const nlohmann::json& cmd);

class AutomationSession {
public:
    AutomationSession() = default;
    AutomationSession(const AutomationSession&) = delete;
    AutomationSession& operator=(const AutomationSession&) = delete;
    virtual ~AutomationSession() { Close(); }

    // Starts the game. Without a data folder in `options` it runs on a fresh one, named after
    // `tag`, that Close removes. False when the game did not start (no window, bad data).
    bool Open(Vantora::App::Options options, const std::string& tag);
    // Ends the game first, then removes the folder Open made.
    void Close();

    nlohmann::json Ask(const nlohmann::json& cmd);
    nlohmann::json State();
    nlohmann::json Find(const std::string& name);
    std::string Text(const std::string& name);
    nlohmann::json Sounds();
    void Step(int frames);
    // The click's reply, given after `thenFrames` more frames.
    nlohmann::json Click(const std::string& name, int thenFrames = 0);
    // A click that must land, then `thenFrames` frames.
    void Press(const std::string& name, int thenFrames);
    void Key(const char* key, bool down);
    // Down and up, a frame each, as a finger taps the key.
    void Tap(const char* key);
    // Steps `frames` at a time, at most `tries` times, until the game's state is `state`.
    bool WaitForState(const std::string& state, int tries, int frames);
    // Past the first level's hint. `hintRequired` false lets a menu without the hint through.
    void ToTheMenu(bool hintRequired = true);
    // START pressed on the menu (then `thenFrames` frames), and the flight must begin.
    void FlyFromTheMenu(int thenFrames);
    void IntoFlight(bool hintRequired = true);

    std::unique_ptr<Vantora::App::GameApp> app;
    std::unique_ptr<Vantora::App::Automation> automation;
    bool started = false;
    // The save folder, whichever made it.
    std::string dataDir;

private:
    bool _ownsDataDir = false;
};

}  // namespace VantoraTest
