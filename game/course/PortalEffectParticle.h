#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "framework/services/ServiceInstance.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Vantora {

// The swirl that covers the screen while the player jumps into or out of the bonus world.
class IPortalEffect {
public:
    virtual ~IPortalEffect() = default;
    // Stops what runs on the effect, sets it to nothing at once, then grows it uniformly to `val` over
    // `duration` seconds. Scale(0, d) hides it at once.
    virtual Engine::Tween Scale(float val, float duration) = 0;
};

// Without an effect the jumps still wait out the time it would have taken.
class NullPortalEffect final : public IPortalEffect {
public:
    Engine::Tween Scale(float val, float duration) override;
};

// Sits in front of the camera it follows and spins; its size is all the jumps animate.
class PortalEffectParticle final : public Engine::Behaviour, public IPortalEffect {
public:
    // Scene data
    Engine::Ref<Engine::Transform> _camera;
    float _distanceFromCamera = 0;
    // Degrees per second about the view axis.
    float _spinSpeed = 0;
    // What is drawn; switched off while the effect has no size.
    Engine::Ref<Engine::GameObject> _model;

    template <typename V>
    void Fields(V& v) {
        v("_camera", _camera);
        v("_distanceFromCamera", _distanceFromCamera, 0.01, 1000);
        v("_spinSpeed", _spinSpeed, -3600, 3600);
        v("_model", _model);
    }

    static inline AppCore::ServiceInstance<IPortalEffect, NullPortalEffect> Instance;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    Engine::Tween Scale(float val, float duration) override;

private:
    void Follow();
    float _angle = 0;
};

}  // namespace Vantora
