#pragma once

#include "engine/core/Color.h"

namespace Engine {

// Scene-wide drawing values, kept by the render module.
struct RenderSettingsValues {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    // Linear fog: none before the start distance, full at the end distance (along the view axis).
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    Color ambientLight{0.35f, 0.35f, 0.35f, 1.0f};
};

// The current render module's settings. Without a render module the defaults are read and writes
// are dropped with a log line.
class RenderSettings {
public:
    static bool fog();
    static void setFog(bool on);
    static Color fogColor();
    static void setFogColor(Color color);
    static float fogStartDistance();
    static void setFogStartDistance(float distance);
    static float fogEndDistance();
    static void setFogEndDistance(float distance);
    static Color ambientLight();
    static void setAmbientLight(Color color);
};

}  // namespace Engine
