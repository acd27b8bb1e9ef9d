#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"

#include "engine/core/Vector2.h"

namespace Engine {
class World;
class PrefsStore;
class ScriptedInputDevice;
}  // namespace Engine

namespace Vantora::App {

struct GameData;
class FrameStats;

// The running program: saved data, the engine world with the game's scenes, and the frame loop.
class GameApp {
public:
    explicit GameApp(const Options& options);
    ~GameApp();
    // The --bench line, when asked for.
    void PrintBench() const;

    // Loads data and builds the main scene; false (with a message on standard error) when the
    // scene data is missing or malformed.
    bool Start();
    void RunFrame();
    // Runs until --frames is reached or the program is asked to quit; answers the exit code.
    int Run();

    Engine::World& world() { return *_world; }
    // The pointer that automation, tests and the autopilot drive.
    Engine::ScriptedInputDevice& pointer() { return *_pointer; }
    Engine::Vector2 screenSize() const { return {540, 960}; }
    const Options& options() const { return _options; }

private:
    Options _options;
    std::unique_ptr<Engine::PrefsStore> _prefs;
    std::unique_ptr<Engine::ScriptedInputDevice> _pointer;
    std::unique_ptr<Engine::World> _world;
    std::unique_ptr<GameData> _data;
    std::unique_ptr<FrameStats> _stats;
    long long _frames = 0;
};

}  // namespace Vantora::App
