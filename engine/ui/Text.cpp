/*
 * Lays out a string in one font and turns it into textured triangles. BreakLines cuts the decoded
 * text into index ranges with widths, and ForEachGlyph aligns those lines in a rectangle and
 * passes each inked glyph's corner to a visitor. Draw and GlyphBounds are two visitors on that
 * same walk, so the box agrees with the picture. Layout is in pixels at a whole-pixel glyph size;
 * preferredSize divides the scale out again to answer in canvas units. Lines are not kept between
 * calls, so each call decodes and breaks the text afresh.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Overlay.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"

namespace Engine {

// Rounds to the nearest whole pixel and never below 1: size 48 at scale 0.33 is 15.84, so 16.
int Text::PixelSize(float scale) const {
    return std::max(1, static_cast<int>(std::lround(_fontSize * scale)));
}

float Text::CanvasScale() const {
    Canvas* canvas = GetComponentInParent<Canvas>();
    return canvas ? canvas->scaleFactor() : 1.0f;
}

float Text::Advance(const std::u32string& text, size_t i, int pixelSize) const {
    float advance = _font->GetGlyph(text[i], pixelSize).advance;
    // Kerning looks at the next character of the whole text, even one that a wrap puts on the next
    // line; the width lambda in BreakLines therefore uses the bare advance for a line's last
    // glyph.
    if (i + 1 < text.size() && text[i + 1] != U'\n')
        advance += _font->Kerning(text[i], text[i + 1], pixelSize);
    return advance;
}

std::vector<Text::Line> Text::BreakLines(const std::u32string& text, int pixelSize, float maxWidth) const {
    std::vector<Line> lines;
    auto width = [&](size_t begin, size_t end) {
        while (end > begin && text[end - 1] == U' ') --end;  // trailing spaces take no room
        float w = 0;
        for (size_t i = begin; i < end; ++i)
            w += i + 1 < end ? Advance(text, i, pixelSize) : _font->GetGlyph(text[i], pixelSize).advance;
        return w;
    };
    size_t start = 0;
    while (true) {
        size_t paragraphEnd = std::min(text.find(U'\n', start), text.size());
        size_t lineStart = start, lastSpace = std::u32string::npos;
        float w = 0;
        // A negative maxWidth skips this loop, leaving each paragraph as one line.
        for (size_t i = start; maxWidth >= 0 && i < paragraphEnd; ++i) {
            if (text[i] == U' ') lastSpace = i;
            float advance = Advance(text, i, pixelSize);
            // A space never starts a new line but hangs past the edge. The i > lineStart test
            // keeps at least one glyph on each line, so a rectangle narrower than a glyph still
            // makes progress.
            if (w + advance > maxWidth && i > lineStart && text[i] != U' ') {
                // Break after the last space of this line, or inside a word too long for a line.
                bool atSpace = lastSpace != std::u32string::npos && lastSpace > lineStart;
                size_t cut = atSpace ? lastSpace : i;
                lines.push_back({lineStart, cut, width(lineStart, cut)});
                lineStart = atSpace ? cut + 1 : cut;
                lastSpace = std::u32string::npos;
                // Goes back to the new line's first glyph, since those after the space were
                // measured for the old line. With advances of 10 and a maxWidth of 35, "aa bb"
                // overflows at index 3, giving the ranges 0 to 2 and 3 to 5.
                i = lineStart;
                w = 0;
                if (i >= paragraphEnd) break;
                if (text[i] == U' ') lastSpace = i;
                advance = Advance(text, i, pixelSize);
            }
            w += advance;
        }
        // Pushed even when empty, so there is always at least one line and lines.size() - 1 can't
        // wrap round; "a\n" gives two lines.
        lines.push_back({lineStart, paragraphEnd, width(lineStart, paragraphEnd)});
        if (paragraphEnd >= text.size()) break;
        start = paragraphEnd + 1;
    }
    return lines;
}

Vector2 Text::preferredSize() const {
    if (!_font) return {0, 0};
    float scale = CanvasScale();
    int pixelSize = PixelSize(scale);
    Font::LineMetrics m = _font->Metrics(pixelSize);
    if (_text.empty()) return {0, (m.ascent - m.descent) / scale};
    std::vector<Line> lines = BreakLines(DecodeUtf8(_text), pixelSize, -1);
    float widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    float height = m.ascent - m.descent + m.lineHeight * _lineSpacing * static_cast<float>(lines.size() - 1);
    // Width is rounded up in pixels before scaling: 100.3 pixels at scale 0.5 gives 202 units.
    return {std::ceil(widest) / scale, height / scale};
}

template <typename Visit>
void Text::ForEachGlyph(const Rect& r, float scale, Visit&& visit) const {
    int pixelSize = PixelSize(scale);
    std::u32string text = DecodeUtf8(_text);
    // Breaking the lines rasterises any glyph not yet in the atlas, so the uvs are final below.
    std::vector<Line> lines = BreakLines(text, pixelSize, _wrap ? r.width : -1.0f);
    Font::LineMetrics m = _font->Metrics(pixelSize);
    float lineHeight = m.lineHeight * _lineSpacing;
    float blockHeight = m.ascent - m.descent + lineHeight * static_cast<float>(lines.size() - 1);
    // Relies on TextAnchor's order, three columns to a row: MiddleRight is 5, so row 1, column 2.
    int row = static_cast<int>(_alignment) / 3, column = static_cast<int>(_alignment) % 3;
    // y grows upwards. A block 40 high centred in a rectangle from 0 to 100 has its top at 70.
    float top = row == 0   ? r.y + r.height
                : row == 1 ? r.y + (r.height + blockHeight) * 0.5f
                           : r.y + blockHeight;
    // Whole pixels for the baseline and each glyph's corner: texel for pixel, so edges stay sharp.
    float baseline = std::round(top - m.ascent);
    for (const Line& line : lines) {
        float x = column == 0   ? r.x
                  : column == 1 ? r.x + (r.width - line.width) * 0.5f
                                : r.x + r.width - line.width;
        float pen = std::round(x);
        for (size_t i = line.begin; i < line.end; ++i) {
            const Font::Glyph& g = _font->GetGlyph(text[i], pixelSize);
            if (g.size.x > 0) {
                // The pen keeps its fraction and only the drawn corner is rounded, so rounding
                // errors don't add up along the line.
                Vector2 min{std::round(pen) + g.offset.x, baseline + g.offset.y};
                visit(g, min);
            }
            pen += Advance(text, i, pixelSize);
        }
        baseline -= std::round(lineHeight);
    }
}

void Text::Draw(const GraphicDraw& draw) const {
    if (!_font || _text.empty()) return;
    Color color = DrawnColor(draw.alpha);
    if (color.a <= 0) return;
    std::vector<OverlayVertex> v;
    // UTF-8 uses at least one byte per character, so the byte count is enough room for six
    // vertices a glyph.
    v.reserve(_text.size() * 6);
    ForEachGlyph(draw.pixels, draw.scale, [&](const Font::Glyph& g, Vector2 min) {
        Vector2 max = min + g.size;
        OverlayVertex a{min, g.uvMin, color}, b{{min.x, max.y}, {g.uvMin.x, g.uvMax.y}, color},
            c{max, g.uvMax, color}, d{{max.x, min.y}, {g.uvMax.x, g.uvMin.y}, color};
        v.insert(v.end(), {a, b, c, a, c, d});
    });
    draw.list.AddTriangles(v, _font->texture());
}

bool Text::GlyphBounds(const Rect& pixels, float scale, Rect& bounds) const {
    if (!_font || _text.empty()) return false;
    bool any = false;
    Vector2 lo, hi;
    ForEachGlyph(pixels, scale, [&](const Font::Glyph& g, Vector2 min) {
        Vector2 max = min + g.size;
        // The first glyph sets both corners; merging it with the initial lo and hi would pull the
        // box towards them.
        lo = any ? Vector2{std::min(lo.x, min.x), std::min(lo.y, min.y)} : min;
        hi = any ? Vector2{std::max(hi.x, max.x), std::max(hi.y, max.y)} : max;
        any = true;
    });
    if (any) bounds = Rect::MinMax(lo, hi);
    return any;
}

int Text::PixelSizeAt(float scale) const {
    return PixelSize(scale);
}

}  // namespace Engine
