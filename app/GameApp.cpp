#include "app/GameApp.h"

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "app/AudioSetup.h"
#include "app/Autopilot.h"
#include "app/DataLocation.h"
#include "app/DebugView.h"
#include "app/FrameStats.h"
#include "app/KeyboardShortcuts.h"
#include "content/Library.h"
#include "content/PhysicsLayers.h"
#include "content/Sounds.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Advertising.h"
#include "engine/platform/EventJournal.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/ShareSheet.h"
#include "engine/platform/StartupSdks.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/World.h"
#include "engine/storage/CachedPrefsStore.h"
#include "engine/storage/SqlitePrefsStore.h"
#include "engine/time/Time.h"
#include "framework/logging/UILoggerController.h"
#include "framework/scenes/SceneManager.h"
#include "framework/services/Initializer.h"
#include "framework/utilities/HapticsRecorder.h"
#include "game/course/CurvedPath.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerMovement.h"
#include "game/score/DesktopSettings.h"

namespace Vantora::App {

namespace {

// A scripted pointer beside the window's keys: automation and the autopilot steer a windowed run
// while its keyboard still answers.
class ScriptedPointerAndWindowKeys final : public Engine::InputDevice {
public:
    ScriptedPointerAndWindowKeys(Engine::InputDevice& pointer, Engine::InputDevice& window)
        : _pointer(pointer), _window(window) {}
    void Poll(Engine::PointerState& pointer, std::vector<Engine::Key>& keysDown) override {
        Engine::PointerState windowPointer;
        _window.Poll(windowPointer, keysDown);
        std::vector<Engine::Key> scriptedKeys;
        _pointer.Poll(pointer, scriptedKeys);
        keysDown.insert(keysDown.end(), scriptedKeys.begin(), scriptedKeys.end());
    }
    void HeldKeys(std::vector<Engine::Key>& held) const override {
        _window.HeldKeys(held);
        std::vector<Engine::Key> scriptedKeys;
        _pointer.HeldKeys(scriptedKeys);
        held.insert(held.end(), scriptedKeys.begin(), scriptedKeys.end());
    }
    bool quitRequested() const override { return _window.quitRequested(); }

private:
    Engine::InputDevice& _pointer;
    Engine::InputDevice& _window;
};

}  // namespace

GameApp::GameApp(const Options& options)
    : _options(options),
      _pointer(std::make_unique<Engine::ScriptedInputDevice>()),
      _haptics(std::make_unique<AppCore::HapticsRecorder>()) {}

GameApp::~GameApp() {
    // The renderer leaves the world first; colliders still talk to physics while the world tears down.
    _gl = nullptr;
    _renderer.reset();
    _world.reset();
    _physics.reset();
    Engine::InputDevice* device = Engine::Input::device();
    if (device == _pointer.get() || device == _windowInput.get() || device == _mixedInput.get())
        Engine::Input::SetDevice(nullptr);
    _mixedInput.reset();
    if (Engine::Gamepads::Current() == _gamepads.get()) Engine::Gamepads::SetCurrent(nullptr);
    _gamepads.reset();
    _windowInput.reset();
    if (Engine::Window::Current() == _window.get()) Engine::Window::SetCurrent(nullptr);
    _window.reset();
    if (Engine::PrefsStore::Current() == _prefs.get()) Engine::PrefsStore::SetCurrent(nullptr);
    AppCore::IHapticsService::Instance.Unregister(*_haptics);
    _audio.reset();
    Engine::ShareSheet::SetCurrent(nullptr);
    Engine::GameServices::SetCurrent(nullptr);
    Engine::MobileServicesRuntime::SetCurrent(nullptr);
    Engine::StatsService::SetCurrent(nullptr);
    Engine::SocialSdk::SetCurrent(nullptr);
    Engine::AdvertisingService::SetCurrent(nullptr);
    Engine::EventJournal::SetCurrent(nullptr);
}

bool GameApp::Start() {
    Engine::MixerSettings mixer;
    AppCore::PadRumble rumble;
    try {
        _library = std::make_unique<Content::Library>(SceneDataDir());
        mixer = Content::ReadMixerSettings(*_library);
        _library->Read(_library->File("controls.json").Field("rumble"), rumble);
    } catch (const Content::DataError& e) {
        std::fprintf(stderr, "vantora: %s\n", e.what());
        return false;
    }
    // Settings are read every frame; the file is read once per key and written at once. Opened
    // before the window, which remembers its fullscreen there, so the save is opened (and any
    // trouble with it said) once.
    _prefs = std::make_unique<Engine::CachedPrefsStore>(
        Engine::SqlitePrefsStore::OpenInDirectory(_options.dataDir));
    Engine::PrefsStore::SetCurrent(_prefs.get());
    if (!_options.headless) {
        Engine::WindowOptions windowOptions;
        windowOptions.width = _options.windowWidth;
        windowOptions.height = _options.windowHeight;
        // The player's last choice, unless the command line asks for fullscreen.
        windowOptions.fullscreen = _options.fullscreen || _prefs->GetInt(kFullscreenKey, 0) != 0;
        std::string error;
        _window = Engine::Window::Create(windowOptions, error);
        if (!_window) {
            std::fprintf(stderr, "vantora: %s; run with --headless to play without a window\n",
                         error.c_str());
            return false;
        }
        _windowInput = std::make_unique<Engine::SdlInputDevice>(*_window);
        Engine::Window::SetCurrent(_window.get());
    }
    // Pads work headless too: automation attaches a virtual one.
    std::string padError;
    _gamepads = Engine::Gamepads::Open(padError);
    if (_gamepads)
        Engine::Gamepads::SetCurrent(_gamepads.get());
    else
        std::fprintf(stderr, "vantora: %s; playing without a game controller\n", padError.c_str());
    Engine::Application::ResetQuit();

    Engine::Random::InitState(_options.seedGiven ? _options.seed : 0u);
    _haptics->SetRumble(rumble);
    AppCore::IHapticsService::Instance.Register(*_haptics);
    _audio = OpenAudio(_options.headless, mixer);
    Engine::AudioBackend::SetCurrent(_audio.get());
    DesktopSettings::ApplyVolumes();
    if (_options.level >= 0) _prefs->SetInt("Level_d_int", _options.level);

    OpenPlatformServices();

    // Scripts and the autopilot drive the pointer whenever they run, window or not; a player
    // drives the window's. The window's keys still count in a scripted window.
    bool scripted = _options.headless || _options.autoplay || _options.automation;
    if (!scripted)
        Engine::Input::SetDevice(_windowInput.get());
    else if (_windowInput) {
        _mixedInput = std::make_unique<ScriptedPointerAndWindowKeys>(*_pointer, *_windowInput);
        Engine::Input::SetDevice(_mixedInput.get());
    } else
        Engine::Input::SetDevice(_pointer.get());

    std::unique_ptr<Engine::Clock> clock;
    // A screenshot names a frame: every frame then lasts one fixed step, so it shows the same moment
    // however fast this machine draws.
    // Automation is scripted and replayable: its frames last one fixed step too, window or not.
    if (!_options.headless && _options.screenshot.empty() && !_options.automation)
        clock = std::make_unique<Engine::RealClock>();
    _world = std::make_unique<Engine::World>(std::move(clock));
    _physics = std::make_unique<Engine::PhysicsWorld>();
    _world->AddModule(_physics.get());

    if (_window) {
        auto gl = std::make_unique<Engine::GlRenderer>(*_window, _world.get());
        _gl = gl.get();
        _renderer = std::move(gl);
    } else
        _renderer =
            std::make_unique<Engine::NullRenderer>(_world.get(), _options.windowWidth, _options.windowHeight);

    // Every object is built from the scene data before the first frame; a bad field stops the start.
    try {
        Content::ApplyPhysicsLayers(*_library);
        auto* shortcuts = Engine::GameObject::Create("KeyboardShortcuts")->AddComponent<KeyboardShortcuts>();
        shortcuts->quit = [this] { RequestQuit(); };
        shortcuts->toggleFullscreen = [this] { ToggleFullscreen(); };
        _shortcuts = shortcuts;
        Engine::SceneManager::DontDestroyOnLoad(shortcuts->gameObject());
        auto* debugView = Engine::GameObject::Create("DebugView")->AddComponent<DebugView>();
        _library->Read(_library->File("logview.json").Field("debugDrawing"), debugView->colors);
        Engine::SceneManager::DontDestroyOnLoad(debugView->gameObject());
        _library->RegisterScenes();
        // A player's window opens on the splash; headless and scripted runs, whose frames are
        // counted, start in the first scene at once.
        const bool scripted = _options.automation || _options.autoplay || !_options.screenshot.empty();
        if (_window && !scripted) {
            Engine::SceneManager::LoadScene(Content::kSplashScene);
        } else {
            // Skipped, but its data is checked like every other file's.
            Engine::Object::DestroyImmediate(_library->Instantiate(Content::kSplashScene));
            Engine::SceneManager::LoadScene("InitScene");
        }
    } catch (const Content::DataError& e) {
        std::fprintf(stderr, "vantora: %s\n", e.what());
        return false;
    }

    _autopilot = std::make_unique<Autopilot>(*_pointer, screenSize(), _options.autoplayModel, _options.seed);
    if (!RunStartUp()) return false;
    SetAutopilot(_options.autoplay);
    // The figures are of the game's frames; the loading screen's, with the scene build, come before.
    if (_options.bench) {
        if (_gl) _gl->CountFragments(true, _options.benchDraws);
        _stats = std::make_unique<FrameStats>();
        _stats->Start();
        _benchFrom = Engine::Time::unscaledTime();
    }
    return true;
}

bool GameApp::RunStartUp() {
    // The first scene makes the services and loads the game scene behind the loading screen over a
    // few frames, which are drawn and counted like any other. Scene data is read as it is built, so
    // a bad field still stops the start here, before the game scene runs.
    try {
        while (!StartUpDone() && !quitRequested() && (_options.frames < 0 || _frames < _options.frames))
            RunFrame();
        // Every object is built by now: a section nothing read is a stray or mistyped one.
        if (StartUpDone()) _library->CheckKnownKeys();
    } catch (const Content::DataError& e) {
        std::fprintf(stderr, "vantora: %s\n", e.what());
        return false;
    }
    return true;
}

bool GameApp::StartUpDone() {
    // Done when the scene service says the change to the game scene has ended; it is made during
    // the first frames.
    if (!_startUpLoadFollowed && AppCore::SceneManager::Instance.Exists()) {
        _startUpLoadFollowed = true;
        AppCore::SceneManager::Instance->OnSceneLoadEndedEvent().Subscribe(
            [this](AppCore::LoadSceneResult result, AppCore::SceneName scene) {
                if (result == AppCore::LoadSceneResult::Success && scene != AppCore::SceneName::InitScene)
                    _startUpLoadEnded = true;
            },
            this);
    }
    return AppCore::Initializer::InitializationComplete() && _startUpLoadEnded;
}

// Local stand-ins for the phone's services: everything they are asked stays on this machine.
void GameApp::OpenPlatformServices() {
    _journal = std::make_unique<Engine::EventJournal>(_options.dataDir);
    Engine::EventJournal::SetCurrent(_journal.get());
    Engine::AdvertisingSettings ads;
    ads.ready = _options.ads != "none";
    ads.outcome = _options.ads == "skip" ? Engine::AdOutcome::Skip : Engine::AdOutcome::Complete;
    _advertising = std::make_unique<Engine::AdvertisingService>(ads);
    Engine::AdvertisingService::SetCurrent(_advertising.get());
    _gameServices = std::make_unique<Engine::GameServices>(_options.dataDir);
    Engine::GameServices::SetCurrent(_gameServices.get());
    _socialSdk = std::make_unique<Engine::SocialSdk>();
    Engine::SocialSdk::SetCurrent(_socialSdk.get());
    _statsService = std::make_unique<Engine::StatsService>();
    Engine::StatsService::SetCurrent(_statsService.get());
    _mobileServices = std::make_unique<Engine::MobileServicesRuntime>();
    Engine::MobileServicesRuntime::SetCurrent(_mobileServices.get());
    // Without a window there is no clipboard to own: shares are only recorded.
    _shareSheet = std::make_unique<Engine::ShareSheet>(_window != nullptr);
    Engine::ShareSheet::SetCurrent(_shareSheet.get());
}

Engine::ScriptedInputDevice& GameApp::keyboard() {
    if (_window && Engine::Input::device() == _windowInput.get()) return _window->input();
    return *_pointer;
}

Engine::Vector2 GameApp::screenSize() const {
    if (_window) return {static_cast<float>(_window->width()), static_cast<float>(_window->height())};
    // Headless, --window gives the screen (and so the camera) its shape.
    return {static_cast<float>(_options.windowWidth), static_cast<float>(_options.windowHeight)};
}

bool GameApp::quitRequested() const {
    return _quit || Engine::Application::quitRequested() || (_window && _window->closeRequested());
}

void GameApp::SetAutopilot(bool on, std::optional<AutopilotModel> model) {
    if (!on && _autopilot) _autopilot->Release();
    if (model && _autopilot) _autopilot->SetModel(*model);
    _autopilotOn = on;
}

void GameApp::RunFrame() {
    // The autopilot's presses are this frame's work: a level change it starts is timed with it.
    auto frameStart = std::chrono::steady_clock::now();
    if (_autopilotOn) _autopilot->Tick();
    double beforeWorld =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - frameStart).count();
    // Scripted runs (automation, the autopilot, screenshots) stay reproducible whatever other
    // windows do; only a player's flight pauses.
    const bool scripted = _options.automation || _options.autoplay || !_options.screenshot.empty();
    if (_window && _window->TakeFocusLost() && _shortcuts && !scripted) _shortcuts->FocusLost();
    bool capture = !_options.screenshot.empty() && _frames == _options.atFrame;
    _renderer->setKeepsFrames(capture || _keepNextFrame);
    // The world's frame ends with this frame handed to the rasteriser; it is shown at the start
    // of the next one's drawing, so what follows here and the next frame's simulation run beside
    // the rasteriser.
    _world->RunFrame();
    ShowSaveProblem();
    ++_frames;
    PaceFrame();
    if (_stats) RecordFrame(beforeWorld);
    if (capture) {
        _screenshotSaved = _renderer->Screenshot(_options.screenshot);
        if (_screenshotSaved)
            std::fprintf(stderr, "vantora: saved %s\n", _options.screenshot.c_str());
        else
            std::fprintf(stderr, "vantora: could not save %s\n", _options.screenshot.c_str());
        if (_options.frames < 0) _quit = true;
    }
    if (_window && _frames % 15 == 0) UpdateWindowTitle();
}

