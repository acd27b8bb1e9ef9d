#pragma once

#include "engine/scene/Component.h"

namespace Engine {

// Fits its RectTransform to the screen's safe area (Screen::safeArea) whenever the canvas lays
// out. Put it on a direct child of the canvas, which spans the whole screen.
class SafeArea final : public Component {
public:
    void Apply();
};

}  // namespace Engine
