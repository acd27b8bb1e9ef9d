/*
 * Mirrors colliders, rigid bodies and character joints into a Bullet world through heap-allocated
 * proxies, and brings poses and new contacts back. Adding a component only queues it; Flush then
 * creates bodies first, followed by shapes, compounds and joints, and repeats until nothing is
 * pending. A Step syncs changed transforms, feeds in forces and moves, runs Bullet once, writes
 * poses back and calls the collision hooks last, since those may change the scene. Bullet holds
 * raw pointers into the proxies, so whatever a proxy put into the world must be taken out before
 * the proxy is destroyed.
 */
#include "engine/physics/internal/BulletWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/Mathf.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

constexpr float kFriction = 0.6f;
// Lower bound for shape sizes, so that a zero size or scale still gives Bullet a shape with some
// extent.
constexpr float kMinSize = 1e-4f;
// Hull points are exact; Bullet's default margin would grow the hull by 4 cm.
constexpr float kHullMargin = 0.01f;

// Needs a layer in 0..31, as a wider shift is undefined; colliders get theirs through ClampLayer.
// Layer 5 gives 32.
uint32_t LayerBit(int layer) {
    return 1u << static_cast<unsigned>(layer);
}
int ClampLayer(int layer) {
    return layer < 0 ? 0 : (layer > 31 ? 31 : layer);
}

// The user pointer is the address of the ObjectInfo inside a ColliderProxy or BodyProxy and is
// valid only as long as that proxy lives.
ObjectInfo* InfoOf(const btCollisionObject* object) {
    return static_cast<ObjectInfo*>(object->getUserPointer());
}

// Compares bytes, so the smallest change counts as a move, and a matrix holding NaN still equals
// itself instead of looking changed at each sync.
bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
    return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Bullet poses carry no scale. The scale is built into the shape, and TransformPoint has already
// applied it to the centre offset.
btTransform StandalonePose(const ColliderProxy& p) {
    return btTransform(ToBt(p.transform->rotation()), ToBt(p.transform->TransformPoint(p.center)));
}

// The collider's pose in its body's frame, walked down the local values so that it does not drift as
// the body moves. False when the body is no longer above the collider.
bool RelativePose(const ColliderProxy& p, const Transform* bodyTransform, btTransform& out) {
    // The loop stops before the body's own transform, whose scale is applied at the end. With a
    // centre at x = 0.5 on a child at local x = 1 with scale 2, under a body with scale 3, x
    // becomes 1 + 2 * 0.5 = 2 and then 6. For a collider on the body's own object the loop does
    // not run at all.
    Vector3 position = p.center;
    Quaternion rotation = Quaternion::identity();
    for (const Transform* t = p.transform; t != bodyTransform; t = t->parent()) {
        // Passed the root without meeting the body.
        if (!t) return false;
        position = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), position);
        rotation = t->localRotation() * rotation;
    }
    position = Vector3::Scale(bodyTransform->lossyScale(), position);
    out = btTransform(ToBt(rotation), ToBt(position));
    return true;
}

// A root has depth 0 and its child 1; WriteBack sorts by this so that parents are written before
// their children.
int Depth(const Transform* t) {
    int depth = 0;
    for (t = t->parent(); t; t = t->parent()) ++depth;
    return depth;
}

// Pairs that reach the narrow phase: at least one side has a rigid body, not two parts of one body, and
// the layer matrix lets their layers meet.
struct PairFilter final : btOverlapFilterCallback {
    explicit PairFilter(const BulletWorld* w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const ObjectInfo* a = InfoOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const ObjectInfo* b = InfoOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return false;
        // Two standalone colliders are both static, so their contact could not move anything.
        if (!a->body && !b->body) return false;
        // Covers solids and triggers of the same body, since a trigger's ObjectInfo names its body
        // too.
        if (a->body == b->body) return false;
        // A body's mask is the union of its solids' layers, so this lets a pair through as soon as
        // one child may touch; ChildPairAllowed then sorts out the children.
        return world->LayersCollide(a->layers, b->layers);
    }
    const BulletWorld* world;
};

// Inside a compound body each child keeps its own layer.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    // PairFilter sees only the union. With children on layers 3 and 5 the body's mask is 8 | 32 =
    // 40, and an object that meets layer 3 but not 5 would otherwise also hit the child on 5. The
    // pointers are set on the shapes in Attach; a shape without one is let through.
    auto* pa = static_cast<const ColliderProxy*>(a->getUserPointer());
    auto* pb = static_cast<const ColliderProxy*>(b->getUserPointer());
    if (!pa || !pb) return true;
    return pa->world->LayersCollide(LayerBit(pa->layer), LayerBit(pb->layer));
}

// Bullet multiplies velocity changes by these factors, so 0 blocks an axis and 1 leaves it free.
btVector3 LinearFactor(RigidbodyConstraints c) {
    return {HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

btVector3 AngularFactor(RigidbodyConstraints c) {
    return {HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

// Removes in constant time by moving the last element into the gap, and destroys the item. Taking
// slot 1 out of five moves slot 4 there and sets its index to 1. The order of the list is not
// kept, and each index field must equal its slot or the wrong element would be removed.
template <typename T>
void SwapRemove(std::vector<std::unique_ptr<T>>& list, T* item) {
    size_t i = item->index;
    if (i + 1 != list.size()) {
        std::swap(list[i], list.back());
        list[i]->index = i;
    }
    list.pop_back();
}

}  // namespace

// ---------------------------------------------------------------- shapes

std::unique_ptr<btConvexShape> MakeShape(const Collider& collider, Vector3 scale, Vector3& center) {
    // Builds the scale into the shape, since Bullet poses have none, and returns the collider's
    // offset through center for the pose. Mirrored scales count by their size. A null result means
    // there is nothing to collide with.
    Vector3 s = Abs(scale);
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        center = sphere->center();
        // A sphere cannot be stretched, so the largest scale axis wins: radius 0.5 under scale (1,
        // 2, 3) becomes 1.5.
        float r = std::fabs(sphere->radius()) * std::max({s.x, s.y, s.z});
        return std::make_unique<btSphereShape>(std::max(r, kMinSize));
    }
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        center = box->center();
        // Bullet boxes take half extents: size (2, 1, 1) under scale (1, 3, 1) gives (1, 1.5,
        // 0.5).
        Vector3 half = Vector3::Scale(Abs(box->size()), s) * 0.5f;
        half = Vector3::Max(half, {kMinSize, kMinSize, kMinSize});
        return std::make_unique<btBoxShape>(ToBt(half));
    }
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        center = capsule->center();
        int axis = Mathf::Clamp(capsule->direction(), 0, 2);
        // The radius follows the larger scale of the two axes across the capsule; for direction 1
        // (y) these are z and x.
        float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        float r = std::max(std::fabs(capsule->radius()) * across, kMinSize);
        // The engine's height includes both caps while Bullet wants only the straight part: height
        // 2 with radius 0.5 leaves 1. A height below the diameter leaves 0, which makes a sphere.
        float cylinder = std::max(0.0f, std::fabs(capsule->height()) * s[axis] - 2.0f * r);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        return std::make_unique<btCapsuleShape>(r, cylinder);
    }
    if (auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
        center = Vector3::zero();
        // Attach then leaves the collider without an object until it is rebuilt.
        if (mesh->points().empty()) return nullptr;
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update for each point; recalcLocalAabb does it once
        // after margin and scale are set.
        for (Vector3 p : mesh->points()) hull->addPoint(ToBt(p), false);
        hull->setMargin(kHullMargin);
        hull->setLocalScaling(ToBt(Vector3::Max(s, {kMinSize, kMinSize, kMinSize})));
        hull->recalcLocalAabb();
        return hull;
    }
    return nullptr;
}

