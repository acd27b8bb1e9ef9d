#pragma once

#include <functional>
#include <string>

namespace Engine {

class GameObject;
class Transform;

// A named builder of a scene object tree; copying a template runs its builder.
class Prefab {
public:
    using Builder = std::function<GameObject*(Transform* parent)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder) : _name(std::move(name)), _builder(std::move(builder)) {}

    const std::string& name() const { return _name; }
    bool valid() const { return static_cast<bool>(_builder); }
    // The builder runs with lifecycle calls held back; the tree wakes once it is complete.
    GameObject* Instantiate(Transform* parent = nullptr) const;

private:
    std::string _name;
    Builder _builder;
};

}  // namespace Engine
