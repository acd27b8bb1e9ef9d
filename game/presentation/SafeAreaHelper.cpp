/*
 * Converts the safe area's vertical span from screen pixels to canvas units and lays _screenRect
 * over it. Start runs the size check, which leads through Recalculate to Fit. Awake has to come
 * first, since it finds the RectTransform whose canvas height sets the scale.
 */
#include "game/presentation/SafeAreaHelper.h"

#include <cmath>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Game {

void SafeAreaHelper::Awake() {
    _rt = GetComponent<Engine::RectTransform>();
    // No real screen measures zero, so the first check sees a change and does the fit.
    _lastScreenWidth = 0;
    _lastScreenHeight = 0;
}

void SafeAreaHelper::Start() {
    RecalculateCheck();
    // Once: later screen changes keep this fit.
    Engine::Object::Destroy(this);
}

void SafeAreaHelper::RecalculateCheck() {
    if (_lastScreenWidth == Engine::Screen::width() && _lastScreenHeight == Engine::Screen::height()) return;
    _lastScreenWidth = Engine::Screen::width();
    _lastScreenHeight = Engine::Screen::height();
    Recalculate();
}

SafeAreaHelper::VerticalFit SafeAreaHelper::Fit(float canvasHeight, int screenHeight,
                                                const Engine::Rect& safeArea) {
    if (screenHeight <= 0) return {};
    // A canvas of 1920 units on a 2400 pixel screen gives 0.8. A safe area with y = 100 and height
    // 2200.5 has its top cut to 2300, so the inset is 80 and the height 0.8 * 2200 = 1760.
    float scale = canvasHeight / static_cast<float>(screenHeight);
    float top = std::trunc(safeArea.y + safeArea.height);
    return {scale * safeArea.y, scale * (top - safeArea.y)};
}

void SafeAreaHelper::Recalculate() {
    if (!_rt || !_screenRect) return;
    VerticalFit fit = Fit(_rt->canvasRect().height, Engine::Screen::height(), Engine::Screen::safeArea());
    // Against the parent's bottom edge; the horizontal placement stays as it is.
    Engine::Vector2 anchorMin = _screenRect->anchorMin(), anchorMax = _screenRect->anchorMax();
    // With both vertical anchors at the same place, the size delta set below is the rectangle's
    // full height.
    _screenRect->setAnchors({anchorMin.x, 0}, {anchorMax.x, 0});
    Engine::Vector2 position = _screenRect->anchoredPosition(), size = _screenRect->sizeDelta();
    // The position is that of the pivot, so its share of the height is added to put the bottom
    // edge at the inset: 80 + 1760 * 0.5 = 960 for a centred pivot.
    _screenRect->setAnchoredPosition({position.x, fit.inset + fit.height * _screenRect->pivot().y});
    _screenRect->setSizeDelta({size.x, fit.height});
}

}  // namespace Game