// ---------------------------------------------------------------- world

namespace {

// Thousands of static walls sleep in the world for good (see AddStandaloneObject), yet several of
// Bullet's passes in every step visit every object. These do what Bullet's do, in the world's order,
// on the only objects for which they can change anything: the bodies and the triggers riding on them,
// and for the island pass also static objects it has not seen yet.
std::vector<btCollisionObject*> MayChange(const BulletWorld& owner, bool withUnvisited) {
    std::vector<btCollisionObject*> objects;
    for (const auto& b : owner.bodies) {
        // A body is out of the world for a moment while ApplyBodySettings removes and re-adds it.
        if (b->body && b->body->isInWorld()) objects.push_back(b->body.get());
        for (const ColliderProxy* t : b->triggers)
            if (t->object && t->object->getBroadphaseHandle()) objects.push_back(t->object.get());
    }
    if (withUnvisited) objects.insert(objects.end(), owner.unvisited.begin(), owner.unvisited.end());
    // Sorting by world index restores the order of Bullet's own loops, on which island numbers and
    // so the solver's order depend.
    std::sort(objects.begin(), objects.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
        return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
    return objects;
}

// Static and kinematic objects take no part in islands: after one pass they keep their values.
class IslandManager final : public btSimulationIslandManager {
public:
    explicit IslandManager(BulletWorld& owner) : _owner(owner) {}

    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
        // The list is kept for storeIslandActivationState later in the same step. Both passes must
        // walk the same objects in the same order, because index ties an object to its union-find
        // element.
        _objects = MayChange(_owner, true);
        int index = 0;
        for (btCollisionObject* object : _objects) {
            // Only dynamic objects get a number. With a dynamic, a static and another dynamic
            // object, the tags handed out are 0 and 1.
            if (!object->isStaticOrKinematicObject()) object->setIslandTag(index++);
            object->setCompanionId(-1);
            object->setHitFraction(1);
        }
        // One element for each dynamic object; findUnions then joins those linked by overlapping
        // pairs.
        initUnionFind(index);
        findUnions(dispatcher, world);
    }

    void storeIslandActivationState(btCollisionWorld*) override {
        int index = 0;
        for (btCollisionObject* object : _objects) {
            if (!object->isStaticOrKinematicObject()) {
                // Replaces the running number with the root of its island, so objects that touch
                // share one tag.
                object->setIslandTag(getUnionFind().find(index));
                // Bullet reuses m_sz to find the object again when it builds the islands. It must
                // be the index in the world's full array, not the position in the shortened list.
                getUnionFind().getElement(index).m_sz = object->getWorldArrayIndex();
                object->setCompanionId(-1);
                index++;
            } else {
                object->setIslandTag(-1);
                object->setCompanionId(-2);
            }
        }
        // The static objects now hold their final tags, so later steps can leave them out.
        _owner.unvisited.clear();
    }

private:
    BulletWorld& _owner;
    std::vector<btCollisionObject*> _objects;
};

// Bullet's discrete world with the passes that visit every object replaced by ones over MayChange,
// so that their cost follows the number of bodies and not of static colliders.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(BulletWorld& owner, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                  btConstraintSolver* solver, btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration),
          _owner(owner),
          _islands(owner) {
        // The base constructor placed its own manager in memory from Bullet's aligned allocator,
        // so it is destroyed by hand and freed with the matching call. Ownership is then switched
        // off, or the base destructor would try to free the _islands member.
        if (m_ownsIslandManager) {
            m_islandManager->~btSimulationIslandManager();
            btAlignedFree(m_islandManager);
        }
        m_islandManager = &_islands;
        m_ownsIslandManager = false;
    }

    void saveKinematicState(btScalar timeStep) override {
        for (btCollisionObject* object : MayChange(_owner, false)) {
            // Triggers riding on bodies are plain collision objects, for which upcast gives null.
            btRigidBody* body = btRigidBody::upcast(object);
            if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
                body->saveKinematicState(timeStep);
        }
    }

    void updateAabbs() override {
        // A forced update has to reach the static objects as well, which MayChange leaves out.
        if (getForceUpdateAllAabbs()) return btDiscreteDynamicsWorld::updateAabbs();
        for (btCollisionObject* object : MayChange(_owner, false))
            if (object->isActive()) updateSingleAabb(object);
    }

private:
    BulletWorld& _owner;
    IslandManager _islands;
};

}  // namespace

// Bullet's world borrows the configuration, dispatcher, broadphase and solver as raw pointers, so
// they are created first and must outlive it.
BulletWorld::BulletWorld() {
    layerNames[0] = "Default";
    // Every layer meets every other until SetLayerCollision clears a bit.
    collidesWith.fill(~0u);
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<DynamicsWorld>(*this, dispatcher.get(), broadphase.get(), solver.get(),
                                            configuration.get());
    world->setGravity(btVector3(0, -9.81f, 0));
    // Thousands of static walls never move; their boxes are updated only when they do.
    world->setForceUpdateAllAabbs(false);
    filter = std::make_unique<PairFilter>(this);
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    // These two hooks are global to Bullet and shared by all worlds. That works because
    // ChildPairAllowed finds its world through the shapes' proxies and not through a captured one.
    gCompoundChildShapePairCallback = ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = ChildPairAllowed;
}

// Joints go first since they refer to bodies, and objects leave the world while their shapes still
// exist. Clearing each _proxy keeps components that outlive this world from calling into it when
// they are disabled or destroyed.
BulletWorld::~BulletWorld() {
    for (auto& j : joints) {
        DestroyJoint(*j);
        j->joint->_proxy = nullptr;
    }
    for (auto& c : colliders) {
        if (c->object) world->removeCollisionObject(c->object.get());
        c->collider->_proxy = nullptr;
        c->transform->RemoveFollower(this);
    }
    for (auto& b : bodies) {
        if (b->body) world->removeRigidBody(b->body.get());
        b->rigidbody->_proxy = nullptr;
    }
}

