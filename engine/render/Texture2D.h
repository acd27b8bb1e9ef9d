#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace Engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

// RGBA8 pixels in rows from the bottom up (uv 0,0 is the first pixel). Changes reach the GPU
// after Apply(). Textures are shared assets, held by shared_ptr.
class Texture2D : public std::enable_shared_from_this<Texture2D> {
public:
    Texture2D(int width, int height, Color fill = Color::white());

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    int width() const { return _width; }
    int height() const { return _height; }
    FilterMode filterMode() const { return _filterMode; }
    void setFilterMode(FilterMode mode);
    TextureWrapMode wrapMode() const { return _wrapMode; }
    void setWrapMode(TextureWrapMode mode);

    // Out-of-range coordinates are ignored (set) or read as clear (get).
    void SetPixel(int x, int y, Color color);
    Color GetPixel(int x, int y) const;
    // width * height * 4 bytes; a wrong size is logged and ignored.
    void SetPixels32(std::vector<uint8_t> rgba);
    const std::vector<uint8_t>& pixels() const { return _pixels; }
    void Apply() { ++_version; }

    uint64_t id() const { return _id; }
    uint32_t version() const { return _version; }

private:
    std::string _name = "Texture";
    int _width, _height;
    std::vector<uint8_t> _pixels;
    FilterMode _filterMode = FilterMode::Bilinear;
    TextureWrapMode _wrapMode = TextureWrapMode::Repeat;
    uint64_t _id;
    uint32_t _version = 0;
};

}  // namespace Engine
