/*
 * Sizes and places the active children of a row or column. ChildrenOf gathers what each child asks
 * for, and both preferredSize and Arrange start from that list, so they agree on which children
 * count. Nested groups are measured by recursion through preferredSize. The axis is a number, so
 * one piece of code serves rows and columns, with On picking the component and cross naming the
 * other axis.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

struct Child {
    RectTransform* rect;
    Vector2 preferred;
    Vector2 flexible;
};

float& On(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float On(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

std::vector<Child> ChildrenOf(const Transform* parent) {
    std::vector<Child> out;
    for (int i = 0; i < parent->childCount(); ++i) {
        GameObject* object = parent->GetChild(i)->gameObject();
        if (!object->activeInHierarchy()) continue;
        auto* rect = object->GetComponent<RectTransform>();
        auto* element = object->GetComponent<LayoutElement>();
        // A disabled element counts as absent, so its ignoreLayout has no effect either.
        if (element && !element->enabled()) element = nullptr;
        if (!rect || (element && element->ignoreLayout)) continue;
        Child child{rect, {0, 0}, {0, 0}};
        auto* group = object->GetComponent<LayoutGroup>();
        auto* graphic = object->GetComponent<Graphic>();
        // An enabled group outranks a graphic on the same object, such as a panel's background
        // image.
        if (group && group->enabled()) {
            child.preferred = group->preferredSize();
        } else if (graphic && graphic->enabled()) {
            Vector2 p = graphic->preferredSize();
            // A graphic reports a negative size on an axis where it has no preference, which
            // counts as 0 here.
            child.preferred = {std::max(p.x, 0.0f), std::max(p.y, 0.0f)};
        }
        if (element) {
            if (element->preferredWidth >= 0) child.preferred.x = element->preferredWidth;
            if (element->preferredHeight >= 0) child.preferred.y = element->preferredHeight;
            child.flexible = {std::max(element->flexibleWidth, 0.0f),
                              std::max(element->flexibleHeight, 0.0f)};
        }
        out.push_back(child);
    }
    return out;
}

// How far along the free room an alignment puts content: 0 at the left or top, 1 at the right or bottom.
float AlignmentFraction(TextAnchor alignment, int axis) {
    // Relies on TextAnchor counting row by row from the upper left, three to a row. Value 5 gives
    // column 2 and row 1, so 1 across and 0.5 down.
    int index = static_cast<int>(alignment);
    return (axis == 0 ? index % 3 : index / 3) * 0.5f;
}

}  // namespace

Vector2 LayoutGroup::preferredSize() const {
    std::vector<Child> children = ChildrenOf(transform());
    int cross = 1 - _axis;
    Vector2 size{0, 0};
    for (const Child& c : children) {
        On(size, _axis) += On(c.preferred, _axis);
        On(size, cross) = std::max(On(size, cross), On(c.preferred, cross));
    }
    // The check for no children matters because size() - 1 is unsigned and would wrap round.
    // Children of 100 by 40 and 60 by 50 with a spacing of 10 make a row of 170 by 50 before
    // padding.
    if (!children.empty()) On(size, _axis) += spacing * static_cast<float>(children.size() - 1);
    return {size.x + padding.left + padding.right, size.y + padding.top + padding.bottom};
}

void LayoutGroup::Arrange(Vector2 size) const {
    std::vector<Child> children = ChildrenOf(transform());
    if (children.empty()) return;
    int cross = 1 - _axis;
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    Vector2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    // Offsets from the group's top left, growing right and down.
    Vector2 start{padding.left, padding.top};

    std::vector<Vector2> sizes;
    float used = spacing * static_cast<float>(children.size() - 1), flexibleSum = 0;
    for (Child& c : children) {
        Vector2 own = c.rect->sizeDelta();
        Vector2 s{control[0] ? c.preferred.x : own.x, control[1] ? c.preferred.y : own.y};
        // A child whose size is not controlled cannot take a share of the spare room. Forced
        // expansion gives each controlled child a share of at least 1.
        if (!control[_axis])
            On(c.flexible, _axis) = 0;
        else if (expand[_axis])
            On(c.flexible, _axis) = std::max(On(c.flexible, _axis), 1.0f);
        if (control[cross] && expand[cross]) On(s, cross) = On(inner, cross);
        used += On(s, _axis);
        flexibleSum += On(c.flexible, _axis);
        sizes.push_back(s);
    }
    float room = On(inner, _axis) - used;
    // With 300 inside, children of 100 and 60 and a spacing of 10, the spare 130 splits evenly
    // between equal shares into 165 and 125. Nothing shrinks when room is negative.
    if (room > 0 && flexibleSum > 0) {
        for (size_t i = 0; i < children.size(); ++i)
            On(sizes[i], _axis) += room * On(children[i].flexible, _axis) / flexibleSum;
        // The children now fill the row, so alignment must not shift them as well.
        room = 0;
    }

    float along = On(start, _axis) + room * AlignmentFraction(childAlignment, _axis);
    for (size_t i = 0; i < children.size(); ++i) {
        Vector2 s = sizes[i];
        Vector2 offset;
        On(offset, _axis) = along;
        On(offset, cross) =
            On(start, cross) + (On(inner, cross) - On(s, cross)) * AlignmentFraction(childAlignment, cross);
        RectTransform* rect = children[i].rect;
        Vector2 pivot = rect->pivot();
        // Both anchors sit at the parent's top left, which makes sizeDelta the plain size.
        rect->setAnchors({0, 1}, {0, 1});
        rect->setSizeDelta(s);
        // Offsets grow downwards but canvas y grows upwards, hence the minus. A 100 by 40 child at
        // offset (10, 20) with a centred pivot gets (60, -40).
        rect->setAnchoredPosition({offset.x + pivot.x * s.x, -(offset.y + (1 - pivot.y) * s.y)});
        along += On(s, _axis) + spacing;
    }
}

// Does nothing for a null rect or one with no canvas above it.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (Canvas* canvas = rect ? rect->canvas() : nullptr) canvas->Layout();
}

}  // namespace Engine
