/*
 * Reads the JSON files of one directory into a single GameData value, checking the values on the
 * way. LoadGameData opens the files one after another and hands each to its loader; the loaders
 * for the level path and the scene's look are here. They add the checks between two fields that a
 * single range cannot express. A failure leaves by exception, so the caller gets a complete value
 * or none.
 */
#include "app/GameData.h"

#include <cstdlib>

#include "app/DataFile.h"
#include "app/DataLocation.h"

namespace Vantora::App {

namespace {

LevelPathData LoadLevelPath(const DataNode& file) {
    LevelPathData d;
    DataNode path = file.Object("curvedPath");
    d.order = path.Int("_order");
    d.startPoint = path.Vec3("_startPoint");
    d.minLevelLength = path.Float("_minLevelLength", 1, 1e6f);
    d.maxLevelLength = path.Float("_maxLevelLength", 1, 1e6f);
    // Each length has already passed its own range; this compares the pair. Equal lengths are
    // accepted.
    if (d.minLevelLength > d.maxLevelLength) path.Fail("_minLevelLength", "must not exceed _maxLevelLength");
    d.additionalBranchLength = path.Float("_additionalBranchLength", 0, 1e6f);
    d.maxLevel = path.Float("_maxLevel", 1, 1e4f);

    DataNode s = file.Object("splineSettings");
    Engine::Vector2 sine = s.Vec2("_sineMaxValues");
    // The pair is read as floats and cast to integers, which drops the fraction: 3.9 becomes 3.
    d.splineSettings._sineMaxValues = {static_cast<int32_t>(sine.x), static_cast<int32_t>(sine.y)};
    d.splineSettings._minSineRate = s.Int("_minSineRate", 0, 1000);
    // Compares with the truncated bound: for _sineMaxValues of [3.9, 8], a rate of 3 passes and 4
    // fails. As the rate is at least 0, a negative lower bound fails here too.
    if (d.splineSettings._minSineRate > d.splineSettings._sineMaxValues.x)
        s.Fail("_minSineRate", "must not exceed the lower bend bound _sineMaxValues[0]");
    d.splineSettings._minSinePointsOffset = s.Vec3("_minSinePointsOffset");
    d.splineSettings._maxSinePointsOffset = s.Vec3("_maxSinePointsOffset");
    d.splineSettings._minSinePointsDistance_Z = s.Float("_minSinePointsDistance_Z", 1, 1e6f);
    d.splineSettings._minDistancePercentOffset_Z = s.Float("_minDistancePercentOffset_Z", 0.1f, 10);
    d.splineSettings._maxDistancePercentOffset_Z = s.Float("_maxDistancePercentOffset_Z", 0.1f, 10);

    d.splinePoolInitialCount = file.Object("splinePool").Int("_initialCount", 0, 100);
    return d;
}

SceneLookData LoadSceneLook(const DataNode& file) {
    SceneLookData d;
    DataNode camera = file.Object("camera");
    d.fieldOfView = camera.Float("fieldOfView", 10, 120);
    // The near range ends at 10, where the far range begins, so the near plane can never lie
    // beyond the far one and no check between the two is needed for that.
    d.nearClipPlane = camera.Float("nearClipPlane", 0.01f, 10);
    d.farClipPlane = camera.Float("farClipPlane", 10, 1e5f);
    DataNode fog = file.Object("fog");
    d.fogStart = fog.Float("startDistance", 0, 1e5f);
    d.fogEnd = fog.Float("endDistance", 0, 1e5f);
    // Strict, unlike the level lengths: a start of 500 with an end of 500 fails, and an end of 501
    // passes.
    if (d.fogEnd <= d.fogStart) fog.Fail("endDistance", "must lie beyond startDistance");
    DataNode light = file.Object("light");
    d.lightEulerAngles = light.Vec3("eulerAngles");
    d.lightColor = light.Color("color");
    d.lightIntensity = light.Float("intensity", 0, 8);
    d.ambient = light.Color("ambient");
    return d;
}

}  // namespace

GameData LoadGameData(const std::string& dir) {
    GameData data;
    std::string error;
    // This loader reports failure through its result and a message, not by throwing; turning that
    // into DataError lets callers catch one type for every file.
    if (!AppCore::LoadEncryptedPrefsSecret(dir + "/encrypted_prefs.json", data.prefsSecret, error)) throw DataError(error);
    // The order decides which problem is reported when several files are bad: the first one stops
    // the rest from being read.
    data.levelPath = LoadLevelPath(DataNode::Load(dir + "/level_path.json"));
    data.score = LoadScoreManager(DataNode::Load(dir + "/score.json"));
    data.cameraAnimation = LoadCameraAnimation(DataNode::Load(dir + "/camera.json"));
    data.themes = LoadColorScheme(DataNode::Load(dir + "/themes.json"));
    data.physicsLayers = LoadPhysicsLayersData(DataNode::Load(dir + "/physics.json"));
    data.player = LoadPlayerPrefabData(DataNode::Load(dir + "/player.json"));
    data.look = LoadSceneLook(DataNode::Load(dir + "/scene.json"));
    data.cave = LoadCave(DataNode::Load(dir + "/cave.json"));
    data.cameraFollow = LoadCameraFollow(DataNode::Load(dir + "/camera_follow.json"));
    return data;
}

}  // namespace Vantora::App
