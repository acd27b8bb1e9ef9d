#pragma once

#include <vector>

#include "engine/scene/Object.h"
#include "framework/ui/UIElement.h"

namespace Engine {
class RectTransform;
}

namespace Vantora {

// The settings page's body: keeps its rows laid out, and pauses the world while opened from the menu.
class UISettings final : public AppCore::UIElement {
public:
    // Scene data
    std::vector<Engine::Ref<Engine::RectTransform>> _layoutGroups;

    template <typename V>
    void Fields(V& v) {
        v("_layoutGroups", _layoutGroups);
        UIElement::Fields(v);
    }

    void Initialize();
    void SetActiveSettings(bool active);

    void OnEnable() override;
    void Start() override;

protected:
    void ShowAnimation(bool show, bool immediate) override;
};

}  // namespace Vantora
