#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <unordered_map>
#include <vector>

#include "app/AutopilotModel.h"

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Object.h"

namespace Engine {
class Camera;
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
//
// The perfect model sees the whole course and acts on it at once. The human model plays as a hand
// would: it acts on what it saw `kHumanDelayFrames` earlier, and it saw only what the camera showed
// then (structures whose centre was inside the view, the path as far as rays from the camera reached
// it between the walls); its finger speeds up from rest to the largest steering over no less than
// `kHumanRampFrames`, and every steering it means comes out up to `kHumanNoise` off. It knows its
// own hand at once, as a player feels the finger move: it carries what it saw on by what the hand
// did since, and what it saw moving by how it moved.
class Autopilot {
public:
    // The largest turn a frame either model steers, in degrees.
    static constexpr float kLargestTurnPerFrame = 2.5f;
    static constexpr int kHumanDelayFrames = 15;  // 250 ms at 60 frames a second
    static constexpr int kHumanRampFrames = 9;    // 150 ms
    static constexpr float kHumanNoise = 0.05f;   // of the steering meant, either way

    Autopilot(Engine::ScriptedInputDevice& pointer, Engine::Vector2 screenSize,
              AutopilotModel model = AutopilotModel::Perfect, uint32_t seed = 0);

    // Called before every frame while the autopilot flies.
    void Tick();
    // Lifts the finger, e.g. when the autopilot is switched off.
    void Release();
    void SetModel(AutopilotModel model);
    AutopilotModel Model() const { return _model; }

private:
    // What the obstacles ahead look like: boxes grown by the room kept, and how they move.
    struct Seen {
        Engine::Vector3 lo, hi, velocity;
    };
    // What one look found: where the character was and how it flew, the path's middle at the two
    // depths aimed at, where it wanted to go with nothing in the way, and what was in the way.
    struct Look {
        Engine::Vector3 position, nearPath, pathTarget, preferred;
        float yaw = 0, pitch = 0, speed = 0;
        // The hand's turns summed up to this look, to tell what it did since.
        Engine::Vector2 handTurns;
        std::vector<Seen> obstacles;
    };

    void Steer();
    // Looks ahead from the character; a camera limits the look to what it shows.
    std::optional<Look> LookAhead(const PlayerMovement& player, const Branch& branch,
                                  const Engine::Camera* view);
    // Where to fly from the look: the path ahead, a ring or bonus within reach, or the nearest way
    // around what would be hit.
    Engine::Vector3 ChooseAim(const Look& look);
    // The turn per frame (yaw, pitch in degrees) from the heading toward the aim.
    Engine::Vector2 TurnToward(Engine::Vector3 from, Engine::Vector3 aim, float yaw, float pitch) const;
    // Moves the finger by the turn; answers the turn it steers, nothing when the finger had to be
    // lifted and put back.
    std::optional<Engine::Vector2> Drag(Engine::Vector2 turn, const PlayerMovement& player);
    void SteerAsAHand(const PlayerMovement& player);
    // Beams and flames have no solid body to be seen by: adds the live ones ahead as boxes.
    void SeeHazardsAhead(Engine::Vector3 position, float reach, std::vector<Seen>& obstacles,
                         const Engine::Camera* view);
    // The path point where it reaches `z`, for the human model only when the camera shows it
    // between the walls; the farthest one shown short of it otherwise.
    std::optional<Engine::Vector3> SeenPathPointAtZ(const Branch& branch, float fromZ, float z,
                                                    const Engine::Camera* view);
    void ForgetLooks();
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
    AutopilotModel _model;
    std::minstd_rand _noise;
    // The human model's looks, oldest first, and its hand: the turn it makes a frame now and all it
    // turned so far.
    std::deque<Look> _looks;
    Engine::Vector2 _handTurn, _handTurns;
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
    // The path sampled along its length, for the path it was taken from.
    std::vector<Engine::Vector3> _pathSamples;
    const Branch* _sampledBranch = nullptr;
    float _sampledLength = -1;
    Engine::Vector3 _lastHeading = {0, 0, 1};
    // The layers the look-ahead asks for, and the walls; 0 until first needed.
    int _lookMask = 0, _wallMask = 0;
};

}  // namespace Vantora::App
