/*
 * Keeps a texture's pixels in CPU memory as four bytes each and counts changes in a version
 * number. Pixel writes leave the version alone until Apply raises it, while filter and wrap
 * changes raise it themselves.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"

namespace Engine {

namespace {
// Atomic, so textures created on different threads still get distinct ids.
std::atomic<uint64_t> g_nextTextureId{1};

// Clamps first, since converting an out-of-range float to a byte is undefined, then rounds to
// nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}
}  // namespace

// Sizes below 1 become 1, so there is at least one pixel.
Texture2D::Texture2D(int width, int height, Color fill)
    : _width(std::max(1, width)), _height(std::max(1, height)), _id(g_nextTextureId++) {
    _pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4);
    for (size_t i = 0; i < _pixels.size(); i += 4) {
        _pixels[i] = ToByte(fill.r);
        _pixels[i + 1] = ToByte(fill.g);
        _pixels[i + 2] = ToByte(fill.b);
        _pixels[i + 3] = ToByte(fill.a);
    }
}

void Texture2D::setFilterMode(FilterMode mode) {
    _filterMode = mode;
    ++_version;
}

void Texture2D::setWrapMode(TextureWrapMode mode) {
    _wrapMode = mode;
    ++_version;
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    // In a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    _pixels[i] = ToByte(c.r);
    _pixels[i + 1] = ToByte(c.g);
    _pixels[i + 2] = ToByte(c.b);
    _pixels[i + 3] = ToByte(c.a);
}

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::clear();
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    return Color::FromBytes(_pixels[i], _pixels[i + 1], _pixels[i + 2], _pixels[i + 3]);
}

void Texture2D::SetPixels32(std::vector<uint8_t> rgba) {
    // The buffer must keep its exact length, because SetPixel and GetPixel check coordinates
    // against the size and not against the buffer.
    if (rgba.size() != _pixels.size()) {
        Debug::LogError("Texture2D::SetPixels32: " + std::to_string(rgba.size()) + " bytes for a " +
                        std::to_string(_width) + "x" + std::to_string(_height) + " texture; ignored");
        return;
    }
    _pixels = std::move(rgba);
}

}  // namespace Engine
