#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/PageType.h"

namespace Vantora {

// A button that asks for a page directly (the only way to Settings and Pause). No sound, no action.
class UIPageButton final : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    // Scene data
    PageType _page{};

    template <typename V>
    void Fields(V& v) {
        v("_page", _page);
    }

    void OnPointerClick(const Engine::PointerEventData& event) override;
    // What a click does; automation and the keyboard press the button through it.
    void Click();
};

}  // namespace Vantora
