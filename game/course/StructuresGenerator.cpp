/*
 * Lays out the level's obstacles, trees, rings and bonuses as bare points, then turns points into
 * pooled structures as the player nears them. A newly built path triggers the layout, which first
 * empties the previous one. After that LateUpdate shifts waiting points towards the player's
 * height, places those within reach and returns structures left behind. In the bonus world this
 * tracking pauses, and a separate list of ring points is laid and used up by its own pair of
 * methods; structures from both lists share _structures. Points hold pointers into
 * _generatedStructuresInfo, so that table must stay put while points exist.
 */
#include "game/course/StructuresGenerator.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/pools/Pool.h"
#include "framework/utilities/ListExtensions.h"
#include "game/course/Branch.h"
#include "game/course/CurvedPath.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerMovement.h"
#include "game/structures/MeshRendererController.h"
#include "game/structures/Structure.h"

namespace Vantora {

using Engine::Mathf;
using Engine::Random;
using Engine::Vector3;
using Type = GeneratedStructureType;

namespace {

// Shared by TableProblem and the layout, so the check judges the same set of rows that the layout
// draws from.
bool IsObstacleCandidate(const GeneratedStructure& row, int32_t level) {
    return level >= row.MinLevel() && !row.Bonus() && row.Enabled() && !row.Special() &&
           row.Type() != Type::Portal;
}

}  // namespace

// ------------------------------------------------------------------------------------ the table

const char* StructuresGenerator::TableProblem() const {
    for (Type needed : {Type::Trees_1, Type::Trees_2, Type::Shield})
        if (!FirstOfType(needed)) return "needs a row of each of Trees_1, Trees_2 and Shield";
    // Candidates only grow with the level: check at every level where one opens.
    std::set<int32_t> levels{0};
    // The set sorts and merges the thresholds: rows opening at 0, 5, 5 and 20 are checked at 0, 5
    // and 20, and the levels between have the same candidates as the threshold below them.
    for (const GeneratedStructure& row : _generatedStructuresInfo) levels.insert(row.MinLevel());
    for (int32_t level : levels) {
        std::set<Type> types;
        bool opener = false;
        for (const GeneratedStructure& row : _generatedStructuresInfo) {
            if (!IsObstacleCandidate(row, level)) continue;
            types.insert(row.Type());
            opener = opener || !IsShooter(row.Type());
        }
        if (!opener) return "needs an obstacle other than Enemy and Turrets open at level 0";
        // With a single kind the layout could never switch to a different obstacle after placing
        // one.
        if (types.size() < 2) return "needs obstacles of two kinds or more at every level";
    }
    return nullptr;
}

// Table order decides between rows of one type; nullptr when no row fits.
const GeneratedStructure* StructuresGenerator::FirstOfType(Type type, bool enabledOnly) const {
    for (const GeneratedStructure& row : _generatedStructuresInfo)
        if (row.Type() == type && (!enabledOnly || row.Enabled())) return &row;
    return nullptr;
}

const GeneratedStructure* StructuresGenerator::TreesRow() const {
    return FirstOfType(Random::value() < 0.5f ? Type::Trees_1 : Type::Trees_2);
}

// Up or down by a draw from the layout range.
float StructuresGenerator::OffsetFromPlayer() const {
    // The draw is a distance and the sign comes after it, so a range of 10 to 30 gives heights
    // from -30 to -10 or from 10 to 30, never the gap around the player.
    float h = Random::Range(_offsetFromPlayerPos.x, _offsetFromPlayerPos.y);
    return Random::value() > 0.5f ? -h : h;
}

// ------------------------------------------------------------------------------------ lifecycle

void StructuresGenerator::OnEnable() {
    if (_curvedPath)
        _curvedPath->OnBranchGenerated.Subscribe([this](Branch& branch) { ComputeObstaclesPoints(branch); },
                                                 this);
    if (_playerMovement)
        _playerMovement->OnPlayerChangesScene.Subscribe(
            [this](AppCore::SceneName sceneName) { TrackPlayer(sceneName); }, this);
}

// The handlers capture this, so they must be gone before the object is; passing this as owner lets
// them be removed together.
void StructuresGenerator::OnDisable() {
    if (_curvedPath) _curvedPath->OnBranchGenerated.UnsubscribeOwner(this);
    if (_playerMovement) _playerMovement->OnPlayerChangesScene.UnsubscribeOwner(this);
}

// After every other update of the frame, so the player has moved.
void StructuresGenerator::LateUpdate() {
    if (!_trackPlayer || !_playerMovement) return;
    Engine::Transform* container = _playerMovement->PlayerContainer();
    // Pitch is read as 0 to 360 degrees, so a climb shows up above 180. A pitch of 330 is a climb
    // with ratio (360 - 330) / 45 = 0.67, a pitch of 30 a dive with the same ratio; 45 degrees
    // either way gives 1.
    float pitch = container ? container->eulerAngles().x : 0.0f;
    bool isMovingUp = pitch > 180.0f;
    float ratio = (isMovingUp ? 360.0f - pitch : pitch) / 45.0f;
    UpdateStructuresPositions(_playerMovement->transform()->position(), isMovingUp, ratio);
}

void StructuresGenerator::SetGameState(GameState gameState) {
    if (gameState == GameState::WaitingInput) _trackPlayer = true;
}

void StructuresGenerator::TrackPlayer(AppCore::SceneName sceneName) {
    // The main course's _points are kept, so its layout carries on after the return, while bonus
    // rings not yet placed are dropped on every scene change.
    _trackPlayer = sceneName != AppCore::SceneName::Portal;
    _portalPoints.clear();
}

void StructuresGenerator::ResetData() {
    // The references go first: the pools take everything back below, and a structure still listed
    // here would be returned again by ReturnStructuresBehind.
    _structures.clear();
    _portalPoints.clear();
    _points.clear();
    if (_ringsPool) _ringsPool->ReturnAll();
    if (_generatedStructuresPool) _generatedStructuresPool->ReturnAll();
}

// --------------------------------------------------------------------------------------- layout

void StructuresGenerator::ComputeObstaclesPoints(Branch& branch) {
    ResetData();
    if (!_curvedPath) return;
    Vector3 start = _curvedPath->StartPoint();
    float length = _curvedPath->LevelLength();
    // Must come before GenerateBonusStructures, which reads the finish from this plane.
    if (_finishPlaneTransform) _finishPlaneTransform->setPosition(start + Vector3(0, 0, 1) * length);
    int32_t level = GameManager::Level();

    std::vector<const GeneratedStructure*> candidates;
    for (const GeneratedStructure& row : _generatedStructuresInfo)
        if (IsObstacleCandidate(row, level)) candidates.push_back(&row);
    if (candidates.empty()) return;

    AppCore::ListExtensions::Shuffle(candidates);
    auto opener = std::find_if(candidates.begin(), candidates.end(),
                               [](const GeneratedStructure* row) { return !IsShooter(row->Type()); });
    // A table that fails TableProblem is refused at load; this only guards hand-made tables.
    if (opener == candidates.end()) {
        Engine::Debug::LogError("Vantora: no obstacle other than a shooter to open the level with");
        return;
    }
    // The first obstacle is never a shooter, since shields are laid only for obstacles chosen
    // later in the loop.
    const GeneratedStructure* cur = *opener;
    const GeneratedStructure* trees = TreesRow();
    const GeneratedStructure* shield = FirstOfType(Type::Shield);
    float spacing = cur->GetPlacementDistance(level, _openingSpacingShare);
    float lastObs = 0, lastTrees = 0;

    // With a boundary offset of 100 and a length of 1000, d runs from 300 to just under 900. The
    // loop relies on _minStep being above zero.
    for (float d = 3 * _offsetFromBoundaryPositions; d < length - _offsetFromBoundaryPositions;
         d += _minStep) {
        // Both margins are measured from the start, not from the splines' first point ahead of it.
        std::optional<Vector3> at = branch.PositionFromStart(d);
        // Past the path's end the loop stops, but what was laid stays and the bonuses still
        // follow.
        if (!at) break;
        Vector3 p = *at;
        float z = p.z;
        // The gap is the one asked for by the obstacle about to be placed, rounded up to the next
        // step: with spacing 120 and steps of 50 in z, it comes 150 after the last.
        if (z - lastObs >= spacing && cur->Enabled()) {
            _points.emplace_back(p + Vector3(0, OffsetFromPlayer(), 0), cur);
            AppCore::ListExtensions::Shuffle(candidates);
            const GeneratedStructure* next = candidates.front();
            // Half the time the shuffled front is taken, which may repeat the kind just placed;
            // otherwise the first row of another kind, if there is one.
            if (Random::value() <= 0.5f && candidates.size() > 1) {
                auto other =
                    std::find_if(candidates.begin(), candidates.end(),
                                 [cur](const GeneratedStructure* row) { return row->Type() != cur->Type(); });
                if (other != candidates.end()) next = *other;
            }
            cur = next;
            spacing = cur->GetPlacementDistance(level, _openingSpacingShare);
            // The most dangerous obstacles get a shield just before them.
            bool shielded =
                cur->Type() == Type::Enemy || (cur->Type() == Type::Turrets && Random::value() <= 0.5f);
            // cur is already the next obstacle here, so the shield is offset from the spot of the
            // one just placed and is met on the way to the dangerous one.
            if (shielded && shield) {
                Vector3 offset(Random::Range(_bonusOffsetBoundaries.x, _bonusOffsetBoundaries.y),
                               Random::Range(_bonusOffsetBoundaries.x, _bonusOffsetBoundaries.y),
                               Random::Range(_specialsOffsetBoundariesByZ.x, _specialsOffsetBoundariesByZ.y));
                _points.emplace_back(p + offset, shield);
            }
            lastObs = z;
        }
        // Trees keep their own spacing, independent of the obstacles, and each placement draws the
        // kind for the next.
        if (trees && z - lastTrees >= trees->GetPlacementDistance(level, _openingSpacingShare)) {
            _points.emplace_back(Vector3(p.x, p.y + OffsetFromPlayer(), z), trees);
            trees = TreesRow();
            lastTrees = z;
        }
    }
    GenerateBonusStructures(0.85f, level);
}

void StructuresGenerator::GenerateBonusStructures(float maxProgress, int32_t level) {
    const GeneratedStructure* ringRow = FirstOfType(Type::Ring, true);
    std::vector<const GeneratedStructure*> bonuses;
    for (const GeneratedStructure& row : _generatedStructuresInfo)
        if (row.Bonus() && row.Type() != Type::Ring && !row.Special() && row.Enabled())
            bonuses.push_back(&row);
    if (!ringRow && bonuses.empty()) return;
    // The spacing is a fraction of the first spline, and the loop below ends only because it is
    // positive. With 0.1 and a maxProgress of 0.85, steps fall at 0.1 to 0.8, eight in all unless
    // the finish margin cuts them short.
    if (!_curvedPath || !(_spaceBetweenCoins > 0.0f)) return;

    float u = _spaceBetweenCoins;
    Vector3 p = _curvedPath->EvaluatePosition(u);
    float finishZ = _finishPlaneTransform ? _finishPlaneTransform->position().z
                                          : _curvedPath->StartPoint().z + _curvedPath->LevelLength();
    float limit = finishZ - _offsetFromBoundaryPositions;
    // The loop tests its bounds only after placing, so the first position is tested here.
    if (!(p.z < limit && u < maxProgress)) return;
    Vector3 q = p;
    while (true) {
        if (ringRow) _points.emplace_back(p, ringRow);
        if (!bonuses.empty()) {
            AppCore::ListExtensions::Shuffle(bonuses);
            const GeneratedStructure* b = bonuses.front();
            // One shuffled bonus is tried per step; if its level, distance or chance fails, no
            // other takes its place. q is the path point of the last bonus, without its random
            // shift, and moves only on success, so a failed step does not restart the distance.
            if (p.z >= 3 * _offsetFromBoundaryPositions && level >= b->MinLevel() &&
                Vector3::Distance(q, p) >= b->GetPlacementDistance(level, _openingSpacingShare) &&
                Random::value() <= _bonusProbability) {
                auto draw = [this] {
                    return Random::Range(_bonusOffsetBoundaries.x, _bonusOffsetBoundaries.y);
                };
                // Separate initialisers fix the order of the draws as x, y, z, which arguments of
                // a single call would not.
                float ox = draw(), oy = draw(), oz = draw();
                _points.emplace_back(p + Vector3(ox, oy, oz), b);
                q = p;
            }
        }
        u += _spaceBetweenCoins;
        p = _curvedPath->EvaluatePosition(u);
        if (p.z >= limit || !(u < maxProgress)) break;
    }
}

// ------------------------------------------------------------------------------------ per frame

void StructuresGenerator::UpdateStructuresPositions(Vector3 playerPos, bool isMovingUp, float ratio) {
    float sign = isMovingUp ? 1.0f : -1.0f;
    _kept.clear();
    int32_t activations = 0;
    for (Point& point : _points) {
        auto& [k, row] = point;
        // The cap spreads the cost of placing over frames: with a cap of 3 and five points in
        // reach, two wait for the next frame. A point whose structure can't be had still counts
        // and is dropped, not retried.
        if (k.z - playerPos.z <= _activationDistance && activations < _maxActivationsPerFrame) {
            ++activations;
            if (Structure* structure = GenerateStructure(*row, k)) _structures.emplace_back(structure);
            continue;
        }
        if (row->Type() == Type::Ring) {
            // A ring holds its height until the gap reaches _ringFollowHeight, then jumps to the
            // player's: with 30, a ring at 100 stays for a player at 80 and moves to 60 for one at
            // 60.
            if (std::fabs(std::fabs(k.y) - std::fabs(playerPos.y)) >= _ringFollowHeight) k.y = playerPos.y;
        } else {
            // Redrawn every frame until the point is placed, replacing the height from the layout.
            // In steep flight the full offset applies: with the player at 200 and an offset of 60,
            // the point goes to 260 in a climb and 140 in a dive.
            float a = ratio < _steepRatio ? sign * Random::Range(0.0f, _offsetFromPlayerPos.x)
                                          : sign * _offsetFromPlayerPos.y;
            k.y = playerPos.y + a;
        }
        _kept.push_back(point);
    }
    _points.swap(_kept);
    ReturnStructuresBehind(playerPos);
}

void StructuresGenerator::ReturnStructuresBehind(Vector3 playerPos) {
    // remove_if asks once per element, so returning to the pool inside the test happens once for
    // each structure. Emptied references are dropped too.
    auto behind = [&](const Engine::Ref<Structure>& structure) {
        if (!structure) return true;
        float z = structure->transform()->position().z;
        // With a distance of 50 and the player at z 300, a structure at 250 goes back and one at
        // 260 stays.
        if (z < playerPos.z && std::fabs(playerPos.z - z) >= _deactivationDistance) {
            structure->ReturnToPool();
            return true;
        }
        return false;
    };
    _structures.erase(std::remove_if(_structures.begin(), _structures.end(), behind), _structures.end());
}

Structure* StructuresGenerator::GenerateStructure(const GeneratedStructure& generatedStructure,
                                                  Vector3 position) {
    AppCore::Pool* pool =
        generatedStructure.Type() == Type::Ring ? _ringsPool.get() : _generatedStructuresPool.get();
    Structure* structure = pool ? pool->Get<Structure>() : nullptr;
    if (!structure) {
        Engine::Debug::LogError("Vantora: no structure container to place from the pool");
        return nullptr;
    }
    structure->transform()->setPosition(position);
    structure->setPlayer(_playerMovement.get());
    float t = 0;
    // Share of the level covered: 250 past the start of a 1000 long level gives 0.25. Without a
    // path or length it stays 0, which also avoids dividing by zero.
    if (_curvedPath && _curvedPath->LevelLength() > 0)
        t = Mathf::Clamp01((position.z - _curvedPath->StartPoint().z) / _curvedPath->LevelLength());
    structure->SaveData(&generatedStructure, pool, ObstacleColorAt(t), t);
    return structure;
}

// ---------------------------------------------------------------------------------- bonus world

void StructuresGenerator::GeneratePortalBonuses(Vector3 startPos, Vector3 endPos) {
    const GeneratedStructure* ringRow = FirstOfType(Type::Ring);
    if (!ringRow || startPos.z > endPos.z) return;
    // Each z layer is a grid of nine rings at -30, -10 and 10 from the start in x and y, each then
    // shaken. From z 0 to 100 in steps of 50 that makes 27. The step must be above zero.
    for (float z = startPos.z; z <= endPos.z; z += _portalRingStep)
        for (float i : {0.0f, 20.0f, 40.0f})
            for (float j : {0.0f, 20.0f, 40.0f}) {
                Vector3 shake(Random::Range(-_portalRingShake, _portalRingShake),
                              Random::Range(-_portalRingShake, _portalRingShake),
                              Random::Range(-_portalRingShake, _portalRingShake));
                _portalPoints.emplace_back(Vector3(startPos.x - 30 + i, startPos.y - 30 + j, z) + shake,
                                           ringRow);
            }
}

void StructuresGenerator::UpdatePortalBonuses(Vector3 playerPos) {
    auto ready = std::find_if(_portalPoints.begin(), _portalPoints.end(), [&](const Point& point) {
        return point.first.z - playerPos.z <= _activationDistance;
    });
    // At most one ring is placed per call, so a layer of nine takes nine calls. The point is
    // copied first because erasing it invalidates the iterator.
    if (ready != _portalPoints.end()) {
        Point point = *ready;
        _portalPoints.erase(ready);
        if (Structure* structure = GenerateStructure(*point.second, point.first))
            _structures.emplace_back(structure);
    }
    ReturnStructuresBehind(playerPos);
}

}  // namespace Vantora
