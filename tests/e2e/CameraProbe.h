#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "app/GameApp.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/course/Branch.h"
#include "game/course/CurvedPath.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerMovement.h"

namespace VantoraTest {

// A window shape for a headless run: the view's aspect is what the camera's projection reads.
struct Aspect {
    const char* name;
    int width, height;
};
inline constexpr Aspect kAspects[] = {{"9:16", 540, 960}, {"3:4", 720, 960}, {"16:9", 960, 540}};

inline void SetAspect(Vantora::App::GameApp& app, const Aspect& aspect) {
    if (auto* null = dynamic_cast<Engine::NullRenderer*>(app.renderer()))
        null->setScreenSize(aspect.width, aspect.height);
}

// A fresh data folder removed with the probe.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& tag)
        : path(std::filesystem::temp_directory_path() /
               ("vantora-" + tag + "-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

inline Vantora::App::Options Headless(const std::string& dir, uint32_t seed, int level) {
    Vantora::App::Options o;
    o.headless = true;
    o.dataDir = dir;
    o.seed = seed;
    o.seedGiven = true;
    o.level = level;
    return o;
}

// A world point in the main camera's view: x and y from -1 to 1 at the view's edges, z the depth.
inline Engine::Vector3 OnScreen(Engine::Vector3 world) {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return {0, 0, -1};
    Engine::Vector3 v = camera->WorldToViewportPoint(world);
    return {2 * v.x - 1, 2 * v.y - 1, v.z};
}

// The path's point level with `z`, as the path runs forward.
inline std::optional<Engine::Vector3> PathAtZ(float z) {
    const auto* path = Engine::FindObjectOfType<Vantora::CurvedPath>();
    const Vantora::Branch* branch = path ? path->GeneratedBranch() : nullptr;
    if (!branch) return std::nullopt;
    float lo = 0, hi = branch->SplinesLength();
    if (branch->EvaluatePosition(hi)->z < z) return std::nullopt;
    for (int i = 0; i < 40 && hi - lo > 0.05f; ++i) {
        float mid = 0.5f * (lo + hi);
        (branch->EvaluatePosition(mid)->z < z ? lo : hi) = mid;
    }
    return branch->EvaluatePosition(0.5f * (lo + hi));
}

// Whether the camera's near plane touches a wall, rock or structure collider.
inline bool CameraInsideGeometry() {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return false;
    Engine::Physics::SyncTransforms();
    int mask = Engine::LayerMask::GetMask({"Walls", "Rock", "Obstacle"});
    for (Engine::Collider* c :
         Engine::Physics::OverlapSphere(camera->transform()->position(), camera->nearClipPlane(), mask))
        if (c && !c->isTrigger()) return true;
    return false;
}

// The farthest the flyer can go in one frame: its top speed, sped up, for one physics step (a
// frame is shorter than a step).
inline float FlyerTopSpeedPerFrame() {
    auto* player = Engine::FindObjectOfType<Vantora::PlayerMovement>();
    return player ? player->PlayerSettings().MaxSpeed() * player->_speedMultiplier : 0.0f;
}

// How the flyer sat in the view over the frames of flight it was shown.
struct Framing {
    // The middle of the view the flyer's centre must keep to, and how far ahead the course must show.
    static constexpr float kMiddle = 0.6f;
    static constexpr float kAhead = 60.0f;

    int frames = 0, bonusFrames = 0, outside = 0, aheadHidden = 0;
    float worstX = 0, worstY = 0;

    void Sample() {
        if (Vantora::GameManager::Instance->CurrentGameState() != Vantora::GameState::Gameplay) return;
        auto* player = Engine::FindObjectOfType<Vantora::PlayerMovement>();
        if (!player) return;
        Engine::Vector3 at = player->transform()->position();
        Engine::Vector3 s = OnScreen(at);
        ++frames;
        if (player->InPortal()) ++bonusFrames;
        worstX = std::max(worstX, std::fabs(s.x));
        worstY = std::max(worstY, std::fabs(s.y));
        if (s.z <= 0 || std::fabs(s.x) > kMiddle || std::fabs(s.y) > kMiddle) ++outside;
        if (player->InPortal()) return;
        if (std::optional<Engine::Vector3> ahead = PathAtZ(at.z + kAhead)) {
            Engine::Vector3 a = OnScreen(*ahead);
            if (a.z <= 0 || std::fabs(a.x) > 1 || std::fabs(a.y) > 1) ++aheadHidden;
        }
    }

    std::string Report() const {
        return std::to_string(frames) + " frames (" + std::to_string(bonusFrames) + " in the bonus world), " +
               std::to_string(outside) + " outside the middle, worst x " + std::to_string(worstX) + " y " +
               std::to_string(worstY) + ", course ahead hidden in " + std::to_string(aheadHidden);
    }
};

}  // namespace VantoraTest
