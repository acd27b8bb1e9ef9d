/*
 * Generates the level's branch, with a length that grows with the level number, and hands it to
 * listeners. This happens at start and again whenever the game returns to waiting for input, after
 * the spline pool is cleared.
 */
#include "game/course/CurvedPath.h"

#include "engine/core/Mathf.h"
#include "engine/spline/Spline.h"
#include "framework/pools/Pool.h"
#include "game/flow/GameManager.h"

namespace Vantora {

Engine::Vector3 CurvedPath::StartPoint() const {
    const Engine::Transform* start = _startPoint ? _startPoint.get() : transform();
    return start->position();
}

void CurvedPath::Start() {
    GeneratePath();
}

void CurvedPath::GeneratePath() {
    if (!_startPoint) _startPoint.Reset(transform());
    // Levels from _maxLevel on get the full length. With _maxLevel 100 and lengths 1000 to 3000,
    // level 25 gives t = 0.25 and a length of 1500.
    float t = Engine::Mathf::Clamp01(static_cast<float>(GameManager::Level()) / _maxLevel);
    _levelLength = Engine::Mathf::Lerp(_minLevelLength, _maxLevelLength, t);
    _generatedBranch =
        std::make_unique<Branch>(_splinePool.get(), _splineSettings, _levelLength + _additionalBranchLength,
                                 StartPoint(), Engine::Vector3::forward(), _levelLength / _maxLevelLength);
    // Listeners may read the level length, so it is set before this call.
    if (OnBranchGenerated.HasListeners()) OnBranchGenerated.Invoke(*_generatedBranch);
}

Engine::Vector3 CurvedPath::EvaluatePosition(float progress) const {
    Engine::Spline* spline = _generatedBranch ? _generatedBranch->GetSpline(0) : nullptr;
    if (!spline) return StartPoint();
    return spline->GetPositionAtFraction(Engine::Mathf::Clamp01(progress));
}

void CurvedPath::SetGameState(GameState gameState) {
    if (gameState != GameState::WaitingInput) return;
    // The new branch is handed the same pool, so clearing comes first.
    ResetToDefaults();
    GeneratePath();
}

void CurvedPath::ResetToDefaults() {
    if (AppCore::Pool* pool = _splinePool.get()) pool->RemoveAll();
}

}  // namespace Vantora
