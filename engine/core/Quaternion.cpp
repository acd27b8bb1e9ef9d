#include "engine/core/Quaternion.h"

#include <cmath>

namespace Engine {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    float hx = xDeg * Mathf::Deg2Rad * 0.5f, hy = yDeg * Mathf::Deg2Rad * 0.5f,
          hz = zDeg * Mathf::Deg2Rad * 0.5f;
    Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
    Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
    Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity();
    float h = angleDeg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

static Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    // Columns r, u, f of a rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(up, f).normalized();
    if (r.sqrMagnitude() == 0.0f) {
        // up is parallel to forward (or zero): no roll is defined, so take the shortest turn from +z
        // (looking straight up is Euler(-90, 0, 0), straight down Euler(90, 0, 0)).
        return FromToRotation(Vector3::forward(), f);
    }
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float d = Vector3::Dot(a, b);
    // (a x b, 1 + a.b) is the doubled-half-angle form: exact down to tiny angles (snapping near-parallel
    // vectors to identity lost turns below about 0.08 degrees); only opposite vectors need an axis.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) return Lerp(a, b, t);
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // Angle of the relative rotation conj(a) * b as 2 atan2(|v|, |w|): acos of a float dot product
    // cannot tell angles below about 0.05 degrees from 0 and is several percent off at 0.1 degrees,
    // which made RotateTowards step past maxDegrees near the target.
    const double aw = a.w, ax = a.x, ay = a.y, az = a.z, bw = b.w, bx = b.x, by = b.y, bz = b.z;
    const double rw = aw * bw + ax * bx + ay * by + az * bz;
    const double rx = aw * bx - bw * ax - (ay * bz - az * by);
    const double ry = aw * by - bw * ay - (az * bx - ax * bz);
    const double rz = aw * bz - bw * az - (ax * by - ay * bx);
    const double v = std::sqrt(rx * rx + ry * ry + rz * rz);
    return static_cast<float>(2.0 * std::atan2(v, std::fabs(rw)) * (180.0 / 3.14159265358979323846));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::eulerAngles() const {
    // q = qy(b) * qx(a) * qz(c). With half angles A = a/2 etc.:
    //   w + x = (cos A + sin A) cos(B - C),   y - z = (cos A + sin A) sin(B - C)
    //   w - x = (cos A - sin A) cos(B + C),   y + z = (cos A - sin A) sin(B + C)
    // so every angle comes from an atan2 and stays well conditioned up to the poles, where
    // asin(-m12) loses about half its digits. Scale-free, so a slightly unnormalised q is fine.
    const double qw = w, qx = x, qy = y, qz = z;
    const double p = std::hypot(qw + qx, qy - qz);  // sqrt(1 + sin a)
    const double m = std::hypot(qw - qx, qy + qz);  // sqrt(1 - sin a)
    constexpr double kLock = 1e-6;                  // |90 - |pitch|| below about 1e-4 degrees
    const double pi = 3.14159265358979323846;
    double ex, ey, ez;
    if (m <= kLock * p) {
        // Gimbal lock, nose straight down: only b - c is defined. Fold all roll into yaw.
        ex = pi / 2;
        ey = 2.0 * std::atan2(qy - qz, qw + qx);
        ez = 0.0;
    } else if (p <= kLock * m) {
        // Nose straight up: only b + c is defined.
        ex = -pi / 2;
        ey = 2.0 * std::atan2(qy + qz, qw - qx);
        ez = 0.0;
    } else {
        const double diff = std::atan2(qy - qz, qw + qx);  // (b - c) / 2
        const double sum = std::atan2(qy + qz, qw - qx);   // (b + c) / 2
        ex = 2.0 * std::atan2(p, m) - pi / 2;
        ey = sum + diff;
        ez = sum - diff;
    }
    auto wrap = [](double rad) {
        double deg = std::fmod(rad * (180.0 / 3.14159265358979323846), 360.0);
        if (deg < 0.0) deg += 360.0;
        float f = static_cast<float>(deg);
        return (f >= 360.0f || f == 0.0f) ? 0.0f : f;  // 359.99999... rounds to 360: that is 0
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace Engine
