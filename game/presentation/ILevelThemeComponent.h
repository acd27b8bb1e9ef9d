#pragma once

namespace Vantora::ColorScheme {

class LevelThemeData;

// Takes the current level theme whenever the themes are pushed, by being on an active scene object.
class ILevelThemeComponent {
public:
    virtual ~ILevelThemeComponent() = default;
    virtual void SetTheme(const LevelThemeData& themeData) = 0;
};

}  // namespace Vantora::ColorScheme
