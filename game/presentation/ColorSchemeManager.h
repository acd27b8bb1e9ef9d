#pragma once

namespace Vantora::ColorScheme {

// Pushes the level and UI colour themes. Until themes are in the scene, Instance is none and calls
// are skipped.
class ColorSchemeManager {
public:
    static ColorSchemeManager* Instance;
    virtual ~ColorSchemeManager() = default;

    // Advances both theme indexes without pushing them.
    virtual void IncreaseThemesIndex() = 0;
};

}  // namespace Vantora::ColorScheme
