/*
 * Builds the successive records of one press and answers world queries from them. A record starts
 * through the GetDefault functions with no position and is then replaced, once per held frame, by
 * a new one made from its predecessor and the pointer position. The world queries pair the
 * position stored by the last advance with the pointer read live, so their result depends on
 * whether they are called before or after the frame's advance.
 */
#include "framework/input/MouseData.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "framework/logging/Log.h"
#include "framework/utilities/CameraHelpers.h"

namespace AppCore {

// The press's start times carry over unchanged; `mousePos` is stored as the position the next
// advance measures from.
MouseData::MouseData(const MouseData& mouseData, Engine::Vector2 mousePos)
    : _isTouching(true),
      _touchTimeScaled(mouseData._touchTimeScaled),
      _touchTimeUnscaled(mouseData._touchTimeUnscaled),
      _previousFramePosition(mousePos) {
    // The first advance has no earlier position, so it counts as no movement rather than a jump
    // from the origin.
    _frameDragDelta = mouseData._previousFramePosition ? mousePos - *mouseData._previousFramePosition
                                                       : Engine::Vector2::zero();
    _summaryDragDelta = mouseData._summaryDragDelta + _frameDragDelta;
    // Path length, not net displacement: going (0, 0), (3, 4), (0, 0) gives a distance of 10 while
    // the summed delta is back at (0, 0).
    _summaryDragDistance = mouseData._summaryDragDistance + _frameDragDelta.magnitude();
}

MouseData MouseData::GetDefaultFromUpdate() {
    return GetDefault(Engine::Time::time(), Engine::Time::unscaledTime());
}

MouseData MouseData::GetDefault(float touchTime, float touchTimeUnscaled) {
    MouseData data;
    data._touchTimeScaled = touchTime;
    data._touchTimeUnscaled = touchTimeUnscaled;
    return data;
}

Engine::Vector2 MouseData::Position() const {
    return Engine::Input::mousePosition();
}

float MouseData::TouchDurationScaled() const {
    return Engine::Time::time() - _touchTimeScaled;
}

float MouseData::TouchDurationUnscaled() const {
    return Engine::Time::unscaledTime() - _touchTimeUnscaled;
}

namespace {

// A given camera wins; the error is logged only when the fallback yields none either.
const Engine::Camera* ResolveCamera(const Engine::Camera* camera) {
    if (!camera)
        if (const CameraInfo* info = CameraHelpers::LastActivated()) camera = info->link.get();
    if (!camera) Log::Error("Camera not found");
    return camera;
}

Engine::Plane ResolvePlane(const std::optional<Engine::Plane>& plane) {
    return plane ? *plane : Engine::Plane(Engine::Vector3(0, 0, -1), Engine::Vector3::zero());
}

std::optional<Engine::Vector3> OnPlane(const Engine::Camera& camera, const Engine::Plane& plane,
                                       Engine::Vector2 screenPoint) {
    Engine::Ray ray = camera.ScreenPointToRay(screenPoint);
    std::optional<float> enter = plane.Raycast(ray);
    if (!enter) return std::nullopt;
    return ray.GetPoint(*enter);
}

bool HitUnder(const Engine::Camera& camera, Engine::Vector2 screenPoint, Engine::RaycastHit& hit) {
    return Engine::Physics::Raycast(camera.ScreenPointToRay(screenPoint), hit);
}

}  // namespace

Engine::Vector3 MouseData::GetWorldDelta(const Engine::Camera* camera,
                                         std::optional<Engine::Plane> plane) const {
    // Tested before the camera is resolved, so a record not yet advanced logs no camera error.
    if (!_previousFramePosition) return Engine::Vector3::zero();
    camera = ResolveCamera(camera);
    if (!camera) return Engine::Vector3::zero();
    Engine::Plane on = ResolvePlane(plane);
    std::optional<Engine::Vector3> before = OnPlane(*camera, on, *_previousFramePosition);
    std::optional<Engine::Vector3> now = OnPlane(*camera, on, Position());
    return before && now ? *now - *before : Engine::Vector3::zero();
}

std::optional<Engine::Vector3> MouseData::GetWorldPosition(const Engine::Camera* camera,
                                                           std::optional<Engine::Plane> plane) const {
    camera = ResolveCamera(camera);
    // A filled result, so an empty one always means that the ray missed the plane.
    if (!camera) return Engine::Vector3::zero();
    return OnPlane(*camera, ResolvePlane(plane), Position());
}

bool MouseData::GetRaycastHit(Engine::RaycastHit& raycastHit, const Engine::Camera* camera) const {
    // Cleared first, so a failed lookup leaves no stale hit with the caller.
    raycastHit = {};
    camera = ResolveCamera(camera);
    return camera && HitUnder(*camera, Position(), raycastHit);
}

bool MouseData::GetRaycastHits(Engine::RaycastHit& previous, Engine::RaycastHit& current,
                               const Engine::Camera* camera) const {
    previous = {};
    current = {};
    if (!_previousFramePosition) return false;
    camera = ResolveCamera(camera);
    // `previous` may be filled even though the result is false, when only the second ray misses.
    if (!camera || !HitUnder(*camera, *_previousFramePosition, previous)) return false;
    return HitUnder(*camera, Position(), current);
}

}  // namespace AppCore
