#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Vector3.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace Engine {

class GameObject;

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShapeType {
    Cone,    // from a disc of `radius` in the xy plane, within `angle` degrees of +z
    Sphere,  // from inside a sphere of `radius`, outwards
};
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

inline constexpr EnumName<ParticleSystemSimulationSpace> kParticleSystemSimulationSpaceNames[] = {
    {"Local", ParticleSystemSimulationSpace::Local},
    {"World", ParticleSystemSimulationSpace::World},
};
inline std::span<const EnumName<ParticleSystemSimulationSpace>> EnumNames(ParticleSystemSimulationSpace) {
    return kParticleSystemSimulationSpaceNames;
}
inline constexpr EnumName<ParticleSystemShapeType> kParticleSystemShapeTypeNames[] = {
    {"Cone", ParticleSystemShapeType::Cone},
    {"Sphere", ParticleSystemShapeType::Sphere},
};
inline std::span<const EnumName<ParticleSystemShapeType>> EnumNames(ParticleSystemShapeType) {
    return kParticleSystemShapeTypeNames;
}

// A value drawn between two bounds for each new particle; one number makes a constant.
struct ParticleRange {
    float min = 0, max = 0;
    ParticleRange(float value = 0) : min(value), max(value) {}
    ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 0;

    template <typename V>
    void Fields(V& v) {
        v("time", time, 0, 600);
        v("count", count, 1, 10000);
    }
};

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    Color startColor;
    float startSize = 1;
    float startLifetime = 1;
    float remainingLifetime = 1;
};

// What a particle hit.
struct ParticleCollisionHit {
    Vector3 point;
    Vector3 normal;
    GameObject* gameObject = nullptr;
};

// Particles simulated on the CPU after every frame's updates (LateUpdate), drawn as camera-facing
// quads. Settings are plain structs, changed in place: `ps->main().startColor = c`.
class ParticleSystem : public Renderer {
public:
    struct MainModule {
        float duration = 5;  // seconds of one emission cycle
        bool loop = true;
        ParticleRange startLifetime = 5;
        ParticleRange startSpeed = 5;
        ParticleRange startSize = 1;
        Color startColor = Color::white();
        float gravityModifier = 0;  // times the physics gravity (9.81 down without physics)
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        bool playOnAwake = true;  // plays whenever it becomes enabled and active
        int maxParticles = 1000;
        bool useUnscaledTime = false;

        // Settings left out keep the defaults above.
        template <typename V>
        void Fields(V& v) {
            v.Optional("duration", duration, 0.01, 600);
            v.Optional("loop", loop);
            v.Optional("startLifetime", startLifetime, 0.01, 60);
            v.Optional("startSpeed", startSpeed, -1000, 1000);
            v.Optional("startSize", startSize, 0.001, 100);
            v.Optional("startColor", startColor);
            v.Optional("gravityModifier", gravityModifier, -100, 100);
            v.Optional("simulationSpace", simulationSpace);
            v.Optional("playOnAwake", playOnAwake);
            v.Optional("maxParticles", maxParticles, 1, 10000);
            v.Optional("useUnscaledTime", useUnscaledTime);
        }
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;  // particles per second
        std::vector<ParticleBurst> bursts;

        template <typename V>
        void Fields(V& v) {
            v.Optional("enabled", enabled);
            v.Optional("rateOverTime", rateOverTime, 0, 10000);
            v.Optional("bursts", bursts);
        }
    };
    struct ShapeModule {
        bool enabled = true;  // off: every particle starts at the centre moving along +z
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float angle = 25;
        float radius = 1;

        template <typename V>
        void Fields(V& v) {
            v.Optional("enabled", enabled);
            v.Optional("shapeType", shapeType);
            v.Optional("angle", angle, 0, 90);
            v.Optional("radius", radius, 0, 1000);
        }
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;  // multiplies the start colour, from birth (0) to death (1)

        template <typename V>
        void Fields(V& v) {
            v.Optional("enabled", enabled);
            v.Optional("color", color);
        }
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float startScale = 1, endScale = 0;

        template <typename V>
        void Fields(V& v) {
            v.Optional("enabled", enabled);
            v.Optional("startScale", startScale, 0, 100);
            v.Optional("endScale", endScale, 0, 100);
        }
    };
    struct CollisionModule {
        bool enabled = false;
        int collidesWith = -1;     // layer mask
        float radiusScale = 0.5f;  // particle radius = size * radiusScale
        float dampen = 0;          // speed lost on a hit, 0..1
        float bounce = 1;          // part of the speed into the surface kept, reversed
        float lifetimeLoss = 0;    // part of the start lifetime lost on a hit; 1 kills
        // OnParticleCollision on this object (with the hit object) and on the hit object (with this one).
        bool sendCollisionMessages = true;
    };

    // Sweeps a sphere of `radius` from `from` to `to` against colliders on `layerMask`; true and the
    // first hit when something is in the way. By default a sphere cast of the current physics world
    // (solid colliders only; no physics world, no hits); nullptr restores that.
    using CollisionQuery = bool (*)(Vector3 from, Vector3 to, float radius, int layerMask,
                                    ParticleCollisionHit& hit);
    static void SetCollisionQuery(CollisionQuery query);
    static CollisionQuery collisionQuery();

    MainModule& main() { return _main; }
    const MainModule& main() const { return _main; }
    EmissionModule& emission() { return _emission; }
    ShapeModule& shape() { return _shape; }
    ColorOverLifetimeModule& colorOverLifetime() { return _colorOverLifetime; }
    SizeOverLifetimeModule& sizeOverLifetime() { return _sizeOverLifetime; }
    CollisionModule& collision() { return _collision; }
    const ColorOverLifetimeModule& colorOverLifetime() const { return _colorOverLifetime; }
    const SizeOverLifetimeModule& sizeOverLifetime() const { return _sizeOverLifetime; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Starts (or resumes) emitting from the start of a cycle; a playing system goes on as it was.
    void Play(bool withChildren = true);
    // Stops emitting; particles already out live on unless cleared.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits `count` particles at once, playing or not.
    void Emit(int count);
    // Advances by `deltaTime` seconds (what LateUpdate does with the frame time).
    void Simulate(float deltaTime);

    // From Play until Stop, or until a non-looping system's cycle is over and its particles are gone.
    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _emitting; }
    // Not playing and no particles left.
    bool isStopped() const { return !_playing && _particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }
    // Seconds into the current cycle.
    float time() const { return _time; }

    // World position of a particle, its colour and size now.
    Vector3 WorldPosition(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;
    float CurrentSize(const Particle& p) const;
    Bounds bounds() const override;

protected:
    MaterialKind defaultMaterialKind() const override { return MaterialKind::Particle; }

private:
    std::vector<ParticleSystem*> WithChildren(bool withChildren);
    void EmitOne();
    float Random01();
    float Draw(const ParticleRange& range) { return range.min + (range.max - range.min) * Random01(); }

    MainModule _main;
    EmissionModule _emission;
    ShapeModule _shape;
    ColorOverLifetimeModule _colorOverLifetime;
    SizeOverLifetimeModule _sizeOverLifetime;
    CollisionModule _collision;

    std::vector<Particle> _particles;
    bool _playing = false, _emitting = false;
    float _time = 0;
    float _emitDebt = 0;  // fractional particles owed by the rate
    size_t _nextBurst = 0;
    uint32_t _random = 0;  // own sequence, so effects never disturb the game's random numbers
};

}  // namespace Engine
