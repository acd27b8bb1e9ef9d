#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.h"

namespace Vantora {

enum class ScorePointscontainerType : int32_t { Ring = 0 };

// Anything that carries score points.
class PointsContainerItem : public Engine::Behaviour {
public:
    // Scene data
    float _scorePoints = 0;

    float Score() const { return _scorePoints; }

    // Adds the points to the level score and the coin balance, with a heavy tap when vibration is on.
    void SetCollected();
};

}  // namespace Vantora
