#include "app/GameApp.h"

#include <cstdio>

#include "app/DataFile.h"
#include "app/FrameStats.h"
#include "app/GameData.h"
#include "app/MainScene.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/storage/SqlitePrefsStore.h"

namespace Vantora::App {

GameApp::GameApp(const Options& options)
    : _options(options), _pointer(std::make_unique<Engine::ScriptedInputDevice>()) {}

GameApp::~GameApp() {
    _world.reset();  // components may still write prefs while they are torn down
    if (Engine::Input::device() == _pointer.get()) Engine::Input::SetDevice(nullptr);
    if (Engine::PrefsStore::Current() == _prefs.get()) Engine::PrefsStore::SetCurrent(nullptr);
}

bool GameApp::Start() {
    try {
        _data = std::make_unique<GameData>(LoadGameData(SceneDataDir()));
    } catch (const DataError& e) {
        std::fprintf(stderr, "vantora: %s\n", e.what());
        return false;
    }
    Engine::Random::InitState(_options.seedGiven ? _options.seed : 0u);
    _prefs = Engine::SqlitePrefsStore::OpenInDirectory(_options.dataDir);
    Engine::PrefsStore::SetCurrent(_prefs.get());
    if (_options.level >= 0) _prefs->SetInt("Level_d_int", _options.level);
    Engine::Input::SetDevice(_pointer.get());
    _world = std::make_unique<Engine::World>();
    CreateServices(*_data);
    RegisterScenes(*_data);
    Engine::SceneManager::LoadScene("Main");
    if (_options.bench) {
        _stats = std::make_unique<FrameStats>();
        _stats->Start();
    }
    return true;
}

void GameApp::RunFrame() {
    _world->RunFrame();
    ++_frames;
    if (_stats) _stats->Add(_world->lastFrameTimings());
}

int GameApp::Run() {
    while (_options.frames < 0 || _frames < _options.frames) RunFrame();
    PrintBench();
    return 0;
}

void GameApp::PrintBench() const {
    if (_stats) std::printf("%s\n", _stats->Report(static_cast<double>(_frames) / 60.0).c_str());
}

}  // namespace Vantora::App
