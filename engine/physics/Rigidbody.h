#pragma once

#include <optional>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

struct BodyProxy;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axes a body may not move along or turn about (world axes).
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// A body simulated by the physics world, made of the colliders on its object and below it.
// Dynamic bodies write their pose to the transform after each step; kinematic ones follow their
// transform and MovePosition/MoveRotation. Angular velocity is in radians per second.
class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return _mass; }
    void setMass(float mass);
    bool isKinematic() const { return _isKinematic; }
    void setIsKinematic(bool isKinematic);
    bool useGravity() const { return _useGravity; }
    void setUseGravity(bool useGravity);
    float drag() const { return _drag; }
    void setDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void setAngularDrag(float angularDrag);
    RigidbodyConstraints constraints() const { return _constraints; }
    void setConstraints(RigidbodyConstraints constraints);

    Vector3 velocity() const;
    void setVelocity(Vector3 velocity);
    Vector3 angularVelocity() const;
    void setAngularVelocity(Vector3 angularVelocity);

    // The body's pose; setting it teleports the body and its transform at once.
    Vector3 position() const;
    void setPosition(Vector3 position);
    Quaternion rotation() const;
    void setRotation(Quaternion rotation);

    // Take effect in the next step; a kinematic body sweeps there and touches what lies on the way.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    // Force and Acceleration act over the next step; Impulse and VelocityChange change the velocity now.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    void WakeUp();
    void Sleep();
    bool IsSleeping() const;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend struct BulletWorld;
    BodyProxy* _proxy = nullptr;
    float _mass = 1.0f;
    bool _isKinematic = false;
    bool _useGravity = true;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    // Held here while the body is not in a physics world.
    Vector3 _velocity, _angularVelocity;
    // Gathered until the next step.
    Vector3 _force, _torque, _angularAcceleration;
    std::optional<Vector3> _movePosition;
    std::optional<Quaternion> _moveRotation;
};

}  // namespace Engine