bool BulletWorld::LayersCollide(uint32_t layersA, uint32_t layersB) const {
    // Visits only the set bits: rest & (rest - 1) clears the lowest one, so 0b1010 checks layers 1
    // and 3. An empty mask on either side gives false.
    for (uint32_t rest = layersA; rest; rest &= rest - 1) {
        if (collidesWith[static_cast<size_t>(std::countr_zero(rest))] & layersB) return true;
    }
    return false;
}

void BulletWorld::SetLayerCollision(int a, int b, bool collide) {
    // Both directions are written because LayersCollide reads only the rows of its first argument.
    auto set = [&](int from, int to) {
        if (collide)
            collidesWith[static_cast<size_t>(from)] |= LayerBit(to);
        else
            collidesWith[static_cast<size_t>(from)] &= ~LayerBit(to);
    };
    set(a, b);
    set(b, a);
    // Every pair has a body on one side, so re-finding the bodies' pairs applies the new matrix.
    _refilterBodies = true;
    _pending = true;
}

// ---------------------------------------------------------------- membership

void BulletWorld::Add(Collider* c) {
    // Only queues the collider; Flush builds its shape later, when the body it belongs to can be
    // found. Adding it twice does nothing.
    if (c->_proxy) return;
    auto p = std::make_unique<ColliderProxy>();
    p->world = this;
    p->collider = c;
    p->transform = c->transform();
    p->gameObject = c->gameObject();
    p->id = c->GetInstanceID();
    // Must equal the slot in colliders; SwapRemove and the ordering in SyncTransforms rely on it.
    p->index = colliders.size();
    p->transform->AddFollower(this);
    // The raw pointer stays good when the vector grows, because the proxy itself lives on the
    // heap.
    c->_proxy = p.get();
    _pendingColliders.push_back(p.get());
    _pending = true;
    colliders.push_back(std::move(p));
}

// The proxy is taken out of Bullet and off the queue before SwapRemove destroys it, and its
// transform is saved for the code that follows. Clearing _proxy first also keeps this collider
// from counting as a remaining one in the loop.
void BulletWorld::Remove(Collider* c) {
    ColliderProxy* p = c->_proxy;
    if (!p) return;
    Detach(*p);
    std::erase(_pendingColliders, p);
    c->_proxy = nullptr;
    Transform* t = p->transform;
    SwapRemove(colliders, p);
    // The transform is followed while a collider of this world is on its object.
    for (const auto& component : t->gameObject()->components()) {
        auto* other = dynamic_cast<Collider*>(component.get());
        if (other && other->_proxy && other->_proxy->world == this) return;
    }
    t->RemoveFollower(this);
    // No collider here needs the transform any more, and it may be destroyed, so no pointer to it
    // may stay in the list.
    std::erase(_changed, t);
}

void BulletWorld::Rebuild(Collider* c) {
    if (c->_proxy) MakePending(*c->_proxy);
}

void BulletWorld::Add(Rigidbody* rb) {
    if (rb->_proxy) return;
    auto b = std::make_unique<BodyProxy>();
    b->world = this;
    b->rigidbody = rb;
    b->transform = rb->transform();
    b->id = rb->GetInstanceID();
    // Links contacts and queries on the Bullet body back to this proxy; CreateBody fills in the
    // whole record.
    b->info.body = b.get();
    b->index = bodies.size();
    rb->_proxy = b.get();
    _pendingBodies.push_back(b.get());
    _pending = true;
    bodies.push_back(std::move(b));
}

void BulletWorld::Remove(Rigidbody* rb) {
    BodyProxy* b = rb->_proxy;
    if (!b) return;
    // A queued body has no Bullet body yet, so leaving the queue is enough.
    if (b->pending)
        std::erase(_pendingBodies, b);
    else
        DestroyBody(*b);
    rb->_proxy = nullptr;
    SwapRemove(bodies, b);
}

void BulletWorld::Rebuild(Rigidbody* rb) {
    BodyProxy* b = rb->_proxy;
    // A pending body needs nothing, since CreateBody reads the current settings.
    if (b && !b->pending) ApplyBodySettings(*b);
}

void BulletWorld::Add(CharacterJoint* j) {
    if (j->_proxy) return;
    auto p = std::make_unique<JointProxy>();
    p->world = this;
    p->joint = j;
    p->index = joints.size();
    j->_proxy = p.get();
    joints.push_back(std::move(p));
    _pending = true;
}

// Unlike adding, this acts at once, so that the constraint is gone before its joint component is.
void BulletWorld::Remove(CharacterJoint* j) {
    JointProxy* p = j->_proxy;
    if (!p) return;
    DestroyJoint(*p);
    j->_proxy = nullptr;
    SwapRemove(joints, p);
}

void BulletWorld::Rebuild(CharacterJoint* j) {
    if (!j->_proxy) return;
    // FlushPending creates a constraint for each joint that has none, so dropping it and raising
    // _pending is the whole rebuild.
    DestroyJoint(*j->_proxy);
    _pending = true;
}

// ---------------------------------------------------------------- colliders

void BulletWorld::MakePending(ColliderProxy& p) {
    if (p.pending) return;
    // Has to come before the flag is set, because Detach returns at once for a pending collider.
    Detach(p);
    p.pending = true;
    _pendingColliders.push_back(&p);
    _pending = true;
}

// Gives the nearest body at or above the collider. Bodies still queued are passed over; when one
// is created, CreateBody sends the colliders it should own through Attach again.
BodyProxy* BulletWorld::FindBody(const ColliderProxy& p) const {
    for (Transform* t = p.transform; t; t = t->parent()) {
        auto* rb = t->gameObject()->GetComponent<Rigidbody>();
        if (rb && rb->_proxy && rb->_proxy->world == this && !rb->_proxy->pending) return rb->_proxy;
    }
    return nullptr;
}

void BulletWorld::Attach(ColliderProxy& p) {
    p.pending = false;
    p.trigger = p.collider->isTrigger();
    p.layer = ClampLayer(p.gameObject->layer());
    // The scale, parent and matrix recorded here are what SyncCollider later compares with to tell
    // a move from a change that needs a new shape.
    p.scale = p.transform->lossyScale();
    p.seenParent = p.transform->parent();
    p.seenMatrix = p.transform->localToWorldMatrix();
    p.shape = MakeShape(*p.collider, p.scale, p.center);
    // The collider is no longer pending but has no object, which SyncCollider accepts as it is.
    if (!p.shape) return;
    p.shape->setUserPointer(&p);
    p.body = FindBody(p);
    if (!p.body) {
        AddStandaloneObject(p);
        // Flush follows these until the next step, so that a collider enabled and then moved is
        // found by queries at its new place.
        _recent.push_back(&p);
        _recentTransforms.insert(p.transform);
        return;
    }
    RelativePose(p, p.body->transform, p.local);
    if (p.trigger) {
        AddFollower(p);
    } else {
        p.body->solids.push_back(&p);
        // Marks the body instead of rebuilding at once, so that ten colliders attached in one
        // flush cost one new compound.
        p.body->compoundDirty = true;
        _pending = true;
    }
}

