#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "framework/scenes/SceneName.h"
#include "game/course/StructureType.h"
#include "game/course/WallPartGeneratedData.h"
#include "game/flow/IGameStateTrackable.h"
#include "game/presentation/ILevelThemeComponent.h"

namespace AppCore {
class Pool;
}

namespace Vantora {

class Branch;
class CavePart;
class CurvedPath;
class PlayerMovement;

// Lines the path with two walls of stacked cave parts. A new path only lays anchors; every frame the
// anchors that have come within range ahead of the player get columns stacked from a bottom tied to
// the player's altitude. Without a level path it builds the bonus world's walls.
class CavesGenerator final : public Engine::Behaviour,
                             public IGameStateTrackable,
                             public ColorScheme::ILevelThemeComponent {
public:
    // Scene data
    int32_t _order = 0;
    // None in the bonus world.
    Engine::Ref<CurvedPath> _curvedPath;
    Engine::Ref<AppCore::Pool> _cavePartsPool;
    // Build range ahead of the player, and the parts' visibility window ahead and behind.
    float _forwardDeactivationDistance = 0;
    float _backwardDeactivationDistance = 0;
    // The vertical step of a column and the base of the anchor spacing.
    float _cavePartSize = 0;
    float _wallHeight = 0;
    float _wallWidthMultiplier = 0;
    float _minDistFromPlayer = 0;
    Engine::Vector3 _minWallPositionOffset;
    Engine::Vector3 _maxWallPositionOffset;
    // None in the bonus world until its walls are laid: it must not stop when the player enters it.
    Engine::Ref<PlayerMovement> _playerMovement;
    // Scale of a part asked for as an Arc.
    float _arcPartScale = 0;
    // The most parts placed in one frame. A new level's first walls then go up over a few frames
    // of the menu, nearest first, instead of in one long one; in flight far fewer are needed.
    int32_t _maxPartsPerFrame = 0;
    // Parts of the last level switched off a frame after a level change (0: all at once).
    int32_t _retiredPartsPerFrame = 0;

    template <typename V>
    void Fields(V& v) {
        v.Order("CavesGenerator", _order);
        v.Optional("_curvedPath", _curvedPath);
        v("_cavePartsPool", _cavePartsPool);
        v("_forwardDeactivationDistance", _forwardDeactivationDistance, 1, 1e4);
        v("_backwardDeactivationDistance", _backwardDeactivationDistance, 0, 1e4);
        // A column stacks parts one size apart; a tiny size would stack without end.
        v("_cavePartSize", _cavePartSize, 1, 1000);
        v("_wallHeight", _wallHeight, 0, 1e4);
        v("_wallWidthMultiplier", _wallWidthMultiplier, 0.05, 10);
        v("_minDistFromPlayer", _minDistFromPlayer, 0, 1e5);
        v.Check(_minDistFromPlayer < _forwardDeactivationDistance, "_minDistFromPlayer",
                "must be below _forwardDeactivationDistance, or no column is ever built");
        v("_minWallPositionOffset", _minWallPositionOffset, -1e4, 1e4);
        v("_maxWallPositionOffset", _maxWallPositionOffset, -1e4, 1e4);
        v.Check(_minWallPositionOffset.x <= _maxWallPositionOffset.x &&
                    _minWallPositionOffset.y <= _maxWallPositionOffset.y &&
                    _minWallPositionOffset.z <= _maxWallPositionOffset.z,
                "_minWallPositionOffset", "must not exceed _maxWallPositionOffset on any axis");
        // The bonus world's generator is handed the player when it lays its walls.
        v.Optional("_playerMovement", _playerMovement);
        v("_arcPartScale", _arcPartScale, 0.01, 100);
        v("_maxPartsPerFrame", _maxPartsPerFrame, 1, 100000);
        v.Optional("_retiredPartsPerFrame", _retiredPartsPerFrame, 0, 100000);
        // Anchors are laid every part size times the width multiplier along the whole path, and the
        // columns near the player are built part by part: both must stay a bounded number.
        v.Check(_cavePartSize * _wallWidthMultiplier >= 5, "_wallWidthMultiplier",
                "must keep the anchor spacing (_cavePartSize x _wallWidthMultiplier) at 5 or more");
        v.Check(LivePartsEstimate() <= 30000, "_wallHeight",
                "with these distances and sizes would keep more than 30000 parts alive near the player");
    }
    // Parts a full window of columns would hold: both sides, every anchor from the backward to the
    // forward distance, each column as tall as the wall.
    double LivePartsEstimate() const {
        double spacing = static_cast<double>(_cavePartSize) * _wallWidthMultiplier;
        if (!(spacing > 0) || !(_cavePartSize > 0)) return 0;
        double anchors = 2.0 *
                         (static_cast<double>(_forwardDeactivationDistance) + _backwardDeactivationDistance) /
                         spacing;
        return anchors * (_wallHeight / _cavePartSize + 1);
    }

    // An anchor and its side of the path (+1 or -1).
    using PathPoint = std::pair<Engine::Vector3, float>;

    int32_t Order() const override { return _order; }
    // Where the colouring gradient starts.
    Engine::Vector3 StartPoint() const { return _startPoint; }
    void setStartPoint(Engine::Vector3 startPoint) { _startPoint = startPoint; }
    // The length the colouring gradient spans.
    float PathLength() const { return _pathLength; }
    // Anchors in generation order.
    const std::vector<PathPoint>& PathPoints() const { return _pathPoints; }
    // Parts placed and not yet left behind, in order of placement.
    const std::vector<WallPartGeneratedData>& SummaryGeneratedPoints() const {
        return _summaryGeneratedPoints;
    }

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void GenerateCaves(Branch& branch, float length, AppCore::Pool* cavePartsPool,
                       PlayerMovement* playerMovement);
    void SetGameState(GameState gameState) override;
    void SetTheme(const ColorScheme::LevelThemeData& themeData) override;
    void ResetToDefaults();
    void UpdateGeneratedPoints(Engine::Vector3 playerPosition);
    CavePart* GenerateItem(Engine::Vector3 position, StructureType structureType);

private:
    // Placed parts of one column: every entry whose |x| and |z| match.
    using Column = std::vector<Engine::Vector3>;

    void BranchGenerated(Branch& branch);
    void PlayerChangesScene(AppCore::SceneName sceneName);
    void ForgetPartsBehind(float z);
    void CollectAnchorsInRange(Engine::Vector3 playerPosition);
    void AddPart(Engine::Vector3 position, CavePart* cavePart);
    void ColumnChanged(uint64_t key);

    int32_t _amountCavePartsInWall = 0;
    bool _trackPlayer = true;
    std::vector<PathPoint> _pathPoints;
    std::vector<WallPartGeneratedData> _summaryGeneratedPoints;
    Engine::Vector3 _startPoint;
    float _pathLength = 0;

    // The per-frame pass visits only what is near the player: anchors are found through their
    // indexes sorted by z, columns by their key.
    std::vector<uint32_t> _anchorsByZ;
    std::vector<uint32_t> _anchorsInRange;
    std::unordered_map<uint64_t, Column> _columns;
    // A pass over an anchor that placed nothing places nothing again until the grid step or its
    // column changes (or the sizes do): per anchor, the grid step of such a pass (NaN for none).
    std::vector<float> _settledAt;
    std::unordered_map<uint64_t, std::vector<uint32_t>> _anchorsOfColumn;
    float _settledPartSize = 0, _settledWallHeight = 0;
    int32_t _settledPartsInWall = 0;
    // No placed part lies below this z (NaN when unknown), so most frames find nothing to forget
    // without a walk.
    float _nearestZ = Engine::Mathf::Infinity;
};

}  // namespace Vantora
