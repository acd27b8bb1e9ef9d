#pragma once

#include "engine/scene/Component.h"

namespace Engine {

class GameObject;

// Fades and locks a subtree of the canvas. Groups nested along the hierarchy multiply their alphas
// and AND their flags. blocksRaycasts = false lets the pointer pass through the whole subtree to
// whatever lies below it; interactable = false keeps its buttons from reacting (they still block).
class CanvasGroup final : public Component {
public:
    float alpha() const { return _alpha; }
    void setAlpha(float alpha);
    bool interactable() const { return _interactable; }
    void setInteractable(bool on) { _interactable = on; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void setBlocksRaycasts(bool on) { _blocksRaycasts = on; }

    // Scene data; what is left out keeps its value below.
    template <typename V>
    void Fields(V& v) {
        v.Optional("alpha", _alpha, 0, 1);
        v.Optional("interactable", _interactable);
        v.Optional("blocksRaycasts", _blocksRaycasts);
    }

    // What the enabled groups on `object` and above it add up to.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect Resolve(const GameObject* object);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

}  // namespace Engine
