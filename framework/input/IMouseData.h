#pragma once

#include <optional>

#include "engine/core/Plane.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Engine {
class Camera;
struct RaycastHit;
}  // namespace Engine

namespace AppCore {

// A read-only view of one press: times, drag sums and the last per-frame movement, in screen pixels.
class IMouseData {
public:
    virtual ~IMouseData() = default;
    // False until the record has been advanced once in this press.
    virtual bool IsTouching() const = 0;
    // Game time and real time when the press began.
    virtual float TouchTimeScaled() const = 0;
    virtual float TouchTimeUnscaled() const = 0;
    virtual float SummaryDragDistance() const = 0;
    virtual Engine::Vector2 SummaryDragDelta() const = 0;
    virtual Engine::Vector2 FrameDragDelta() const = 0;
    // The pointer now, not as recorded.
    virtual Engine::Vector2 Position() const = 0;
    virtual std::optional<Engine::Vector2> PrevMousePos() const = 0;
    virtual float TouchDurationScaled() const = 0;
    virtual float TouchDurationUnscaled() const = 0;

    // World queries through the pointer. Without a camera they use the last camera switched on with
    // CameraHelpers, and without a plane the one through the origin facing -z; when no camera is
    // found they log "Camera not found" and answer as each says.
    // The pointer's movement since the last advance, on the plane; zero without a previous position,
    // a camera, or a ray that meets the plane.
    virtual Engine::Vector3 GetWorldDelta(const Engine::Camera* camera,
                                          std::optional<Engine::Plane> plane) const = 0;
    // Where the pointer's ray meets the plane; none when it does not, (0, 0, 0) without a camera.
    virtual std::optional<Engine::Vector3> GetWorldPosition(const Engine::Camera* camera,
                                                            std::optional<Engine::Plane> plane) const = 0;
    // The physics hit under the pointer (any distance, every layer); false when there is none.
    virtual bool GetRaycastHit(Engine::RaycastHit& raycastHit, const Engine::Camera* camera) const = 0;
    // The hits under the previous and the current pointer positions; true only when both hit (the
    // second ray is not cast when the first misses).
    virtual bool GetRaycastHits(Engine::RaycastHit& previous, Engine::RaycastHit& current,
                                const Engine::Camera* camera) const = 0;
};

}  // namespace AppCore
