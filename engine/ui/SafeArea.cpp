/*
 * Turns the screen's safe area into anchors, as fractions of the screen, so no canvas scale is
 * needed.
 */
#include "engine/ui/SafeArea.h"

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void SafeArea::Apply() {
    auto* rect = GetComponent<RectTransform>();
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (!rect || w <= 0 || h <= 0) return;
    Rect safe = Screen::safeArea();
    // On a 1000 by 2000 screen, 100 to 1900 vertically becomes 0.05 to 0.95.
    rect->setAnchors({safe.x / w, safe.y / h}, {(safe.x + safe.width) / w, (safe.y + safe.height) / h});
    rect->setAnchoredPosition({0, 0});
    rect->setSizeDelta({0, 0});
}

}  // namespace Engine
