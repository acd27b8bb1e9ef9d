#pragma once

#include "app/DataFile.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Vector3.h"

namespace Engine {
class GameObject;
}

namespace Vantora {
class CameraAnimation;
class ScoreManager;
}  // namespace Vantora

namespace Vantora::App {

struct ScoreManagerData {
    int order = 0;
};

// A camera shot: the reference's world pose, the flight's duration and its x, y, z eases.
struct CameraShotData {
    Engine::Vector3 position;
    Engine::Vector3 eulerAngles;
    float duration = 1;
    Engine::AnimationCurve curveX, curveY, curveZ;
};

struct CameraAnimationData {
    int order = 0;
    CameraShotData gameplay, shop, mainMenu;
};

// data/score.json
ScoreManagerData LoadScoreManager(const DataNode& file);
// data/camera.json
CameraAnimationData LoadCameraAnimation(const DataNode& file);

ScoreManager* BuildScoreManager(const ScoreManagerData& d);
// Puts the flights on `camera` (the object carrying the camera), creates the three shot references
// and starts the camera on the main-menu shot.
CameraAnimation* BuildCameraAnimation(const CameraAnimationData& d, Engine::GameObject* camera);

}  // namespace Vantora::App