// Takes the collider out of Bullet but keeps its proxy and shape. Standalone colliders and
// triggers lose their object; solids leave their body's compound.
void BulletWorld::Detach(ColliderProxy& p) {
    if (p.pending) return;
    std::erase(_recent, &p);
    if (p.object) {
        world->removeCollisionObject(p.object.get());
        // The island pass would otherwise read a destroyed object through this list.
        std::erase(unvisited, p.object.get());
        p.object.reset();
    }
    if (BodyProxy* b = p.body) {
        std::erase(b->triggers, &p);
        // The compound must let go of the shape before the shape goes.
        if (std::erase(b->solids, &p) > 0) RebuildCompound(*b);
        p.body = nullptr;
    }
    p.childIndex = -1;
}

void BulletWorld::AddStandaloneObject(ColliderProxy& p) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(p.shape.get());
    object->setWorldTransform(StandalonePose(p));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Overlaps are still reported as contacts, but the solver does not push anything apart.
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setFriction(kFriction);
    p.info = ObjectInfo{&p, nullptr, LayerBit(p.layer)};
    // Must be set before the object enters the world: the broadphase may look for pairs right
    // then, and PairFilter rejects an object without info.
    object->setUserPointer(&p.info);
    world->addCollisionObject(object.get());
    // Static objects sleep: Bullet then skips their boxes in every step.
    object->forceActivationState(ISLAND_SLEEPING);
    unvisited.push_back(object.get());
    p.object = std::move(object);
}

// A trigger on a rigid body is an object of its own that rides along, so that it stays a trigger.
void BulletWorld::AddFollower(ColliderProxy& p) {
    // Needs a created body, as the start pose is the body's pose times the collider's local one.
    BodyProxy& b = *p.body;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(p.shape.get());
    object->setWorldTransform(b.body->getWorldTransform() * p.local);
    object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
    p.info = ObjectInfo{&p, &b, LayerBit(p.layer)};
    object->setUserPointer(&p.info);
    world->addCollisionObject(object.get());
    // Bullet skips pairs in which both sides sleep, so the trigger stays awake to notice sleeping
    // static colliders.
    object->forceActivationState(DISABLE_DEACTIVATION);
    p.object = std::move(object);
    b.triggers.push_back(&p);
}

// Bullet does not link these objects to the body, so they are placed anew after each change of its
// pose, and their boxes with them.
void BulletWorld::PlaceFollowers(BodyProxy& b) {
    for (ColliderProxy* t : b.triggers) {
        t->object->setWorldTransform(b.body->getWorldTransform() * t->local);
        world->updateSingleAabb(t->object.get());
    }
}

// ---------------------------------------------------------------- bodies

void BulletWorld::CreateBody(BodyProxy& b) {
    // Cleared first, so that colliders attached later in the same flush find this body through
    // FindBody.
    b.pending = false;
    Rigidbody& rb = *b.rigidbody;
    b.compound = std::make_unique<btCompoundShape>();
    // Mass 0 is a placeholder; ApplyBodySettings sets mass and inertia before the body enters the
    // world.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.compound.get());
    info.m_startWorldTransform = btTransform(ToBt(b.transform->rotation()), ToBt(b.transform->position()));
    info.m_friction = kFriction;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b.info);
    // The layer mask starts empty and matches nothing, so the body gets no pairs until
    // RebuildCompound has gathered the layers of its solids.
    b.info = ObjectInfo{nullptr, &b, 0};
    b.seenMatrix = b.transform->localToWorldMatrix();
    ApplyBodySettings(b);
    // Hands over the velocity set or saved while there was no Bullet body, without its frozen
    // axes.
    if (!rb._isKinematic) {
        b.body->setLinearVelocity(ToBt(rb._velocity) * LinearFactor(rb._constraints));
        b.body->setAngularVelocity(ToBt(rb._angularVelocity) * AngularFactor(rb._constraints));
    }
    // Colliders below now belong to this body unless a nearer one holds them.
    for (Collider* c : rb.gameObject()->GetComponentsInChildren<Collider>()) {
        ColliderProxy* p = c->_proxy;
        if (!p || p->world != this) continue;
        // Takes colliders that have no body and those held by a body further up. With A above B
        // above a collider held by A, creating B moves the collider to B, while one held by a body
        // below B stays where it is.
        if (!p->body || (p->body != &b && b.transform->IsChildOf(p->body->transform))) MakePending(*p);
    }
}

// Constraints go first because they refer to the body. The velocity is saved in the component, so
// it can still be read and is restored if the body is created again.
void BulletWorld::DestroyBody(BodyProxy& b) {
    for (auto& j : joints) {
        if (j->bodyA == &b || j->bodyB == &b) {
            DestroyJoint(*j);
            _pending = true;
        }
    }
    Rigidbody& rb = *b.rigidbody;
    rb._velocity = FromBt(b.body->getLinearVelocity());
    rb._angularVelocity = FromBt(b.body->getAngularVelocity());
    world->removeRigidBody(b.body.get());
    // Does the work of Detach without its erasing from the lists being walked below, and without
    // rebuilding a compound that is about to go. The queued colliders then join the next body
    // above or become standalone.
    auto release = [&](ColliderProxy* p) {
        std::erase(_recent, p);
        if (p->object) world->removeCollisionObject(p->object.get());
        p->object.reset();
        p->body = nullptr;
        p->childIndex = -1;
        p->pending = true;
        _pendingColliders.push_back(p);
        _pending = true;
    };
    for (ColliderProxy* p : b.solids) release(p);
    for (ColliderProxy* p : b.triggers) release(p);
    b.solids.clear();
    b.triggers.clear();
    // The body points at the compound, so it is destroyed first.
    b.body.reset();
    b.compound.reset();
}

void BulletWorld::RebuildCompound(BodyProxy& b) {
    b.compoundDirty = false;
    // Sorting by instance id gives the same child order whatever the order of attachment. The
    // order also has to match the compound's children, since Resolve uses Bullet's child index to
    // look into solids.
    std::sort(b.solids.begin(), b.solids.end(), [](auto* x, auto* y) { return x->id < y->id; });
    auto compound = std::make_unique<btCompoundShape>();
    uint32_t layers = 0;
    for (size_t i = 0; i < b.solids.size(); ++i) {
        ColliderProxy* s = b.solids[i];
        compound->addChildShape(s->local, s->shape.get());
        s->childIndex = static_cast<int>(i);
        layers |= LayerBit(s->layer);
    }
    b.info.layers = layers;
    b.body->setCollisionShape(compound.get());
    // The body already uses the new compound at this point. After the swap the old one sits in the
    // local variable and is destroyed on return.
    b.compound.swap(compound);
    UpdateMass(b);
    // New proxy, new pairs: the old compound's collision algorithms go with the old proxy.
    if (b.body->getBroadphaseHandle()) world->refreshBroadphaseProxy(b.body.get());
    b.body->activate(true);
}

