/*
 * Moves a bird along a straight line by elapsed time and beats its wings on the same clock.
 * SaveData takes the bird's current position as the start and restarts the clock, so the bird must
 * be placed before that call. Update then advances the clock, and OnDie reports the arrival.
 */
#include "game/structures/Bird.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Vantora {

void Bird::Update() {
    _evaluatedTime += Engine::Time::deltaTime();
    Move(_evaluatedTime);
    Flap();
}

void Bird::Move(float evluatedTime) {
    // A flight time of zero counts as already arrived, which also avoids dividing by it.
    float t = _timer > 0 ? Engine::Mathf::Clamp01(evluatedTime / _timer) : 1.0f;
    transform()->setPosition(Engine::Vector3::Lerp(_startPosition, _endPosition, t));
    // Holds on later frames too, so a listener that wants one call unsubscribes, as Birds::BirdDie
    // does.
    if (t >= 1.0f && OnDie.HasListeners()) OnDie(gameObject());
}

void Bird::SaveData(float timer, Engine::Vector3 endPosition) {
    _evaluatedTime = 0;
    _timer = timer;
    _startPosition = transform()->position();
    _endPosition = endPosition;
    Engine::Vector3 direction = (_endPosition - _startPosition).normalized();
    // With start and end in the same place there is no direction to face, so the rotation stays.
    if (direction.sqrMagnitude() <= 0) return;
    Engine::Quaternion look = Engine::Quaternion::LookRotation(direction);
    Engine::Quaternion current = transform()->rotation();
    transform()->setRotation(Engine::Quaternion(current.x, look.y, current.z, look.w));
}

void Bird::UpdateView(Engine::Color color) {
    _block.SetColor("_Color", color);
    for (const Engine::Ref<Engine::MeshRenderer>& renderer : _meshRenderers)
        if (renderer) renderer->SetPropertyBlock(_block);
}

// Mirrored wings: the left one turns one way, the right the other.
void Bird::Flap() {
    // At 3 beats per second and 35 degrees the angle first peaks at 35 after a twelfth of a
    // second.
    float angle = _flapAngle * std::sin(_evaluatedTime * _flapFrequency * 2.0f * Engine::Mathf::PI);
    for (size_t i = 0; i < _wings.size(); ++i)
        if (_wings[i]) _wings[i]->setLocalEulerAngles({0, 0, i % 2 == 0 ? angle : -angle});
}

}  // namespace Vantora
