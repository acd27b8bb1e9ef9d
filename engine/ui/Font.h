#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"

namespace Engine {

class Texture2D;

// A TrueType font whose glyphs are rasterised per pixel size, on first use, into one atlas, so
// text is drawn texel for pixel at any screen size. Prebake the sizes and characters a game shows
// at start to keep rasterising out of its frames.
class Font {
public:
    // nullptr, and an error naming the file, when it cannot be read or is not a font.
    static std::shared_ptr<Font> Load(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return _path; }

    // In pixels at a pixel size (the em height).
    struct LineMetrics {
        float ascent = 0, descent = 0, lineHeight = 0;  // descent is negative
    };
    LineMetrics Metrics(int pixelSize) const;

    // A glyph at one pixel size: its bitmap's corner relative to the pen on the baseline, its size
    // and atlas uvs (all in pixels but the uvs), and the pen's advance.
    struct Glyph {
        Vector2 offset, size, uvMin, uvMax;
        float advance = 0;
    };
    // Rasterises the glyph the first time; a character the font lacks gives its missing-glyph box.
    // Sizes are held to 1..512 pixels.
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    float Kerning(char32_t left, char32_t right, int pixelSize) const;
    // UTF-8 text; printable ASCII when empty.
    void Prebake(const std::vector<int>& pixelSizes, std::string_view characters = {});

    const std::shared_ptr<Texture2D>& texture() const { return _texture; }
    int glyphCount() const;

private:
    struct Impl;
    Font(std::string path, std::unique_ptr<Impl> impl);
    std::string _path;
    std::unique_ptr<Impl> _impl;
    std::shared_ptr<Texture2D> _texture;
};

// Splits UTF-8 into code points; a malformed byte reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace Engine
