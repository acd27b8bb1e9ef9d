/*
 * Answers overlap, ray and sweep queries against the current physics world and edits its layer
 * collision matrix. Each query gets the world from Ready, which flushes pending changes, and
 * builds a Filter from the layer mask and trigger setting. Overlaps take candidates from a
 * bounding box and test them exactly; casts let Bullet report every hit to a collector, then drop
 * unwanted ones and sort the rest. The single-hit casts return the front of that sorted list.
 * Without a world, queries come back empty.
 */
#include "engine/physics/Physics.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Ray.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletWorld.h"
#include "engine/scene/GameObject.h"

namespace Engine {

namespace {

// The current world with everything pending brought in, or null.
BulletWorld* Ready() {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return nullptr;
    w->bullet().Flush();
    return &w->bullet();
}

// Decides which colliders a query may see, by layer and by trigger setting. With mask 5 (binary
// 101) only layers 0 and 2 pass. Colliders without a shape are refused, so code that runs after
// Accepts can use `shape` without a null check.
struct Filter {
    uint32_t mask;
    bool triggers;
    bool Accepts(const ColliderProxy& p) const {
        int layer = p.gameObject->layer();
        // The range check comes first because shifting a 32-bit value by a negative count or by 32
        // or more is undefined.
        if (layer < 0 || layer > 31 || !((mask >> static_cast<unsigned>(layer)) & 1u)) return false;
        return p.shape && (triggers || !p.trigger);
    }
    // Coarse test for a whole Bullet object, which may carry several colliders of one body. It
    // passes if at least one is accepted, so the collectors must still run Accepts on the collider
    // actually hit.
    bool AcceptsAny(const btCollisionObject* object) const {
        const auto* info = static_cast<const ObjectInfo*>(object->getUserPointer());
        if (!info) return false;
        if (info->collider) return Accepts(*info->collider);
        if (info->body)
            for (const ColliderProxy* s : info->body->solids)
                if (Accepts(*s)) return true;
        return false;
    }
};

// Settles UseGlobal against the world's current setting, once per query. AllLayers (-1) converts
// to a mask with all 32 bits set.
Filter MakeFilter(const BulletWorld& w, int layerMask, QueryTriggerInteraction q) {
    bool triggers = q == QueryTriggerInteraction::Collide ||
                    (q == QueryTriggerInteraction::UseGlobal && w.queriesHitTriggers);
    return {static_cast<uint32_t>(layerMask), triggers};
}

// Distance between two convex shapes, negative while they overlap.
float ConvexDistance(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
                     const btTransform& tb) {
    btVoronoiSimplexSolver simplex;
    // GJK by itself measures the gap between separated shapes; the EPA solver supplies the depth
    // once they overlap, which makes the distance negative.
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(a, b, &simplex, &epa);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = ta;
    input.m_transformB = tb;
    btPointCollector out;
    gjk.getClosestPoints(input, out, nullptr);
    // With no result the answer is 0, which the touch tests (<= 0) count as touching and Contains
    // (< 0) does not count as inside.
    return out.m_hasResult ? out.m_distance : 0.0f;
}

// Whether a sphere touches the collider: exact for the simple shapes, GJK for hulls.
bool SphereTouches(const ColliderProxy& p, const btTransform& pose, const btVector3& center, float radius) {
    const btCollisionShape* shape = p.shape.get();
    // In the shape's own frame the tests below become axis-aligned and centred on the origin.
    // Distances carry over because the pose only rotates and moves; scale is not part of it.
    btVector3 local = pose.invXform(center);
    switch (shape->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            // Spheres touch when their centres are no farther apart than the sum of the radii.
            // Comparing squares avoids a root: radii 0.5 and 1 touch up to a squared distance of
            // 2.25.
            float r = static_cast<const btSphereShape*>(shape)->getRadius() + radius;
            return local.length2() <= r * r;
        }
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            // Clamping gives the point of the box nearest to the centre. With half extents of 1
            // and a centre at (3, 0, 0) it is (1, 0, 0), so the squared gap is 4 and a radius of 2
            // just touches. A centre inside the box is its own nearest point, at gap 0.
            btVector3 nearest(std::clamp(local.x(), -h.x(), h.x()), std::clamp(local.y(), -h.y(), h.y()),
                              std::clamp(local.z(), -h.z(), h.z()));
            return (local - nearest).length2() <= radius * radius;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            int up = capsule->getUpAxis();
            btVector3 nearest(0, 0, 0);
            // A capsule is every point within its radius of a segment along its axis; Bullet's
            // half height is half that segment, without the caps. With half height 0.5, radius 0.5
            // and a centre 2 along the axis, the gap to the segment is 1.5, so a query radius of 1
            // just touches.
            nearest[up] = std::clamp(local[up], -capsule->getHalfHeight(), capsule->getHalfHeight());
            float r = capsule->getRadius() + radius;
            return (local - nearest).length2() <= r * r;
        }
        default: {
            // The lower bound keeps the sphere from shrinking to nothing when the query radius is
            // 0.
            btSphereShape sphere(std::max(radius, 1e-4f));
            return ConvexDistance(&sphere, btTransform(btQuaternion::getIdentity(), center), p.shape.get(),
                                  pose) <= 0;
        }
    }
}