void BulletWorld::UpdateMass(BodyProxy& b) {
    Rigidbody& rb = *b.rigidbody;
    // Bullet gives infinite mass to a body of mass 0, so contacts cannot push a kinematic one.
    if (rb._isKinematic) {
        b.body->setMassProps(0, btVector3(0, 0, 0));
    } else {
        float mass = std::max(rb._mass, 1e-7f);
        btVector3 inertia(0, 0, 0);
        if (b.compound->getNumChildShapes() > 0)
            b.compound->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;  // a body without shapes still turns
        b.body->setMassProps(mass, inertia);
    }
    b.body->updateInertiaTensor();
}

void BulletWorld::ApplyBodySettings(BodyProxy& b) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    // Bullet settles a body's collision group and its gravity in addRigidBody from the flags it
    // has then, so the body is taken out, changed and added again.
    if (body.isInWorld()) world->removeRigidBody(&body);
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rb._isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    UpdateMass(b);
    int bodyFlags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    // The flag also keeps later calls of the world's setGravity from reaching this body.
    if (!rb._useGravity) bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
    body.setFlags(bodyFlags);
    body.setLinearFactor(LinearFactor(rb._constraints));
    body.setAngularFactor(AngularFactor(rb._constraints));
    body.setDamping(0, 0);  // drag is applied per step the engine's way
    world->addRigidBody(&body);
    // Adding the body leaves its gravity untouched when the flag is set, so a value from before
    // gravity was switched off has to be cleared.
    if (!rb._useGravity) body.setGravity(btVector3(0, 0, 0));
    if (rb._isKinematic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        // Kinematic bodies stay awake so that they keep meeting sleeping static colliders.
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    PlaceFollowers(b);
}

void BulletWorld::SyncBody(BodyProxy& b) {
    if (b.pending || !b.body) return;
    const Matrix4x4& m = b.transform->localToWorldMatrix();
    // seenMatrix holds the pose written or read last, so only a change made from outside teleports
    // the body, and the simulation's own writes do not.
    if (SameMatrix(m, b.seenMatrix)) return;
    b.seenMatrix = m;
    btTransform pose(ToBt(b.transform->rotation()), ToBt(b.transform->position()));
    b.body->setWorldTransform(pose);
    // With both poses equal, Bullet sees no distance covered and derives no velocity from the
    // teleport.
    b.body->setInterpolationWorldTransform(pose);
    b.body->activate(true);
    world->updateSingleAabb(b.body.get());
    PlaceFollowers(b);
}

// ---------------------------------------------------------------- joints

void BulletWorld::CreateJoint(JointProxy& j) {
    CharacterJoint& cj = *j.joint;
    Rigidbody* own = cj.gameObject()->GetComponent<Rigidbody>();
    BodyProxy* a = own ? own->_proxy : nullptr;
    // Returning without a constraint is no failure: FlushPending tries again in each later pass,
    // once both bodies exist.
    if (!a || a->world != this || a->pending) return;
    BodyProxy* b = nullptr;
    if (Rigidbody* other = cj.connectedBody()) {
        b = other->_proxy;
        if (!b || b->world != this || b->pending) return;
    }

    // Frame of the joint in the body: x along the twist axis, z along the swing axis.
    Vector3 x = cj.axis().normalized();
    // An axis of zero length falls back to the x axis.
    if (x == Vector3::zero()) x = Vector3::right();
    // Removes the part of the swing axis that lies along the twist axis, so the two are
    // perpendicular: with twist (1, 0, 0), a swing of (0.5, 1, 0) becomes (0, 1, 0).
    Vector3 z = (cj.swingAxis() - x * Vector3::Dot(cj.swingAxis(), x)).normalized();
    // The swing axis was zero or parallel to the twist axis. The helper direction is picked so
    // that it is not nearly parallel to x, which would make the cross product vanish.
    if (z == Vector3::zero())
        z = std::fabs(x.y) < 0.9f ? Vector3::Cross(x, Vector3::up()).normalized()
                                  : Vector3::Cross(x, Vector3::right()).normalized();
    Vector3 y = Vector3::Cross(z, x);
    // The constructor takes rows, so the axes x, y and z end up as columns.
    btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    float low = std::min(cj.lowTwistLimit(), cj.highTwistLimit());
    float high = std::max(cj.lowTwistLimit(), cj.highTwistLimit());

    // Bullet's twist range is symmetric about the rest pose; turning the body's frame back by the
    // middle of ours makes it [low, high].
    Transform* ta = a->transform;
    // Bullet bodies have no scale, so the anchor is scaled here before it becomes an offset in the
    // body's frame.
    btVector3 anchorA = ToBt(Vector3::Scale(ta->lossyScale(), cj.anchor()));
    // Limits of -20 and 70 turn the frame by -25 degrees, and the half range given to setLimit
    // below is 45.
    btMatrix3x3 centre(btQuaternion(btVector3(1, 0, 0), -(low + high) * 0.5f * Mathf::Deg2Rad));
    btTransform frameA(basis * centre, anchorA);
    Vector3 worldAnchor = ta->TransformPoint(cj.anchor());
    // The joint's axes in the world at this moment. The other side's frame is derived from them,
    // so the pose at creation becomes the rest pose.
    btMatrix3x3 worldBasis = btMatrix3x3(ToBt(ta->rotation())) * basis;
    if (b) {
        Transform* tb = b->transform;
        // Stored in the component, so that connectedAnchor() returns the computed value both here
        // and to other callers.
        if (cj.autoConfigureConnectedAnchor()) cj._connectedAnchor = tb->InverseTransformPoint(worldAnchor);
        btTransform frameB(btMatrix3x3(ToBt(Quaternion::Inverse(tb->rotation()))) * worldBasis,
                           ToBt(Vector3::Scale(tb->lossyScale(), cj.connectedAnchor())));
        j.constraint = std::make_unique<btConeTwistConstraint>(*a->body, *b->body, frameA, frameB);
    } else {
        // Held to the world: the connected anchor is a world position.
        if (cj.autoConfigureConnectedAnchor()) cj._connectedAnchor = worldAnchor;
        btTransform frameB(worldBasis, ToBt(cj.connectedAnchor()));
        j.constraint = std::make_unique<btConeTwistConstraint>(*a->body, btTypedConstraint::getFixedBody(),
                                                               frameA, frameB);
    }
    j.constraint->setLimit(std::max(0.0f, cj.swing1Limit()) * Mathf::Deg2Rad,
                           std::max(0.0f, cj.swing2Limit()) * Mathf::Deg2Rad,
                           (high - low) * 0.5f * Mathf::Deg2Rad);
    // The true switches off collisions between the two linked bodies.
    world->addConstraint(j.constraint.get(), true);
    j.bodyA = a;
    j.bodyB = b;
}

void BulletWorld::DestroyJoint(JointProxy& j) {
    // Called also for joints that were never built, which have nothing to undo.
    if (!j.constraint) return;
    world->removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.bodyA = j.bodyB = nullptr;
}

