#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/flow/IGameStateTrackable.h"
#include "game/flow/IUIButtonListener.h"

namespace Engine {
class Light;
}

namespace Vantora {

// Brightens the scene's directional light while the shop is open and, where the data gives a turn,
// swings it round to light the character from the viewer's side.
class LightController final : public Engine::Component, public IUIButtonListener, public IGameStateTrackable {
public:
    // Scene data
    int32_t _order = 0;
    Engine::Ref<Engine::Light> _directionalLight;
    float _lightAnimationDuration = 0;
    float _activeIntencity = 0;
    float _disabledIntencity = 0;
    // The light's world rotation while the shop is open; the scene's own everywhere else.
    std::optional<Engine::Vector3> _activeEulerAngles;

    template <typename V>
    void Fields(V& v) {
        v.Order("LightController", _order);
        v("_directionalLight", _directionalLight);
        v("_lightAnimationDuration", _lightAnimationDuration, 0, 10);
        v("_activeIntencity", _activeIntencity, 0, 8);
        v("_disabledIntencity", _disabledIntencity, 0, 8);
        v.Optional("_activeEulerAngles", _activeEulerAngles);
    }

    int32_t Order() const override { return _order; }
    void SetGameState(GameState gameState) override;
    void TrackUIButtonAction(UIButtonType uiButtonType) override;
    void ChangeLight(float intencity);
    // Tweens the light to the shop's turn, or back to the scene's own rotation.
    void TurnLight(bool shop);

    void OnDestroy() override;

private:
    // The intensity last asked for.
    float _intencity = 0;
    Engine::Tween _tween;
    // The scene's rotation of the light, read on the first turn; whether the shop's turn is on.
    std::optional<Engine::Quaternion> _sceneRotation;
    bool _turned = false;
    Engine::Tween _turnTween;
};

}  // namespace Vantora
