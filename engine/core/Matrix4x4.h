#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace Engine {

// Column-major 4x4 matrix (m[col * 4 + row]), so it uploads to OpenGL as is.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    // Right-handed clip space as OpenGL expects; fov is vertical, in degrees.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float nearPlane, float farPlane);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }
    Vector4 GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }

    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    Vector3 MultiplyPoint(Vector3 p) const;     // with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;  // affine
    Vector3 MultiplyVector(Vector3 v) const;
    Vector4 operator*(Vector4 v) const;
    Matrix4x4 operator*(const Matrix4x4& o) const;
};

}  // namespace Engine
