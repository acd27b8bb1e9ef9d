#pragma once

#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace Engine {
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Vantora {

// The keyboard's and pad's place on the menus: one of the buttons of the page shown (or of the
// dialog over it), walked in reading order, drawn with a frame around it. Nothing is focused until
// an arrow is pressed, and the focus never stays on a button that is hidden or locked.
class MenuFocus final : public Engine::Behaviour {
public:
    // Scene data
    Engine::Ref<Engine::RectTransform> _frame;
    // How far the frame stands out around the button, in canvas units.
    Engine::Vector2 _framePadding;

    template <typename V>
    void Fields(V& v) {
        v("_frame", _frame);
        v("_framePadding", _framePadding);
    }

    void Start() override;
    void LateUpdate() override;

    // The page or dialog the keys work on; none in flight and while nothing takes keys.
    static Engine::GameObject* Scope();
    // The buttons of `scope` that can be pressed, top to bottom, then left to right.
    static std::vector<Engine::GameObject*> Candidates(Engine::GameObject* scope);

    // To the next (+1) or previous (-1) button, wrapping; from nothing to the first or last.
    bool Move(int direction);
    // To the row below (+1) or above (-1), onto its button nearest across; past the last row to the
    // first and back. From nothing like Move.
    bool MoveRow(int direction);
    // Steps a focused slider; false when the focus is not on one.
    bool Adjust(int direction);
    Engine::GameObject* Focused();
    std::string FocusedName();
    void Clear();

private:
    // Drops a focus that left its scope or can no longer be pressed.
    void Validate();
    void PlaceFrame();
    void FocusOn(Engine::GameObject* button, Engine::GameObject* scope);
    Engine::Ref<Engine::GameObject> _focused;
    Engine::Ref<Engine::GameObject> _scope;
};

}  // namespace Vantora
