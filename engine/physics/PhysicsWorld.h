#pragma once

#include <memory>

#include "engine/core/Vector3.h"
#include "engine/scene/World.h"

namespace Engine {

struct BulletWorld;

// The physics of the running game: owns the simulation, steps it once per fixed step and then calls
// OnCollisionEnter/OnTriggerEnter for the pairs that started touching. The app creates one and adds it
// to the World with AddModule; the newest living one is current and serves Physics and LayerMask.
class PhysicsWorld final : public EngineModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* Current();

    void FixedStep(float dt) override;

    Vector3 gravity() const;
    void setGravity(Vector3 gravity);
    // Whether queries see triggers unless they say otherwise. On by default.
    bool queriesHitTriggers() const;
    void setQueriesHitTriggers(bool hit);

    // What the simulation holds right now, for tests and diagnostics.
    struct Counters {
        int bodies = 0;
        int colliders = 0;
        int broadphasePairs = 0;    // pairs that passed the layer matrix and reach the narrow phase
        int touchingManifolds = 0;  // narrow-phase results holding at least one contact
    };
    Counters counters() const;

    // The simulation itself, for the physics module's own files.
    BulletWorld& bullet() { return *_bullet; }

private:
    std::unique_ptr<BulletWorld> _bullet;
    PhysicsWorld* _previous = nullptr;
};

}  // namespace Engine
