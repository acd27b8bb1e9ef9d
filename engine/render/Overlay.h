#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Texture2D.h"

namespace Engine {

struct OverlayVertex {
    Vector2 position;  // pixels from the bottom left
    Vector2 uv;
    Color color;
};

// Screen-space triangles drawn over the scene in the order they are added, alpha-blended, with an
// optional texture each and an optional clip rectangle.
class OverlayList {
public:
    struct Draw {
        std::shared_ptr<Texture2D> texture;  // nullptr: plain colour
        uint32_t firstVertex = 0, vertexCount = 0;
        bool clipped = false;
        Vector2 clipMin, clipMax;
    };

    // Three vertices a triangle.
    void AddTriangles(const std::vector<OverlayVertex>& vertices,
                      const std::shared_ptr<Texture2D>& texture = nullptr);
    void AddQuad(Vector2 min, Vector2 max, Color color, const std::shared_ptr<Texture2D>& texture = nullptr,
                 Vector2 uvMin = {0, 0}, Vector2 uvMax = {1, 1});
    // Later triangles show only inside the rectangle (pixels), until ClearClip.
    void SetClip(Vector2 min, Vector2 max);
    void ClearClip() { _clipped = false; }

    const std::vector<OverlayVertex>& vertices() const { return _vertices; }
    const std::vector<Draw>& draws() const { return _draws; }
    void Clear();

private:
    std::vector<OverlayVertex> _vertices;
    std::vector<Draw> _draws;
    bool _clipped = false;
    Vector2 _clipMin, _clipMax;
};

// Something drawn over the 3D scene every frame, such as the UI canvas. Register it with
// RenderModule::AddOverlay.
class ScreenOverlay {
public:
    virtual ~ScreenOverlay() = default;
    virtual void DrawOverlay(OverlayList& list) = 0;
    // Overlays of a higher order draw over those of a lower one; equal orders in the order added.
    virtual int overlayOrder() const { return 0; }
};

}  // namespace Engine
