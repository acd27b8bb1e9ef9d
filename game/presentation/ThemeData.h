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

    // The first entry of the variant in use for `uiComponentType`; the empty record when there is none.
    UIComponentData GetData(UIComponentType uiComponentType) const;
};

}  // namespace Vantora::ColorScheme
