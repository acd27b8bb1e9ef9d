#pragma once

#include <utility>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/scene/Object.h"

namespace Engine {
class CharacterJoint;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace Engine

namespace Vantora {

// The saved pose of a ragdoll: what it looks like before it first falls.
class RagdollData {
public:
    RagdollData() = default;
    // Captures every active part under `root`, the root included, depth first. Nothing while the
    // root is inactive.
    explicit RagdollData(Engine::GameObject* root);

    // Stops every body, then puts each part and joint back where it was captured.
    void ResetToDefaults();

    const std::vector<Engine::Ref<Engine::Rigidbody>>& Rigidbodies() const { return _rigidbodies; }

private:
    // Transform → [local Euler angles, local position].
    std::vector<std::pair<Engine::Ref<Engine::Transform>, std::vector<Engine::Vector3>>> _localData;
    std::vector<Engine::Ref<Engine::Rigidbody>> _rigidbodies;
    // Joint → [connected anchor, local Euler angles, local position].
    std::vector<std::pair<Engine::Ref<Engine::CharacterJoint>, std::vector<Engine::Vector3>>>
        _characterJoints;
};

}  // namespace Vantora
