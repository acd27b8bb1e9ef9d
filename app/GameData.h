#pragma once

#include <string>

#include "app/CaveBuilder.h"
#include "app/PlayerBuilder.h"
#include "app/ScoreCameraBuilder.h"
#include "app/ThemeBuilder.h"
#include "framework/data/EncryptedPrefsSecret.h"
#include "game/course/SplineSettings.h"

namespace Vantora::App {

struct LevelPathData {
    int order = 0;
    Engine::Vector3 startPoint;
    float minLevelLength = 0, maxLevelLength = 0, additionalBranchLength = 0, maxLevel = 1;
    SplineSettings splineSettings;
    int splinePoolInitialCount = 1;
};

struct SceneLookData {
    float fieldOfView = 60, nearClipPlane = 0.5f, farClipPlane = 2600;
    float fogStart = 500, fogEnd = 2300;
    Engine::Vector3 lightEulerAngles;
    Engine::Color lightColor, ambient;
    float lightIntensity = 1;
};

// Every tuning value of the game, read and checked from `data/` before the first frame.
struct GameData {
    AppCore::EncryptedPrefsSecret prefsSecret;
    LevelPathData levelPath;
    ScoreManagerData score;
    CameraAnimationData cameraAnimation;
    ColorSchemeData themes;
    PhysicsLayersData physicsLayers;
    PlayerPrefabData player;
    SceneLookData look;
    CaveData cave;
    CameraFollowData cameraFollow;
};

// Throws DataError naming the file and field at the first missing or malformed value.
GameData LoadGameData(const std::string& sceneDataDir);

}  // namespace Vantora::App
