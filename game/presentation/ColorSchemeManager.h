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
    // Optionally advance, then push the current theme to every themed component. Empty until the
    // themes are in, so stand-ins that only count wins need not care.
    virtual void UpdateUITheme(bool next) {}
    virtual void UpdateLevelTheme(bool next) {}
};

}  // namespace Vantora::ColorScheme
