#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace Engine {
class LineRenderer;
class ParticleSystem;
class Transform;
}  // namespace Engine

namespace Vantora {

class PlayerCollider;

// One beam of a laser net: a jittering line along the object's forward, and a sphere swept along it
// that kills the player and throws the ragdoll on every frame it touches them.
class LaserBeam final : public Engine::Behaviour {
public:
    // Scene data
    float _laserWidth = 0;
    float _noise = 0;
    float _maxLength = 0;
    Engine::Color _color{};
    float _radius = 0;
    // Names of the layers the beam hits.
    std::vector<std::string> _layerMask;
    Engine::Ref<Engine::ParticleSystem> _endEffect;
    float _pointsDistributionStep = 0;
    Engine::Vector3 _ragdollForce;
    Engine::Ref<Engine::LineRenderer> _lineRenderer;

    template <typename V>
    void Fields(V& v) {
        v("_laserWidth", _laserWidth, 0.01, 100);
        v("_noise", _noise, 0, 100);
        v("_maxLength", _maxLength, 0.01, 1e4);
        v("_color", _color);
        v("_radius", _radius, 0.01, 100);
        v("_layerMask", _layerMask);
        v.Check(!_layerMask.empty(), "_layerMask", "must name at least one layer");
        v("_endEffect", _endEffect);
        v("_pointsDistributionStep", _pointsDistributionStep, 0.01, 1e4);
        v.Check(_maxLength / _pointsDistributionStep <= kMaxPoints - 1, "_pointsDistributionStep",
                "gives more than 1024 points over _maxLength");
        v("_ragdollForce", _ragdollForce, -1e4, 1e4);
        v.Optional("_lineRenderer", _lineRenderer);
    }

    static constexpr int kMaxPoints = 1024;
    // Points a line of `maxLength` gets at `step` apart, the first at 0. A step that is not above 0
    // draws the two ends alone.
    static int PointCount(float maxLength, float step);

    void Start() override { CreateBeam(); }
    void Update() override { UpdateBeam(); }

    void CreateBeam();
    void UpdateBeam();

    int Count() const { return _count; }
    int LayerMaskBits() const { return _layerBits; }
    // The beam from its emitter to its full length, for those that steer around it.
    Engine::Vector3 StartPoint() const;
    Engine::Vector3 EndPoint() const;

private:
    float Step() const;

    Engine::Ref<Engine::Transform> _playerTr;
    Engine::Ref<PlayerCollider> _playerCollider;
    int _count = 0;
    int _layerBits = 0;
};

}  // namespace Vantora
