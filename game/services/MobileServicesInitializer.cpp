/*
 * Keeps a single initializer alive across scenes and has it start the mobile-services runtime.
 * Awake settles which instance stays, and StartLoad then asks the runtime to initialise. IsLoaded
 * polls the runtime itself, so no separate loaded flag has to be kept in step.
 */
#include "game/services/MobileServicesInitializer.h"

#include "engine/platform/StartupSdks.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Vantora {

void MobileServicesInitializer::Awake() {
    if (Instance && Instance.get() != this) {
        Engine::Object::DestroyImmediate(this);
        return;
    }
    Instance.Reset(this);
    // It is made under the initializer, which goes once start-up is done.
    if (transform()->parent()) transform()->SetParent(nullptr);
    Engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void MobileServicesInitializer::StartLoad(Engine::Behaviour&) {
    InitializeMobileServices();
}

bool MobileServicesInitializer::IsLoaded() const {
    return _runtime && _runtime->IsInitialized();
}

void MobileServicesInitializer::InitializeMobileServices() {
    // Without a runtime nothing starts and IsLoaded stays false; one already initialised is not
    // started again.
    if (_runtime && !IsLoaded()) _runtime->Initialize();
}

}  // namespace Vantora
