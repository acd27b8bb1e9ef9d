#pragma once

#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace AppCore::DebugDrawing {

// Runs `action` with the debug-drawing colour set to `color`, then puts the previous colour back.
void ActionInRequiredColor(Engine::Color color, const std::function<void()>& action);
// A solid debug sphere in `color`, for this frame.
void DrawSphere(Engine::Vector3 position, float radius, Engine::Color color);

}  // namespace AppCore::DebugDrawing
