#pragma once

namespace Vantora::ColorScheme {

class ThemeData;

// Takes the current UI theme whenever the themes are pushed, by being on an active scene object.
class IUIThemeComponent {
public:
    virtual ~IUIThemeComponent() = default;
    virtual void SetTheme(const ThemeData& themeData) = 0;
};

}  // namespace Vantora::ColorScheme
