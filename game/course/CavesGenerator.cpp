#include "game/course/CavesGenerator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Gradient.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/pools/Pool.h"
#include "framework/utilities/RandomUtility.h"
#include "game/course/Branch.h"
#include "game/course/CavePart.h"
#include "game/course/CurvedPath.h"
#include "game/player/PlayerMovement.h"
#include "game/presentation/ColorSchemeManager.h"
#include "game/presentation/LevelThemeData.h"

namespace Vantora {

using Engine::Mathf;
using Engine::Vector3;

namespace {

// The column base lies this many wall heights below the player's grid step.
constexpr float kWallBaseFactor = 0.7f;
// Walls left at the start of a new path within this radius are removed.
constexpr float kStartClearRadius = 20.0f;
// An anchor not settled at any grid step.
constexpr float kUnsettled = std::numeric_limits<float>::quiet_NaN();

Vector3 RoundToHundredths(Vector3 v) {
    return {Mathf::Round(v.x, 2), Mathf::Round(v.y, 2), Mathf::Round(v.z, 2)};
}

// A column is every placed part with the same |x| and |z| (mirrored x counts as the same column).
// |x| and |z| must agree to the smallest positive float; placed positions are rounded to hundredths,
// so only equal values ever agree and the key is their bits.
uint64_t ColumnKey(Vector3 position) {
    uint64_t x = std::bit_cast<uint32_t>(std::fabs(position.x));
    uint64_t z = std::bit_cast<uint32_t>(std::fabs(position.z));
    return (x << 32) | z;
}

// Equal within 0.00001 in length.
bool SamePosition(Vector3 a, Vector3 b) {
    return (a - b).sqrMagnitude() < 1e-10f;
}

// Where z lies between the start and the end of `length`, clamped to 0..1.
float LevelPosition(float z, float startZ, float length) {
    return length > 0.0f ? Mathf::Clamp01((z - startZ) / length) : 0.0f;
}

const Engine::Gradient* CurrentLevelGradient() {
    const ColorScheme::LevelThemeData* theme = ColorScheme::ColorSchemeManager::Instance->CurrentLevelTheme();
    return theme ? &theme->Gradient() : nullptr;
}

}  // namespace

// ------------------------------------------------------------------------------------ lifecycle

void CavesGenerator::Start() {
    if (_cavePartSize > 0.0f)
        _amountCavePartsInWall = static_cast<int32_t>(std::trunc(_wallHeight / _cavePartSize)) + 1;
    else
        Engine::Debug::LogError("Vantora: cave part size must be positive; no wall columns are built");
}

void CavesGenerator::OnEnable() {
    if (_curvedPath) {
        _startPoint = _curvedPath->StartPoint();
        _curvedPath->OnBranchGenerated.Subscribe([this](Branch& branch) { BranchGenerated(branch); }, this);
    }
    if (_playerMovement)
        _playerMovement->OnPlayerChangesScene.Subscribe(
            [this](AppCore::SceneName sceneName) { PlayerChangesScene(sceneName); }, this);
}

void CavesGenerator::Update() {
    if (_trackPlayer && _playerMovement && _playerMovement->enabled())
        UpdateGeneratedPoints(_playerMovement->transform()->position());
}

void CavesGenerator::OnDisable() {
    if (_curvedPath) _curvedPath->OnBranchGenerated.UnsubscribeOwner(this);
    if (_playerMovement) _playerMovement->OnPlayerChangesScene.UnsubscribeOwner(this);
}

// ------------------------------------------------------------------------------------- handlers

void CavesGenerator::BranchGenerated(Branch& branch) {
    ResetToDefaults();
    _startPoint = _curvedPath->StartPoint();
    GenerateCaves(branch, _curvedPath->LevelLength(), _cavePartsPool.get(), _playerMovement.get());
}

void CavesGenerator::PlayerChangesScene(AppCore::SceneName sceneName) {
    _trackPlayer = sceneName != AppCore::SceneName::Portal;
}

// ----------------------------------------------------------------------------------- operations

void CavesGenerator::GenerateCaves(Branch& branch, float length, AppCore::Pool* cavePartsPool,
                                   PlayerMovement* playerMovement) {
    _cavePartsPool.Reset(cavePartsPool);
    _playerMovement.Reset(playerMovement);
    _pathLength = length;

    float spacing = _cavePartSize * _wallWidthMultiplier;
    if (!(spacing > 0.0f)) {
        Engine::Debug::LogError("Vantora: the wall anchor spacing must be positive; no walls are laid");
        return;
    }
    float total = branch.SplinesLength();
    // The spline begins some way ahead of where the flight starts: the walls line that stretch
    // too, or the first turn flies out of the cave.
    std::optional<Vector3> splineStart = branch.EvaluatePosition(0.0f);
    Vector3 leadIn = splineStart ? *splineStart - branch.StartPoint : Vector3::zero();
    float leadLength = leadIn.magnitude();
    for (float side : {1.0f, -1.0f}) {
        if (total < 0.0f) break;
        for (float d = 0.0f; d < leadLength; d += spacing) {
            Vector3 offset =
                AppCore::RandomUtility::Range(_minWallPositionOffset, _maxWallPositionOffset) * side;
            _pathPoints.emplace_back(branch.StartPoint + leadIn * (d / leadLength) + offset, side);
        }
        for (float d = 0.0f; d <= total; d += spacing) {
            std::optional<Vector3> position = branch.EvaluatePosition(d);
            if (!position) break;
            Vector3 offset =
                AppCore::RandomUtility::Range(_minWallPositionOffset, _maxWallPositionOffset) * side;
            _pathPoints.emplace_back(*position + offset, side);
        }
    }

    // Anchors come in path order, so z is nearly sorted on each side, but bends may turn it back.
    _anchorsByZ.clear();
    for (uint32_t i = 0; i < _pathPoints.size(); ++i)
        if (!std::isnan(_pathPoints[i].first.z)) _anchorsByZ.push_back(i);
    std::stable_sort(_anchorsByZ.begin(), _anchorsByZ.end(), [this](uint32_t a, uint32_t b) {
        return _pathPoints[a].first.z < _pathPoints[b].first.z;
    });
    // The column of an anchor does not depend on the player: its base moves only in y.
    _settledAt.assign(_pathPoints.size(), kUnsettled);
    _anchorsOfColumn.clear();
    for (uint32_t index : _anchorsByZ)
        _anchorsOfColumn[ColumnKey(RoundToHundredths(_pathPoints[index].first))].push_back(index);

    int walls = Engine::LayerMask::NameToLayer("Walls");
    std::optional<Vector3> start = branch.EvaluatePosition(0.0f);
    if (walls < 0 || !start) return;
    // Parts may have moved since the last physics step.
    Engine::Physics::SyncTransforms();
    for (Engine::Collider* collider : Engine::Physics::OverlapSphere(*start, kStartClearRadius, 1 << walls))
        if (CavePart* part = collider->GetComponentInParent<CavePart>()) part->Remove();
}

void CavesGenerator::SetGameState(GameState gameState) {
    if (gameState == GameState::WaitingInput) _trackPlayer = true;
}

void CavesGenerator::SetTheme(const ColorScheme::LevelThemeData&) {
    if (!_curvedPath) return;
    const Engine::Gradient* gradient = CurrentLevelGradient();
    if (!gradient) return;
    for (const WallPartGeneratedData& entry : _summaryGeneratedPoints) {
        CavePart* part = entry.CavePart();
        if (!part || !part->gameObject()->activeInHierarchy()) continue;
        float u = LevelPosition(entry.Position().z, _startPoint.z, _curvedPath->LevelLength());
        part->UpdateView(gradient->Evaluate(u), true);
    }
}

void CavesGenerator::ResetToDefaults() {
    _summaryGeneratedPoints.clear();
    _pathPoints.clear();
    _anchorsByZ.clear();
    _columns.clear();
    _settledAt.clear();
    _anchorsOfColumn.clear();
    _nearestZ = Mathf::Infinity;
    // The parts go back to the pool rather than being destroyed: the next level places as many
    // again, and copying thousands of them anew was most of a level change's stall. They are
    // switched off over the next frames, or placed again as they are, rather than all at once.
    if (_cavePartsPool) _cavePartsPool->RetireAll(_retiredPartsPerFrame);
}

// The columns ahead of the player, built up or down to its altitude. The anchors in range and the
// columns are looked up through indexes; the result is that of walking every anchor and filtering
// every placed part per anchor, in the same order.
void CavesGenerator::UpdateGeneratedPoints(Vector3 playerPosition) {
    if (!(_cavePartSize > 0.0f)) return;
    ForgetPartsBehind(playerPosition.z - _backwardDeactivationDistance);

    float k = -std::trunc(playerPosition.y / _cavePartSize) - 1.0f;
    StructureType structureType = _curvedPath ? StructureType::Wall : StructureType::PortalWall;
    if (_settledPartSize != _cavePartSize || _settledWallHeight != _wallHeight ||
        _settledPartsInWall != _amountCavePartsInWall) {
        std::fill(_settledAt.begin(), _settledAt.end(), kUnsettled);
        _settledPartSize = _cavePartSize;
        _settledWallHeight = _wallHeight;
        _settledPartsInWall = _amountCavePartsInWall;
    }

    CollectAnchorsInRange(playerPosition);
    int32_t budget = _maxPartsPerFrame;
    for (uint32_t index : _anchorsInRange) {
        // Out of parts for this frame: the rest of the range, farther on, waits for the next.
        if (budget <= 0) break;
        if (_settledAt[index] == k) continue;
        Vector3 anchor = _pathPoints[index].first;
        Vector3 t = RoundToHundredths(
            {anchor.x, anchor.y - (_cavePartSize * k + _wallHeight * kWallBaseFactor), anchor.z});

        float c = t.y;
        float e = c + _cavePartSize * static_cast<float>(_amountCavePartsInWall);
        bool grows = false;
        if (auto found = _columns.find(ColumnKey(t)); found != _columns.end()) {
            const Column& column = found->second;
            bool atBase =
                std::any_of(column.begin(), column.end(), [t](Vector3 p) { return SamePosition(p, t); });
            grows = atBase && !column.empty();
            for (Vector3 p : column) {
                if (atBase)
                    c = std::max(c, p.y);
                else
                    e = std::min(e, p.y);
            }
        }
        // Compared as a gap, not as a difference of absolute ends: those match for a column
        // straddling altitude 0 (-180 to 150), and walls near the starting altitude went missing.
        if (std::fabs(e - c) <= _cavePartSize || !(c < e)) {
            _settledAt[index] = k;
            continue;
        }
        // A column growing upwards goes on above its top part, not on top of it.
        if (grows) c += _cavePartSize;

        while (c < e && budget > 0) {
            Vector3 position(t.x, c, t.z);
            AddPart(position, GenerateItem(position, structureType));
            c += _cavePartSize;
            --budget;
        }
        // A column cut short is left unsettled and goes on from its top part next frame.
        if (c < e) break;
    }
}

CavePart* CavesGenerator::GenerateItem(Vector3 position, StructureType structureType) {
    float scale = structureType == StructureType::Arc ? _arcPartScale : 1.0f;
    CavePart* part = _cavePartsPool ? _cavePartsPool->Get<CavePart>() : nullptr;
    if (!part) {
        Engine::Debug::LogError("Vantora: no cave part to place from the pool");
        return nullptr;
    }
    Engine::Transform* player = _playerMovement ? _playerMovement->transform() : nullptr;
    part->Setup(_cavePartsPool.get(), player, _forwardDeactivationDistance, _backwardDeactivationDistance,
                structureType, scale);
    part->Rotate();
    part->transform()->setPosition(position);
    if (_curvedPath)
        if (const Engine::Gradient* gradient = CurrentLevelGradient())
            part->UpdateView(gradient->Evaluate(LevelPosition(position.z, _startPoint.z, _pathLength)),
                             false);
    return part;
}

// --------------------------------------------------------------------------------------- index

void CavesGenerator::ForgetPartsBehind(float z) {
    if (_nearestZ > z) return;
    _nearestZ = Mathf::Infinity;
    auto kept = _summaryGeneratedPoints.begin();
    for (auto it = _summaryGeneratedPoints.begin(); it != _summaryGeneratedPoints.end(); ++it) {
        Vector3 position = it->Position();
        if (position.z > z) {
            if (kept != it) *kept = std::move(*it);
            ++kept;
            _nearestZ = std::min(_nearestZ, position.z);
            continue;
        }
        uint64_t key = ColumnKey(position);
        auto column = _columns.find(key);
        if (column == _columns.end()) continue;
        Column& parts = column->second;
        auto same = std::find(parts.begin(), parts.end(), position);
        if (same != parts.end()) {
            *same = parts.back();
            parts.pop_back();
            ColumnChanged(key);
        }
        if (parts.empty()) _columns.erase(column);
    }
    _summaryGeneratedPoints.erase(kept, _summaryGeneratedPoints.end());
}

// The anchors more than the minimum distance and less than the build range ahead, in path order;
// and, ahead of the player, those of the path's first stretch of that distance: the cave must
// enclose the flight from its start, or the first turn leaves it. Along sorted z each condition
// flips once, so binary searches find both runs.
void CavesGenerator::CollectAnchorsInRange(Vector3 playerPosition) {
    float pz = playerPosition.z;
    auto z = [this](uint32_t index) { return _pathPoints[index].first.z; };
    auto ahead = std::partition_point(_anchorsByZ.begin(), _anchorsByZ.end(),
                                      [&](uint32_t i) { return !(z(i) > pz); });
    auto startEnd = std::partition_point(
        ahead, _anchorsByZ.end(), [&](uint32_t i) { return z(i) < _startPoint.z + _minDistFromPlayer; });
    auto first = std::partition_point(
        ahead, _anchorsByZ.end(), [&](uint32_t i) { return !(std::fabs(z(i) - pz) >= _minDistFromPlayer); });
    auto last = std::partition_point(first, _anchorsByZ.end(), [&](uint32_t i) {
        return std::fabs(z(i) - pz) < _forwardDeactivationDistance;
    });
    _anchorsInRange.assign(ahead, startEnd);
    for (auto it = std::max(first, startEnd); it < last; ++it) _anchorsInRange.push_back(*it);
    std::sort(_anchorsInRange.begin(), _anchorsInRange.end());
}

void CavesGenerator::AddPart(Vector3 position, CavePart* cavePart) {
    _summaryGeneratedPoints.emplace_back(position, cavePart);
    uint64_t key = ColumnKey(position);
    _columns[key].push_back(position);
    ColumnChanged(key);
    if (!(position.z >= _nearestZ)) _nearestZ = position.z;  // NaN stays unknown
}

void CavesGenerator::ColumnChanged(uint64_t key) {
    auto anchors = _anchorsOfColumn.find(key);
    if (anchors == _anchorsOfColumn.end()) return;
    for (uint32_t index : anchors->second) _settledAt[index] = kUnsettled;
}

}  // namespace Vantora
