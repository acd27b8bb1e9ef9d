#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Tween.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Tween shortcuts for the canvas. Each tween targets what it animates (so Tweens::Kill(it) stops
// it) and does nothing once that is destroyed.
namespace UITweens {

Tween Fade(CanvasGroup* group, float endAlpha, float duration);
// The alpha of an image's or a text's colour.
Tween Fade(Graphic* graphic, float endAlpha, float duration);
Tween ColorTo(Graphic* graphic, Color end, float duration);
Tween FillAmount(Image* image, float end, float duration);
Tween AnchorPos(RectTransform* rect, Vector2 end, float duration);
Tween AnchorPosX(RectTransform* rect, float end, float duration);
Tween AnchorPosY(RectTransform* rect, float end, float duration);

}  // namespace UITweens
}  // namespace Engine