bool ShapeTouches(const btConvexShape& shape, const btTransform& pose, const PosedCollider& c) {
    // A sphere needs only its centre, so its rotation is dropped and the exact tests can be used.
    // Other shapes always go through GJK.
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
        return SphereTouches(*c.proxy, c.pose, pose.getOrigin(),
                             static_cast<const btSphereShape&>(shape).getRadius());
    return ConvexDistance(&shape, pose, c.proxy->shape.get(), c.pose) <= 0;
}

// Strictly inside: a ray starting there does not hit the collider.
bool Contains(const ColliderProxy& p, const btTransform& pose, const btVector3& point) {
    const btCollisionShape* shape = p.shape.get();
    btVector3 local = pose.invXform(point);
    switch (shape->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            float r = static_cast<const btSphereShape*>(shape)->getRadius();
            // The comparisons here are strict, unlike in SphereTouches: a point exactly on the
            // surface is not inside, so a ray starting there is not dropped.
            return local.length2() < r * r;
        }
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            return std::fabs(local.x()) < h.x() && std::fabs(local.y()) < h.y() &&
                   std::fabs(local.z()) < h.z();
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            int up = capsule->getUpAxis();
            btVector3 nearest(0, 0, 0);
            nearest[up] = std::clamp(local[up], -capsule->getHalfHeight(), capsule->getHalfHeight());
            return (local - nearest).length2() < capsule->getRadius() * capsule->getRadius();
        }
        default: {
            // GJK compares shapes, so a tiny sphere stands in for the point. A point less than
            // 1e-4 outside the surface therefore counts as inside too.
            btSphereShape dot(1e-4f);
            return ConvexDistance(&dot, btTransform(btQuaternion::getIdentity(), point), p.shape.get(),
                                  pose) < 0;
        }
    }
}

RaycastHit MakeHit(const ColliderProxy& p, Vector3 point, Vector3 normal, float distance) {
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = p.collider;
    hit.rigidbody = p.body ? p.body->rigidbody : nullptr;
    // For a collider on a child of the body's object this is the body's transform; the child is
    // still reachable through `collider`.
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : p.collider->transform();
    return hit;
}

// Equal distances fall back to the instance ID, so ties do not depend on the order in which Bullet
// reports hits. This matters for start overlaps, which all have distance 0.
void SortByDistance(std::vector<RaycastHit>& hits) {
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
}

// One hit as noted during Bullet's callback. `fraction` runs from 0 to 1 along the cast and is
// turned into a distance afterwards, when the cast length is at hand.
struct Found {
    ColliderProxy* proxy;
    float fraction;
    btVector3 normal;
    btVector3 point;
};

