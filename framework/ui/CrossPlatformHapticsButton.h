#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/EventSystem.h"
#include "framework/utilities/HapticType.h"

namespace AppCore {

// Gives the haptic feedback of its type on every tap of its object.
class CrossPlatformHapticsButton final : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    // Scene data
    HapticType _hapticType = HapticType::Selection;

    template <typename V>
    void Fields(V& v) {
        v.Optional("_hapticType", _hapticType);
    }

    void OnPointerClick(const Engine::PointerEventData& event) override;
};

}  // namespace AppCore
