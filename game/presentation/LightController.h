#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/flow/IGameStateTrackable.h"
#include "game/flow/IUIButtonListener.h"

namespace Engine {
class Light;
}

namespace Vantora {

// Brightens the scene's directional light while the shop is open.
class LightController final : public Engine::Component, public IUIButtonListener, public IGameStateTrackable {
public:
    // Scene data
    int32_t _order = 0;
    Engine::Ref<Engine::Light> _directionalLight;
    float _lightAnimationDuration = 0;
    float _activeIntencity = 0;
    float _disabledIntencity = 0;

    template <typename V>
    void Fields(V& v) {
        v.Order("LightController", _order);
        v("_directionalLight", _directionalLight);
        v("_lightAnimationDuration", _lightAnimationDuration, 0, 10);
        v("_activeIntencity", _activeIntencity, 0, 8);
        v("_disabledIntencity", _disabledIntencity, 0, 8);
    }

    int32_t Order() const override { return _order; }
    void SetGameState(GameState gameState) override;
    void TrackUIButtonAction(UIButtonType uiButtonType) override;
    void ChangeLight(float intencity);

    void OnDestroy() override;

private:
    // The intensity last asked for.
    float _intencity = 0;
    Engine::Tween _tween;
};

}  // namespace Vantora
