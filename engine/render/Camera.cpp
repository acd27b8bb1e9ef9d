/*
 * Turns an object's transform and lens settings into view and projection matrices, and converts
 * points between world, viewport and screen space. The screen conversions scale by the pixel size
 * and hand over to the viewport ones, which do the perspective arithmetic straight from the
 * transform instead of going through the matrices. Enabling a camera joins it to the render module
 * and disabling it leaves; both camera queries skip cameras that are not active and enabled.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Engine {

Camera* Camera::main() {
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // std::sort is not stable, so the instance id settles equal depths and keeps the drawing order
    // the same from call to call.
    std::sort(out.begin(), out.end(), [](Camera* a, Camera* b) {
        if (a->depth() != b->depth()) return a->depth() < b->depth();
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return out;
}

void Camera::OnEnable() {
    RenderModule::Join(this);
}

void Camera::OnDisable() {
    RenderModule::Leave(this);
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(1, pixelHeight()));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    Transform* t = transform();
    // The move by -position must apply first, then the inverse rotation; the object's scale plays
    // no part. The z flip below turns forward +z into OpenGL's -z, so a point 5 ahead gets eye z
    // -5.
    Matrix4x4 inverseRigid =
        Matrix4x4::Rotate(Quaternion::Inverse(t->rotation())) * Matrix4x4::Translate(-t->position());
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * inverseRigid;
}

Matrix4x4 Camera::projectionMatrix() const {
    return Matrix4x4::Perspective(_fieldOfView, aspect(), _nearClipPlane, _farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    Transform* t = transform();
    Vector3 local = Quaternion::Inverse(t->rotation()) * (position - t->position());
    float z = local.z;
    // Keeps the divisor away from zero for points level with the camera; the returned z stays the
    // true one, negative behind it.
    if (std::fabs(z) < 1e-6f) z = z < 0.0f ? -1e-6f : 1e-6f;
    float tanHalf = std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
    float ndcX = local.x / (z * tanHalf * aspect());
    float ndcY = local.y / (z * tanHalf);
    return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
    Transform* t = transform();
    float tanHalf = std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
    float ndcX = position.x * 2.0f - 1.0f, ndcY = position.y * 2.0f - 1.0f;
    Vector3 local{ndcX * tanHalf * aspect() * position.z, ndcY * tanHalf * position.z, position.z};
    return t->position() + t->rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    Vector3 v = WorldToViewportPoint(position);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
    return ViewportToWorldPoint({position.x / static_cast<float>(std::max(1, pixelWidth())),
                                 position.y / static_cast<float>(std::max(1, pixelHeight())), position.z});
}

Ray Camera::ViewportPointToRay(Vector2 position) const {
    // The near distance must not be zero, or this point falls on the camera's position and the
    // direction has no length.
    Vector3 onNear = ViewportToWorldPoint({position.x, position.y, _nearClipPlane});
    return Ray(onNear, onNear - transform()->position());
}

Ray Camera::ScreenPointToRay(Vector2 position) const {
    return ViewportPointToRay({position.x / static_cast<float>(std::max(1, pixelWidth())),
                               position.y / static_cast<float>(std::max(1, pixelHeight()))});
}

}  // namespace Engine
