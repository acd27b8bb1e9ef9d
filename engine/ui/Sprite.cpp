/*
 * Draws a set of white icon shapes from formulas and packs them into one texture, giving each
 * shape a Sprite that covers its own region. UISprites::Bake reserves a cell per shape, and Paint
 * turns that shape's signed distance into alpha texel by texel. Icons get their distance from
 * ShapeDistance, which combines the small primitives above it in a unit square; the two
 * nine-sliced panels are computed directly in texels. The pixels gather in one CPU buffer that
 * reaches the texture only after the last cell is painted, while Sprite works out its uvs from the
 * texture's size at construction.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace Engine {

Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect texels, float border, std::string name)
    : _texture(std::move(texture)), _texels(texels), _border(border), _name(std::move(name)) {
    // Without a texture the divisor is 1, which avoids a null dereference and leaves the uvs equal
    // to the texel coordinates. In a 1024 texel wide atlas, a region at x = 2 that is 130 wide
    // gets u from 2/1024 to 132/1024.
    float w = _texture ? static_cast<float>(_texture->width()) : 1.0f;
    float h = _texture ? static_cast<float>(_texture->height()) : 1.0f;
    _uvMin = {texels.x / w, texels.y / h};
    _uvMax = {(texels.x + texels.width) / w, (texels.y + texels.height) / h};
}

namespace {

// Shapes are signed distances over the unit square (y up, negative inside), so one evaluation a
// texel gives an anti-aliased edge at any cell size.
using Shape = std::function<float(Vector2)>;

float Length(Vector2 v) {
    return v.magnitude();
}

float Circle(Vector2 p, Vector2 c, float r) {
    return Length(p - c) - r;
}

// `half` is the full half-extent with the rounding included: the box is shrunk by `radius`, then
// the distance is reduced by it again. With half.x 0.1 and radius 0.04, a point 0.1 right of the
// centre gives d.x = 0.04 and a result of 0, so it lies on the edge.
float Box(Vector2 p, Vector2 c, Vector2 half, float radius = 0) {
    Vector2 d{std::abs(p.x - c.x) - half.x + radius, std::abs(p.y - c.y) - half.y + radius};
    Vector2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    // The first term measures points outside the shrunk box, corners included; the second is
    // non-zero only inside it, where it gives the negative distance to the nearest side.
    return Length(outside) + std::min(std::max(d.x, d.y), 0.0f) - radius;
}

// A line with round ends, `r` being half its thickness. The two ends must differ, since the
// projection divides by the squared length.
float Segment(Vector2 p, Vector2 a, Vector2 b, float r) {
    Vector2 pa = p - a, ba = b - a;
    float h = std::clamp(Vector2::Dot(pa, ba) / Vector2::Dot(ba, ba), 0.0f, 1.0f);
    return Length(pa - ba * h) - r;
}

// Any simple polygon, corners in order.
float Polygon(Vector2 p, const std::vector<Vector2>& v) {
    // `d` stays a squared distance until the end, so a single square root serves all edges. The
    // list must not be empty, and neighbouring corners must differ.
    float d = Vector2::Dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vector2 e = v[j] - v[i], w = p - v[i];
        Vector2 b = w - e * std::clamp(Vector2::Dot(w, e) / Vector2::Dot(e, e), 0.0f, 1.0f);
        d = std::min(d, Vector2::Dot(b, b));
        // The sign flips each time an edge crosses the horizontal line through `p` on one side of
        // it, so an odd number of crossings means inside. Comparing with >= at one end and < at
        // the other counts a corner shared by two edges once. Corners may run in either direction.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// A band of width 2w along a circle, within `halfAngle` degrees either side of +x.
float Arc(Vector2 p, Vector2 c, float r, float w, float halfAngle) {
    Vector2 q = p - c;
    float a = halfAngle * Mathf::Deg2Rad;
    // For a point at angle t from +x this equals its radius times sin(|t| - a): negative within
    // the wedge, positive outside it. The max below then keeps only the part of the ring inside
    // the wedge.
    float wedge = std::abs(q.y) * std::cos(a) - q.x * std::sin(a);
    return std::max(std::abs(Length(q) - r) - w, wedge);
}

Vector2 Rotate(Vector2 p, Vector2 c, float degrees) {
    float a = degrees * Mathf::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
    Vector2 q = p - c;
    return c + Vector2{q.x * cs - q.y * sn, q.x * sn + q.y * cs};
}

float Speaker(Vector2 p) {
    // The body reaches x = 0.31 and the cone starts at 0.24, so the two overlap and join without a
    // seam.
    float body = Box(p, {0.22f, 0.5f}, {0.09f, 0.12f}, 0.02f);
    float cone = Polygon(p, {{0.24f, 0.38f}, {0.5f, 0.16f}, {0.5f, 0.84f}, {0.24f, 0.62f}});
    return std::min(body, cone);
}

// Parts are combined by their distances: min joins them, max keeps the overlap, and max with a
// negated distance cuts a part out. Subtracting a constant from a distance grows the outline by
// that much and rounds its corners.
float ShapeDistance(SpriteShape shape, Vector2 p) {
    const Vector2 c{0.5f, 0.5f};
    switch (shape) {
        case SpriteShape::Circle:
            return Circle(p, c, 0.5f);
        case SpriteShape::Pause:
            return std::min(Box(p, {0.34f, 0.5f}, {0.1f, 0.32f}, 0.04f),
                            Box(p, {0.66f, 0.5f}, {0.1f, 0.32f}, 0.04f));
        case SpriteShape::Play:
            return Polygon(p, {{0.3f, 0.2f}, {0.84f, 0.5f}, {0.3f, 0.8f}}) - 0.02f;
        case SpriteShape::Gear: {
            float d = Circle(p, c, 0.3f);
            // One tooth is defined at the top, and the sample point is turned instead of the
            // tooth, in eight steps of 45 degrees. The tooth starts at y = 0.72, inside the body
            // that ends at 0.8, so no gap shows.
            for (int i = 0; i < 8; ++i)
                d = std::min(d, Box(Rotate(p, c, 45.0f * i), {0.5f, 0.82f}, {0.075f, 0.1f}, 0.02f));
            return std::max(d, -Circle(p, c, 0.13f));
        }
        case SpriteShape::Cart: {
            float basket = Polygon(p, {{0.28f, 0.4f}, {0.8f, 0.4f}, {0.9f, 0.72f}, {0.22f, 0.72f}}) - 0.01f;
            float handle = std::min(Segment(p, {0.06f, 0.82f}, {0.18f, 0.82f}, 0.035f),
                                    Segment(p, {0.18f, 0.82f}, {0.3f, 0.36f}, 0.035f));
            float wheels = std::min(Circle(p, {0.36f, 0.22f}, 0.075f), Circle(p, {0.76f, 0.22f}, 0.075f));
            return std::min({basket, handle, wheels, Segment(p, {0.3f, 0.36f}, {0.8f, 0.36f}, 0.03f)});
        }
        case SpriteShape::Coin: {
            // A solid coin with an engraved rim and a slot.
            float rim = std::abs(Circle(p, c, 0.34f)) - 0.028f;
            float slot = Box(p, c, {0.055f, 0.16f}, 0.03f);
            // Rim and slot are joined first, then cut out of the disc, leaving them transparent.
            // The rim groove runs from radius 0.312 to 0.368.
            return std::max(Circle(p, c, 0.46f), -std::min(rim, slot));
        }
        case SpriteShape::SpeakerOn:
            return std::min({Speaker(p), Arc(p, {0.46f, 0.5f}, 0.18f, 0.04f, 45),
                             Arc(p, {0.46f, 0.5f}, 0.32f, 0.04f, 45)});
        case SpriteShape::SpeakerOff:
            return std::min({Speaker(p), Segment(p, {0.62f, 0.36f}, {0.88f, 0.64f}, 0.04f),
                             Segment(p, {0.62f, 0.64f}, {0.88f, 0.36f}, 0.04f)});
        case SpriteShape::Trophy: {
            // The circle would reach y = 0.92; intersecting it with the half-plane below 0.84
            // gives the cup a flat top.
            float cup = std::max(Circle(p, {0.5f, 0.68f}, 0.24f), p.y - 0.84f);
            float handles = std::min(std::abs(Circle(p, {0.26f, 0.7f}, 0.1f)) - 0.03f,
                                     std::abs(Circle(p, {0.74f, 0.7f}, 0.1f)) - 0.03f);
            float stem = Box(p, {0.5f, 0.34f}, {0.045f, 0.12f});
            float base = Box(p, {0.5f, 0.17f}, {0.18f, 0.05f}, 0.02f);
            return std::min({cup, handles, stem, base});
        }
        case SpriteShape::Share: {
            Vector2 a{0.72f, 0.8f}, b{0.28f, 0.5f}, d{0.72f, 0.2f};
            return std::min({Circle(p, a, 0.12f), Circle(p, b, 0.12f), Circle(p, d, 0.12f),
                             Segment(p, a, b, 0.035f), Segment(p, b, d, 0.035f)});
        }
        case SpriteShape::Close:
            return std::min(Segment(p, {0.24f, 0.24f}, {0.76f, 0.76f}, 0.07f),
                            Segment(p, {0.24f, 0.76f}, {0.76f, 0.24f}, 0.07f));
        case SpriteShape::Check:
            return std::min(Segment(p, {0.18f, 0.52f}, {0.4f, 0.28f}, 0.07f),
                            Segment(p, {0.4f, 0.28f}, {0.84f, 0.74f}, 0.07f));
        case SpriteShape::Finger: {
            // The index finger up from a fist, the thumb folded across it on the left.
            float index = Segment(p, {0.47f, 0.5f}, {0.47f, 0.86f}, 0.085f);
            float fist = Box(p, {0.54f, 0.34f}, {0.2f, 0.17f}, 0.1f);
            float knuckles = std::min({Circle(p, {0.62f, 0.5f}, 0.075f), Circle(p, {0.72f, 0.46f}, 0.07f)});
            float thumb = Segment(p, {0.3f, 0.46f}, {0.44f, 0.3f}, 0.07f);
            float wrist = Box(p, {0.55f, 0.12f}, {0.15f, 0.08f}, 0.03f);
            return std::min({index, fist, knuckles, thumb, wrist});
        }
        default:
            // A positive distance everywhere, which paints an empty cell. The rounded panel and
            // frame have no case here because Bake computes them itself.
            return 1;
    }
}

// Fills a cell of `size` texels from a distance in cell units; coverage comes from the distance in
// texels, so edges are one texel soft.
void Paint(std::vector<uint8_t>& rgba, int atlasWidth, int x0, int y0, int w, int h,
           const std::function<float(Vector2)>& texelDistance) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Sampled at the texel's centre. A distance of 0 gives half coverage, 0.25 gives 0.25
            // (alpha 64), and 0.5 or more gives none.
            float d = texelDistance({x + 0.5f, y + 0.5f});
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            size_t i = (static_cast<size_t>(y0 + y) * static_cast<size_t>(atlasWidth) +
                        static_cast<size_t>(x0 + x)) *
                       4;
            // Colour stays white even where alpha is 0, so filtering across an edge blends only
            // the alpha and doesn't darken the rim.
            rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
            rgba[i + 3] = static_cast<uint8_t>(std::lround(coverage * 255.0f));
        }
    }
}

// Indexed by the SpriteShape value, so the order here must follow the enum's.
const char* const kNames[] = {"RoundedPanel", "Circle", "Pause",     "Play",         "Gear",
                              "Cart",         "Coin",   "SpeakerOn", "SpeakerOff",   "Trophy",
                              "Share",        "Close",  "Check",     "RoundedFrame", "Finger"};

}  // namespace

std::shared_ptr<UISprites> UISprites::Bake() {
    constexpr int kAtlasWidth = 1024, kAtlasHeight = 1024;
    // The panel is two corner radii plus two texels, 130 in all, which leaves a thin middle for
    // nine-slicing to stretch.
    constexpr int kCircle = 256, kIcon = 128, kPanelRadius = 64, kPanel = 2 * kPanelRadius + 2, kGap = 2;
    auto sprites = std::make_shared<UISprites>();
    std::vector<uint8_t> rgba(static_cast<size_t>(kAtlasWidth) * kAtlasHeight * 4, 0);
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    // Created before any cell is placed, because each Sprite divides by its width and height.
    sprites->_texture = std::make_shared<Texture2D>(kAtlasWidth, kAtlasHeight, Color::clear());
    sprites->_texture->setName("UISprites");
    sprites->_texture->setWrapMode(TextureWrapMode::Clamp);
    sprites->_sprites.resize(static_cast<size_t>(SpriteShape::Count));

    // Shelf packing, left to right, in rows.
    int x = kGap, y = kGap, rowHeight = 0;
    auto place = [&](SpriteShape shape, int w, int h, float border,
                     const std::function<float(Vector2)>& distance) {
        // Starts a new row when the cell and its gap would pass the right edge. At x = 914 a 128
        // texel icon would need 1044, so it goes to x = 2, above the tallest cell of the row. The
        // gaps keep neighbouring shapes out of each other's filtered edges.
        if (x + w + kGap > kAtlasWidth) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        Paint(rgba, kAtlasWidth, x, y, w, h, distance);
        sprites->_sprites[static_cast<size_t>(shape)] = std::make_shared<Sprite>(
            sprites->_texture,
            Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)),
            border, kNames[static_cast<int>(shape)]);
        x += w + kGap;
        rowHeight = std::max(rowHeight, h);
    };

    place(SpriteShape::RoundedPanel, kPanel, kPanel, kPanelRadius, [](Vector2 t) {
        return Box(t, {kPanel * 0.5f, kPanel * 0.5f}, {kPanel * 0.5f, kPanel * 0.5f}, kPanelRadius);
    });
    // The frame's line is a fifth of its corner radius wide.
    place(SpriteShape::RoundedFrame, kPanel, kPanel, kPanelRadius, [](Vector2 t) {
        // Shifting the panel's distance by 6.4 and taking the absolute value keeps the band from 0
        // to 12.8 texels inside the edge, so the frame's outer outline matches the panel's.
        return std::abs(Box(t, {kPanel * 0.5f, kPanel * 0.5f}, {kPanel * 0.5f, kPanel * 0.5f}, kPanelRadius) +
                        kPanelRadius * 0.1f) -
               kPanelRadius * 0.1f;
    });
    // Starts at Circle because RoundedPanel, the value before it, is already placed.
    for (int s = static_cast<int>(SpriteShape::Circle); s < static_cast<int>(SpriteShape::Count); ++s) {
        auto shape = static_cast<SpriteShape>(s);
        if (shape == SpriteShape::RoundedFrame) continue;  // nine-sliced like the panel, above
        int size = shape == SpriteShape::Circle ? kCircle : kIcon;
        float texels = static_cast<float>(size);
        place(shape, size, size, 0,
              [shape, texels](Vector2 t) { return ShapeDistance(shape, t / texels) * texels; });
    }
    if (y + rowHeight > kAtlasHeight) Debug::LogError("UISprites: the atlas is too small for its shapes");
    sprites->_texture->SetPixels32(std::move(rgba));
    sprites->_texture->Apply();
    return sprites;
}

std::shared_ptr<Sprite> UISprites::Get(SpriteShape shape) const {
    // A negative value becomes a huge index in the unsigned cast, so one comparison rejects both
    // ends. A UISprites that wasn't made by Bake has an empty list and gives nullptr for every
    // shape.
    size_t i = static_cast<size_t>(shape);
    return i < _sprites.size() ? _sprites[i] : nullptr;
}

}  // namespace Engine
