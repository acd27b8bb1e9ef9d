/*
 * Keeps the debug colour and spheres in the current render module; each sphere stores the colour
 * set when it was asked for, so later colour changes leave it alone.
 */
#include "engine/render/DebugDraw.h"

#include "engine/render/RenderModule.h"

namespace Engine {

Color DebugDraw::color() {
    RenderModule* module = RenderModule::current();
    return module ? module->_debugColor : Color::white();
}

void DebugDraw::setColor(Color color) {
    if (RenderModule* module = RenderModule::current()) module->_debugColor = color;
}

void DebugDraw::Sphere(Vector3 centre, float radius) {
    if (RenderModule* module = RenderModule::current())
        module->_debugSpheres.push_back({centre, radius, module->_debugColor});
}

}  // namespace Engine
