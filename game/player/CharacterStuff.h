#pragma once

#include <vector>

#include "engine/scene/Object.h"

namespace Engine {
class GameObject;
}

namespace Vantora {

// The accessories that belong to one character.
class CharacterStuff {
public:
    std::vector<Engine::Ref<Engine::GameObject>> _specificObjects;

    const std::vector<Engine::Ref<Engine::GameObject>>& SpecificObjects() const { return _specificObjects; }
};

}  // namespace Vantora
