/*
 * Turns an image's rectangle, colour, sprite and fill settings into triangles on the overlay list.
 * Draw picks the route: Filled images go to DrawFilled, bordered sprites to DrawSliced, and the
 * rest become one quad. DrawFilled either cuts the rectangle along a line or sweeps a fan round
 * its centre, and it hands a straight cut of a bordered sprite back to DrawSliced as the part to
 * show. Positions are screen pixels with y up.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/render/Overlay.h"
#include "engine/ui/Sprite.h"

namespace Engine {

void Image::setFillAmount(float amount) {
    _fillAmount = Mathf::Clamp01(amount);
}

void Image::Draw(const GraphicDraw& draw) const {
    Color color = DrawnColor(draw.alpha);
    if (color.a <= 0 || draw.pixels.width <= 0 || draw.pixels.height <= 0) return;
    // Tested before the border, so a bordered sprite still honours its fill amount.
    if (_type == ImageType::Filled) {
        DrawFilled(draw, color);
    } else if (_sprite && _sprite->border() > 0) {
        DrawSliced(draw, color, draw.pixels);
    } else {
        const std::shared_ptr<Texture2D>& texture = _sprite ? _sprite->texture() : nullptr;
        Vector2 uvMin = _sprite ? _sprite->uvMin() : Vector2{0, 0},
                uvMax = _sprite ? _sprite->uvMax() : Vector2{1, 1};
        draw.list.AddQuad(draw.pixels.min(), draw.pixels.max(), color, texture, uvMin, uvMax);
    }
}

// Three columns and three rows: the corners keep the sprite's border at `cornerRadius`, the edges
// and the middle stretch. Only the part inside `shown` is drawn (a filled bar keeps its round ends).
void Image::DrawSliced(const GraphicDraw& draw, Color color, const Rect& shown) const {
    const Rect& r = draw.pixels;
    // A corner stops at half of either side so that opposite corners never overlap. A radius of 24
    // at scale 2 asks for 48 pixels, but a 200 by 60 rectangle holds it to 30, which leaves the
    // middle row no height.
    float corner = std::min({_cornerRadius * draw.scale, r.width * 0.5f, r.height * 0.5f});
    corner = std::max(corner, 0.0f);
    Vector2 uv0 = _sprite->uvMin(), uv1 = _sprite->uvMax();
    // The border as a share of the uv span, independent of the corner's size on screen: a border
    // of 64 on a sprite 130 wide takes 64/130 of it.
    Vector2 uvBorder{(uv1.x - uv0.x) * _sprite->border() / _sprite->size().x,
                     (uv1.y - uv0.y) * _sprite->border() / _sprite->size().y};
    const float xs[4] = {r.x, r.x + corner, r.x + r.width - corner, r.x + r.width};
    const float ys[4] = {r.y, r.y + corner, r.y + r.height - corner, r.y + r.height};
    const float us[4] = {uv0.x, uv0.x + uvBorder.x, uv1.x - uvBorder.x, uv1.x};
    const float vs[4] = {uv0.y, uv0.y + uvBorder.y, uv1.y - uvBorder.y, uv1.y};
    // A cell's span cut to [lo, hi], with its texture span cut in proportion.
    auto cut = [](float a, float b, float ua, float ub, float lo, float hi, float& x0, float& x1, float& u0,
                  float& u1) {
        x0 = std::max(a, lo);
        x1 = std::min(b, hi);
        if (x1 <= x0) return false;
        // The loop below skips cells with no extent, so b - a is above zero here. A cell from 30
        // to 170 cut at 100 keeps the first half of its texture span.
        u0 = ua + (ub - ua) * (x0 - a) / (b - a);
        u1 = ua + (ub - ua) * (x1 - a) / (b - a);
        return true;
    };
    std::vector<OverlayVertex> v;
    // At most nine cells of two triangles, three vertices each.
    v.reserve(54);
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            float x0, x1, u0, u1, y0, y1, v0, v1;
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            if (!cut(xs[i], xs[i + 1], us[i], us[i + 1], shown.x, shown.x + shown.width, x0, x1, u0, u1))
                continue;
            if (!cut(ys[j], ys[j + 1], vs[j], vs[j + 1], shown.y, shown.y + shown.height, y0, y1, v0, v1))
                continue;
            OverlayVertex a{{x0, y0}, {u0, v0}, color}, b{{x0, y1}, {u0, v1}, color},
                c{{x1, y1}, {u1, v1}, color}, d{{x1, y0}, {u1, v0}, color};
            v.insert(v.end(), {a, b, c, a, c, d});
        }
    }
    draw.list.AddTriangles(v, _sprite->texture());
}

void Image::DrawFilled(const GraphicDraw& draw, Color color) const {
    if (_fillAmount <= 0) return;
    const Rect& r = draw.pixels;
    Vector2 uv0 = _sprite ? _sprite->uvMin() : Vector2{0, 0},
            uv1 = _sprite ? _sprite->uvMax() : Vector2{1, 1};
    const std::shared_ptr<Texture2D>& texture = _sprite ? _sprite->texture() : nullptr;
    // The point of the rectangle at fractions (fx, fy), with its uv.
    auto at = [&](float fx, float fy) {
        return OverlayVertex{{r.x + r.width * fx, r.y + r.height * fy},
                             {uv0.x + (uv1.x - uv0.x) * fx, uv0.y + (uv1.y - uv0.y) * fy},
                             color};
    };
    // A full radial fill is the whole rectangle, so it takes the straight path with lo 0 and hi 1
    // and a bordered sprite stays sliced.
    if (_fillMethod != FillMethod::Radial360 || _fillAmount >= 1) {
        float lo = 0, hi = 1;
        if (_fillMethod != FillMethod::Radial360) {
            // An amount of 0.25 gives 0.75 to 1 from origin 1, and 0 to 0.25 from any other
            // origin.
            if (_fillOrigin == 1)
                lo = 1 - _fillAmount;
            else
                hi = _fillAmount;
        }
        bool horizontal = _fillMethod == FillMethod::Horizontal;
        if (_sprite && _sprite->border() > 0) {
            Rect shown = horizontal ? Rect(r.x + r.width * lo, r.y, r.width * (hi - lo), r.height)
                                    : Rect(r.x, r.y + r.height * lo, r.width, r.height * (hi - lo));
            DrawSliced(draw, color, shown);
            return;
        }
        OverlayVertex a = horizontal ? at(lo, 0) : at(0, lo), c = horizontal ? at(hi, 1) : at(1, hi);
        OverlayVertex b = horizontal ? at(lo, 1) : at(0, hi), d = horizontal ? at(hi, 0) : at(1, lo);
        draw.list.AddTriangles({a, b, c, a, c, d}, texture);
        return;
    }

    // A fan from the centre: the edge point where the sweep starts, the corners it passes, the edge
    // point where it ends. Angles in degrees, counter-clockwise from +x.
    static const float kStart[4] = {90, 0, 270, 180};  // origin: top, right, bottom, left
    float start = kStart[std::clamp(_fillOrigin, 0, 3)];
    float sweep = 360.0f * _fillAmount;
    float direction = _fillClockwise ? -1.0f : 1.0f;
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // Follows a ray from the centre to the nearer of the vertical and horizontal sides it meets.
    // In a 200 by 100 rectangle at 45 degrees the sides are 141.4 and 70.7 away, so it leaves
    // through the top at fractions (0.75, 1). A ray parallel to a side gets a huge distance
    // instead of a division by zero.
    auto edge = [&](float degrees) {
        float a = degrees * Mathf::Deg2Rad, dx = std::cos(a), dy = std::sin(a);
        float t = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f,
                           std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f);
        return at(0.5f + dx * t / r.width, 0.5f + dy * t / r.height);
    };
    // A rim point and the degrees swept from the start to reach it.
    struct Stop {
        float offset;
        OverlayVertex vertex;
    };
    std::vector<Stop> stops;
    stops.push_back({0, edge(start)});
    const float corners[4][2] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
    for (const auto& k : corners) {
        // Taken from pixel sizes, as a corner's angle depends on the aspect: 26.57 degrees for the
        // top right at 200 by 100. Clockwise from the top that is 63.43 degrees into the sweep.
        // Adding 720 keeps fmod's argument positive, so offsets land in [0, 360).
        float angle = std::atan2((k[1] - 0.5f) * r.height, (k[0] - 0.5f) * r.width) * Mathf::Rad2Deg;
        float offset = std::fmod((angle - start) * direction + 720.0f, 360.0f);
        if (offset > 0 && offset < sweep) stops.push_back({offset, at(k[0], k[1])});
    }
    // Corners are listed counter-clockwise, but the sweep may start anywhere and run either way.
    // The start point stays first, and the end point is added after sorting.
    std::sort(stops.begin() + 1, stops.end(),
              [](const Stop& a, const Stop& b) { return a.offset < b.offset; });
    stops.push_back({sweep, edge(start + direction * sweep)});
    OverlayVertex centre = at(0.5f, 0.5f);
    std::vector<OverlayVertex> v;
    v.reserve(stops.size() * 3);
    for (size_t i = 0; i + 1 < stops.size(); ++i)
        v.insert(v.end(), {centre, stops[i].vertex, stops[i + 1].vertex});
    draw.list.AddTriangles(v, texture);
}

}  // namespace Engine