// ---------------------------------------------------------------- sync

void BulletWorld::Flush() {
    do {
        if (_pending) FlushPending();
        // Colliders enabled since the last step are often placed right after: follow the ones
        // whose transforms have changed since.
        if (!_recentMoved.empty()) {
            // Taken out of the member and sorted for the binary search, so that only recent
            // colliders whose transforms were reported changed are synced.
            std::vector<Transform*> moved = std::move(_recentMoved);
            _recentMoved.clear();
            std::sort(moved.begin(), moved.end());
            for (size_t i = 0; i < _recent.size();) {
                if (!std::binary_search(moved.begin(), moved.end(), _recent[i]->transform) ||
                    SyncCollider(*_recent[i]))
                    ++i;
                else
                    MakePending(*_recent[i]);  // takes it off the list
            }
        }
    } while (_pending);
}

void BulletWorld::FlushPending() {
    // Lowered before the work, so that anything queued along the way raises it again and Flush
    // makes another round.
    _pending = false;
    // Bodies first, so that colliders find them.
    auto pendingBodies = std::move(_pendingBodies);
    _pendingBodies.clear();
    for (BodyProxy* b : pendingBodies) CreateBody(*b);
    auto pendingColliders = std::move(_pendingColliders);
    _pendingColliders.clear();
    // Filled only now, after the bodies, so it includes the colliders that CreateBody has just
    // requeued.
    for (ColliderProxy* p : pendingColliders)
        if (p->pending) Attach(*p);
    for (auto& b : bodies)
        if (b->compoundDirty && !b->pending) RebuildCompound(*b);
    if (_refilterBodies) RefilterBodies();
    // Last, because a constraint needs created bodies. Joints still waiting for one are passed
    // over by CreateJoint.
    for (auto& j : joints)
        if (!j->constraint) CreateJoint(*j);
    // Attaching may have dirtied compounds again; they are rebuilt on the next round.
    for (auto& b : bodies)
        if (b->compoundDirty && !b->pending) _pending = true;
}

void BulletWorld::RefilterBodies() {
    _refilterBodies = false;
    for (auto& b : bodies) {
        if (b->pending) continue;
        // A fresh broadphase proxy makes Bullet look for the pairs again and ask PairFilter about
        // each one under the new matrix.
        world->refreshBroadphaseProxy(b->body.get());
        for (ColliderProxy* t : b->triggers) world->refreshBroadphaseProxy(t->object.get());
    }
}

// Brings Bullet up to date with a moved collider in place where that is possible. False means the
// shape or the owning body may no longer fit, and the caller then has to pass the collider to
// MakePending.
bool BulletWorld::SyncCollider(ColliderProxy& p) {
    Transform* t = p.transform;
    // A new parent can put the collider under another body, which only Attach works out.
    if (t->parent() != p.seenParent) return false;
    int layer = ClampLayer(p.gameObject->layer());
    if (!p.body) {
        if (!p.object) return true;  // nothing to collide with
        const Matrix4x4& m = t->localToWorldMatrix();
        if (!SameMatrix(m, p.seenMatrix)) {
            p.seenMatrix = m;
            // The scale is built into the shape, so a new scale needs a new shape and not just a
            // new pose.
            if (t->lossyScale() != p.scale) return false;
            p.object->setWorldTransform(StandalonePose(p));
            world->updateSingleAabb(p.object.get());
        }
        if (layer != p.layer) {
            p.layer = layer;
            p.info.layers = LayerBit(layer);
            world->refreshBroadphaseProxy(p.object.get());
        }
        return true;
    }
    btTransform local;
    if (!RelativePose(p, p.body->transform, local)) return false;
    if (t->lossyScale() != p.scale) return false;
    // Equal while the whole body moves, because the pose is relative to it; only a collider
    // shifted within its body gets past this.
    if (!(local == p.local)) {
        p.local = local;
        // Triggers have no child index. They keep the new local pose, and PlaceFollowers applies
        // it.
        if (p.childIndex >= 0) {
            p.body->compound->updateChildTransform(p.childIndex, local, true);
            world->updateSingleAabb(p.body->body.get());
        }
    }
    if (layer != p.layer) {
        p.layer = layer;
        // A trigger has a mask of its own, whereas a solid's layer is part of its body's union,
        // which only RebuildCompound can recompute.
        if (p.object) {
            p.info.layers = LayerBit(layer);
            world->refreshBroadphaseProxy(p.object.get());
        } else {
            p.body->compoundDirty = true;
            _pending = true;
        }
    }
    return true;
}

// Only records the change, as a transform may change many times between steps; SyncTransforms and
// Flush do the work.
void BulletWorld::FollowedTransformChanged(Transform& transform) {
    _changed.push_back(&transform);
    if (_recentTransforms.count(&transform)) _recentMoved.push_back(&transform);
    // Without steps (a time scale of 0) the list would only grow.
    if (_changed.size() > 2 * colliders.size() + 64) {
        std::sort(_changed.begin(), _changed.end());
        _changed.erase(std::unique(_changed.begin(), _changed.end()), _changed.end());
    }
}

void BulletWorld::SyncTransforms() {
    // Attaches what is queued first, so that the comparisons below run against current proxies.
    // The second Flush at the end builds whatever these comparisons sent back to the queue.
    Flush();
    // Only the colliders on changed transforms can have moved; they are looked at in the order of
    // the collider list, as if every collider were.
    std::vector<ColliderProxy*> due;
    for (Transform* t : _changed) {
        t->localToWorldMatrix();  // read, so that a parent's next change reaches it again
        for (const auto& component : t->gameObject()->components()) {
            auto* c = dynamic_cast<Collider*>(component.get());
            if (c && c->_proxy && c->_proxy->world == this) due.push_back(c->_proxy);
        }
    }
    _changed.clear();
    std::sort(due.begin(), due.end(), [](ColliderProxy* a, ColliderProxy* b) { return a->index < b->index; });
    // A transform can be listed several times, and after sorting its repeated colliders stand side
    // by side.
    due.erase(std::unique(due.begin(), due.end()), due.end());
    for (ColliderProxy* p : due)
        if (!p->pending && !SyncCollider(*p)) MakePending(*p);
    for (auto& b : bodies) SyncBody(*b);
    Flush();
}

// ---------------------------------------------------------------- step

