#include "app/Autopilot.h"

#include "game/ui/TutorialUIAnimation.h"

#include <cmath>
#include <optional>

#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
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
// Share of the heading error corrected each frame.
constexpr float kGain = 0.12f;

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
// The human model looks for the path no nearer than this ahead, stepping back this far each time
// the point it wants is hidden.
constexpr float kPathSeenFrom = 20.0f, kPathSeenStep = 10.0f;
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

// The flight direction of a container turned by these angles (positive pitch dives).
Engine::Vector3 Heading(float yaw, float pitch) {
    float y = yaw * Engine::Mathf::Deg2Rad, p = pitch * Engine::Mathf::Deg2Rad;
    return {std::sin(y) * std::cos(p), -std::sin(p), std::cos(y) * std::cos(p)};
}

// Inside the camera's view: in front of it, before the far plane, and within its edges.
bool Shows(const Engine::Camera& view, Engine::Vector3 point) {
    Engine::Vector3 v = view.WorldToViewportPoint(point);
    return v.z > view.nearClipPlane() && v.z < view.farClipPlane() && v.x >= 0 && v.x <= 1 && v.y >= 0 &&
           v.y <= 1;
}

// Where a player sees the thing a collider belongs to: the structure it is part of, else itself.
Engine::Vector3 StructureCentre(const Engine::Collider& collider) {
    if (auto* structure = collider.gameObject()->GetComponentInParent<Structure>())
        if (Engine::GameObject* shown = structure->Shown()) return shown->transform()->position();
    return collider.bounds().center;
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

Autopilot::Autopilot(Engine::ScriptedInputDevice& pointer, Engine::Vector2 screenSize, AutopilotModel model,
                     uint32_t seed)
    : _pointer(pointer), _screenSize(screenSize), _finger(screenSize * 0.5f), _model(model), _noise(seed) {}

PlayerMovement* Autopilot::Player() {
    return Found(_player);
}

CurvedPath* Autopilot::Path() {
    return Found(_path);
}

void Autopilot::Release() {
    if (_pressed) _pointer.Release();
    _pressed = false;
    ForgetLooks();
}

void Autopilot::SetModel(AutopilotModel model) {
    if (model == _model) return;
    Release();
    _model = model;
}

void Autopilot::ForgetLooks() {
    _looks.clear();
    _handTurn = {0, 0};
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
    // What was seen of the last flight is of no use to the next.
    ForgetLooks();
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
    if (_model == AutopilotModel::Human) {
        SteerAsAHand(*player);
        return;
    }
    std::optional<Look> look = LookAhead(*player, *branch, nullptr);
    if (!look) return;
    Engine::Vector3 aim = ChooseAim(*look);
    Drag(TurnToward(look->position, aim, look->yaw, look->pitch), *player);
}

void Autopilot::SteerAsAHand(const PlayerMovement& player) {
    const Branch* branch = FlownBranch(player);
    std::optional<Look> look = branch ? LookAhead(player, *branch, Engine::Camera::main()) : std::nullopt;
    if (!look) return;
    look->handTurns = _handTurns;
    _looks.push_back(std::move(*look));
    // Until a look is old enough the hand waits: a player sees first, then moves.
    if (static_cast<int>(_looks.size()) <= kHumanDelayFrames) return;
    Look seen = std::move(_looks.front());
    _looks.pop_front();

    // Where it is and how it heads now, as the player knows it: what it saw then, carried on by
    // what its own hand did since. What it saw moving is thought on by as long.
    const auto& limits = player.PlayerSettings().RotationConstraints();
    const float frame = Engine::Time::deltaTime() > 0 ? Engine::Time::deltaTime() : 1.0f / 60.0f;
    Engine::Vector2 turnsThen = seen.handTurns;
    for (const Look& later : _looks) {
        Engine::Vector2 turned = later.handTurns - turnsThen;
        turnsThen = later.handTurns;
        seen.yaw = Engine::Mathf::Clamp(seen.yaw + turned.x, -limits.MaxRotation_Y(), limits.MaxRotation_Y());
        seen.pitch =
            Engine::Mathf::Clamp(seen.pitch + turned.y, -limits.MaxRotation_X(), limits.MaxRotation_X());
        seen.position += Heading(seen.yaw, seen.pitch) * (seen.speed * frame);
    }
    const float elapsed = frame * static_cast<float>(_looks.size());
    for (Seen& obstacle : seen.obstacles) {
        obstacle.lo += obstacle.velocity * elapsed;
        obstacle.hi += obstacle.velocity * elapsed;
    }
    // A ring or bonus flown past since is no longer worth turning for.
    if (seen.preferred.z - seen.position.z < kPickupNear) seen.preferred = seen.pathTarget;
    Engine::Vector3 aim = ChooseAim(seen);
    Engine::Vector2 meant = TurnToward(seen.position, aim, seen.yaw, seen.pitch);
    std::uniform_real_distribution<float> unsteady(-kHumanNoise, kHumanNoise);
    meant.x *= 1.0f + unsteady(_noise);
    meant.y *= 1.0f + unsteady(_noise);
    // A finger gathers speed: the largest steering takes the ramp's frames to reach from rest.
    const float step = kLargestTurnPerFrame / kHumanRampFrames;
    _handTurn.x += Engine::Mathf::Clamp(meant.x - _handTurn.x, -step, step);
    _handTurn.y += Engine::Mathf::Clamp(meant.y - _handTurn.y, -step, step);
    if (std::optional<Engine::Vector2> turned = Drag(_handTurn, player))
        _handTurns += *turned;
    else
        _handTurn = {0, 0};
}

Engine::Vector2 Autopilot::TurnToward(Engine::Vector3 from, Engine::Vector3 aim, float yaw,
                                      float pitch) const {
    Engine::Vector3 to = aim - from;
    float horizontal = std::sqrt(to.x * to.x + to.z * to.z);
    float wantYaw = std::atan2(to.x, to.z) * Engine::Mathf::Rad2Deg;
    float wantPitch = std::atan2(-to.y, horizontal) * Engine::Mathf::Rad2Deg;  // positive pitch dives
    return {Engine::Mathf::Clamp((wantYaw - yaw) * kGain, -kLargestTurnPerFrame, kLargestTurnPerFrame),
            Engine::Mathf::Clamp((wantPitch - pitch) * kGain, -kLargestTurnPerFrame, kLargestTurnPerFrame)};
}

std::optional<Engine::Vector2> Autopilot::Drag(Engine::Vector2 turn, const PlayerMovement& player) {
    // A drag right yaws right, a drag up pitches the nose up (inverted controls flip both).
    float pixelsPerDegree = 1.0f / (player.PlayerSettings()._rotationSensitivity * kFixedStep);
    float sign = PlayerData::InvertedControls() ? -1.0f : 1.0f;
    Engine::Vector2 drag{turn.x * pixelsPerDegree * sign, -turn.y * pixelsPerDegree * sign};
    // A finger held perfectly still keeps the last turn going, so a small correction is sent as a
    // twitch too short to steer.
    Engine::Vector2 turned = turn;
    if (drag.magnitude() < 0.1f) {
        drag = {0.01f, 0.0f};
        turned = {0, 0};
    }

    Engine::Vector2 next = _finger + drag;
    bool offScreen = next.x < 0 || next.y < 0 || next.x > _screenSize.x || next.y > _screenSize.y;
    if (!_pressed || offScreen) {
        // Lift and put the finger back in the middle, as a player runs out of screen.
        if (_pressed) _pointer.Release();
        _finger = _screenSize * 0.5f;
        _pointer.Press(_finger);
        _pressed = true;
        return std::nullopt;
    }
    _finger = next;
    _pointer.MoveTo(_finger);
    return turned;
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

std::optional<Engine::Vector3> Autopilot::SeenPathPointAtZ(const Branch& branch, float fromZ, float z,
                                                           const Engine::Camera* view) {
    if (!view) return PathPointAtZ(branch, z);
    if (_wallMask == 0) _wallMask = 1 << Engine::LayerMask::NameToLayer("Walls");
    Engine::Vector3 eye = view->transform()->position();
    for (float at = z; at > fromZ + kPathSeenFrom; at -= kPathSeenStep) {
        std::optional<Engine::Vector3> point = PathPointAtZ(branch, at);
        if (!point || !Shows(*view, *point)) continue;
        Engine::Vector3 to = *point - eye;
        Engine::RaycastHit hit;
        if (!Engine::Physics::Raycast(eye, to, hit, to.magnitude(), _wallMask,
                                      Engine::QueryTriggerInteraction::Ignore))
            return point;
    }
    return std::nullopt;
}

std::optional<Autopilot::Look> Autopilot::LookAhead(const PlayerMovement& player, const Branch& branch,
                                                    const Engine::Camera* view) {
    Look look;
    look.position = player.transform()->position();
    Engine::Vector3 angles = player.PlayerContainer()->localEulerAngles();
    look.yaw = Signed(angles.y);
    look.pitch = Signed(angles.x);
    float speed = player.CurrentSpeed() / kFixedStep;
    look.speed = speed > 1.0f ? speed : 110.0f;
    const Engine::Vector3 position = look.position;

    // Aim at the path point a little ahead of the character along z (the path's own length runs
    // a little longer than z where it bends, so look the point up by its z).
    auto target = SeenPathPointAtZ(branch, position.z, position.z + kLookAhead, view);
    if (!target && view) {
        // Out of sight the path is where it was last seen, or straight on.
        if (!_looks.empty() && _looks.back().pathTarget.z > position.z + kPathSeenFrom)
            target = _looks.back().pathTarget;
        else
            target = position + player.PlayerContainer()->forward() * kLookAhead;
    }
    if (!target) return std::nullopt;
    const Engine::Vector3 pathTarget = *target;
    look.pathTarget = pathTarget;

    std::vector<Seen>& obstacles = look.obstacles;
    // Walls are the path's business. Rock pieces that fell and joined them lie far below by the
    // time the character comes by; those still standing or falling are on their own layer. The
    // layers are named once, not looked up by name every frame.
    if (_lookMask == 0)
        _lookMask = (1 << Engine::LayerMask::NameToLayer("Obstacle")) |
                    (1 << Engine::LayerMask::NameToLayer("Rock")) | 1;
    const int mask = _lookMask;
    float dt = Engine::Time::deltaTime() > 0 ? Engine::Time::deltaTime() : 1.0f / 60.0f;

    // The path's middle at the depths aimed at, and in between: the walls stand either side of it.
    Engine::Vector3 nearPath =
        SeenPathPointAtZ(branch, position.z, position.z + kAimDepths[0], view).value_or(pathTarget);
    if (nearPath.z > pathTarget.z) nearPath = pathTarget;
    look.nearPath = nearPath;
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
    float reach = std::max(kPickupFar, look.speed * kClearFor + kLookRadius);
    for (float d = kLookRadius * 0.5f; d < reach; d += kLookRadius * 1.6f) {
        for (Engine::Collider* collider : Engine::Physics::OverlapSphere(
                 position + along * d, kLookRadius, mask, Engine::QueryTriggerInteraction::Collide)) {
            if (!centres.emplace(collider, Engine::Vector3()).second) continue;
            Engine::GameObject* object = collider->gameObject();
            if (view && !Shows(*view, StructureCentre(*collider))) continue;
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
    SeeHazardsAhead(position, reach, obstacles, view);
    look.preferred = preferred;
    return look;
}

Engine::Vector3 Autopilot::ChooseAim(const Look& look) {
    const std::vector<Seen>& obstacles = look.obstacles;
    const Engine::Vector3 position = look.position, preferred = look.preferred;
    const Engine::Vector3 nearPath = look.nearPath, pathTarget = look.pathTarget;
    const float speed = look.speed;
    auto pathX = [&](float z) {
        float t = Engine::Mathf::Clamp01((z - nearPath.z) / std::max(1.0f, pathTarget.z - nearPath.z));
        return nearPath.x + (pathTarget.x - nearPath.x) * t;
    };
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
void Autopilot::SeeHazardsAhead(Engine::Vector3 position, float reach, std::vector<Seen>& obstacles,
                                const Engine::Camera* view) {
    StructuresGenerator* generator = Found(_structures);
    if (!generator) return;
    auto add = [&](Engine::Vector3 a, Engine::Vector3 b, float radius) {
        Engine::Vector3 lo = Engine::Vector3::Min(a, b), hi = Engine::Vector3::Max(a, b);
        if (hi.z < position.z - 2.0f || lo.z > position.z + reach) return;
        Engine::Vector3 grow = Engine::Vector3::one() * (radius + kMargin);
        obstacles.push_back({lo - grow, hi + grow, Engine::Vector3::zero()});
    };
    for (const Engine::Ref<Structure>& structure : generator->Structures()) {
        // Most live structures are rings: only the two kinds with beams or jets are looked into.
        const GeneratedStructure* row = structure ? structure->GeneratedStructure() : nullptr;
        if (!row ||
            (row->Type() != GeneratedStructureType::LaserNet && row->Type() != GeneratedStructureType::Pipes))
            continue;
        Engine::GameObject* child = structure->Shown();
        if (!child || !child->activeInHierarchy()) continue;
        if (view && !Shows(*view, child->transform()->position())) continue;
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
