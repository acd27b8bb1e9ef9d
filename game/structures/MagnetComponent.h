#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"
#include "game/flow/IGameStateTrackable.h"
#include "game/flow/IUIButtonListener.h"

namespace Vantora {

// The magnet effect on the player: for its lifetime (real time, so it runs through a pause) it
// pulls in every ring within its radius. Any state change or a revive ends it.
class MagnetComponent final : public Engine::Behaviour, public IGameStateTrackable, public IUIButtonListener {
public:
    MagnetComponent(float lifetime = 5, float overlapRadius = 80)
        : _lifetime(lifetime), _overlapRadius(overlapRadius) {}

    int32_t Order() const override { return 0; }
    bool Alive() const { return !_destroyed; }

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void SetGameState(GameState gameState) override;
    void TrackUIButtonAction(UIButtonType uiButtonType) override;
    void CollectPoints();
    void DestroyMagnet();
    // How far around the player rings are pulled in.
    float OverlapRadius() const { return _overlapRadius; }

private:
    float _lifetime;
    float _overlapRadius;
    Engine::Tween _lifetimeTween;
    bool _destroyed = false;
};

}  // namespace Vantora
