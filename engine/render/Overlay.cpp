/*
 * Collects screen-space triangles into one vertex array, with a list of draws that each cover a
 * run of it under one texture and clip state.
 */
#include "engine/render/Overlay.h"

namespace Engine {

void OverlayList::AddTriangles(const std::vector<OverlayVertex>& vertices,
                               const std::shared_ptr<Texture2D>& texture) {
    // Rounds down to whole triangles: 8 vertices give 8 / 3 * 3 = 6, and the last two are dropped.
    uint32_t count = static_cast<uint32_t>(vertices.size() / 3 * 3);
    if (count == 0) return;
    // Only the last draw may grow, as joining an earlier one would change the drawing order. Clip
    // corners count only while clipping is on.
    bool sameState = !_draws.empty() && _draws.back().texture == texture &&
                     _draws.back().clipped == _clipped &&
                     (!_clipped || (_draws.back().clipMin == _clipMin && _draws.back().clipMax == _clipMax));
    if (!sameState) {
        Draw draw;
        draw.texture = texture;
        draw.firstVertex = static_cast<uint32_t>(_vertices.size());
        draw.clipped = _clipped;
        draw.clipMin = _clipMin;
        draw.clipMax = _clipMax;
        _draws.push_back(std::move(draw));
    }
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.begin() + count);
    _draws.back().vertexCount += count;
}

void OverlayList::AddQuad(Vector2 min, Vector2 max, Color color, const std::shared_ptr<Texture2D>& texture,
                          Vector2 uvMin, Vector2 uvMax) {
    OverlayVertex a{min, uvMin, color}, b{{min.x, max.y}, {uvMin.x, uvMax.y}, color}, c{max, uvMax, color},
        d{{max.x, min.y}, {uvMax.x, uvMin.y}, color};
    AddTriangles({a, b, c, a, c, d}, texture);
}

void OverlayList::SetClip(Vector2 min, Vector2 max) {
    _clipped = true;
    _clipMin = min;
    _clipMax = max;
}

void OverlayList::Clear() {
    _vertices.clear();
    _draws.clear();
    // Without this a clip left set would carry over into the next list.
    _clipped = false;
}

}  // namespace Engine
