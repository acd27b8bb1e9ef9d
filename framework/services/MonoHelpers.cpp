#include "framework/services/MonoHelpers.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace AppCore {

namespace {
// A weak handle: a new engine world (a test's) makes a new helper.
Engine::Ref<MonoHelpers> g_instance;
}  // namespace

MonoHelpers& MonoHelpers::Instance() {
    if (!g_instance) {
        auto* go = Engine::GameObject::Create("MonoHelpers");
        Engine::SceneManager::DontDestroyOnLoad(go);
        g_instance = go->AddComponent<MonoHelpers>();
    }
    return *g_instance;
}

Engine::RoutineId MonoHelpers::StartRoutineOnHelper(Engine::Routine routine) {
    return StartRoutine(std::move(routine));
}

void MonoHelpers::StopRoutineOnHelper(Engine::RoutineId id) {
    StopRoutine(id);
}

}  // namespace AppCore
