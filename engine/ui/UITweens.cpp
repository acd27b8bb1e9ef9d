/*
 * Builds tweens that animate one property of a canvas object. Each shortcut hands Make a getter
 * and a setter for its property, and Make wraps them in a weak check on the target before passing
 * them to Tweens::To.
 */
#include "engine/ui/UITweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UITweens {

namespace {
// T is deduced from the end value, so that value's type decides what is interpolated and must suit
// the getter and setter.
template <typename T, typename Target, typename Get, typename Set>
Tween Make(Target* target, T end, float duration, Get get, Set set) {
    Ref<Target> ref(target);
    // The lambdas hold a Ref, not the raw pointer, so a target destroyed mid-tween reads as T{}
    // and is no longer written.
    return Tweens::To<T>([ref, get]() { return ref ? get(*ref.get()) : T{}; },
                         [ref, set](T v) {
                             if (ref) set(*ref.get(), v);
                         },
                         end, duration)
        .SetTarget(target);
}
}  // namespace

Tween Fade(CanvasGroup* group, float endAlpha, float duration) {
    return Make(
        group, endAlpha, duration, [](CanvasGroup& g) { return g.alpha(); },
        [](CanvasGroup& g, float a) { g.setAlpha(a); });
}

Tween Fade(Graphic* graphic, float endAlpha, float duration) {
    // Only the alpha is replaced; the rest of the colour is read afresh at each step.
    return Make(
        graphic, endAlpha, duration, [](Graphic& g) { return g.color().a; },
        [](Graphic& g, float a) { g.setColor(g.color().WithAlpha(a)); });
}

Tween ColorTo(Graphic* graphic, Color end, float duration) {
    return Make(
        graphic, end, duration, [](Graphic& g) { return g.color(); },
        [](Graphic& g, Color c) { g.setColor(c); });
}

Tween FillAmount(Image* image, float end, float duration) {
    return Make(
        image, end, duration, [](Image& i) { return i.fillAmount(); },
        [](Image& i, float v) { i.setFillAmount(v); });
}

Tween AnchorPos(RectTransform* rect, Vector2 end, float duration) {
    return Make(
        rect, end, duration, [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, Vector2 v) { r.setAnchoredPosition(v); });
}

Tween AnchorPosX(RectTransform* rect, float end, float duration) {
    return Make(
        rect, end, duration, [](RectTransform& r) { return r.anchoredPosition().x; },
        [](RectTransform& r, float x) {
            // The y is read at each step, not once at the start, so an AnchorPosY tween can run on
            // the same rect without either undoing the other.
            r.setAnchoredPosition({x, r.anchoredPosition().y});
        });
}

Tween AnchorPosY(RectTransform* rect, float end, float duration) {
    return Make(
        rect, end, duration, [](RectTransform& r) { return r.anchoredPosition().y; },
        [](RectTransform& r, float y) {
            r.setAnchoredPosition({r.anchoredPosition().x, y});
        });
}

}  // namespace Engine::UITweens
