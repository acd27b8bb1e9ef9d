/*
 * Loads and builds the score manager and the camera's three flights: gameplay, shop and main menu.
 * Each flight is read as a target pose, a duration and one easing curve per axis, with the curves
 * checked at load time. The builder puts the camera on the main-menu pose, then adds the animation
 * component and gives it a separate scene object as the target of each flight.
 */
#include "app/ScoreCameraBuilder.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/presentation/CameraAnimation.h"
#include "game/score/ScoreManager.h"

namespace Vantora::App {

namespace {

// [{"time", "value", "inTangent", "outTangent"}, ...]; it must run from 0 at time 0 to 1 at time 1,
// or the camera would jump at the start or stop short of its shot.
Engine::AnimationCurve LoadCurve(const DataNode& node, const std::string& key) {
    std::vector<Engine::Keyframe> keys;
    for (const DataNode& k : node.Array(key))
        keys.push_back({k.Float("time"), k.Float("value"), k.Float("inTangent"), k.Float("outTangent")});
    // A single key cannot hold both the 0 at the start and the 1 at the end.
    if (keys.size() < 2) node.Fail(key, "needs at least two keys");
    Engine::AnimationCurve curve(std::move(keys));
    // Only the two ends are tested, with a tolerance of 0.0001, so a curve may overshoot in
    // between. An end value of 0.99 is off by 0.01 and fails; 0.99995 passes.
    if (std::fabs(curve.Evaluate(0)) > 1e-4f || std::fabs(curve.Evaluate(1) - 1) > 1e-4f)
        node.Fail(key, "must be 0 at time 0 and 1 at time 1");
    return curve;
}

// `shot` is the field prefix: "gameplay", "shop" or "mainMenu".
CameraShotData LoadShot(const DataNode& node, const std::string& shot) {
    CameraShotData d;
    // The prefix is spliced into each key: "shop" reads "_shopTransformReference",
    // "_shopAnimationDuration" and "_shopAnimationCurve_X" to "_Z".
    DataNode reference = node.Object("_" + shot + "TransformReference");
    d.position = reference.Vec3("position");
    d.eulerAngles = reference.Vec3("eulerAngles");
    d.duration = node.Float("_" + shot + "AnimationDuration", 0.01f, 60);
    d.curveX = LoadCurve(node, "_" + shot + "AnimationCurve_X");
    d.curveY = LoadCurve(node, "_" + shot + "AnimationCurve_Y");
    d.curveZ = LoadCurve(node, "_" + shot + "AnimationCurve_Z");
    return d;
}

// Makes an object without a parent, so the stored pose is a world pose and the target stays put
// while the camera moves.
Engine::Transform* CreateShotReference(const char* name, const CameraShotData& shot) {
    Engine::Transform* t = Engine::GameObject::Create(name)->transform();
    t->SetPositionAndRotation(shot.position, Engine::Quaternion::Euler(shot.eulerAngles));
    return t;
}

}  // namespace

ScoreManagerData LoadScoreManager(const DataNode& file) {
    ScoreManagerData d;
    d.order = file.Object("scoreManager").Int("_order");
    return d;
}

// All three shots sit in one JSON object and differ only by prefix, so one missing field in any of
// them fails the whole load.
CameraAnimationData LoadCameraAnimation(const DataNode& file) {
    CameraAnimationData d;
    DataNode node = file.Object("cameraAnimation");
    d.order = node.Int("_order");
    d.gameplay = LoadShot(node, "gameplay");
    d.shop = LoadShot(node, "shop");
    d.mainMenu = LoadShot(node, "mainMenu");
    return d;
}

ScoreManager* BuildScoreManager(const ScoreManagerData& d) {
    auto* score = Engine::GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
    score->_order = d.order;
    return score;
}

CameraAnimation* BuildCameraAnimation(const CameraAnimationData& d, Engine::GameObject* camera) {
    // The start placement recorded before the first frame is the main-menu shot.
    camera->transform()->SetPositionAndRotation(d.mainMenu.position,
                                                Engine::Quaternion::Euler(d.mainMenu.eulerAngles));

    // Added after the camera has been placed, so the component never sees the camera at its
    // default pose.
    auto* animation = camera->AddComponent<CameraAnimation>();
    animation->_order = d.order;
    animation->_gameplayTransformReference.Reset(CreateShotReference("GameplayCameraShot", d.gameplay));
    animation->_gameplayAnimationDuration = d.gameplay.duration;
    animation->_gameplayAnimationCurve_X = d.gameplay.curveX;
    animation->_gameplayAnimationCurve_Y = d.gameplay.curveY;
    animation->_gameplayAnimationCurve_Z = d.gameplay.curveZ;
    animation->_shopTransformReference.Reset(CreateShotReference("ShopCameraShot", d.shop));
    animation->_shopAnimationDuration = d.shop.duration;
    animation->_shopAnimationCurve_X = d.shop.curveX;
    animation->_shopAnimationCurve_Y = d.shop.curveY;
    animation->_shopAnimationCurve_Z = d.shop.curveZ;
    // Same pose as the camera's starting placement above, so a return to the menu ends where the
    // game began.
    animation->_mainMenuTransformReference.Reset(CreateShotReference("MainMenuCameraShot", d.mainMenu));
    animation->_mainMenuAnimationDuration = d.mainMenu.duration;
    animation->_mainMenuAnimationCurve_X = d.mainMenu.curveX;
    animation->_mainMenuAnimationCurve_Y = d.mainMenu.curveY;
    animation->_mainMenuAnimationCurve_Z = d.mainMenu.curveZ;
    return animation;
}

}  // namespace Vantora::App
