#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/presentation/UIComponentData.h"
#include "game/presentation/UIComponentType.h"

namespace Vantora::ColorScheme {

// The two variants of every theme; the one in use follows the saved night-mode setting.
enum class ThemeType : int32_t {
    DayTheme = 0,
    NightTheme = 1,
};

// One UI theme: how it dresses each UI component, by day and by night.
class ThemeData {
public:
    // Scene data
    std::string _themeName;
    std::vector<UIComponentData> _data;
    std::vector<UIComponentData> _dataNightMode;

    template <typename V>
    void Fields(V& v) {
        v("_themeName", _themeName);
        v("_data", _data);
        v.Check(VariantProblem(_data).empty(), "_data", VariantProblem(_data));
        v("_dataNightMode", _dataNightMode);
        v.Check(VariantProblem(_dataNightMode).empty(), "_dataNightMode", VariantProblem(_dataNightMode));
    }
    // "" when the variant dresses every used component type exactly once; a type left out would show
    // its component transparent, and a second entry would never be read.
    static std::string VariantProblem(const std::vector<UIComponentData>& variant);

    // The first entry of the variant in use for `uiComponentType`; the empty record when there is none.
    UIComponentData GetData(UIComponentType uiComponentType) const;
};

}  // namespace Vantora::ColorScheme
