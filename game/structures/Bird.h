#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace Engine {
class MeshRenderer;
class Transform;
}  // namespace Engine

namespace Vantora {

// One bird of a flock: glides from where it was launched to its end point in its flight time, then
// says so. Its wings beat while it flies.
class Bird final : public Engine::Behaviour {
public:
    // Scene data
    // Wired by the bird's builder, as are the wings.
    std::vector<Engine::Ref<Engine::MeshRenderer>> _meshRenderers;
    std::vector<Engine::Ref<Engine::Transform>> _wings;
    // Wing beats per second and the beat's amplitude in degrees.
    float _flapFrequency = 0;
    float _flapAngle = 0;

    template <typename V>
    void Fields(V& v) {
        v("_flapFrequency", _flapFrequency, 0, 60);
        v("_flapAngle", _flapAngle, 0, 90);
    }

    Engine::Event<Engine::GameObject*> OnDie;

    Engine::Vector3 StartPosition() const { return _startPosition; }
    Engine::Vector3 EndPosition() const { return _endPosition; }

    void Update() override;

    void Move(float evluatedTime);
    void SaveData(float timer, Engine::Vector3 endPosition);
    void UpdateView(Engine::Color color);

private:
    void Flap();

    Engine::Vector3 _startPosition;
    Engine::Vector3 _endPosition;
    float _evaluatedTime = 0;
    float _timer = 0;
    // Through blocks, so birds share their material and draw in one batch.
    Engine::MaterialPropertyBlock _block;
};

}  // namespace Vantora
