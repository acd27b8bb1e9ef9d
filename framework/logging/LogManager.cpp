#include "framework/logging/LogManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace AppCore {

ILogManager* LogManager::Instance = nullptr;

void LogManager::Awake() {
    if (Instance && Instance != this) {
        Engine::Object::Destroy(gameObject());
        return;
    }
    Instance = this;
    if (!transform()->parent()) Engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void LogManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace AppCore
