#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Ray.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// A perspective view from the object's position along its forward (+z). It covers the whole screen;
// screen points are pixels from the bottom left, with z the distance in front of the camera.
class Camera : public Component {
public:
    // The first enabled camera in scene order, or nullptr.
    static Camera* main();
    // Every enabled camera, in drawing order (depth, then the order they were made in).
    static std::vector<Camera*> allCameras();

    // Vertical, in degrees.
    float fieldOfView() const { return _fieldOfView; }
    void setFieldOfView(float degrees) { _fieldOfView = degrees; }
    float nearClipPlane() const { return _nearClipPlane; }
    void setNearClipPlane(float distance) { _nearClipPlane = distance; }
    float farClipPlane() const { return _farClipPlane; }
    void setFarClipPlane(float distance) { _farClipPlane = distance; }
    Color backgroundColor() const { return _backgroundColor; }
    void setBackgroundColor(Color color) { _backgroundColor = color; }
    CameraClearFlags clearFlags() const { return _clearFlags; }
    void setClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    // Layers drawn (bit per layer).
    int cullingMask() const { return _cullingMask; }
    void setCullingMask(int mask) { _cullingMask = mask; }
    // Cameras draw in increasing depth.
    float depth() const { return _depth; }
    void setDepth(float depth) { _depth = depth; }

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // World to OpenGL eye space (right-handed, looking down -z): the one place the handedness flips.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 position) const;
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    Vector3 WorldToViewportPoint(Vector3 position) const;
    Vector3 ViewportToWorldPoint(Vector3 position) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(Vector2 position) const;
    Ray ViewportPointToRay(Vector2 position) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float _fieldOfView = 60.0f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    Color _backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClearFlags _clearFlags = CameraClearFlags::SolidColor;
    int _cullingMask = -1;
    float _depth = 0.0f;
};

}  // namespace Engine
