#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace Engine {

class Font;

// Where content sits in its rectangle: texts' lines and layout groups' children.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A string in one font, drawn in its rectangle. Lines break at '\n' and, when wrapping is on, at
// spaces before they would pass the rectangle's width. Without a font it draws nothing. Texts are
// not raycast targets unless asked: a score over the flight must not swallow the steering drag,
// and a button's label lets the press through to the button.
class Text final : public Graphic {
public:
    Text() { setRaycastTarget(false); }
    const std::string& text() const { return _text; }
    void setText(std::string text) { _text = std::move(text); }
    const std::shared_ptr<Font>& font() const { return _font; }
    void setFont(std::shared_ptr<Font> font) { _font = std::move(font); }
    // Em height in canvas units.
    float fontSize() const { return _fontSize; }
    void setFontSize(float size) { _fontSize = size; }
    TextAnchor alignment() const { return _alignment; }
    void setAlignment(TextAnchor alignment) { _alignment = alignment; }
    bool wrap() const { return _wrap; }
    void setWrap(bool wrap) { _wrap = wrap; }
    // Multiplies the font's line height.
    float lineSpacing() const { return _lineSpacing; }
    void setLineSpacing(float spacing) { _lineSpacing = spacing; }

    // Scene data: the string and its font, and what is left out keeps its value below.
    template <typename V>
    void Fields(V& v) {
        v("text", _text);
        v("font", _font);
        v.Optional("size", _fontSize, 1, 512);
        v.Optional("alignment", _alignment);
        GraphicFields(v);
        v.Optional("wrap", _wrap);
        v.Optional("lineSpacing", _lineSpacing, 0.1, 10);
    }

    // The unwrapped text's width and its lines' height, in canvas units, at the canvas's scale.
    Vector2 preferredSize() const override;
    void Draw(const GraphicDraw& draw) const override;
    // The box round the glyphs as drawn in `pixels` at `scale` pixels per canvas unit; false when
    // nothing would be drawn.
    bool GlyphBounds(const Rect& pixels, float scale, Rect& bounds) const;
    // The em height in pixels at that scale.
    int PixelSizeAt(float scale) const;

private:
    struct Line {
        size_t begin, end;  // into the decoded text
        float width;        // pixels
    };
    int PixelSize(float scale) const;
    float CanvasScale() const;
    // Breaks the text into lines at a pixel size; maxWidth < 0: only at '\n'.
    std::vector<Line> BreakLines(const std::u32string& text, int pixelSize, float maxWidth) const;
    float Advance(const std::u32string& text, size_t i, int pixelSize) const;
    // Calls visit(glyph, lower left corner in pixels) for every glyph with ink, as drawn in `r`.
    template <typename Visit>
    void ForEachGlyph(const Rect& r, float scale, Visit&& visit) const;

    std::string _text;
    std::shared_ptr<Font> _font;
    float _fontSize = 48;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _wrap = false;
    float _lineSpacing = 1;
};

}  // namespace Engine
