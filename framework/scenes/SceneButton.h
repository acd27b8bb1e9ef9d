#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"
#include "framework/scenes/SceneName.h"

namespace AppCore {

// A UI control that changes to a chosen scene when tapped.
class SceneButton final : public Engine::Component, public Engine::IPointerClickHandler {
public:
    // Scene data
    SceneName _sceneName{};

    template <typename V>
    void Fields(V& v) {
        v("_sceneName", _sceneName);
    }

    void OnPointerClick(const Engine::PointerEventData& event) override;
};

}  // namespace AppCore
