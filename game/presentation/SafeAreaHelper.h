#pragma once

#include "engine/core/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {
class RectTransform;
}

namespace Game {

// Fits a UI rectangle vertically into the screen's safe area once, before its first frame, then
// removes itself.
class SafeAreaHelper final : public Engine::Component {
public:
    // Scene data
    Engine::Ref<Engine::RectTransform> _screenRect;

    template <typename V>
    void Fields(V& v) {
        v("_screenRect", _screenRect);
    }

    void Awake() override;
    void Start() override;

    void RecalculateCheck();
    void Recalculate();

    // Where the fitted rectangle sits: its inset from the parent's bottom and its height, in canvas
    // units, for a canvas `canvasHeight` units tall on a screen `screenHeight` pixels tall.
    struct VerticalFit {
        float inset = 0, height = 0;
    };
    static VerticalFit Fit(float canvasHeight, int screenHeight, const Engine::Rect& safeArea);

private:
    Engine::Ref<Engine::RectTransform> _rt;
    int _lastScreenWidth = 0, _lastScreenHeight = 0;
};

}  // namespace Game