void GameApp::RecordFrame(double beforeWorld) {
    _stats->Add(_world->lastFrameTimings(), beforeWorld);
    if (!_window) return;
    _stats->AddDrawn(_renderer->stats().drawn, _renderer->stats().triangles);
    if (_gl && _gl->countedFragments() >= 0) {
        double pixels = static_cast<double>(_renderer->screenWidth()) * _renderer->screenHeight();
        _stats->AddFragmentsPerPixel(static_cast<double>(_gl->countedFragments()) / pixels);
    }
}

bool GameApp::RunFrameAndSave(const std::string& path) {
    _keepNextFrame = true;
    RunFrame();
    _keepNextFrame = false;
    return _window && _renderer->Screenshot(path);
}

// Said on screen once per problem (the store logs it once too), and again if it comes back later.
void GameApp::ShowSaveProblem() {
    std::string problem = _prefs ? _prefs->SaveProblem() : std::string();
    if (problem == _shownSaveProblem) return;
    _shownSaveProblem = std::move(problem);
    if (!_shownSaveProblem.empty()) AppCore::UILoggerController::Instance->Notice(_shownSaveProblem);
}

void GameApp::ToggleFullscreen() {
    if (!_window) return;
    DesktopSettings::setFullscreen(!_window->fullscreen());
}

