#pragma once

// The Bullet side of the physics world, shared by the physics .cpp files only. Never include this from a
// public header: Bullet types stay behind the engine's face.

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

namespace Engine {

struct BodyProxy;
struct BulletWorld;
struct ColliderProxy;

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// What the pair filter and the queries know about one Bullet object (its user pointer).
struct ObjectInfo {
    ColliderProxy* collider = nullptr;  // set when the object carries one collider of its own
    BodyProxy* body = nullptr;          // the rigid body it is or belongs to
    uint32_t layers = 0;                // bits of the layers of the colliders on it
};

struct ColliderProxy {
    BulletWorld* world = nullptr;
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    GameObject* gameObject = nullptr;
    uint64_t id = 0;      // creation order
    bool pending = true;  // waiting for the next flush to (re)join the simulation
    bool trigger = false;
    int layer = 0;
    std::unique_ptr<btConvexShape> shape;
    Vector3 center;  // where the shape sits in the collider's local space
    Vector3 scale;   // lossy scale the shape was built for
    BodyProxy* body = nullptr;
    int childIndex = -1;                             // in the body's compound, for a solid collider on a body
    btTransform local = btTransform::getIdentity();  // pose in the body's frame
    // Own Bullet object: a collider without a body, or a trigger on one.
    std::unique_ptr<btCollisionObject> object;
    ObjectInfo info;
    Matrix4x4 seenMatrix;
    Transform* seenParent = nullptr;
    size_t index = 0;  // in BulletWorld::colliders
};

struct BodyProxy {
    BulletWorld* world = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    uint64_t id = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> solids;    // compound children, by child index
    std::vector<ColliderProxy*> triggers;  // trigger colliders riding along
    ObjectInfo info;
    Matrix4x4 seenMatrix;
    bool compoundDirty = false;
    bool moved = false;  // pose changed in this step, to be written back
    bool pending = true;
    btVector3 velocityBeforeStep{0, 0, 0};
    size_t index = 0;  // in BulletWorld::bodies
};

struct JointProxy {
    BulletWorld* world = nullptr;
    CharacterJoint* joint = nullptr;
    std::unique_ptr<btConeTwistConstraint> constraint;
    BodyProxy* bodyA = nullptr;
    BodyProxy* bodyB = nullptr;
    size_t index = 0;
};

// One collider with its world pose, as the queries see it.
struct PosedCollider {
    ColliderProxy* proxy;
    btTransform pose;
};

// Builds the Bullet shape of a collider for the given lossy scale; answers where in the collider's local
// space the shape is centred. Null when the collider has nothing to collide with (a mesh without points).
std::unique_ptr<btConvexShape> MakeShape(const Collider& collider, Vector3 scale, Vector3& center);

// The whole simulation. Everything is public because only the physics .cpp files see it.
struct BulletWorld final : TransformFollower {
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    // ----- membership, called by the components
    void Add(Collider* c);
    void Remove(Collider* c);
    void Rebuild(Collider* c);  // shape or trigger flag changed
    void Add(Rigidbody* rb);
    void Remove(Rigidbody* rb);
    void Rebuild(Rigidbody* rb);  // kinematic flag, mass, gravity or constraints changed
    void Add(CharacterJoint* j);
    void Remove(CharacterJoint* j);
    void Rebuild(CharacterJoint* j);

    // ----- the step
    void Step(float dt);
    // Brings pending members into the simulation; queries call it first.
    void Flush();
    // Notices every moved, re-layered or re-parented collider and body.
    void SyncTransforms();
    // The transforms of colliders are followed: only those that changed are looked at in a step.
    void FollowedTransformChanged(Transform& transform) override;
    // Moves the body to its transform at once (a teleport: no velocity).
    void SyncBody(BodyProxy& b);

    // ----- layers
    std::array<std::string, 32> layerNames;
    std::array<uint32_t, 32> collidesWith;  // bit b of entry a: layers a and b collide
    bool LayersCollide(uint32_t layersA, uint32_t layersB) const;
    void SetLayerCollision(int a, int b, bool collide);

    // ----- queries
    // Every collider whose Bullet object's box meets [min, max], with its pose.
    // What the broadphase finds in the box, skipping objects with no collider on `layers` (bits).
    std::vector<PosedCollider> Candidates(const btVector3& min, const btVector3& max,
                                          uint32_t layers = ~0u) const;
    btTransform PoseOf(const ColliderProxy& p) const;
    ColliderProxy* Resolve(const btCollisionObject* object, int childIndex) const;
    // Distance along the ray at which it leaves the box around everything (grown by `margin`);
    // negative when the ray never meets that box.
    float ExitDistance(const btVector3& origin, const btVector3& dir, float margin) const;
    bool queriesHitTriggers = true;

    // ----- Bullet
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;

    std::vector<std::unique_ptr<ColliderProxy>> colliders;
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    std::vector<std::unique_ptr<JointProxy>> joints;
    // Static objects added since the last island pass, which visits each once.
    std::vector<btCollisionObject*> unvisited;

    // ----- inside
    struct TouchKey {
        uint64_t a, b;  // collider ids, a < b
        auto operator<=>(const TouchKey&) const = default;
    };

    void FlushPending();
    void Attach(ColliderProxy& p);
    void Detach(ColliderProxy& p);
    void MakePending(ColliderProxy& p);
    void CreateBody(BodyProxy& b);
    void DestroyBody(BodyProxy& b);
    void RebuildCompound(BodyProxy& b);
    void UpdateMass(BodyProxy& b);
    void ApplyBodySettings(BodyProxy& b);
    void CreateJoint(JointProxy& j);
    void DestroyJoint(JointProxy& j);
    void AddStandaloneObject(ColliderProxy& p);
    void AddFollower(ColliderProxy& p);
    void PlaceFollowers(BodyProxy& b);
    void RefilterBodies();
    // False when the collider must be rebuilt (re-parented or re-scaled).
    bool SyncCollider(ColliderProxy& p);
    void PrepareBody(BodyProxy& b, float dt);
    void WriteBack();
    void DispatchContacts();
    BodyProxy* FindBody(const ColliderProxy& p) const;

    bool _pending = false;  // something waits for Flush
    bool _refilterBodies = false;
    std::vector<ColliderProxy*> _pendingColliders;
    std::vector<BodyProxy*> _pendingBodies;
    std::vector<ColliderProxy*> _recent;  // joined since the last step; queries re-check their pose
    std::unordered_set<const Transform*> _recentTransforms;  // theirs
    std::vector<Transform*> _recentMoved;                    // those of them changed since the last query
    std::vector<Transform*> _changed;                        // of colliders, since the last sync; may repeat
    std::vector<TouchKey> _touching;                         // pairs touching after the last step, sorted
};

}  // namespace Engine
