#include "game/presentation/SplashMark.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace Vantora {

using Engine::Vector2;

namespace {

// The glider's outline in the icon's units, about its centre: wing tips at ±34, the tail at +12
// (y grows downwards here, as in the icon).
constexpr std::array<Vector2, 12> kGlider = {{{0, -10},
                                              {-14, -8.5f},
                                              {-26, -4},
                                              {-34, 2},
                                              {-20, 0},
                                              {-6, 2},
                                              {0, 12},
                                              {6, 2},
                                              {20, 0},
                                              {34, 2},
                                              {26, -4},
                                              {14, -8.5f}}};
// The wake, from outside the picture towards the glider's tail.
constexpr Vector2 kWakeFrom{-54, 28}, kWakeControl{-28, 18}, kWakeTo{-6, 2};
constexpr int kWakeDots = 9;

float EaseOutBack(float t) {
    const float c = 1.7f;
    float u = t - 1;
    return 1 + (c + 1) * u * u * u + c * u * u;
}

Vector2 Bezier(Vector2 a, Vector2 b, Vector2 c, float t) {
    float u = 1 - t;
    return a * (u * u) + b * (2 * u * t) + c * (t * t);
}

void AddFan(Engine::OverlayList& list, Vector2 centre, const std::vector<Vector2>& outline,
            Engine::Color color) {
    std::vector<Engine::OverlayVertex> triangles;
    for (size_t i = 0; i < outline.size(); ++i) {
        Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
        triangles.push_back({centre, {0, 0}, color});
        triangles.push_back({a, {0, 0}, color});
        triangles.push_back({b, {0, 0}, color});
    }
    list.AddTriangles(triangles);
}

}  // namespace

SplashMark::~SplashMark() {
    Leave();
}

void SplashMark::OnEnable() {
    _module = Engine::RenderModule::current();
    if (_module) _module->AddOverlay(this);
}

void SplashMark::OnDisable() {
    Leave();
}

void SplashMark::Leave() {
    if (_module && Engine::RenderModule::IsLive(_module)) _module->RemoveOverlay(this);
    _module = nullptr;
}

void SplashMark::Update() {
    _shownFor += Engine::Time::unscaledDeltaTime();
    if (_title) _title->setAlpha(Engine::Mathf::Clamp01((_shownFor - _wakeDuration) / _sweepDuration));
}

float SplashMark::Sweep(float seconds) const {
    return EaseOutBack(Engine::Mathf::Clamp01(seconds / _sweepDuration));
}

void SplashMark::DrawOverlay(Engine::OverlayList& list) {
    const float w = static_cast<float>(Engine::Screen::width()),
                h = static_cast<float>(Engine::Screen::height());
    list.AddQuad({0, 0}, {w, h}, _backgroundColor);

    // Icon units to pixels, with the screen's y up.
    const float unit = _size * std::min(w, h) / 68.0f;
    const Vector2 centre{w * 0.5f, h * (0.5f + _raise)};
    auto place = [&](Vector2 p) { return Vector2(centre.x + p.x * unit, centre.y - p.y * unit); };

    // The wake comes in first, dot by dot, and leads the eye to where the glider appears.
    const float wake = Engine::Mathf::Clamp01(_shownFor / _wakeDuration);
    for (int i = 0; i < kWakeDots; ++i) {
        float at = static_cast<float>(i) / kWakeDots;
        float alpha = Engine::Mathf::Clamp01((wake - at) * kWakeDots);
        if (alpha <= 0) break;
        Vector2 p = place(Bezier(kWakeFrom, kWakeControl, kWakeTo, at));
        float r = unit * (0.8f + 0.7f * at);
        Engine::Color color = _wakeColor;
        color.a *= alpha;
        list.AddQuad({p.x - r, p.y - r}, {p.x + r, p.y + r}, color);
    }

    // Then the wings sweep out from the body, overshooting a little as they open.
    const float sweep = Sweep(std::max(0.0f, _shownFor - _wakeDuration * 0.5f));
    if (sweep <= 0) return;
    std::vector<Vector2> outline;
    for (Vector2 p : kGlider) outline.push_back(place({p.x * sweep, p.y * (0.6f + 0.4f * sweep)}));
    Engine::Color wings = _wingColor, body = _bodyColor;
    wings.a *= Engine::Mathf::Clamp01(sweep * 2);
    body.a *= Engine::Mathf::Clamp01(sweep * 2);
    AddFan(list, place({0, -3}), outline, wings);
    // The spine, from the neck to the tail.
    Vector2 top = place({0, -8}), bottom = place({0, 10});
    float half = unit * 0.9f;
    list.AddQuad({top.x - half, bottom.y}, {top.x + half, top.y}, body);
}

}  // namespace Vantora
