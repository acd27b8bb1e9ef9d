#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/EventSystem.h"

namespace Vantora {

// Plays the tap sound on every click of its object.
class TapButton final : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    void OnPointerClick(const Engine::PointerEventData& event) override;
};

}  // namespace Vantora
