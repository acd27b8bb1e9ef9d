#pragma once

#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "game/course/Branch.h"
#include "game/course/SplineSettings.h"
#include "game/flow/IGameStateTrackable.h"

namespace Vantora {

// Builds the level's path whenever the game returns to WaitingInput (and once at start) and
// announces it; walls and structures are laid along it inside that announcement.
class CurvedPath final : public Engine::Behaviour, public IGameStateTrackable {
public:
    // Scene data
    int32_t _order = 0;
    Engine::Ref<AppCore::Pool> _splinePool;
    SplineSettings _splineSettings;
    // None: the path starts at this object.
    Engine::Ref<Engine::Transform> _startPoint;
    float _minLevelLength = 0;
    float _maxLevelLength = 0;
    float _additionalBranchLength = 0;
    float _maxLevel = 0;

    template <typename V>
    void Fields(V& v) {
        v.Order("CurvedPath", _order);
        v("_splinePool", _splinePool);
        v("_splineSettings", _splineSettings);
        v.Optional("_startPoint", _startPoint);
        v("_minLevelLength", _minLevelLength, 1, 1e5);
        v("_maxLevelLength", _maxLevelLength, 1, 1e5);
        v.Check(_minLevelLength <= _maxLevelLength, "_minLevelLength", "must not exceed _maxLevelLength");
        v("_additionalBranchLength", _additionalBranchLength, 0, 1e4);
        v("_maxLevel", _maxLevel, 1, 1e4);
    }

    Engine::Event<Branch&> OnBranchGenerated;

    float LevelLength() const { return _levelLength; }
    Engine::Vector3 StartPoint() const;
    Branch* GeneratedBranch() const { return _generatedBranch.get(); }
    int32_t Order() const override { return _order; }

    void Start() override;

    void GeneratePath();
    // Position on the first spline at its own fraction `progress`, clamped to [0, 1].
    Engine::Vector3 EvaluatePosition(float progress) const;
    void SetGameState(GameState gameState) override;
    void ResetToDefaults();

private:
    std::unique_ptr<Branch> _generatedBranch;
    float _levelLength = 0;
};

}  // namespace Vantora
