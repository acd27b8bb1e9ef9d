#pragma once

namespace Engine {
class GameObject;
}

namespace Vantora {

// Shown: active, and not faded out by a canvas group above it.
bool IsShownOnCanvas(const Engine::GameObject* object);
// Takes presses: no canvas group above it locks it, and its button (if any) is interactable.
bool IsInteractableOnCanvas(const Engine::GameObject* object);

}  // namespace Vantora
