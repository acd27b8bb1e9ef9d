#include "app/Autopilot.h"

#include "game/ui/TutorialUIAnimation.h"

#include <cmath>
#include <optional>

#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Geometry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/course/CurvedPath.h"
#include "game/course/PortalSceneController.h"
#include "game/course/StructuresGenerator.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerMovement.h"
#include "game/score/PlayerData.h"
#include "game/structures/Flamethrower.h"
#include "game/structures/LaserBeam.h"
#include "game/structures/LaserNet.h"
#include "game/structures/Pickup.h"
#include "game/structures/Pipes.h"
#include "game/structures/Portal.h"
#include "game/structures/Ring.h"
#include "game/structures/Structure.h"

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

// Distance between the path samples the autopilot looks points up in.
constexpr float kPathSampleStep = 5.0f;
// The radius of each sphere of the look ahead for rings, bonuses and obstacles.
constexpr float kLookRadius = 45.0f;
// Seconds of flight ahead that a way must be clear for, and the room kept around what is hit.
constexpr float kClearFor = 1.8f;
constexpr float kMargin = 3.5f;
// Rings and bonuses are flown to when they lie this close ahead and within this slope of the
// flight; they are worth this much detour (squared units).
constexpr float kPickupNear = 20.0f, kPickupFar = 230.0f, kPickupSlope = 0.55f;
// How far from the path line the way around may go sideways: the walls stand beyond.
constexpr float kCorridor = 26.0f;
// The headings tried around straight ahead, in degrees, and how much a change of heading costs
// against a degree away from the goal.
constexpr float kFan = 40.0f, kFanStep = 10.0f, kCommitment = 0.6f;
// Within this many degrees of the last heading, a clear way is simply followed.
constexpr float kSettled = 3.0f;
// Depths at which the corridor is checked and the chosen heading aimed.
constexpr float kAimDepths[] = {80.0f, kLookAhead};

float Signed(float degrees) {
    return degrees >= 180.0f ? degrees - 360.0f : degrees;
}

// The angle between two unit vectors in degrees, near enough for comparing headings: the chord
// of the arc, without an arc cosine.
float Degrees(Engine::Vector3 a, Engine::Vector3 b) {
    return (a - b).magnitude() * Engine::Mathf::Rad2Deg;
}

// Where (0..1) the segment from `a` along `d` enters the box; 1 when it misses.
float SegmentEntry(Engine::Vector3 a, Engine::Vector3 d, Engine::Vector3 lo, Engine::Vector3 hi) {
    float t0 = 0, t1 = 1;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(d[axis]) < 1e-6f) {
            if (a[axis] < lo[axis] || a[axis] > hi[axis]) return 1.0f;
            continue;
        }
        float inv = 1.0f / d[axis];
        float near = (lo[axis] - a[axis]) * inv, far = (hi[axis] - a[axis]) * inv;
        if (near > far) std::swap(near, far);
        t0 = std::max(t0, near);
        t1 = std::min(t1, far);
        if (t0 > t1) return 1.0f;
    }
    return t0;
}

