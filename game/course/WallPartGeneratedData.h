#pragma once

#include "engine/core/Vector3.h"
#include "engine/scene/Object.h"
#include "game/course/CavePart.h"

namespace Vantora {

// One placed wall part: where it was placed and the part itself (none once destroyed).
class WallPartGeneratedData {
public:
    WallPartGeneratedData(Engine::Vector3 position, Vantora::CavePart* cavePart)
        : _position(position), _cavePart(cavePart) {}

    Engine::Vector3 Position() const { return _position; }
    Vantora::CavePart* CavePart() const { return _cavePart.get(); }

private:
    Engine::Vector3 _position;
    Engine::Ref<Vantora::CavePart> _cavePart;
};

}  // namespace Vantora
