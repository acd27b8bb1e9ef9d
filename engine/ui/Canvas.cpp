/*
 * Turns a tree of UI objects into a flat list in drawing order, and answers drawing, hit tests and
 * text queries from that list. Layout empties _items and Visit refills it depth first, handing
 * alpha, group flags, scale and panel down as arguments, so siblings don't affect each other.
 * DrawOverlay, Raycast and VisibleTexts lay out again before reading the list, which holds raw
 * graphic pointers. Rectangles stay in canvas units until scaleFactor turns them into pixels. Join
 * and Leave keep _module matched to the render module that holds this canvas as an overlay.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <vector>

#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

// A disabled canvas counts too, so disabling a nested canvas hides its subtree instead of handing
// it to the canvas above.
bool HasCanvas(GameObject* object) {
    for (const auto& c : object->components())
        if (ComponentAs<Canvas>(c.get())) return true;
    return false;
}

}  // namespace

float Canvas::scaleFactor() const {
    int height = Screen::height();
    // A 960 pixel high screen gives 0.5. With no height the factor is 1, so size and Raycast never
    // divide by zero.
    return height > 0 ? static_cast<float>(height) / kReferenceResolution.y : 1.0f;
}

Vector2 Canvas::size() const {
    return {static_cast<float>(Screen::width()) / scaleFactor(), kReferenceResolution.y};
}

void Canvas::Layout() {
    _items.clear();
    Vector2 s = size();
    Rect whole(0, 0, s.x, s.y);
    Visit(transform(), whole, 1, true, true, 1, whole);
}

void Canvas::Visit(Transform* t, const Rect& parent, float alpha, bool blocks, bool interactable, float scale,
                   const Rect& panel) {
    GameObject* object = t->gameObject();
    if (!object->activeInHierarchy()) return;
    RectTransform* rect = nullptr;
    CanvasGroup* group = nullptr;
    LayoutGroup* layout = nullptr;
    Graphic* graphic = nullptr;
    SafeArea* safeArea = nullptr;
    Button* button = nullptr;
    for (const auto& c : object->components()) {
        Component* p = c.get();
        if (!rect) rect = ComponentAs<RectTransform>(p);
        if (!group) group = ComponentAs<CanvasGroup>(p);
        if (!layout) layout = ComponentAs<LayoutGroup>(p);
        if (!graphic) graphic = ComponentAs<Graphic>(p);
        if (!safeArea) safeArea = ComponentAs<SafeArea>(p);
        if (!button) button = ComponentAs<Button>(p);
    }
    // The canvas's own rectangle is the whole canvas; an object without a RectTransform spans its parent's.
    Rect here = parent;
    if (rect && t != transform()) {
        // Applied before the anchors are read below, so a change it makes to them counts in this
        // same layout.
        if (safeArea && safeArea->enabled()) safeArea->Apply();
        here = RectTransform::Place(parent, rect->_anchorMin, rect->_anchorMax, rect->_pivot,
                                    rect->_anchoredPosition, rect->_sizeDelta);
    }
    // The transform's scale grows the rectangle about its pivot, and what is drawn in it (pulses).
    const float own = t != transform() ? t->localScale().x : 1.0f;
    // A zero or negative scale is ignored and leaves the rectangle at its unscaled size.
    if (rect && own != 1.0f && own > 0.0f) {
        Vector2 pivot{here.x + here.width * rect->_pivot.x, here.y + here.height * rect->_pivot.y};
        // With x 100, width 200, pivot 0.5 and scale 1.5, the pivot stays at 200 while x becomes
        // 50 and the width 300.
        here = Rect(pivot.x - (pivot.x - here.x) * own, pivot.y - (pivot.y - here.y) * own, here.width * own,
                    here.height * own);
        scale *= own;
    }
    if (rect) rect->_laidOut = here;
    if (group && group->enabled()) {
        // Nested groups multiply: 0.5 inside 0.5 draws at 0.25. The two flags can only be switched
        // off on the way down, never back on.
        alpha *= group->alpha();
        blocks = blocks && group->blocksRaycasts();
        interactable = interactable && group->interactable();
    }
    // Tinted as laid out, that is only when drawn or hit-tested, with the groups already in hand.
    if (button) button->ApplyTint(interactable);
    Rect childPanel = panel;
    if (graphic && graphic->enabled()) {
        // Added before the children, so they draw over it. It records the panel above it, not
        // itself.
        _items.push_back({graphic, here, alpha, blocks, scale, panel});
        if (ComponentAs<Image>(graphic) && graphic->color().a * graphic->tint().a * alpha > 0)
            childPanel = here;
    }
    // Runs before the children are visited, so that the places it gives them are used in this
    // pass.
    if (layout && layout->enabled()) layout->Arrange(here.size());
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* child = t->GetChild(i);
        // A nested canvas lays out its own subtree; visiting it here as well would list its
        // graphics twice.
        if (!HasCanvas(child->gameObject()))
            Visit(child, here, alpha, blocks, interactable, scale, childPanel);
    }
}

Graphic* Canvas::Raycast(Vector2 screenPoint) {
    if (!isActiveAndEnabled()) return nullptr;
    Layout();
    float s = scaleFactor();
    Vector2 p = screenPoint / s;
    // Backwards, because the last item is drawn on top. Alpha is not checked, so a fully
    // transparent raycast target still takes the hit.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it)
        if (it->blocksRaycasts && it->graphic->raycastTarget() && it->rect.Contains(p)) return it->graphic;
    return nullptr;
}

void Canvas::DrawOverlay(OverlayList& list) {
    if (!isActiveAndEnabled()) return;
    Layout();
    float s = scaleFactor();
    for (const Item& item : _items) {
        Rect pixels{item.rect.x * s, item.rect.y * s, item.rect.width * s, item.rect.height * s};
        // The rectangle already includes the transforms' scale, so only the content's scale is
        // multiplied by it here.
        item.graphic->Draw(GraphicDraw{list, pixels, s * item.scale, item.alpha});
    }
}

std::vector<TextOnScreen> Canvas::VisibleTexts() {
    std::vector<TextOnScreen> out;
    if (!isActiveAndEnabled()) return out;
    Layout();
    float s = scaleFactor();
    auto toPixels = [s](const Rect& r) { return Rect{r.x * s, r.y * s, r.width * s, r.height * s}; };
    for (const Item& item : _items) {
        auto* text = ComponentAs<Text>(item.graphic);
        if (!text) continue;
        Color color = text->color() * text->tint();
        color.a *= item.alpha;
        TextOnScreen shown{text, {}, toPixels(item.panel), color, text->PixelSizeAt(s * item.scale)};
        if (color.a > 0 && text->GlyphBounds(toPixels(item.rect), s * item.scale, shown.glyphs))
            out.push_back(shown);
    }
    return out;
}

std::vector<Canvas*> Canvas::Drawn() {
    std::vector<Canvas*> out;
    if (RenderModule* module = RenderModule::current())
        for (ScreenOverlay* overlay : module->overlays())
            if (auto* canvas = dynamic_cast<Canvas*>(overlay)) out.push_back(canvas);
    return out;
}

void Canvas::setSortingOrder(int order) {
    if (order == _sortingOrder) return;
    _sortingOrder = order;
    // The module keeps its overlays in order; a drawn canvas takes its new place.
    if (_module) {
        Leave();
        Join();
    }
}

void Canvas::Join() {
    _module = RenderModule::current();
    if (_module) _module->AddOverlay(this);
}

void Canvas::Leave() {
    // The module may have been destroyed first, so the stored pointer is used only while it is
    // live. Clearing it afterwards makes a second Leave do nothing, as when destruction follows
    // OnDisable.
    if (_module && RenderModule::IsLive(_module)) _module->RemoveOverlay(this);
    _module = nullptr;
}

Canvas::~Canvas() {
    Leave();
}

void Canvas::OnEnable() {
    Join();
}
void Canvas::OnDisable() {
    Leave();
}

// A render module made after the canvas (or a new current one) draws it from the next frame.
void Canvas::LateUpdate() {
    if (_module != RenderModule::current()) {
        Leave();
        Join();
    }
}

}  // namespace Engine
