/*
 * Gives static access to the fog, ambient light and screen size of the current render module.
 * Getters go through Read and setters through Write, and both look the module up on every call, so
 * a change of module takes effect at once. Without a module, reads still give fallback values
 * while writes are dropped.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"

namespace Engine {

namespace {

// The defaults are static because the result is a reference and must outlive the call.
const RenderSettingsValues& Read() {
    static const RenderSettingsValues defaults;
    RenderModule* module = RenderModule::current();
    return module ? module->settings() : defaults;
}

// Null means there is no module, so each setter tests the result before it stores; `what` only
// names the value in the log line.
RenderSettingsValues* Write(const char* what) {
    RenderModule* module = RenderModule::current();
    if (!module) Debug::LogError(std::string("RenderSettings: no render module; ") + what + " not set");
    return module ? &module->settings() : nullptr;
}

}  // namespace

bool RenderSettings::fog() {
    return Read().fog;
}
void RenderSettings::setFog(bool on) {
    if (auto* s = Write("fog")) s->fog = on;
}
Color RenderSettings::fogColor() {
    return Read().fogColor;
}
void RenderSettings::setFogColor(Color color) {
    if (auto* s = Write("fogColor")) s->fogColor = color;
}
float RenderSettings::fogStartDistance() {
    return Read().fogStartDistance;
}
void RenderSettings::setFogStartDistance(float distance) {
    if (auto* s = Write("fogStartDistance")) s->fogStartDistance = distance;
}
float RenderSettings::fogEndDistance() {
    return Read().fogEndDistance;
}
void RenderSettings::setFogEndDistance(float distance) {
    if (auto* s = Write("fogEndDistance")) s->fogEndDistance = distance;
}
Color RenderSettings::ambientLight() {
    return Read().ambientLight;
}
void RenderSettings::setAmbientLight(Color color) {
    if (auto* s = Write("ambientLight")) s->ambientLight = color;
}

int Screen::width() {
    RenderModule* module = RenderModule::current();
    return module ? module->screenWidth() : 540;
}

int Screen::height() {
    RenderModule* module = RenderModule::current();
    return module ? module->screenHeight() : 960;
}

// Without a module this gives {0, 0, 540, 960}, through the fallbacks in width and height.
Rect Screen::safeArea() {
    return {0, 0, static_cast<float>(width()), static_cast<float>(height())};
}

}  // namespace Engine
