/*
 * Turns a click into an asynchronous scene change, which also reports its progress.
 */
#include "framework/scenes/SceneButton.h"

#include "framework/scenes/SceneManager.h"

namespace AppCore {

void SceneButton::OnPointerClick(const Engine::PointerEventData&) {
    SceneManager::Instance->ChangeScene(_sceneName, true);
}

}  // namespace AppCore
