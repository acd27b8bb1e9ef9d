/*
 * Clamps a group's alpha and combines the enabled groups from an object up to the root of its
 * hierarchy.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Mathf.h"
#include "engine/scene/GameObject.h"

namespace Engine {

void CanvasGroup::setAlpha(float alpha) {
    _alpha = Mathf::Clamp01(alpha);
}

CanvasGroup::Effect CanvasGroup::Resolve(const GameObject* object) {
    Effect effect;
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            auto* group = ComponentAs<const CanvasGroup>(c.get());
            if (!group || !group->enabled()) continue;
            effect.alpha *= group->_alpha;
            effect.interactable = effect.interactable && group->_interactable;
            effect.blocksRaycasts = effect.blocksRaycasts && group->_blocksRaycasts;
        }
    }
    return effect;
}

}  // namespace Engine
