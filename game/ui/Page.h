#pragma once

#include <cstdint>

#include "framework/ui/UIElement.h"
#include "game/ui/PageType.h"

namespace Vantora {

// A full-screen page: a UI element with its type and its rank, which picks the transition style.
class Page final : public AppCore::UIElement {
public:
    // Scene data
    PageType _page{};
    int32_t _order = 0;

    template <typename V>
    void Fields(V& v) {
        v("_page", _page);
        v("_order", _order, -1000, 1000);
        UIElement::Fields(v);
    }

    PageType pageType() const { return _page; }
    int32_t Order() const { return _order; }
};

}  // namespace Vantora