void BulletWorld::PrepareBody(BodyProxy& b, float dt) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    // Kept to work out how far a kinematic body is asked to move.
    btTransform before = body.getWorldTransform();
    b.moved = rb._movePosition || rb._moveRotation;
    if (b.moved) {
        btTransform target = before;
        if (rb._movePosition) target.setOrigin(ToBt(*rb._movePosition));
        if (rb._moveRotation) target.setRotation(ToBt(rb._moveRotation->normalized()));
        // A kinematic body keeps its last pose as the interpolation pose: Bullet turns the move into
        // a velocity for what it pushes. A dynamic one is teleported.
        body.setWorldTransform(target);
        if (!rb._isKinematic) body.setInterpolationWorldTransform(target);
        body.activate(true);
        rb._movePosition.reset();
        rb._moveRotation.reset();
    }
    if (rb._isKinematic) {
        // A move of 0.1 in a step of 0.02 counts as a velocity of 5, which collision hooks then
        // see in relativeVelocity.
        b.velocityBeforeStep = (body.getWorldTransform().getOrigin() - before.getOrigin()) / dt;
    } else {
        bool pushed = rb._force.sqrMagnitude() != 0 || rb._torque.sqrMagnitude() != 0 ||
                      rb._angularAcceleration.sqrMagnitude() != 0;
        if (pushed) {
            body.applyCentralForce(ToBt(rb._force));
            body.applyTorque(ToBt(rb._torque));
            // Acceleration goes straight into the angular velocity, so the inertia tensor plays no
            // part in it.
            body.setAngularVelocity(body.getAngularVelocity() + ToBt(rb._angularAcceleration) * dt);
            body.activate(true);
        }
        // Drag as v / (1 + drag dt): stable for any drag, unlike Bullet's damping in [0, 1].
        btVector3 v = body.getLinearVelocity() * body.getLinearFactor() / (1.0f + rb._drag * dt);
        btVector3 w = body.getAngularVelocity() * body.getAngularFactor() / (1.0f + rb._angularDrag * dt);
        body.setLinearVelocity(v);
        body.setAngularVelocity(w);
        // Taken before the solver runs, because contacts change the velocity and the hooks report
        // the speed of the impact.
        b.velocityBeforeStep = v;
    }
    // Forces last one step. They are cleared for kinematic bodies too, so none gathered earlier
    // act after a switch to dynamic.
    rb._force = rb._torque = rb._angularAcceleration = Vector3::zero();
    PlaceFollowers(b);
}

void BulletWorld::Step(float dt) {
    // Written this way round so that NaN is refused as well as zero and negative steps;
    // PrepareBody divides by dt.
    if (!(dt > 0)) return;
    SyncTransforms();
    for (auto& b : bodies) PrepareBody(*b, dt);
    // With zero substeps Bullet simulates the whole dt in one step, without its own accumulator or
    // interpolation.
    world->stepSimulation(dt, 0, dt);
    WriteBack();
    // Recently attached colliders have been synced by now, and later changes reach them through
    // _changed at the next step.
    _recent.clear();
    _recentTransforms.clear();
    _recentMoved.clear();
    // Comes last because hooks may add, move or destroy objects, and by now poses and lists are
    // settled.
    DispatchContacts();
}

void BulletWorld::WriteBack() {
    std::vector<BodyProxy*> moved;
    for (auto& b : bodies) {
        // Sleeping dynamic bodies and kinematic ones without a requested move keep their
        // transforms, so nothing is reported as changed for them.
        bool write = b->rigidbody->_isKinematic ? b->moved : b->body->isActive();
        if (write) moved.push_back(b.get());
    }
    // Parents first: a parent's move carries its children, which then take their own pose.
    if (moved.size() > 1) {
        std::vector<std::pair<int, BodyProxy*>> order;
        for (BodyProxy* b : moved) order.emplace_back(Depth(b->transform), b);
        std::stable_sort(order.begin(), order.end(), [](auto& x, auto& y) { return x.first < y.first; });
        for (size_t i = 0; i < order.size(); ++i) moved[i] = order[i].second;
    }
    for (BodyProxy* b : moved) {
        const btTransform& pose = b->body->getWorldTransform();
        b->transform->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    }
    // A separate loop after all writes, since writing a parent also changes the matrices of its
    // children. Recording them here keeps SyncBody from taking the simulation's own results for a
    // teleport.
    for (auto& b : bodies) {
        b->seenMatrix = b->transform->localToWorldMatrix();
        b->moved = false;
        // Bullet leaves the boxes of integrated bodies behind; queries between steps need them.
        if (b->body->isActive()) world->updateSingleAabb(b->body.get());
        PlaceFollowers(*b);
    }
}

// ---------------------------------------------------------------- contacts

ColliderProxy* BulletWorld::Resolve(const btCollisionObject* object, int childIndex) const {
    const ObjectInfo* info = InfoOf(object);
    if (!info) return nullptr;
    if (info->collider) return info->collider;
    const BodyProxy* b = info->body;
    if (!b) return nullptr;
    if (childIndex >= 0 && childIndex < static_cast<int>(b->solids.size()))
        return b->solids[static_cast<size_t>(childIndex)];
    // Some contact points carry no usable child index; the answer is then clear only for a body
    // with a single solid.
    return b->solids.size() == 1 ? b->solids[0] : nullptr;
}

namespace {

// One Bullet contact point with its sides in id order. The proxy pointers are good only until the
// first hook runs, so Deliver reads just the point, normal and separation.
struct TouchPoint {
    BulletWorld::TouchKey key;
    ColliderProxy* a;
    ColliderProxy* b;
    Vector3 point;
    Vector3 normal;  // towards a
    float separation;
};

// All that is needed to report one new pair. It holds Refs and copied velocities instead of
// proxies, because an earlier hook may already have destroyed the objects involved.
struct ContactEvent {
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
    bool trigger = false;
    Vector3 velocityA, velocityB;
    std::vector<TouchPoint> points;
};

// Calls the hook on every component of the collider's object and, when different, of its body's
// object. Components are taken up front and re-checked before each call, since a call may destroy or
// deactivate anything.
void Deliver(const ContactEvent& e, bool sideA) {
    const Ref<Collider>& self = sideA ? e.a : e.b;
    const Ref<Collider>& other = sideA ? e.b : e.a;
    const Ref<Rigidbody>& otherBody = sideA ? e.bodyB : e.bodyA;
    Collider* selfCollider = self.get();
    if (!selfCollider) return;
    std::vector<Ref<GameObject>> targets{Ref<GameObject>(selfCollider->gameObject())};
    Rigidbody* selfBody = (sideA ? e.bodyA : e.bodyB).get();
    // A body on the collider's own object is not added again, or its components would be called
    // twice.
    if (selfBody && selfBody->gameObject() != selfCollider->gameObject())
        targets.emplace_back(selfBody->gameObject());

    Collision collision;
    if (!e.trigger) {
        // The other side's velocity as seen from this one: if A moves at 3 and B stands still, A
        // is told -3 and B is told 3.
        collision.relativeVelocity = sideA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
        for (const TouchPoint& t : e.points) {
            ContactPoint c;
            c.point = t.point;
            // Stored normals point towards a, so they are turned for b; each side gets a normal
            // pointing towards itself.
            c.normal = sideA ? t.normal : -t.normal;
            c.separation = t.separation;
            collision.contacts.push_back(c);
        }
    }
    for (const Ref<GameObject>& target : targets) {
        GameObject* go = target.get();
        if (!go || !go->activeInHierarchy()) continue;
        std::vector<Ref<Component>> components;
        for (const auto& c : go->components()) components.emplace_back(c.get());
        for (const Ref<Component>& ref : components) {
            Collider* otherCollider = other.get();
            // With either collider gone there is nothing left to report to anyone, whereas an
            // inactive object only ends its own loop.
            if (!self || !otherCollider) return;
            if (!go->activeInHierarchy()) break;
            Component* component = ref.get();
            if (!component) continue;
            if (e.trigger) {
                component->OnTriggerEnter(otherCollider);
                continue;
            }
            // Filled in again for each component, since the previous hook may have destroyed the
            // other body; rigidbody is then null and the collider's transform is used.
            collision.collider = otherCollider;
            collision.gameObject = otherCollider->gameObject();
            collision.rigidbody = otherBody.get();
            collision.transform =
                collision.rigidbody ? collision.rigidbody->transform() : otherCollider->transform();
            for (ContactPoint& c : collision.contacts) {
                c.thisCollider = self.get();
                c.otherCollider = otherCollider;
            }
            component->OnCollisionEnter(collision);
        }
    }
}

}  // namespace

