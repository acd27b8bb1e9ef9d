#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/Overlay.h"
#include "engine/scene/Component.h"

namespace Engine {

class Graphic;
class RenderModule;
class Text;

// A text as the canvas lays it out to draw, in screen pixels (origin at the bottom left): the box
// round its glyphs, the rectangle of the nearest visible image it stands on (the canvas when none)
// and its colour with the groups' alpha.
struct TextOnScreen {
    const Text* text = nullptr;
    Rect glyphs, panel;
    Color color;
    int pixelSize = 0;
};

// The root of a UI tree, drawn over the scene. Its space is the reference resolution (1080x1920,
// portrait) scaled by the screen's height, so a canvas is always 1920 units tall and as wide as the
// screen's shape allows; it follows the screen's size every time it lays out. Objects below it are
// laid out depth first; later siblings draw over earlier ones and are hit first. A transform's
// scale (its x) grows its rectangle about the pivot and what is drawn below it.
class Canvas final : public Component, public ScreenOverlay {
public:
    static constexpr Vector2 kReferenceResolution{1080, 1920};
    ~Canvas() override;

    // Canvases of a higher order draw over (and take the pointer before) those of a lower one.
    int sortingOrder() const { return _sortingOrder; }
    void setSortingOrder(int order);
    int overlayOrder() const override { return _sortingOrder; }

    // Pixels per canvas unit.
    float scaleFactor() const;
    // In canvas units.
    Vector2 size() const;

    // Places every rectangle now (layout groups and safe areas included). Drawing, hit tests and
    // rectangle reads call it, so nobody else needs to.
    void Layout();

    // Every text that would draw now, in drawing order.
    std::vector<TextOnScreen> VisibleTexts();

    // The topmost graphic under `screenPoint` (pixels) that is a raycast target on an active,
    // blocking path; nullptr when there is none.
    Graphic* Raycast(Vector2 screenPoint);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void DrawOverlay(OverlayList& list) override;

    // The canvases drawn by the current render module, topmost last.
    static std::vector<Canvas*> Drawn();

private:
    struct Item {
        Graphic* graphic;
        Rect rect;  // canvas units
        float alpha;
        bool blocksRaycasts;
        float scale;  // the transforms' scales along the way
        Rect panel;   // the nearest visible image above it
    };
    void Visit(Transform* t, const Rect& parent, float alpha, bool blocks, bool interactable, float scale,
               const Rect& panel);
    void Join();
    void Leave();

    std::vector<Item> _items;
    RenderModule* _module = nullptr;
    int _sortingOrder = 0;
};

}  // namespace Engine
