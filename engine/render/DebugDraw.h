#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace Engine {

// Shapes drawn for one frame over the scene, under every overlay, to look inside the game: a sphere
// shows as a translucent disc where the main camera sees it. Asked for during a frame, drawn with it,
// then gone. Without a render module nothing is kept.
class DebugDraw {
public:
    // The colour later shapes are drawn in (white at first).
    static Color color();
    static void setColor(Color color);
    static void Sphere(Vector3 centre, float radius);
};

}  // namespace Engine
