/*
 * Does the engine-side work for ServiceInstance::Claim. Registration has already decided the
 * outcome, so nothing here checks whether the component really is a duplicate. A loser is
 * destroyed at the chosen scope and time, and a WholeRun winner is kept across scene loads.
 */
#include "framework/services/ServiceInstance.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace AppCore::ServiceInstanceDetail {

void RemoveDuplicate(Engine::Component& duplicate, DuplicateRemoval removal) {
    switch (removal) {
        case DuplicateRemoval::Component:
            // The component is gone once this returns, so Claim must not touch it afterwards.
            Engine::Object::DestroyImmediate(&duplicate);
            break;
        case DuplicateRemoval::SceneObject:
            Engine::Object::DestroyImmediate(duplicate.gameObject());
            break;
        case DuplicateRemoval::SceneObjectAtFrameEnd:
            Engine::Object::Destroy(duplicate.gameObject());
            break;
    }
}

// Only a root object can be kept; a child goes with its parent.
void KeepAcrossScenes(Engine::Component& instance) {
    if (!instance.transform()->parent()) Engine::SceneManager::DontDestroyOnLoad(instance.gameObject());
}

}  // namespace AppCore::ServiceInstanceDetail