// Gathers every accepted hit along a ray. Bullet asks needsCollision per object first, then
// reports single hits to addSingleResult, where the collider itself is identified and filtered.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    RayCollector(const BulletWorld& w, Filter f) : world(w), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptsAny(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound shape Bullet passes the child's index in m_triangleIndex; -1 means there
        // is no child information.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* p = world.Resolve(r.m_collisionObject, child);
        if (!p || !filter.Accepts(*p)) return m_closestHitFraction;
        // Bullet may give the normal in the object's space; the object's rotation then brings it
        // into world space.
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The point stays zero here because CastRay works it out from the distance.
        found.push_back({p, r.m_hitFraction, n, btVector3(0, 0, 0)});
        return m_closestHitFraction;  // keep 1: every hit is wanted
    }
    const BulletWorld& world;
    Filter filter;
    std::vector<Found> found;
};

// The sweep counterpart of RayCollector. It also keeps the contact point, which cannot be derived
// from the distance since the shape may touch away from its centre's path.
struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const BulletWorld& w, Filter f) : world(w), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptsAny(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* p = world.Resolve(r.m_hitCollisionObject, child);
        if (!p || !filter.Accepts(*p)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        found.push_back({p, r.m_hitFraction, n, r.m_hitPointLocal});  // the point is in world space
        // Returning the unchanged fraction keeps Bullet from cutting off farther hits.
        return m_closestHitFraction;
    }
    const BulletWorld& world;
    Filter filter;
    std::vector<Found> found;
};

// All hits of a ray, nearest first. A zero direction or an empty range gives no hits.
std::vector<RaycastHit> CastRay(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                QueryTriggerInteraction q) {
    BulletWorld* w = Ready();
    Vector3 dir = direction.normalized();
    // Written as !(maxDistance > 0) so that NaN is refused along with zero and negative values.
    if (!w || dir == Vector3::zero() || !(maxDistance > 0)) return {};
    btVector3 from = ToBt(origin), d = ToBt(dir);
    // Cut the ray at the edge of the world so that float fractions keep their precision.
    float length = std::min(maxDistance, w->ExitDistance(from, d, 0));
    if (!(length > 0)) return {};
    RayCollector collector(*w, MakeFilter(*w, layerMask, q));
    w->world->rayTest(from, from + d * length, collector);
    std::vector<RaycastHit> hits;
    for (const Found& f : collector.found) {
        // Fractions refer to the cut length, not to maxDistance. If an infinite ray is cut to 80,
        // a fraction of 0.25 means a distance of 20.
        float distance = f.fraction * length;
        // Enforces the rule that a ray starting inside a collider misses it, whatever Bullet
        // reported.
        if (Contains(*f.proxy, w->PoseOf(*f.proxy), from)) continue;
        hits.push_back(MakeHit(*f.proxy, origin + dir * distance, FromBt(f.normal.normalized()), distance));
    }
    SortByDistance(hits);
    return hits;
}

// Moves a convex shape along a line in two stages: first it finds what the shape overlaps at the
// start, then it sweeps for the rest. `reach` is how far the shape extends from its origin and
// goes into the cut at the world's edge. `withStartOverlaps` decides whether the first group is
// reported at distance 0 or left out.
std::vector<RaycastHit> Sweep(const btConvexShape& shape, float reach, Vector3 origin, Quaternion orientation,
                              Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction q,
                              bool withStartOverlaps) {
    BulletWorld* w = Ready();
    Vector3 dir = direction.normalized();
    // A maxDistance of 0 is allowed, unlike for rays: the sweep is skipped, but start overlaps can
    // still be reported.
    if (!w || dir == Vector3::zero() || maxDistance < 0) return {};
    Filter filter = MakeFilter(*w, layerMask, q);
    btTransform start(ToBt(orientation.normalized()), ToBt(origin));

    // What the shape already overlaps is not swept.
    btVector3 min, max;
    shape.getAabb(start, min, max);
    // Collected even when they are not reported, because the sweep below must leave them out.
    std::vector<ColliderProxy*> overlapping;
    for (const PosedCollider& c : w->Candidates(min, max, static_cast<uint32_t>(layerMask)))
        if (filter.Accepts(*c.proxy) && ShapeTouches(shape, start, c)) overlapping.push_back(c.proxy);

    std::vector<RaycastHit> hits;
    if (withStartOverlaps)
        for (ColliderProxy* p : overlapping) hits.push_back(MakeHit(*p, Vector3::zero(), -dir, 0));

    float length = std::min(maxDistance, w->ExitDistance(start.getOrigin(), ToBt(dir), reach));
    if (length > 1e-6f) {
        // Start and end share one rotation, so the shape does not turn on the way.
        btTransform end(start.getRotation(), start.getOrigin() + ToBt(dir) * length);
        SweepCollector collector(*w, filter);
        w->world->convexSweepTest(&shape, start, end, collector);
        for (const Found& f : collector.found) {
            // Without this a collider overlapped at the start could appear twice, or appear in
            // SphereCast, which must skip it.
            if (std::find(overlapping.begin(), overlapping.end(), f.proxy) != overlapping.end()) continue;
            hits.push_back(
                MakeHit(*f.proxy, FromBt(f.point), FromBt(f.normal.normalized()), f.fraction * length));
        }
    }
    SortByDistance(hits);
    return hits;
}

