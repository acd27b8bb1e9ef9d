#pragma once

#include "game/presentation/LevelThemeData.h"
#include "game/presentation/ThemeData.h"

namespace Vantora::ColorScheme {

// The themes as the rest of the game reaches them (ColorSchemeManager::Instance).
class IColorSchemeManager {
public:
    virtual ~IColorSchemeManager() = default;
    // None while there is no theme of that kind.
    virtual const ThemeData* CurrentUITheme() const = 0;
    virtual const LevelThemeData* CurrentLevelTheme() const = 0;
    // Pushes the current theme (the next one when `next`) to every themed component.
    virtual void UpdateUITheme(bool next) = 0;
    virtual void UpdateLevelTheme(bool next) = 0;
    // Advances both indexes without pushing; the new themes show at the next push.
    virtual void IncreaseThemesIndex() = 0;
};

// Answers while no ColorSchemeManager is registered: no themes, and nothing to push or advance.
class NullColorSchemeManager final : public IColorSchemeManager {
public:
    const ThemeData* CurrentUITheme() const override { return nullptr; }
    const LevelThemeData* CurrentLevelTheme() const override { return nullptr; }
    void UpdateUITheme(bool) override {}
    void UpdateLevelTheme(bool) override {}
    void IncreaseThemesIndex() override {}
};

}  // namespace Vantora::ColorScheme