void GameApp::PaceFrame() {
    // Only a played window waits: headless runs and screenshots run on the virtual clock.
    int target = Engine::Time::targetFrameRate();
    if (!_window || !_options.screenshot.empty() || target <= 0) return;
    auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / target));
    auto now = std::chrono::steady_clock::now();
    // The display's refresh usually paces the swap already. Only a loop running at twice the target
    // or more (a fast display, no vsync) waits, and for a little less than the period, so the wait
    // never makes a frame miss its refresh.
    if (now - _lastFrameEnd < period / 2) std::this_thread::sleep_until(_lastFrameEnd + period * 9 / 10);
    _lastFrameEnd = std::chrono::steady_clock::now();
}

void GameApp::UpdateWindowTitle() {
    // The title tells the level and how far the flight has come.
    std::string title = "Vantora - level " + std::to_string(GameManager::Level() + 1);
    auto* player = Engine::FindObjectOfType<PlayerMovement>();
    auto* path = Engine::FindObjectOfType<CurvedPath>();
    if (player && path && path->LevelLength() > 0) {
        int percent = static_cast<int>(100.0f * player->PassedLength() / path->LevelLength());
        title += " - " + std::to_string(std::max(0, std::min(percent, 100))) + "%";
    }
    if (title != _window->title()) _window->setTitle(title);
}

