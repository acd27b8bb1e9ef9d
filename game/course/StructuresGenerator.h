#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "framework/scenes/SceneName.h"
#include "game/flow/IGameStateTrackable.h"
#include "game/structures/GeneratedStructure.h"

namespace AppCore {
class Pool;
}
namespace Engine {
class Transform;
}

namespace Vantora {

class Branch;
class CurvedPath;
class PlayerMovement;
class Structure;

// Decides what stands on a level and where. A new path gets its whole layout of obstacles, trees,
// rings and bonuses as pending points; every frame the pending points follow the player's altitude
// until they come within reach and go live from the pools, and live structures far enough behind
// go back.
class StructuresGenerator final : public Engine::Behaviour, public IGameStateTrackable {
public:
    // Scene data
    int32_t _order = 0;
    Engine::Ref<CurvedPath> _curvedPath;
    Engine::Ref<PlayerMovement> _playerMovement;
    std::vector<GeneratedStructure> _generatedStructuresInfo;
    Engine::Ref<AppCore::Pool> _generatedStructuresPool;
    Engine::Ref<AppCore::Pool> _ringsPool;
    float _deactivationDistance = 0;
    float _activationDistance = 0;
    // At layout: the range of the vertical offset. At run time: x the largest random offset, y the
    // fixed one of steep flight.
    Engine::Vector2 _offsetFromPlayerPos;
    float _offsetFromBoundaryPositions = 0;
    Engine::Ref<Engine::Transform> _finishPlaneTransform;
    // The ring line's step, as a fraction of the path spline.
    float _spaceBetweenCoins = 0;
    float _bonusProbability = 0;
    Engine::Vector2 _bonusOffsetBoundaries;
    Engine::Vector2 _specialsOffsetBoundariesByZ;
    float _minStep = 0;
    // At a row's opening level its spacing is drawn from this share of its largest one up.
    float _openingSpacingShare = 0;
    // The most structures brought to life in one frame. A new level's first stretch then fills in
    // over a few frames of the menu, nearest first in the layout's order; in flight one or two
    // come within reach at a time.
    int32_t _maxActivationsPerFrame = 0;
    // Steep flight (a pitch of _steepRatio x 45 degrees or more) sends obstacles the full fixed
    // offset.
    float _steepRatio = 0;
    // A pending ring this far from the player's altitude is brought to it.
    float _ringFollowHeight = 0;
    // The bonus world's rings: a 3 x 3 grid every _portalRingStep along the way, each shaken by up
    // to _portalRingShake on every axis.
    float _portalRingStep = 0;
    float _portalRingShake = 0;

    template <typename V>
    void Fields(V& v) {
        v.Order("StructuresGenerator", _order);
        v("_curvedPath", _curvedPath);
        v("_playerMovement", _playerMovement);
        v("_generatedStructuresInfo", _generatedStructuresInfo);
        v("_generatedStructuresPool", _generatedStructuresPool);
        v("_ringsPool", _ringsPool);
        v("_deactivationDistance", _deactivationDistance, 0, 1e5);
        v("_activationDistance", _activationDistance, 0, 1e5);
        v("_offsetFromPlayerPos", _offsetFromPlayerPos, -1e4, 1e4);
        v("_offsetFromBoundaryPositions", _offsetFromBoundaryPositions, 0, 1e5);
        v("_finishPlaneTransform", _finishPlaneTransform);
        // Bounds the ring line to 1 / step points at most.
        v("_spaceBetweenCoins", _spaceBetweenCoins, 0.0005, 1);
        v("_bonusProbability", _bonusProbability, 0, 1);
        v("_bonusOffsetBoundaries", _bonusOffsetBoundaries, -1e4, 1e4);
        v("_specialsOffsetBoundariesByZ", _specialsOffsetBoundariesByZ, -1e4, 1e4);
        // Bounds the layout walk to the level length over this many steps.
        v("_minStep", _minStep, 1, 1e4);
        v("_openingSpacingShare", _openingSpacingShare, 0, 1);
        v("_maxActivationsPerFrame", _maxActivationsPerFrame, 1, 10000);
        v("_steepRatio", _steepRatio, 0, 1);
        v("_ringFollowHeight", _ringFollowHeight, 0, 1e5);
        // Bounds the bonus world's rings to one grid per step.
        v("_portalRingStep", _portalRingStep, 1, 1e4);
        v("_portalRingShake", _portalRingShake, 0, 1e3);
        v.Check(_offsetFromPlayerPos.x <= _offsetFromPlayerPos.y, "_offsetFromPlayerPos",
                "x must not exceed y");
        v.Check(_bonusOffsetBoundaries.x <= _bonusOffsetBoundaries.y, "_bonusOffsetBoundaries",
                "x must not exceed y");
        v.Check(_specialsOffsetBoundariesByZ.x <= _specialsOffsetBoundariesByZ.y,
                "_specialsOffsetBoundariesByZ", "x must not exceed y");
        v.Check(TableProblem() == nullptr, "_generatedStructuresInfo", TableProblem() ? TableProblem() : "");
    }
    // Why the table cannot lay out every level, or nullptr.
    const char* TableProblem() const;

    using Point = std::pair<Engine::Vector3, const GeneratedStructure*>;

    int32_t Order() const override { return _order; }
    bool TrackPlayerEnabled() const { return _trackPlayer; }
    const std::vector<Point>& Points() const { return _points; }
    const std::vector<Point>& PortalPoints() const { return _portalPoints; }
    const std::vector<Engine::Ref<Structure>>& Structures() const { return _structures; }

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

    void ComputeObstaclesPoints(Branch& branch);
    void GenerateBonusStructures(float maxProgress, int32_t level);
    void UpdateStructuresPositions(Engine::Vector3 playerPos, bool isMovingUp, float ratio);
    Structure* GenerateStructure(const GeneratedStructure& generatedStructure, Engine::Vector3 position);
    void GeneratePortalBonuses(Engine::Vector3 startPos, Engine::Vector3 endPos);
    void UpdatePortalBonuses(Engine::Vector3 playerPos);
    void TrackPlayer(AppCore::SceneName sceneName);
    void SetGameState(GameState gameState) override;
    void ResetData();

private:
    const GeneratedStructure* FirstOfType(GeneratedStructureType type, bool enabledOnly = false) const;
    const GeneratedStructure* TreesRow() const;
    float OffsetFromPlayer() const;
    void ReturnStructuresBehind(Engine::Vector3 playerPos);

    std::vector<Point> _points;
    std::vector<Point> _portalPoints;
    std::vector<Engine::Ref<Structure>> _structures;
    bool _trackPlayer = true;
    // Scratch of the per-frame pass, kept to spare an allocation a frame.
    std::vector<Point> _kept;
};

}  // namespace Vantora
