#pragma once

#include <vector>

#include "engine/core/Vector3.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // from the other collider towards this one
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0;  // negative while penetrating
};

// What OnCollisionEnter hears about the other side of a contact. Valid during the call only.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // its rigid body, if it has one
    GameObject* gameObject = nullptr;  // the other collider's own object
    Transform* transform = nullptr;    // the other rigid body's transform, else the other collider's
    Vector3 relativeVelocity;          // the other side's velocity minus this side's, before the step
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

}  // namespace Engine
