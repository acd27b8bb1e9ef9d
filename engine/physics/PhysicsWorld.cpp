/*
 * Thin front of the physics module: hands settings, fixed steps and counters on to the BulletWorld
 * it owns. Worlds form a stack through g_current and _previous, where construction pushes and
 * destruction pops back to the world that was current before. A new world also takes in the active
 * components already in the scene, while later ones join through their own OnEnable.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/internal/BulletWorld.h"

namespace Engine {

namespace {
PhysicsWorld* g_current = nullptr;
}  // namespace

PhysicsWorld::PhysicsWorld() : _bullet(std::make_unique<BulletWorld>()), _previous(g_current) {
    g_current = this;
    // Components enabled before the physics world existed join it now.
    if (World* world = World::Current()) {
        world->ForEachActiveComponent([&](Component* c) {
            // Disabled components are left out here; a rigid body among them adds itself from
            // OnEnable.
            if (!c->isActiveAndEnabled()) return;
            if (auto* rb = dynamic_cast<Rigidbody*>(c)) _bullet->Add(rb);
            if (auto* collider = dynamic_cast<Collider*>(c)) _bullet->Add(collider);
            if (auto* joint = dynamic_cast<CharacterJoint*>(c)) _bullet->Add(joint);
        });
    }
}

PhysicsWorld::~PhysicsWorld() {
    if (World* world = World::Current()) world->RemoveModule(this);
    // A world that is no longer the newest leaves g_current alone.
    if (g_current == this) g_current = _previous;
}

PhysicsWorld* PhysicsWorld::Current() {
    return g_current;
}

void PhysicsWorld::FixedStep(float dt) {
    _bullet->Step(dt);
}

Vector3 PhysicsWorld::gravity() const {
    return FromBt(_bullet->world->getGravity());
}

void PhysicsWorld::setGravity(Vector3 gravity) {
    _bullet->world->setGravity(ToBt(gravity));
}

bool PhysicsWorld::queriesHitTriggers() const {
    return _bullet->queriesHitTriggers;
}

void PhysicsWorld::setQueriesHitTriggers(bool hit) {
    _bullet->queriesHitTriggers = hit;
}

PhysicsWorld::Counters PhysicsWorld::counters() const {
    Counters c;
    c.bodies = static_cast<int>(_bullet->bodies.size());
    c.colliders = static_cast<int>(_bullet->colliders.size());
    c.broadphasePairs = _bullet->broadphase->getOverlappingPairCache()->getNumOverlappingPairs();
    int manifolds = _bullet->dispatcher->getNumManifolds();
    // Bullet keeps manifolds for pairs whose boxes merely overlap, so empty ones are not counted.
    for (int i = 0; i < manifolds; ++i)
        if (_bullet->dispatcher->getManifoldByIndexInternal(i)->getNumContacts() > 0) ++c.touchingManifolds;
    return c;
}

}  // namespace Engine
