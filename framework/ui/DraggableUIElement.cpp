#include "framework/ui/DraggableUIElement.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace AppCore {

void DraggableUIElement::Awake() {
    _rt = GetComponent<Engine::RectTransform>();
}

void DraggableUIElement::OnDrag(const Engine::PointerEventData& event) {
    Engine::RectTransform* rect = _rt.get();
    if (!rect) return;
    // The movement comes in pixels and the rectangle sits in canvas units: it stays under the finger.
    const Engine::Canvas* canvas = rect->canvas();
    float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    rect->setAnchoredPosition(rect->anchoredPosition() + event.delta * (1.0f / scale));
}

}  // namespace AppCore
