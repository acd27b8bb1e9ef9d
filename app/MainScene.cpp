/*
 * Builds a level entirely in code from loaded data, with one function for the services that
 * outlive scenes and one that hands the engine a recipe for "Main". The recipe creates objects in
 * dependency order: the level path comes before the player, which searches the scene for it, and
 * the player comes before the caves and the follow camera, which take its movement component.
 * Nothing in a level is built until the engine runs that recipe.
 */
#include "app/MainScene.h"

#include "app/AudioSetup.h"
#include "app/CaveBuilder.h"
#include "app/PlayerBuilder.h"
#include "app/ScoreCameraBuilder.h"
#include "app/ThemeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/World.h"
#include "engine/spline/Spline.h"
#include "framework/data/DataManager.h"
#include "framework/input/InputController.h"
#include "framework/logging/LogManager.h"
#include "framework/pools/Pool.h"
#include "framework/time/TimeManager.h"
#include "game/course/CurvedPath.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerMovement.h"

namespace Vantora::App {

namespace {

// Returns only the camera's object, because later steps attach to it. Fog and ambient light are
// global render settings and belong to no object. The camera gets no position here;
// BuildCameraAnimation places it.
Engine::GameObject* BuildCameraAndLight(const SceneLookData& d) {
    Engine::GameObject* go = Engine::GameObject::Create("Main Camera");
    auto* camera = go->AddComponent<Engine::Camera>();
    camera->setFieldOfView(d.fieldOfView);
    camera->setNearClipPlane(d.nearClipPlane);
    camera->setFarClipPlane(d.farClipPlane);
    Engine::RenderSettings::setFog(true);
    Engine::RenderSettings::setFogStartDistance(d.fogStart);
    Engine::RenderSettings::setFogEndDistance(d.fogEnd);
    Engine::RenderSettings::setAmbientLight(d.ambient);

    Engine::GameObject* sun = Engine::GameObject::Create("Directional Light");
    sun->transform()->setEulerAngles(d.lightEulerAngles);
    auto* light = sun->AddComponent<Engine::Light>();
    light->setColor(d.lightColor);
    light->setIntensity(d.lightIntensity);
    return go;
}

// The pool comes first because the path is handed a reference to it.
CurvedPath* BuildLevelPath(const LevelPathData& d) {
    auto* pool = AppCore::Pool::Create(Engine::Spline::Template(), d.splinePoolInitialCount, "SplinePool");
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
    return path;
}

}  // namespace

void CreateServices(const GameData& data) {
    Engine::GameObject::Create("LogManager")->AddComponent<AppCore::LogManager>();
    Engine::GameObject::Create("DataManager")->AddComponent<AppCore::DataManager>(data.prefsSecret);
    Engine::GameObject::Create("InputController")->AddComponent<AppCore::InputController>();
    Engine::GameObject::Create("TimeManager")->AddComponent<AppCore::TimeManager>();
}

void RegisterScenes(const GameData& data) {
    // The data is captured by value, because the callback can run after this function's reference
    // parameter has gone.
    Engine::SceneManager::RegisterScene("Main", [data](Engine::Scene&) {
        Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // Must stay ahead of BuildPlayer, which finds the path by type and otherwise logs an error
        // and reports no progress.
        CurvedPath* path = BuildLevelPath(data.levelPath);
        BuildScoreManager(data.score);
        Engine::GameObject* camera = BuildCameraAndLight(data.look);
        BuildCameraAnimation(data.cameraAnimation, camera);
        BuildColorSchemeManager(data.themes);
        BuildPlayer(data.player);
        // BuildPlayer returns nothing, so its movement component is looked up by type for the two
        // builders below.
        auto* player = Engine::FindObjectOfType<PlayerMovement>();
        BuildCaves(data.cave, path, player);
        BuildCameraMovement(data.cameraFollow, camera, player);
        BuildSoundController();
    });
}

}  // namespace Vantora::App
