#pragma once

#include <array>
#include <map>
#include <unordered_map>

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace Vantora {

class DeactivatableObject;

// Watches the player for the cave parts whose visibility checks sleep. A part sleeps while the
// player's pose stays inside a box around the part's window, shrunk by a margin so that inside it
// the check cannot change its answer, and is woken the moment a change of the pose leaves the box.
class VisibilityWatch final : public Engine::TransformFollower {
public:
    // In the player's z and |x|.
    struct Box {
        float minZ, maxZ, minX, maxX;
    };

    explicit VisibilityWatch(Engine::Transform* player);
    ~VisibilityWatch();
    VisibilityWatch(const VisibilityWatch&) = delete;
    VisibilityWatch& operator=(const VisibilityWatch&) = delete;

    // False, and the part stays awake, unless the player is inside the box now.
    bool Sleep(DeactivatableObject* part, const Box& box);
    void Wake(DeactivatableObject* part);

    void FollowedTransformChanged(Engine::Transform& transform) override;

private:
    using Edge = std::multimap<float, DeactivatableObject*>;
    enum { kMinZ, kMaxZ, kMinX, kMaxX };

    Engine::Ref<Engine::Transform> _player;
    std::array<Edge, 4> _edges;
    std::unordered_map<DeactivatableObject*, std::array<Edge::iterator, 4>> _sleepers;
};

}  // namespace Vantora
