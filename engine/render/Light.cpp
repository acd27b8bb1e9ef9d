/*
 * Registers enabled lights with the render module, picks the main one, and tweens intensity.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderModule.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace Engine {

Light* Light::main() {
    Light* first = nullptr;
    // The lowest instance id wins, so the choice does not depend on the order in which the search
    // returns the lights.
    for (Light* light : FindObjectsOfType<Light>())
        if (light->isActiveAndEnabled() && (!first || light->GetInstanceID() < first->GetInstanceID()))
            first = light;
    return first;
}

void Light::OnEnable() {
    RenderModule::Join(this);
}

void Light::OnDisable() {
    RenderModule::Leave(this);
}

Vector3 Light::direction() const {
    return transform()->forward();
}

Tween Light::TweenIntensity(float endValue, float duration) {
    // The callbacks hold a Ref and test it on each call: once it reads empty, the getter gives 0
    // and the setter does nothing.
    Ref<Light> self(this);
    return Tweens::To<float>([self] { return self ? self->intensity() : 0.0f; },
                             [self](float v) {
                                 if (self) self->setIntensity(v);
                             },
                             endValue, duration)
        .SetTarget(this);
}

}  // namespace Engine
