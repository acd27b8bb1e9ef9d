/*
 * Puts a static front on the current world's scene handling. Each SceneManager call looks up the
 * WorldState afresh through Need() and passes its arguments on, so no scene state is kept here and
 * the answers follow whichever world is current.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/scene/internal/WorldState.h"

namespace Engine {

// Returns a copy in root order, so later changes to _roots leave the result as it was.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (Transform* t : _roots) out.push_back(t->gameObject());
    return out;
}

namespace {
// Aborts after logging when no world is current, so callers can use the reference without a check.
WorldState& Need() {
    WorldState* world = WorldState::Current();
    if (!world) {
        Debug::LogError("SceneManager used without a running World");
        std::abort();
    }
    return *world;
}
}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    Need().RegisterScene(name, std::move(builder));
}
bool SceneManager::HasScene(const std::string& name) {
    return Need().HasScene(name);
}
void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    Need().LoadScene(name, mode);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return Need().LoadSceneAsync(name, mode);
}
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    return Need().UnloadSceneAsync(name);
}
Scene* SceneManager::GetActiveScene() {
    return Need().activeScene();
}
bool SceneManager::SetActiveScene(Scene* scene) {
    return Need().SetActiveScene(scene);
}
Scene* SceneManager::GetSceneByName(const std::string& name) {
    return Need().GetSceneByName(name);
}
int SceneManager::sceneCount() {
    return Need().sceneCount();
}
// The reference leads to the current WorldState's event, so fetch it again once another world
// becomes current.
Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() {
    return Need().sceneLoaded;
}
Event<Scene&>& SceneManager::sceneUnloaded() {
    return Need().sceneUnloaded;
}
void SceneManager::DontDestroyOnLoad(GameObject* go) {
    Need().DontDestroyOnLoad(go);
}

}  // namespace Engine
