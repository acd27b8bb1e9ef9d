#include "game/presentation/ThemeData.h"

#include "game/score/PlayerData.h"

namespace Vantora::ColorScheme {

UIComponentData ThemeData::GetData(UIComponentType uiComponentType) const {
    // No component uses the reserved values, so entries carrying them dress nothing.
    if (!IsUsed(uiComponentType)) return {};
    const std::vector<UIComponentData>& variant = PlayerData::NightMode() ? _dataNightMode : _data;
    for (const UIComponentData& entry : variant)
        if (entry.UIComponentType() == uiComponentType) return entry;
    return {};
}

}  // namespace Vantora::ColorScheme
