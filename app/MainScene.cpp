#include "app/MainScene.h"

#include "engine/scene/World.h"
#include "engine/spline/Spline.h"
#include "framework/pools/Pool.h"
#include "game/course/CurvedPath.h"
#include "game/flow/GameManager.h"

namespace Vantora::App {

namespace {

Engine::Prefab SplineTemplate() {
    return Engine::Prefab("Spline", [](Engine::Transform* parent) {
        auto* go = Engine::GameObject::Create("Spline", parent);
        go->AddComponent<Engine::Spline>();
        return go;
    });
}

void BuildLevelPath(const LevelPathData& d) {
    auto* pool = AppCore::Pool::Create(SplineTemplate(), d.splinePoolInitialCount, "SplinePool");
    auto* go = Engine::GameObject::Create("CurvedPath");
    go->transform()->setPosition(d.startPoint);
    auto* path = go->AddComponent<CurvedPath>();
    path->_order = d.order;
    path->_splinePool.Reset(pool);
    path->_splineSettings = d.splineSettings;
    path->_minLevelLength = d.minLevelLength;
    path->_maxLevelLength = d.maxLevelLength;
    path->_additionalBranchLength = d.additionalBranchLength;
    path->_maxLevel = d.maxLevel;
}

}  // namespace

void RegisterScenes(const GameData& data) {
    Engine::SceneManager::RegisterScene("Main", [data](Engine::Scene&) {
        Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        BuildLevelPath(data.levelPath);
    });
}

}  // namespace Vantora::App
