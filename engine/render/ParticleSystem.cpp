/*
 * Simulates particles on the CPU. LateUpdate passes the frame time to Simulate, which emits by
 * rate and bursts, moves the particles, bounces them off whatever the collision query hits,
 * removes the dead and then tells the touched objects. Play and Stop set the flags and cycle
 * counters that Simulate reads. Positions and velocities stay in the simulation space, local or
 * world, and are converted where collisions or bounds need world values.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {

// Particles hit solid colliders, as a small sphere swept along their step.
bool PhysicsQuery(Vector3 from, Vector3 to, float radius, int layerMask, ParticleCollisionHit& out) {
    if (!PhysicsWorld::Current()) return false;
    Vector3 path = to - from;
    float length = path.magnitude();
    // A step this short has no usable direction, and dividing by its length could give infinities;
    // it counts as no hit.
    if (length < 1e-6f) return false;
    RaycastHit hit;
    if (!Physics::SphereCast(from, std::max(radius, 1e-3f), path / length, hit, length, layerMask,
                             QueryTriggerInteraction::Ignore))
        return false;
    out.point = hit.point;
    out.normal = hit.normal;
    out.gameObject = hit.collider ? hit.collider->gameObject() : nullptr;
    return true;
}

ParticleSystem::CollisionQuery g_collisionQuery = &PhysicsQuery;

Vector3 Gravity() {
    PhysicsWorld* physics = PhysicsWorld::Current();
    return physics ? physics->gravity() : Vector3{0.0f, -9.81f, 0.0f};
}

void SendParticleCollision(GameObject* to, GameObject* other) {
    // Copied first: a handler may add or destroy components. Disabled components hear it too.
    std::vector<Ref<Component>> components;
    for (const auto& c : to->components()) components.emplace_back(c.get());
    // A component destroyed by an earlier handler gives null here and is skipped.
    for (const auto& c : components)
        if (Component* component = c.get()) component->OnParticleCollision(other);
}

}  // namespace

void ParticleSystem::SetCollisionQuery(CollisionQuery query) {
    g_collisionQuery = query ? query : &PhysicsQuery;
}
ParticleSystem::CollisionQuery ParticleSystem::collisionQuery() {
    return g_collisionQuery;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // Children are left out, as each child system has its own OnEnable and its own playOnAwake.
    if (_main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    _playing = _emitting = false;
    _particles.clear();
}

void ParticleSystem::LateUpdate() {
    Simulate(_main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

std::vector<ParticleSystem*> ParticleSystem::WithChildren(bool withChildren) {
    if (!withChildren || !gameObject()) return {this};
    return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : WithChildren(withChildren)) {
        // Both flags are tested because a one-shot system past its cycle is still playing but no
        // longer emitting; Play restarts it without waiting for its last particles.
        if (ps->_playing && ps->_emitting) continue;
        ps->_playing = ps->_emitting = true;
        ps->_time = 0;
        ps->_emitDebt = 0;
        ps->_nextBurst = 0;
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* ps : WithChildren(withChildren)) {
        // Particles left alive still move and age, since Simulate goes on while the list is not
        // empty.
        ps->_playing = ps->_emitting = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->_particles.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : WithChildren(withChildren)) ps->_particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

float ParticleSystem::Random01() {
    // Seeded on first use. The shifts below turn 0 into 0 for ever, so the lowest bit is forced
    // on; 0 can then mean "not seeded yet".
    if (_random == 0) _random = static_cast<uint32_t>(GetInstanceID() * 2654435761u) | 1u;
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    // The top 24 bits fit a float exactly, so the result runs from 0 up to but not including 1.
    return static_cast<float>(_random >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::EmitOne() {
    // At the limit new particles are dropped, not queued for later.
    if (static_cast<int>(_particles.size()) >= _main.maxParticles) return;
    Vector3 position, direction = Vector3::forward();
    if (_shape.enabled && _shape.shapeType == ParticleSystemShapeType::Cone) {
        // The square root spreads points evenly over the disc: a quarter of the draws (below 0.25)
        // land within half the radius, which holds a quarter of the area. Without it they would
        // crowd the centre.
        float r = _shape.radius * std::sqrt(Random01());
        float around = 2.0f * Mathf::PI * Random01();
        position = {r * std::cos(around), r * std::sin(around), 0.0f};
        // Uniform over the spherical cap within `angle` of +z.
        float cosTheta = 1.0f - Random01() * (1.0f - std::cos(_shape.angle * Mathf::Deg2Rad));
        float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        float psi = 2.0f * Mathf::PI * Random01();
        direction = {sinTheta * std::cos(psi), sinTheta * std::sin(psi), cosTheta};
    } else if (_shape.enabled) {
        Vector3 p;
        // Draws points in a cube until one lies inside the unit ball. The ball fills about 52% of
        // the cube, so eight misses happen about 0.3% of the time.
        for (int tries = 0; tries < 8; ++tries) {
            p = {Random01() * 2.0f - 1.0f, Random01() * 2.0f - 1.0f, Random01() * 2.0f - 1.0f};
            if (p.sqrMagnitude() <= 1.0f) break;
        }
        if (p.sqrMagnitude() > 1.0f) p = p.normalized();  // rarely, eight misses in a row
        position = p * _shape.radius;
        // A point almost at the centre has no reliable outward direction, so it goes up.
        direction = p.sqrMagnitude() > 1e-8f ? p.normalized() : Vector3::up();
    }

    Particle particle;
    float speed = Draw(_main.startSpeed);
    // World particles take the object's transform once, at birth, and do not follow it afterwards;
    // local ones keep following it.
    if (_main.simulationSpace == ParticleSystemSimulationSpace::World) {
        particle.position = transform()->TransformPoint(position);
        particle.velocity = transform()->TransformDirection(direction) * speed;
    } else {
        particle.position = position;
        particle.velocity = direction * speed;
    }
    particle.startColor = _main.startColor;
    particle.startSize = Draw(_main.startSize);
    // The lower bound keeps the age calculations, which divide by the start lifetime, away from
    // zero.
    particle.startLifetime = particle.remainingLifetime = std::max(1e-3f, Draw(_main.startLifetime));
    _particles.push_back(particle);
}

void ParticleSystem::Simulate(float dt) {
    // A stopped system still runs until its last particle has died.
    if (dt <= 0.0f || (!_playing && _particles.empty())) return;

    if (_emitting) {
        // Sorts a copy, so the caller's list keeps its order. _nextBurst is an index into this
        // sorted order, and bursts with equal times keep their listed order.
        std::vector<ParticleBurst> bursts = _emission.bursts;
        std::stable_sort(bursts.begin(), bursts.end(),
                         [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
        // Fires the bursts strictly before `upTo`. The index moves on even with emission disabled,
        // so bursts missed meanwhile do not all go off when it is enabled again.
        auto fireBursts = [&](float upTo) {
            while (_nextBurst < bursts.size() && bursts[_nextBurst].time < upTo) {
                if (_emission.enabled) Emit(bursts[_nextBurst].count);
                ++_nextBurst;
            }
        };
        float duration = std::max(1e-3f, _main.duration);
        _time += dt;
        if (_emission.enabled && _emission.rateOverTime > 0.0f) {
            // Carries the fraction between frames: at 10 per second and 0.016 s steps the debt
            // grows by 0.16, reaches 1.12 on the seventh step, emits one particle and keeps 0.12.
            _emitDebt += _emission.rateOverTime * dt;
            int n = static_cast<int>(std::floor(_emitDebt));
            _emitDebt -= static_cast<float>(n);
            Emit(n);
        }
        if (_time < duration) {
            fireBursts(_time);
        } else {
            // Finishes the old cycle before wrapping, or bursts near its end would be lost. A
            // burst timed at or beyond the duration does not fire.
            fireBursts(duration);
            if (_main.loop) {
                // With a duration of 5, a time of 5.02 wraps to 0.02, and a burst at 0 fires in
                // this same step.
                _time = std::fmod(_time, duration);
                _nextBurst = 0;
                fireBursts(_time);
            } else {
                _time = duration;
                _emitting = false;
            }
        }
    }

    bool world = _main.simulationSpace == ParticleSystemSimulationSpace::World;
    Vector3 gravity = Gravity() * _main.gravityModifier;
    // Local velocities need gravity in local axes, so particles of a rotated object still fall
    // along the world's gravity.
    if (!world) gravity = transform()->InverseTransformDirection(gravity);
    bool colliding = _collision.enabled;
    std::vector<Ref<GameObject>> touched;

    for (Particle& p : _particles) {
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f) continue;
        // Velocity changes before position, so this step's gravity already counts in the move.
        p.velocity += gravity * dt;
        Vector3 before = p.position;
        p.position += p.velocity * dt;
        if (!colliding) continue;
        // The collision query works in world space whatever the simulation space is.
        Vector3 from = world ? before : transform()->TransformPoint(before);
        Vector3 to = world ? p.position : transform()->TransformPoint(p.position);
        float radius = CurrentSize(p) * _collision.radiusScale;
        ParticleCollisionHit hit;
        if (!g_collisionQuery(from, to, radius, _collision.collidesWith, hit)) continue;

        Vector3 v = world ? p.velocity : transform()->TransformDirection(p.velocity);
        Vector3 intoSurface = hit.normal * Vector3::Dot(v, hit.normal);
        // Reverses the part along the normal and keeps the part along the surface. With v (3, -4,
        // 0), normal (0, 1, 0), bounce 0.5 and dampen 0.5, intoSurface is (0, -4, 0), the bounce
        // gives (3, 2, 0) and damping leaves (1.5, 1, 0).
        v = (v - intoSurface - intoSurface * _collision.bounce) * (1.0f - _collision.dampen);
        // Puts the centre one radius off the surface; the rest of this step's movement is given
        // up.
        Vector3 rest = hit.point + hit.normal * radius;
        p.position = world ? rest : transform()->InverseTransformPoint(rest);
        p.velocity = world ? v : transform()->InverseTransformDirection(v);
        p.remainingLifetime -= p.startLifetime * _collision.lifetimeLoss;
        if (hit.gameObject && std::find(touched.begin(), touched.end(), hit.gameObject) == touched.end())
            touched.emplace_back(hit.gameObject);
    }
    // Removal waits until the loop is over, as erasing inside it would invalidate the iteration.
    // It also catches particles killed by lifetimeLoss.
    std::erase_if(_particles, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    // A finished cycle ends the play once its particles are gone.
    if (_playing && !_emitting && _particles.empty()) _playing = false;

    if (!_collision.sendCollisionMessages) return;
    // One report per touched object per frame, as the handlers decide about the object, not the particle.
    Ref<GameObject> self(gameObject());
    for (const auto& other : touched) {
        // Checked for every pair, since a handler may have destroyed either object.
        if (!self || !other) continue;
        SendParticleCollision(self.get(), other.get());
        // Checked again after the first message. A system whose particle hit its own object gets
        // one message, not two.
        if (self && other && other.get() != self.get()) SendParticleCollision(other.get(), self.get());
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return _main.simulationSpace == ParticleSystemSimulationSpace::World
               ? p.position
               : transform()->TransformPoint(p.position);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    if (!_colorOverLifetime.enabled) return p.startColor;
    // Age runs from 0 at birth to 1 at death: a start lifetime of 5 with 4 left gives 0.2.
    float age = 1.0f - p.remainingLifetime / p.startLifetime;
    return p.startColor * _colorOverLifetime.color.Evaluate(age);
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    if (!_sizeOverLifetime.enabled) return p.startSize;
    float age = 1.0f - p.remainingLifetime / p.startLifetime;
    return p.startSize * Mathf::Lerp(_sizeOverLifetime.startScale, _sizeOverLifetime.endScale, age);
}

Bounds ParticleSystem::bounds() const {
    if (_particles.empty()) return Bounds(transform()->position(), Vector3::zero());
    // Starts at a real particle, as a box begun at the origin would stretch to include it.
    Bounds b(WorldPosition(_particles[0]), Vector3::zero());
    float largest = 0.0f;
    for (const Particle& p : _particles) {
        b.Encapsulate(WorldPosition(p));
        largest = std::max(largest, CurrentSize(p));
    }
    // The box so far holds only centres; the largest current size makes room for the quads around
    // them.
    b.Expand(largest);
    return b;
}

}  // namespace Engine
