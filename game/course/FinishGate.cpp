/*
 * Keeps the arch on the current path's finish, tints it from the theme and fires a burst there on
 * a win. Start subscribes to the path's announcement and also places at once, so the gate and the
 * path may start in either order. Without a built path, or a point at the finish, the arch stays
 * as it was.
 */
#include "game/course/FinishGate.h"

#include "engine/core/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/course/CurvedPath.h"
#include "game/presentation/LevelThemeData.h"

namespace Vantora {

void FinishGate::Place() {
    if (!_curvedPath || !_arch || !_curvedPath->GeneratedBranch()) return;
    const Branch& branch = *_curvedPath->GeneratedBranch();
    const float finishZ = _curvedPath->StartPoint().z + _curvedPath->LevelLength();
    std::optional<Engine::Vector3> at = branch.PointAtZ(finishZ);
    // A point one unit of z short of the finish gives the path's heading there; dropping its y
    // keeps the arch upright. A heading too short to normalise leaves the old rotation.
    std::optional<Engine::Vector3> before = branch.PointAtZ(finishZ - 1);
    if (!at) return;
    _arch->setPosition(*at);
    Engine::Vector3 forward = before ? (*at - *before) : Engine::Vector3::forward();
    forward.y = 0;
    if (forward.sqrMagnitude() > 1e-6f)
        _arch->setRotation(Engine::Quaternion::LookRotation(forward.normalized()));
    _arch->gameObject()->SetActive(true);
}

void FinishGate::Start() {
    if (!_curvedPath) return;
    _curvedPath->OnBranchGenerated.Subscribe([this](Branch&) { Place(); }, this);
    Place();
}

void FinishGate::OnDestroy() {
    if (_curvedPath) _curvedPath->OnBranchGenerated.UnsubscribeOwner(this);
}

void FinishGate::SetGameState(GameState gameState) {
    if (gameState == GameState::Win && _burst && _arch) {
        _burst->transform()->setPosition(_arch->position());
        _burst->Play();
    }
}

void FinishGate::SetTheme(const ColorScheme::LevelThemeData& themeData) {
    if (!_themed) return;
    _themed->setColor(Engine::Color::Lerp(themeData.ObstaclesGradient().Evaluate(1), Engine::Color::white(),
                                          _themeLightening));
}

}  // namespace Vantora