// Bullets and missiles are triggers on the default layer, yet are dodged like anything solid.
bool IsBullet(const Engine::GameObject* object) {
    return object->CompareTag("Bullet");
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
        case GameState::Tutorial:
            // The first level's hint holds the game until it is touched.
            if (_framesInState >= kButtonDelayFrames)
                if (auto* hint = Engine::FindObjectOfType<TutorialUIAnimation>()) hint->Dismiss();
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
    const Branch* branch = player ? FlownBranch(*player) : nullptr;
    if (!container || !path || !branch) return;

    // Aim at the path point a little ahead of the character along z (the path's own length runs
    // a little longer than z where it bends, so look the point up by its z).
    Engine::Vector3 position = player->transform()->position();
    auto target = PathPointAtZ(*branch, position.z + kLookAhead);
    if (!target) return;
    float speed = player->CurrentSpeed() / kFixedStep;
    Engine::Vector3 to = ChooseAim(*branch, position, *target, speed > 1.0f ? speed : 110.0f) - position;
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

namespace Vantora::App {

// The path's point where it first reaches `z`, from samples taken once per path (the path's own
// length runs a little longer than z where it bends, so points are looked up by their z).
std::optional<Engine::Vector3> Autopilot::PathPointAtZ(const Branch& branch, float z) {
    float length = branch.SplinesLength();
    if (&branch != _sampledBranch || length != _sampledLength) {
        _sampledBranch = &branch;
        _sampledLength = length;
        _pathSamples.clear();
        for (float d = 0; d < length; d += kPathSampleStep)
            if (auto p = branch.EvaluatePosition(d)) _pathSamples.push_back(*p);
        if (auto end = branch.EvaluatePosition(length)) _pathSamples.push_back(*end);
    }
    if (_pathSamples.empty()) return std::nullopt;
    auto after = std::partition_point(_pathSamples.begin(), _pathSamples.end(),
                                      [z](const Engine::Vector3& p) { return p.z < z; });
    if (after == _pathSamples.begin()) return _pathSamples.front();
    if (after == _pathSamples.end()) return _pathSamples.back();
    Engine::Vector3 a = *(after - 1), b = *after;
    float t = b.z > a.z ? (z - a.z) / (b.z - a.z) : 1.0f;
    return Engine::Vector3::Lerp(a, b, t);
}

Engine::Vector3 Autopilot::ChooseAim(const Branch& branch, Engine::Vector3 position,
                                     Engine::Vector3 pathTarget, float speed) {
    std::vector<Seen>& obstacles = _obstacles;
    obstacles.clear();
    // Walls are the path's business. Rock pieces that fell and joined them lie far below by the
    // time the character comes by; those still standing or falling are on their own layer. The
    // layers are named once, not looked up by name every frame.
    if (_lookMask == 0)
        _lookMask = (1 << Engine::LayerMask::NameToLayer("Obstacle")) |
                    (1 << Engine::LayerMask::NameToLayer("Rock")) | 1;
    const int mask = _lookMask;
    float dt = Engine::Time::deltaTime() > 0 ? Engine::Time::deltaTime() : 1.0f / 60.0f;

    // The path's middle at the depths aimed at, and in between: the walls stand either side of it.
    Engine::Vector3 nearPath = PathPointAtZ(branch, position.z + kAimDepths[0]).value_or(pathTarget);
    auto pathX = [&](float z) {
        float t = Engine::Mathf::Clamp01((z - nearPath.z) / std::max(1.0f, pathTarget.z - nearPath.z));
        return nearPath.x + (pathTarget.x - nearPath.x) * t;
    };

    // What lies ahead: rings and bonuses to fly through, and what must not be hit. The look is a
    // row of small spheres along the way ahead, as a wide one would hold every wall part near.
    Engine::Vector3 preferred = pathTarget;
    float bestPickup = Engine::Mathf::Infinity;
    std::unordered_map<const Engine::Collider*, Engine::Vector3>& centres = _centres;
    centres.clear();
    Engine::Vector3 along = (pathTarget - position).normalized();
    float reach = std::max(kPickupFar, speed * kClearFor + kLookRadius);
    for (float d = kLookRadius * 0.5f; d < reach; d += kLookRadius * 1.6f) {
        for (Engine::Collider* collider : Engine::Physics::OverlapSphere(
                 position + along * d, kLookRadius, mask, Engine::QueryTriggerInteraction::Collide)) {
            if (!centres.emplace(collider, Engine::Vector3()).second) continue;
            Engine::GameObject* object = collider->gameObject();
            if (object->layer() == 0 && !IsBullet(object)) {
                auto* ring = object->GetComponent<Ring>();
                bool wanted = (ring && !ring->IsCollected()) || IsWantedBonus(*object);
                Engine::Vector3 at = collider->transform()->position();
                float dz = at.z - position.z;
                if (!wanted || dz < kPickupNear || dz > kPickupFar) continue;
                if (std::fabs(at.x - position.x) > dz * kPickupSlope ||
                    std::fabs(at.y - position.y) > dz * kPickupSlope)
                    continue;
                if (std::fabs(at.x - pathX(at.z)) > kCorridor) continue;
                // Bonuses first, then the nearest ring.
                float rank = dz - (ring ? 0.0f : 1000.0f);
                if (rank < bestPickup) {
                    bestPickup = rank;
                    preferred = at;
                }
                continue;
            }
            if (collider->isTrigger() && !IsBullet(object)) continue;
            Engine::Bounds bounds = collider->bounds();
            if (bounds.max().z < position.z - 2.0f) continue;
            Engine::Vector3 velocity;
            if (auto last = _lastCentres.find(collider); last != _lastCentres.end())
                velocity = (bounds.center - last->second) / dt;
            centres[collider] = bounds.center;
            Engine::Vector3 margin = Engine::Vector3::one() * kMargin;
            obstacles.push_back({bounds.min() - margin, bounds.max() + margin, velocity});
        }
    }
    _lastCentres.swap(centres);
    SeeHazardsAhead(position, reach);

    if (obstacles.empty()) {
        _lastHeading = (preferred - position).normalized();
        return preferred;
    }

    // Headings in a fan about the flight, each flown straight at the current speed: in each
    // obstacle's own moving frame that is one segment against a box. The heading kept is the one
    // clear for longest, then nearest to where the autopilot wants to go and to where it went.
    Engine::Vector3 desired = (preferred - position).normalized();
    auto firstHit = [&](Engine::Vector3 dir) {
        float first = 1.0f;
        for (const Seen& o : obstacles) {
            Engine::Vector3 travel = (dir * speed - o.velocity) * kClearFor;
            first = std::min(first, SegmentEntry(position, travel, o.lo, o.hi));
        }
        return first;
    };
    auto score = [&](Engine::Vector3 dir) {
        float hit = firstHit(dir);
        float cost =
            (1.0f - hit) * 1000.0f + Degrees(dir, desired) + kCommitment * Degrees(dir, _lastHeading);
        Engine::Vector3 ahead = position + dir * (kAimDepths[0] / std::max(0.2f, dir.z));
        if (std::fabs(ahead.x - pathX(ahead.z)) > kCorridor) cost += 300.0f;
        return cost;
    };
    // A clear way on the heading already flown needs no search.
    if (firstHit(desired) >= 1.0f && Degrees(desired, _lastHeading) < kSettled) {
        _lastHeading = desired;
        return preferred;
    }
    Engine::Vector3 best = desired;
    float bestCost = score(desired);
    for (float yaw = -kFan; yaw <= kFan + 0.01f; yaw += kFanStep)
        for (float pitch = -kFan; pitch <= kFan + 0.01f; pitch += kFanStep) {
            float y = yaw * Engine::Mathf::Deg2Rad, p = pitch * Engine::Mathf::Deg2Rad;
            Engine::Vector3 dir(std::sin(y) * std::cos(p), -std::sin(p), std::cos(y) * std::cos(p));
            float cost = score(dir);
            if (cost < bestCost) {
                bestCost = cost;
                best = dir;
            }
        }
    _lastHeading = best;
    return position + best * kAimDepths[1];
}

}  // namespace Vantora::App

namespace Vantora::App {

const Branch* Autopilot::FlownBranch(const PlayerMovement& player) {
    if (player.InPortal()) {
        // Looked for only while the player is in the bonus world, where it is the one controller.
        PortalSceneController* world = Found(_portalWorld);
        if (world && world->GeneratedBranch()) return world->GeneratedBranch();
    }
    CurvedPath* path = Path();
    return path ? path->GeneratedBranch() : nullptr;
}

bool Autopilot::IsWantedBonus(const Engine::GameObject& object) {
    if (object.GetComponent<Pickup>()) return true;
    const Portal* portal = object.GetComponent<Portal>();
    return portal && !portal->Generated();
}

// Laser beams and flame jets of the live structures ahead, as still boxes around the beam or the
// reach of the jet. The structures are the generator's few live ones, so no physics query is needed.
void Autopilot::SeeHazardsAhead(Engine::Vector3 position, float reach) {
    StructuresGenerator* generator = Found(_structures);
    if (!generator) return;
    auto add = [&](Engine::Vector3 a, Engine::Vector3 b, float radius) {
        Engine::Vector3 lo = Engine::Vector3::Min(a, b), hi = Engine::Vector3::Max(a, b);
        if (hi.z < position.z - 2.0f || lo.z > position.z + reach) return;
        Engine::Vector3 grow = Engine::Vector3::one() * (radius + kMargin);
        _obstacles.push_back({lo - grow, hi + grow, Engine::Vector3::zero()});
    };
    for (const Engine::Ref<Structure>& structure : generator->Structures()) {
        // Most live structures are rings: only the two kinds with beams or jets are looked into.
        const GeneratedStructure* row = structure ? structure->GeneratedStructure() : nullptr;
        if (!row ||
            (row->Type() != GeneratedStructureType::LaserNet && row->Type() != GeneratedStructureType::Pipes))
            continue;
        Engine::GameObject* child = structure->Shown();
        if (!child || !child->activeInHierarchy()) continue;
        if (child->GetComponent<LaserNet>()) {
            for (int i = 0; i < child->transform()->childCount(); ++i)
                if (auto* beam = child->transform()->GetChild(i)->GetComponent<LaserBeam>())
                    add(beam->StartPoint(), beam->EndPoint(), beam->_radius + beam->_noise);
        } else if (auto* pipes = child->GetComponent<Pipes>()) {
            Flamethrower* flames = pipes->_flamethrower.get();
            if (!flames || !flames->Burning()) continue;
            for (const auto& jet : flames->_particleSystem) {
                if (!jet) continue;
                const auto& main = jet->main();
                float length = main.startSpeed.max * main.startLifetime.max;
                Engine::Vector3 from = jet->transform()->position();
                add(from, from + jet->transform()->forward() * length, main.startSize.max);
            }
        }
    }
}

}  // namespace Vantora::App
