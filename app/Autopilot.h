#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Object.h"

namespace Engine {
class ScriptedInputDevice;
}

namespace Vantora {
class CurvedPath;
class PlayerMovement;
}  // namespace Vantora

namespace Vantora::App {

// Plays the game the way a player would: it only drags the pointer and presses the buttons of the
// moment. It steers toward the level path a little ahead of the character, which keeps it between
// the cave walls, starts levels, restarts after a loss and goes on after a win.
class Autopilot {
public:
    Autopilot(Engine::ScriptedInputDevice& pointer, Engine::Vector2 screenSize);

    // Called before every frame while the autopilot flies.
    void Tick();
    // Lifts the finger, e.g. when the autopilot is switched off.
    void Release();

private:
    void Steer();
    void PressButtonAfterPause(int buttonType);
    PlayerMovement* Player();
    CurvedPath* Path();

    Engine::ScriptedInputDevice& _pointer;
    Engine::Vector2 _screenSize;
    Engine::Vector2 _finger;
    bool _pressed = false;
    int _framesInState = 0;
    int _lastState = -1;
    bool _pressedInState = false;
    Engine::Ref<PlayerMovement> _player;
    Engine::Ref<CurvedPath> _path;
};

}  // namespace Vantora::App
