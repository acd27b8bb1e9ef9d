#pragma once

#include <vector>

#include "app/DataFile.h"
#include "game/presentation/LevelThemeData.h"
#include "game/presentation/ThemeData.h"

namespace Vantora::ColorScheme {
class ColorSchemeManager;
}

namespace Vantora::App {

struct ColorSchemeData {
    int order = 0;
    std::vector<ColorScheme::ThemeData> themeDatas;
    std::vector<ColorScheme::LevelThemeData> levelDatas;
};

// data/themes.json. Both lists must have a theme, and every UI theme an entry for every component
// type in both variants, or some UI would turn transparent. In an entry, "_sprite" may be left out
// (none) and "_additive" lists the additional graphics by position as {"_sprite", "_color"}.
// A gradient is {"colorKeys": [{"time", "color"}], "alphaKeys": [{"time", "alpha"}]}.
ColorSchemeData LoadColorScheme(const DataNode& file);

ColorScheme::ColorSchemeManager* BuildColorSchemeManager(const ColorSchemeData& d);

}  // namespace Vantora::App