std::vector<RaycastHit> SweepSphere(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                    int layerMask, QueryTriggerInteraction q, bool withStartOverlaps) {
    // A radius of zero or less is swept as 1e-4. The rotation passed on is the identity, as
    // turning a sphere changes nothing.
    btSphereShape sphere(std::max(radius, 1e-4f));
    return Sweep(sphere, radius, origin, Quaternion::identity(), direction, maxDistance, layerMask, q,
                 withStartOverlaps);
}

}  // namespace

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return;
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Debug::LogError("IgnoreLayerCollision: layers must lie in 0..31");
        return;
    }
    // The matrix stores which layers collide, the opposite of what the caller passes, hence the
    // negation.
    w->bullet().SetLayerCollision(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsWorld* w = PhysicsWorld::Current();
    // Without a world or with a layer out of range the answer is false, and unlike in the setter
    // nothing is logged.
    if (!w || layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return !((w->bullet().collidesWith[static_cast<size_t>(layer1)] >> static_cast<unsigned>(layer2)) & 1u);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->bullet().SyncTransforms();
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    BulletWorld* w = Ready();
    // A radius of 0 is valid and asks which colliders touch the point.
    if (!w || radius < 0) return {};
    Filter filter = MakeFilter(*w, layerMask, triggers);
    btVector3 center = ToBt(position), reach(radius, radius, radius);
    std::vector<ColliderProxy*> found;
    // Candidates come from the cube around the sphere. Its corners lie up to about 1.73 radii from
    // the centre, so SphereTouches has to reject what only the cube reaches.
    for (const PosedCollider& c :
         w->Candidates(center - reach, center + reach, static_cast<uint32_t>(layerMask)))
        if (filter.Accepts(*c.proxy) && SphereTouches(*c.proxy, c.pose, center, radius))
            found.push_back(c.proxy);
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->id < b->id; });
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (ColliderProxy* p : found) out.push_back(p->collider);
    return out;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // Every hit is gathered although one is returned: the closest that Bullet finds may be a
    // collider containing the origin, which CastRay drops. On a miss `hit` keeps its old contents.
    auto hits = CastRay(origin, direction, maxDistance, layerMask, triggers);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    return CastRay(origin, direction, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
    // The final false leaves out colliders overlapped at the start, so the first hit is one the
    // sphere moves into.
    auto hits = SweepSphere(origin, radius, direction, maxDistance, layerMask, triggers, false);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                               float maxDistance, int layerMask,
                                               QueryTriggerInteraction triggers) {
    return SweepSphere(origin, radius, direction, maxDistance, layerMask, triggers, true);
}

std::vector<RaycastHit> Physics::BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                            Quaternion orientation, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    // Signs are ignored and each side gets a minimum thickness: (-1, 0, 2) becomes (1, 1e-4, 2).
    Vector3 half =
        Vector3::Max({std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)},
                     {1e-4f, 1e-4f, 1e-4f});
    btBoxShape box(ToBt(half));
    // The half diagonal serves as the reach because no corner lies farther from the centre,
    // however the box is turned.
    return Sweep(box, half.magnitude(), center, orientation, direction, maxDistance, layerMask, triggers,
                 true);
}

}  // namespace Engine
