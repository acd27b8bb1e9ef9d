#pragma once

#include <cstdint>
#include <span>

#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace Vantora {

enum class TriggerType : int32_t { Enter = 0, Exit = 1 };

inline constexpr Engine::EnumName<TriggerType> kTriggerTypeNames[] = {{"Enter", TriggerType::Enter},
                                                                      {"Exit", TriggerType::Exit}};
// The argument's value is ignored; its type alone selects the overload.
inline std::span<const Engine::EnumName<TriggerType>> EnumNames(TriggerType) {
    return kTriggerTypeNames;
}

// A named trigger point the player's collider activates; its type is data for the listeners.
class Trigger final : public Engine::Behaviour {
public:
    // Scene data
    Vantora::TriggerType _triggerType{};

    template <typename V>
    void Fields(V& v) {
        v("_triggerType", _triggerType);
    }

    Engine::Event<Trigger*, Engine::GameObject*> OnTriggerAction;

    // This method hides the enum's name inside the class, hence the Vantora:: qualifier.
    Vantora::TriggerType TriggerType() const { return _triggerType; }
    void Activate(Engine::GameObject* activator);
};

}  // namespace Vantora
