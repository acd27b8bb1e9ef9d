/*
 * Records the local position and Euler angles of the transforms under a root once, at
 * construction, and looks them up by transform later, whatever pose they have by then.
 */
#include "game/player/BonesData.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Vantora {

BonesData::BonesData(Engine::Transform* root) {
    // Without a root the table stays empty and both getters return false.
    if (!root) return;
    for (Engine::Transform* t : root->gameObject()->GetComponentsInChildren<Engine::Transform>())
        _localData.push_back({t, {t->localPosition(), t->localEulerAngles()}});
}

bool BonesData::GetLocalPosition(const Engine::Transform* transform, Engine::Vector3& position) const {
    for (const auto& [t, values] : _localData)
        if (t.get() == transform) {
            position = values[0];
            return true;
        }
    // On a miss the caller's position is left untouched.
    return false;
}

bool BonesData::GetLocalEuler(const Engine::Transform* transform, Engine::Vector3& euler) const {
    for (const auto& [t, values] : _localData)
        if (t.get() == transform) {
            euler = values[1];
            return true;
        }
    return false;
}

}  // namespace Vantora