// Turns Bullet's contact points into one event for each pair that did not touch in the previous
// step, and calls the hooks once everything is gathered. A pair that parts and meets again in a
// later step is reported again.
void BulletWorld::DispatchContacts() {
    std::vector<TouchPoint> points;
    int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        int count = m->getNumContacts();
        for (int k = 0; k < count; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            ColliderProxy* a = Resolve(m->getBody0(), pt.m_index0);
            ColliderProxy* b = Resolve(m->getBody1(), pt.m_index1);
            if (!a || !b || a == b) continue;
            // The broadphase compared whole masks, so the two colliders are checked here by their
            // own layers.
            if (!LayersCollide(LayerBit(a->layer), LayerBit(b->layer))) continue;
            Vector3 normal = FromBt(pt.m_normalWorldOnB);  // points from b towards a
            // Bullet may name a pair in either order. Sorting by id gives one key for both: ids 12
            // and 7 become {7, 12}, and the normal is turned so that it still points towards the
            // new a.
            if (b->id < a->id) {
                std::swap(a, b);
                normal = -normal;
            }
            Vector3 point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            points.push_back({{a->id, b->id}, a, b, point, normal, pt.getDistance()});
        }
    }
    // Brings the points of a pair together even when they come from several manifolds, and keeps
    // their order within the pair.
    std::stable_sort(points.begin(), points.end(), [](auto& x, auto& y) { return x.key < y.key; });

    std::vector<TouchKey> touching;
    std::vector<ContactEvent> events;
    for (size_t i = 0; i < points.size();) {
        size_t end = i;
        while (end < points.size() && points[end].key == points[i].key) ++end;
        const TouchPoint& first = points[i];
        // Groups come in key order, one entry each, so the list is already sorted for the binary
        // search in the next step.
        touching.push_back(first.key);
        if (!std::binary_search(_touching.begin(), _touching.end(), first.key)) {
            ContactEvent e;
            e.a.Reset(first.a->collider);
            e.b.Reset(first.b->collider);
            if (first.a->body) e.bodyA.Reset(first.a->body->rigidbody);
            if (first.b->body) e.bodyB.Reset(first.b->body->rigidbody);
            e.trigger = first.a->trigger || first.b->trigger;
            // Standalone colliders are static and count as standing still.
            e.velocityA = first.a->body ? FromBt(first.a->body->velocityBeforeStep) : Vector3::zero();
            e.velocityB = first.b->body ? FromBt(first.b->body->velocityBeforeStep) : Vector3::zero();
            e.points.assign(points.begin() + static_cast<long>(i), points.begin() + static_cast<long>(end));
            events.push_back(std::move(e));
        }
        i = end;
    }
    // Replaced before any hook runs, and holding only ids, so nothing in it can dangle if a hook
    // destroys a collider.
    _touching = std::move(touching);

    for (const ContactEvent& e : events) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        // An earlier event's hook may have destroyed or disabled one of the two, and the pair is
        // then dropped for both sides.
        if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
        Deliver(e, true);
        Deliver(e, false);
    }
}

// ---------------------------------------------------------------- queries

std::vector<PosedCollider> BulletWorld::Candidates(const btVector3& min, const btVector3& max,
                                                   uint32_t layers) const {
    // Only collects pointers and returns true to keep the search going; the filtering happens
    // afterwards.
    struct Collect final : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
        std::vector<const btCollisionObject*> objects;
    } collect;
    broadphase->aabbTest(min, max, collect);
    std::vector<PosedCollider> out;
    for (const btCollisionObject* object : collect.objects) {
        const ObjectInfo* info = InfoOf(object);
        // For a body the mask is a union, so one matching solid lets it in and the loop below
        // lists its other solids too, including those on different layers.
        if (!info || !(info->layers & layers)) continue;
        if (info->collider) {
            out.push_back({info->collider, object->getWorldTransform()});
        } else if (info->body) {
            for (ColliderProxy* s : info->body->solids)
                out.push_back({s, object->getWorldTransform() * s->local});
        }
    }
    return out;
}

// Prefers the pose Bullet holds, so that queries agree with the simulation; the transform serves
// only for a collider that is in neither an object nor a body.
btTransform BulletWorld::PoseOf(const ColliderProxy& p) const {
    if (p.object) return p.object->getWorldTransform();
    if (p.body && p.body->body) return p.body->body->getWorldTransform() * p.local;
    return StandalonePose(p);
}

// Gives the distance along dir at which a ray leaves the box around everything in the broadphase,
// or -1 when it misses that box or has it behind. It can serve as a finite length for an endless
// cast. The result is in multiples of dir's length.
float BulletWorld::ExitDistance(const btVector3& origin, const btVector3& dir, float margin) const {
    btVector3 min, max;
    broadphase->getBroadphaseAabb(min, max);
    // The extra unit keeps shapes on the edge of the box within reach. Bounds of -5 to 5 with
    // margin 0 become -6 to 6, so a ray from the origin along x exits at 6.
    btVector3 grow(margin + 1.0f, margin + 1.0f, margin + 1.0f);
    min -= grow;
    max += grow;
    float enter = -Mathf::Infinity, exit = Mathf::Infinity;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of planes cannot cross them: it misses when it starts
        // outside them, and otherwise the axis sets no limit. Skipping it also avoids dividing by
        // almost zero.
        if (std::fabs(dir[i]) < 1e-12f) {
            if (origin[i] < min[i] || origin[i] > max[i]) return -1.0f;
            continue;
        }
        float t0 = (min[i] - origin[i]) / dir[i];
        float t1 = (max[i] - origin[i]) / dir[i];
        if (t0 > t1) std::swap(t0, t1);
        // The ray is inside the box only between the latest entry and the earliest exit over the
        // three axes, so an entry after the exit means a miss.
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
    }
    if (enter > exit || exit < 0) return -1.0f;
    return exit;
}

}  // namespace Engine
