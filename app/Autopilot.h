#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Object.h"

namespace Engine {
class Collider;
class GameObject;
class ScriptedInputDevice;
}  // namespace Engine

namespace Vantora {
class Branch;
class CurvedPath;
class PlayerMovement;
class PortalSceneController;
class StructuresGenerator;
}  // namespace Vantora

namespace Vantora::App {

// Plays the game the way a player would: it only drags the pointer and presses the buttons of the
// moment. It steers toward the level path a little ahead of the character, which keeps it between
// the cave walls; it looks ahead with physics queries, flies through the rings and bonuses it can
// reach and around the obstacles in its way. It starts levels, restarts after a loss and goes on
// after a win.
class Autopilot {
public:
    Autopilot(Engine::ScriptedInputDevice& pointer, Engine::Vector2 screenSize);

    // Called before every frame while the autopilot flies.
    void Tick();
    // Lifts the finger, e.g. when the autopilot is switched off.
    void Release();

private:
    void Steer();
    // Where to fly now: the path ahead, a ring or bonus within reach, or the nearest way around
    // what would be hit.
    Engine::Vector3 ChooseAim(const Branch& branch, Engine::Vector3 position, Engine::Vector3 pathTarget,
                              float speed);
    // Beams and flames have no solid body to be seen by: adds the live ones ahead as boxes.
    void SeeHazardsAhead(Engine::Vector3 position, float reach);
    void PressButtonAfterPause(int buttonType);
    std::optional<Engine::Vector3> PathPointAtZ(const Branch& branch, float z);
    PlayerMovement* Player();
    CurvedPath* Path();
    // The path being flown: the bonus world's own while the player is in it, else the level's.
    const Branch* FlownBranch(const PlayerMovement& player);
    // A bonus worth a detour: a pickup, or a portal that has not been flown through.
    static bool IsWantedBonus(const Engine::GameObject& object);

    Engine::ScriptedInputDevice& _pointer;
    Engine::Vector2 _screenSize;
    Engine::Vector2 _finger;
    bool _pressed = false;
    int _framesInState = 0;
    int _lastState = -1;
    bool _pressedInState = false;
    Engine::Ref<PlayerMovement> _player;
    Engine::Ref<CurvedPath> _path;
    Engine::Ref<PortalSceneController> _portalWorld;
    Engine::Ref<StructuresGenerator> _structures;
    // Obstacle centres of the last look, to tell how they move; and the heading last chosen.
    std::unordered_map<const Engine::Collider*, Engine::Vector3> _lastCentres, _centres;
    // What the last look found in the way: boxes grown by the room kept, and how they move.
    struct Seen {
        Engine::Vector3 lo, hi, velocity;
    };
    std::vector<Seen> _obstacles;
    // The path sampled along its length, for the path it was taken from.
    std::vector<Engine::Vector3> _pathSamples;
    const Branch* _sampledBranch = nullptr;
    float _sampledLength = -1;
    Engine::Vector3 _lastHeading = {0, 0, 1};
    // The layers the look-ahead asks for; 0 until first needed.
    int _lookMask = 0;
};

}  // namespace Vantora::App
