#pragma once

#include <vector>

#include "engine/scene/Object.h"
#include "framework/ui/UIElement.h"

namespace Engine {
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Vantora {

// The settings page's body: keeps its rows laid out, and pauses the world while opened from the menu.
class UISettings final : public AppCore::UIElement {
public:
    // Scene data
    std::vector<Engine::Ref<Engine::RectTransform>> _layoutGroups;
    // Rows shown only while a game controller that can rumble is connected (the vibration row).
    std::vector<Engine::Ref<Engine::GameObject>> _rumbleRows;

    template <typename V>
    void Fields(V& v) {
        v("_layoutGroups", _layoutGroups);
        v.Optional("_rumbleRows", _rumbleRows);
        UIElement::Fields(v);
    }

    void Initialize();
    void SetActiveSettings(bool active);

    void OnEnable() override;
    void Start() override;
    void Update() override;

protected:
    void ShowAnimation(bool show, bool immediate) override;
};

}  // namespace Vantora
