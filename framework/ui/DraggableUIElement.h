#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventSystem.h"

namespace Engine {
class RectTransform;
}

namespace AppCore {

// Follows the pointer that drags it: every drag moves its rectangle by the pointer's movement.
class DraggableUIElement final : public Engine::Behaviour, public Engine::IDragHandler {
public:
    void Awake() override;
    void OnDrag(const Engine::PointerEventData& event) override;

private:
    Engine::Ref<Engine::RectTransform> _rt;
};

}  // namespace AppCore
