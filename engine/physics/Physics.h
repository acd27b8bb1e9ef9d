#pragma once

#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/LayerMask.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;
struct Ray;

// Whether a query sees trigger colliders; UseGlobal follows PhysicsWorld::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's rigid body, if it has one
    Transform* transform = nullptr;  // the rigid body's transform, else the collider's
};

// Queries and the layer collision matrix of the current physics world.
//
// Queries see the world as of the last step, plus colliders enabled since then at their current pose;
// SyncTransforms brings every moved collider up to date first. An infinite maxDistance is fine: casts
// are cut at the edge of the world. Casts answer hits nearest first; a collider that the cast shape
// already overlaps at the start is answered by the *All casts at distance 0 with the point zero and the
// normal against the direction, and skipped by SphereCast. A ray starting inside a collider misses it.
class Physics {
public:
    static constexpr int AllLayers = ~0;

    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static void SyncTransforms();

    // Colliders touching the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(
        Vector3 position, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, int layerMask = AllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(
        Vector3 origin, float radius, Vector3 direction, float maxDistance = Mathf::Infinity,
        int layerMask = AllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> BoxCastAll(
        Vector3 center, Vector3 halfExtents, Vector3 direction,
        Quaternion orientation = Quaternion::identity(), float maxDistance = Mathf::Infinity,
        int layerMask = AllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace Engine