int GameApp::Run() {
    while (!quitRequested() && (_options.frames < 0 || _frames < _options.frames)) RunFrame();
    if (_gl) _gl->Present();
    // The window's floor: what a frame that draws nothing costs here, for the bench to compare.
    if (_stats && _gl) {
        double pixels = static_cast<double>(_renderer->screenWidth()) * _renderer->screenHeight();
        for (const auto& draws : _gl->fragmentBreakdown())
            _stats->AddDrawCost(draws.name, draws.fragments / pixels, draws.triangles);
        _stats->SetEmptyFrame(_gl->MeasureEmptyFrame(kEmptyFrames));
    }
    PrintBench();
    if (!_options.screenshot.empty() && !_screenshotSaved) {
        if (_frames <= _options.atFrame)
            std::fprintf(stderr,
                         "vantora: the run ended after %lld frames, before frame %lld: %s not written\n",
                         _frames, _options.atFrame, _options.screenshot.c_str());
        return 1;
    }
    return 0;
}

void GameApp::PrintBench() const {
    // The game's own clock: a virtual 1/60 s a frame headless, the real one in a window.
    if (_stats) std::printf("%s\n", _stats->Report(Engine::Time::unscaledTime() - _benchFrom).c_str());
}

}  // namespace Vantora::App
