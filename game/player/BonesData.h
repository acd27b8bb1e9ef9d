#pragma once

#include <utility>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/scene/Object.h"

namespace Engine {
class Transform;
}

namespace Vantora {

// The flying pose: local position and Euler angles of every active transform under a root.
class BonesData {
public:
    BonesData() = default;
    // The root included, depth first; transforms on inactive objects are left out.
    explicit BonesData(Engine::Transform* root);

    // The first saved entry of `transform`; false when it was not captured.
    bool GetLocalPosition(const Engine::Transform* transform, Engine::Vector3& position) const;
    bool GetLocalEuler(const Engine::Transform* transform, Engine::Vector3& euler) const;
    int DataAmount() const { return static_cast<int>(_localData.size()); }

private:
    // Transform → [local position, local Euler angles].
    std::vector<std::pair<Engine::Ref<Engine::Transform>, std::vector<Engine::Vector3>>> _localData;
};

}  // namespace Vantora
