/*
 * Loads a TrueType file with stb_truetype and draws glyphs on demand into one atlas texture, white
 * with the coverage in alpha. GetGlyph caches by size and codepoint; a miss measures the glyph,
 * finds it a place on the current shelf, doubles the atlas's height if needed and writes the
 * pixels. Growing replaces the texture and rescales the cached v coordinates, so a texture pointer
 * or glyph copied earlier goes stale. Prebake fills the cache in a batch with one Apply at the
 * end, and DecodeUtf8 turns text into codepoints.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

// Header-only, compiled here with internal linkage so no other copy of stb can clash with it.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace Engine {

namespace {
constexpr int kAtlasWidth = 1024, kFirstAtlasHeight = 1024, kMaxAtlasHeight = 4096, kGap = 1;
// Glyphs at this size still fit the atlas's width.
constexpr int kMaxPixelSize = 512;
}  // namespace

struct Font::Impl {
    // info keeps a pointer into these bytes, so they must live as long as it does and must not be
    // resized after loading.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float unitsToEm = 1;  // scale for a pixel size of 1
    int ascent = 0, descent = 0, lineGap = 0;
    std::unordered_map<uint64_t, Glyph> glyphs;
    std::vector<unsigned char> scratch;
    // Shelf packing of the atlas.
    int x = kGap, y = kGap, rowHeight = 0, height = kFirstAtlasHeight;
    // Stays set once an atlas of the greatest height has no room for a glyph; after that, new
    // glyphs are cached with their metrics but no pixels.
    bool full = false;
    bool batching = false;
};

Font::Font(std::string path, std::unique_ptr<Impl> impl) : _path(std::move(path)), _impl(std::move(impl)) {
    // Transparent white rather than black, so that filtering at a glyph's edge blends only the
    // alpha and does not darken the colour.
    _texture = std::make_shared<Texture2D>(kAtlasWidth, kFirstAtlasHeight, Color(1, 1, 1, 0));
    _texture->setName("Font " + _path);
    _texture->setWrapMode(TextureWrapMode::Clamp);
}

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Debug::LogError("Font: cannot read '" + path + "' (" + std::strerror(errno) +
                        "); its texts draw nothing");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // A file shorter than the 12-byte header is refused before stb reads it. Index 0 takes the
    // first font when the file is a collection.
    int offset = impl->data.size() >= 12 ? stbtt_GetFontOffsetForIndex(impl->data.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        Debug::LogError("Font: '" + path + "' is not a TrueType font; its texts draw nothing");
        return nullptr;
    }
    impl->unitsToEm = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    return std::shared_ptr<Font>(new Font(path, std::move(impl)));
}

Font::LineMetrics Font::Metrics(int pixelSize) const {
    float s = _impl->unitsToEm * static_cast<float>(pixelSize);
    // stb gives the descent as a negative number, so subtracting it adds to the line. With 1000
    // units to the em, ascent 800, descent -200 and gap 100, a size of 20 gives 16, -4 and 22.
    return {_impl->ascent * s, _impl->descent * s, (_impl->ascent - _impl->descent + _impl->lineGap) * s};
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) const {
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&_impl->info, static_cast<int>(left), static_cast<int>(right))) *
           _impl->unitsToEm * static_cast<float>(pixelSize);
}

int Font::glyphCount() const {
    return static_cast<int>(_impl->glyphs.size());
}

// The reference stays valid as glyphs are added, because unordered_map does not move its elements
// when it rehashes, but a growing atlas changes the uv values behind it.
const Font::Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize) {
    // Clamped before the key is made, so sizes 600 and 512 share one entry. The size fills the
    // key's upper 32 bits and the codepoint the lower, so no two pairs collide.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    uint64_t key = static_cast<uint64_t>(pixelSize) << 32 | codepoint;
    auto found = _impl->glyphs.find(key);
    if (found != _impl->glyphs.end()) return found->second;

    Impl& m = *_impl;
    float scale = m.unitsToEm * static_cast<float>(pixelSize);
    int index = stbtt_FindGlyphIndex(&m.info, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&m.info, index, &advance, &bearing);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&m.info, index, scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    Glyph glyph;
    glyph.advance = static_cast<float>(advance) * scale;
    // stb's y points down and y1 is the bottom edge; negated, it is the bottom's height over the
    // baseline. A letter reaching 4 pixels below the baseline gets -4.
    glyph.offset = {static_cast<float>(x0), static_cast<float>(-y1)};

    // A glyph without pixels, such as a space, takes no room in the atlas but is still cached for
    // its advance.
    if (w > 0 && h > 0 && !m.full) {
        // At x 1000 a glyph 30 wide would need 1031 of the 1024 columns, so it opens a new shelf
        // above the tallest glyph of this one.
        if (m.x + w + kGap > kAtlasWidth) {
            m.x = kGap;
            m.y += m.rowHeight + kGap;
            m.rowHeight = 0;
        }
        while (m.y + h + kGap > m.height && m.height < kMaxAtlasHeight) {
            // Twice as tall: old glyphs keep their texels, so only their v changes.
            int oldHeight = m.height;
            m.height *= 2;
            auto grown = std::make_shared<Texture2D>(kAtlasWidth, m.height, Color(1, 1, 1, 0));
            grown->setName(_texture->name());
            grown->setWrapMode(TextureWrapMode::Clamp);
            std::vector<uint8_t> pixels = _texture->pixels();
            // Rows go bottom up, so the new ones are appended and the old texels keep their
            // places. The loop below makes the added texels white, leaving their alpha at 0.
            pixels.resize(static_cast<size_t>(kAtlasWidth) * static_cast<size_t>(m.height) * 4, 0);
            for (size_t i = static_cast<size_t>(kAtlasWidth) * oldHeight * 4; i < pixels.size(); i += 4)
                pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
            grown->SetPixels32(std::move(pixels));
            _texture = std::move(grown);
            // Growing from 1024 to 2048 gives 0.5: a v of 0.5, row 512, becomes 0.25, which is
            // still row 512.
            float ratio = static_cast<float>(oldHeight) / static_cast<float>(m.height);
            for (auto& [k, g] : m.glyphs) {
                g.uvMin.y *= ratio;
                g.uvMax.y *= ratio;
            }
        }
        if (m.y + h + kGap > m.height) {
            m.full = true;
            Debug::LogError("Font: the atlas of '" + _path + "' is full; new glyphs are left out");
        } else {
            m.scratch.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
            stbtt_MakeGlyphBitmap(&m.info, m.scratch.data(), w, h, w, scale, scale, index);
            // stb writes rows top down; the texture's rows go bottom up.
            for (int row = 0; row < h; ++row)
                for (int col = 0; col < w; ++col)
                    _texture->SetPixel(
                        m.x + col, m.y + h - 1 - row,
                        Color(1, 1, 1, m.scratch[static_cast<size_t>(row * w + col)] / 255.0f));
            glyph.size = {static_cast<float>(w), static_cast<float>(h)};
            float aw = static_cast<float>(kAtlasWidth), ah = static_cast<float>(m.height);
            glyph.uvMin = {m.x / aw, m.y / ah};
            glyph.uvMax = {(m.x + w) / aw, (m.y + h) / ah};
            m.x += w + kGap;
            m.rowHeight = std::max(m.rowHeight, h);
            // While prebaking, the Apply is left to the end of the batch instead of being repeated
            // for each glyph.
            if (!m.batching) _texture->Apply();
        }
    }
    return m.glyphs.emplace(key, glyph).first->second;
}

void Font::Prebake(const std::vector<int>& pixelSizes, std::string_view characters) {
    std::u32string codepoints;
    // No characters given means printable ASCII, 32 to 126.
    if (characters.empty()) {
        for (char32_t c = 32; c < 127; ++c) codepoints.push_back(c);
    } else {
        codepoints = DecodeUtf8(characters);
    }
    _impl->batching = true;
    for (int size : pixelSizes)
        for (char32_t c : codepoints) GetGlyph(c, size);
    _impl->batching = false;
    _texture->Apply();
}

// Malformed input does not stop the decoding: a bad lead byte, a sequence cut off by the end or a
// wrong continuation byte gives U+FFFD and skips one byte, so the next valid character is still
// found.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        int extra = byte < 0x80           ? 0
                    : (byte >> 5) == 0x6  ? 1
                    : (byte >> 4) == 0xE  ? 2
                    : (byte >> 3) == 0x1E ? 3
                                          : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For C3 A9, extra is 1 and the mask 0x1F,
        // leaving 3; the loop then makes 3 << 6 | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? byte : byte & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) ok = false;
            cp = cp << 6 | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace Engine
