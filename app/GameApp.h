#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"

#include "engine/core/Vector2.h"
#include "game/score/DesktopSettings.h"

namespace Engine {
class World;
class PrefsStore;
class ScriptedInputDevice;
class PhysicsWorld;
class RenderModule;
class GlRenderer;
class Window;
class SdlInputDevice;
class InputDevice;
class AudioBackend;
class EventJournal;
class AdvertisingService;
class GameServices;
class ShareSheet;
class Gamepads;
class SocialSdk;
class StatsService;
class MobileServicesRuntime;
}  // namespace Engine

namespace AppCore {
class HapticsRecorder;
}

namespace Vantora::Content {
class Library;
}

namespace Vantora::App {

class FrameStats;
class Autopilot;
class KeyboardShortcuts;

// The running program: saved data, the engine world with the game's scenes, and the frame loop.
class GameApp {
public:
    explicit GameApp(const Options& options);
    ~GameApp();
    // The --bench line, when asked for.
    void PrintBench() const;

    // Loads data, opens the window (unless headless) and runs the first scene until the main scene
    // is loaded; false, with a one-line message on standard error, when the scene data is bad or no
    // window can be opened.
    bool Start();
    void RunFrame();
    // Runs a frame and saves it as a PNG; false when nothing is drawn or it cannot be written.
    bool RunFrameAndSave(const std::string& path);
    // Runs until --frames is reached or the program is asked to quit; answers the exit code.
    int Run();

    Engine::World& world() { return *_world; }
    // The pointer that automation, tests and the autopilot drive.
    Engine::ScriptedInputDevice& pointer() { return *_pointer; }
    // The keys the game reads this run: the window's in a played window, else the scripted ones.
    Engine::ScriptedInputDevice& keyboard();
    Engine::Vector2 screenSize() const;
    Engine::RenderModule* renderer() { return _renderer.get(); }
    // Every haptic played, for the automation interface (there is no rumble device here).
    AppCore::HapticsRecorder& haptics() { return *_haptics; }
    // The local platform services.
    Engine::EventJournal& journal() { return *_journal; }
    Engine::AdvertisingService& advertising() { return *_advertising; }
    Engine::ShareSheet& shareSheet() { return *_shareSheet; }
    // The game controllers; none when SDL's game-controller subsystem could not start.
    Engine::Gamepads* gamepads() { return _gamepads.get(); }
    bool quitRequested() const;
    void RequestQuit() { _quit = true; }
    // Switches the autopilot, and its model when one is given.
    void SetAutopilot(bool on, std::optional<AutopilotModel> model = std::nullopt);
    // F11 and Alt+Enter; the choice is saved and the next start opens the same way.
    void ToggleFullscreen();
    // The saved choice: a plain key beside the game's own.
    static constexpr const char* kFullscreenKey = DesktopSettings::kFullscreenKey;
    bool autopilot() const { return _autopilotOn; }
    const Options& options() const { return _options; }

private:
    void ShowSaveProblem();

    Options _options;
    std::unique_ptr<Engine::PrefsStore> _prefs;
    std::unique_ptr<Engine::ScriptedInputDevice> _pointer;
    std::unique_ptr<AppCore::HapticsRecorder> _haptics;
    std::unique_ptr<Engine::AudioBackend> _audio;
    std::unique_ptr<Engine::EventJournal> _journal;
    std::unique_ptr<Engine::AdvertisingService> _advertising;
    std::unique_ptr<Engine::GameServices> _gameServices;
    std::unique_ptr<Engine::ShareSheet> _shareSheet;
    std::unique_ptr<Engine::Gamepads> _gamepads;
    std::unique_ptr<Engine::SocialSdk> _socialSdk;
    std::unique_ptr<Engine::StatsService> _statsService;
    std::unique_ptr<Engine::MobileServicesRuntime> _mobileServices;
    std::unique_ptr<Engine::Window> _window;
    std::unique_ptr<Engine::SdlInputDevice> _windowInput;
    // The scripted pointer with the window's keys, in a window that automation or the autopilot steers.
    std::unique_ptr<Engine::InputDevice> _mixedInput;
    std::unique_ptr<Engine::PhysicsWorld> _physics;
    std::unique_ptr<Engine::World> _world;
    std::unique_ptr<Engine::RenderModule> _renderer;
    Engine::GlRenderer* _gl = nullptr;  // the renderer, when it draws into the window
    std::unique_ptr<Content::Library> _library;
    std::unique_ptr<FrameStats> _stats;
    std::unique_ptr<Autopilot> _autopilot;
    KeyboardShortcuts* _shortcuts = nullptr;
    // The save problem last shown on screen; empty while saving works.
    std::string _shownSaveProblem;
    bool _autopilotOn = false;
    bool _keepNextFrame = false;
    bool _quit = false;
    // Whether the frame --screenshot asked for was written; the run's exit status says so.
    bool _screenshotSaved = false;
    void UpdateWindowTitle();
    // The --bench figures of the frame just run.
    void RecordFrame(double beforeWorld);
    static constexpr int kEmptyFrames = 240;
    // Runs frames until the first scene has handed over to the game scene; false on bad scene data.
    bool RunStartUp();
    bool StartUpDone();
    bool _startUpLoadFollowed = false;
    bool _startUpLoadEnded = false;
    // Holds a played window to the target frame rate start-up sets.
    void PaceFrame();
    std::chrono::steady_clock::time_point _lastFrameEnd;
    void OpenPlatformServices();
    long long _frames = 0;
    double _benchFrom = 0;  // the game clock when the figures began
};

}  // namespace Vantora::App
