#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace Engine {

class RectTransform;

// Sizes a layout group gives a child, over what the child says of itself.
class LayoutElement final : public Component {
public:
    // Canvas units; negative: not given.
    float preferredWidth = -1, preferredHeight = -1;
    // Share of the room left over; 0: none.
    float flexibleWidth = 0, flexibleHeight = 0;
    // Left where it is by the group.
    bool ignoreLayout = false;

    // Scene data; what is left out keeps its value above.
    template <typename V>
    void Fields(V& v) {
        v.Optional("preferredWidth", preferredWidth, -1, 10000);
        v.Optional("preferredHeight", preferredHeight, -1, 10000);
        v.Optional("flexibleWidth", flexibleWidth, 0, 100);
        v.Optional("flexibleHeight", flexibleHeight, 0, 100);
        v.Optional("ignoreLayout", ignoreLayout);
    }
};

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;

    template <typename V>
    void Fields(V& v) {
        v.Optional("left", left, 0, 5000);
        v.Optional("right", right, 0, 5000);
        v.Optional("top", top, 0, 5000);
        v.Optional("bottom", bottom, 0, 5000);
    }
};

// Places the active children of its object in a row or a column, first child first (left to
// right, top to bottom), every time the canvas lays out. A child's preferred size comes from its
// LayoutElement, else its own layout group, else its graphic (a text's measured size), else 0.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Set the children's sizes (to their preferred sizes); otherwise their own sizes are kept.
    bool childControlWidth = true, childControlHeight = true;
    // Controlled children share out the room left over (along the row) or fill the cross axis.
    bool childForceExpandWidth = false, childForceExpandHeight = false;

    // Scene data; what is left out keeps its value above.
    template <typename V>
    void Fields(V& v) {
        v.Optional("padding", padding);
        v.Optional("spacing", spacing, 0, 5000);
        v.Optional("childAlignment", childAlignment);
        v.Optional("childControlWidth", childControlWidth);
        v.Optional("childControlHeight", childControlHeight);
        v.Optional("childForceExpandWidth", childForceExpandWidth);
        v.Optional("childForceExpandHeight", childForceExpandHeight);
    }

    // Padding, the children's preferred sizes and the spacing, in canvas units.
    Vector2 preferredSize() const;
    // Moves and sizes the children inside `size`, the group's own rectangle's size.
    void Arrange(Vector2 size) const;

protected:
    explicit LayoutGroup(int axis) : _axis(axis) {}

private:
    int _axis;  // 0: a row, 1: a column
};

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(0) {}
};

class VerticalLayoutGroup final : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(1) {}
};

struct LayoutRebuilder {
    // Lays out the canvas of `rect` now, its groups included, so positions read next are current.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
};

}  // namespace Engine
