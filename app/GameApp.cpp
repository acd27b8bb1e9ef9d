#include "app/GameApp.h"

#include <cstdio>

#include "app/DataFile.h"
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
    Engine::Input::SetDevice(_pointer.get());
    _world = std::make_unique<Engine::World>();
    RegisterScenes(*_data);
    Engine::SceneManager::LoadScene("Main");
    return true;
}

void GameApp::RunFrame() {
    _world->RunFrame();
    ++_frames;
}

int GameApp::Run() {
    while (_options.frames < 0 || _frames < _options.frames) RunFrame();
    return 0;
}

}  // namespace Vantora::App
