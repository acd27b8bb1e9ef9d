#include "app/Autopilot.h"

#include <cmath>
#include <optional>

#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "game/course/CurvedPath.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerMovement.h"
#include "game/score/PlayerData.h"

namespace Vantora::App {

namespace {
// How far ahead along the path the autopilot aims, in world units.
constexpr float kLookAhead = 140.0f;
// Degrees of container turn per pixel of per-frame drag: sensitivity x fixed step.
constexpr float kFixedStep = 0.02f;
// Share of the heading error corrected each frame, and the largest turn per frame in degrees.
constexpr float kGain = 0.12f;
constexpr float kMaxTurnPerFrame = 2.5f;
// Frames the autopilot waits on a menu or result page before pressing, as a player would.
constexpr int kButtonDelayFrames = 45;

float Signed(float degrees) {
    return degrees >= 180.0f ? degrees - 360.0f : degrees;
}

// The first point of the path at or beyond `z`, found by halving the distance along it.
std::optional<Engine::Vector3> PathPointAtZ(const Branch& branch, float z) {
    float lo = 0, hi = branch.SplinesLength();
    auto end = branch.EvaluatePosition(hi);
    if (!end) return std::nullopt;
    if (end->z <= z) return end;
    for (int i = 0; i < 24; ++i) {
        float mid = 0.5f * (lo + hi);
        auto p = branch.EvaluatePosition(mid);
        if (p && p->z < z)
            lo = mid;
        else
            hi = mid;
    }
    return branch.EvaluatePosition(hi);
}

// The scene's one T, found again only once it is gone or inactive: a search a frame walks every
// object of the cave.
template <typename T>
T* Found(Engine::Ref<T>& kept) {
    T* t = kept.get();
    if (!t || !t->gameObject()->activeInHierarchy()) {
        t = Engine::FindObjectOfType<T>();
        kept.Reset(t);
    }
    return t;
}
}  // namespace

Autopilot::Autopilot(Engine::ScriptedInputDevice& pointer, Engine::Vector2 screenSize)
    : _pointer(pointer), _screenSize(screenSize), _finger(screenSize * 0.5f) {}

PlayerMovement* Autopilot::Player() {
    return Found(_player);
}

CurvedPath* Autopilot::Path() {
    return Found(_path);
}

void Autopilot::Release() {
    if (_pressed) _pointer.Release();
    _pressed = false;
}

void Autopilot::PressButtonAfterPause(int buttonType) {
    // One press per visit of a page: the start button's page goes away while the camera flies.
    if (_pressedInState || _framesInState < kButtonDelayFrames) return;
    Release();
    _pressedInState = true;
    GameManager::Instance->TrackUIButtonAction(static_cast<UIButtonType>(buttonType));
}

void Autopilot::Tick() {
    const GameState gameState = GameManager::Instance->CurrentGameState();
    int state = static_cast<int>(gameState);
    if (state != _lastState) {
        _framesInState = 0;
        _pressedInState = false;
    } else {
        ++_framesInState;
    }
    _lastState = state;

    auto* player = Player();
    bool flying = player && (player->Active() || gameState == GameState::Gameplay);
    if (flying) {
        Steer();
        return;
    }
    switch (gameState) {
        case GameState::WaitingInput:
            PressButtonAfterPause(static_cast<int>(UIButtonType::StartGame));
            break;
        case GameState::Lose:
            PressButtonAfterPause(static_cast<int>(UIButtonType::Restart));
            break;
        case GameState::Win:
            PressButtonAfterPause(static_cast<int>(UIButtonType::NextLevel));
            break;
        default:
            Release();
            break;
    }
}

void Autopilot::Steer() {
    auto* player = Player();
    auto* path = Path();
    Engine::Transform* container = player ? player->PlayerContainer() : nullptr;
    if (!container || !path || !path->GeneratedBranch()) return;

    // Aim at the path point a little ahead of the character along z (the path's own length runs
    // a little longer than z where it bends, so look the point up by its z).
    Engine::Vector3 position = player->transform()->position();
    Branch* branch = path->GeneratedBranch();
    auto target = PathPointAtZ(*branch, position.z + kLookAhead);
    if (!target) return;
    Engine::Vector3 to = *target - position;
    float horizontal = std::sqrt(to.x * to.x + to.z * to.z);
    float wantYaw = std::atan2(to.x, to.z) * Engine::Mathf::Rad2Deg;
    float wantPitch = std::atan2(-to.y, horizontal) * Engine::Mathf::Rad2Deg;  // positive pitch dives

    Engine::Vector3 angles = container->localEulerAngles();
    float turnYaw =
        Engine::Mathf::Clamp((wantYaw - Signed(angles.y)) * kGain, -kMaxTurnPerFrame, kMaxTurnPerFrame);
    float turnPitch =
        Engine::Mathf::Clamp((wantPitch - Signed(angles.x)) * kGain, -kMaxTurnPerFrame, kMaxTurnPerFrame);

    // A drag right yaws right, a drag up pitches the nose up (inverted controls flip both).
    float pixelsPerDegree = 1.0f / (player->PlayerSettings()._rotationSensitivity * kFixedStep);
    float sign = PlayerData::InvertedControls() ? -1.0f : 1.0f;
    Engine::Vector2 drag{turnYaw * pixelsPerDegree * sign, -turnPitch * pixelsPerDegree * sign};
    // A finger held perfectly still keeps the last turn going, so a small correction is sent as a
    // twitch too short to steer.
    if (drag.magnitude() < 0.1f) drag = {0.01f, 0.0f};

    Engine::Vector2 next = _finger + drag;
    bool offScreen = next.x < 0 || next.y < 0 || next.x > _screenSize.x || next.y > _screenSize.y;
    if (!_pressed || offScreen) {
        // Lift and put the finger back in the middle, as a player runs out of screen.
        Release();
        _finger = _screenSize * 0.5f;
        _pointer.Press(_finger);
        _pressed = true;
        return;
    }
    _finger = next;
    _pointer.MoveTo(_finger);
}

}  // namespace Vantora::App
