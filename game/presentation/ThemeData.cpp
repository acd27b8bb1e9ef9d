/*
 * Finds how a component type is dressed in the day or night list, and checks such a list for
 * repeated and absent types. The check passes over the entries first and the types second, and
 * returns the first problem it meets.
 */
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

std::string ThemeData::VariantProblem(const std::vector<UIComponentData>& variant) {
    std::vector<bool> seen(UIComponentTypeEnd, false);
    for (const UIComponentData& entry : variant) {
        const auto index = static_cast<size_t>(entry.UIComponentType());
        // Values beyond the enum's range are skipped, and a negative one becomes a huge size_t
        // that fails the same test, so neither indexes outside seen.
        if (index < seen.size() && seen[index])
            return std::string("dresses ") + ToString(entry.UIComponentType()) + " twice";
        if (index < seen.size()) seen[index] = true;
    }
    for (int32_t i = 0; i < UIComponentTypeEnd; ++i) {
        const auto type = static_cast<UIComponentType>(i);
        // Reserved values may be left out, since GetData answers them without looking at the list.
        if (IsUsed(type) && !seen[static_cast<size_t>(i)])
            return std::string("has no entry for ") + ToString(type);
    }
    return "";
}

}  // namespace Vantora::ColorScheme
