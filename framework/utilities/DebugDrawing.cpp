/*
 * Draws debug shapes in a chosen colour by swapping the shared drawing colour around a callback.
 */
#include "framework/utilities/DebugDrawing.h"

#include "engine/render/DebugDraw.h"

namespace AppCore::DebugDrawing {

void ActionInRequiredColor(Engine::Color color, const std::function<void()>& action) {
    Engine::Color saved = Engine::DebugDraw::color();
    Engine::DebugDraw::setColor(color);
    // An empty function is skipped, since calling one throws std::bad_function_call.
    if (action) action();
    Engine::DebugDraw::setColor(saved);
}

void DrawSphere(Engine::Vector3 position, float radius, Engine::Color color) {
    ActionInRequiredColor(color, [&] { Engine::DebugDraw::Sphere(position, radius); });
}

}  // namespace AppCore::DebugDrawing
