/*
 * Turns key presses into game actions each frame and pauses a flight when the window loses focus.
 * Fullscreen, log and sound keys act at once, whatever page is shown. Space, Enter and Escape
 * depend on the active page, whose PageKeys names the controls to press. The owner sets the quit
 * and fullscreen callbacks; an empty one is skipped. Update does not call FocusLost: the frame
 * loop does, before it runs the world's frame.
 */
#include "app/KeyboardShortcuts.h"

#include "engine/input/Input.h"
#include "engine/platform/Advertising.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "framework/logging/UILoggerController.h"
#include "game/flow/GameManager.h"
#include "game/score/PlayerData.h"
#include "game/ui/Page.h"
#include "game/ui/PageKeys.h"
#include "game/ui/UIController.h"
#include "game/ui/UISettingButton.h"

namespace Vantora::App {

namespace {

// Null when there is no controller, no active page or no PageKeys on it; Update treats all three
// as nothing to press.
PageKeys* ShownPageKeys() {
    auto* controller = Engine::FindObjectOfType<UIController>();
    Page* page = controller ? controller->ActivePage() : nullptr;
    return page ? page->gameObject()->GetComponent<PageKeys>() : nullptr;
}

}  // namespace

// An object can be active and still invisible through its canvas groups, so the resolved alpha is
// checked as well; any alpha above 0 counts as shown.
bool KeyboardShortcuts::IsShown(const Engine::GameObject* object) {
    return object && object->activeInHierarchy() && Engine::CanvasGroup::Resolve(object).alpha > 0;
}

// The groups must both be interactable and block raycasts. An object without a Button is then
// accepted, while one with a Button must also be enabled itself.
bool KeyboardShortcuts::IsInteractable(const Engine::GameObject* object) {
    if (!object) return false;
    Engine::CanvasGroup::Effect groups = Engine::CanvasGroup::Resolve(object);
    if (!groups.interactable || !groups.blocksRaycasts) return false;
    auto* button = object->GetComponent<Engine::Button>();
    return !button || button->IsInteractable();
}

// A null object is turned away by IsShown. The false result lets Update go on to the next primary
// control.
bool KeyboardShortcuts::PressControl(Engine::GameObject* object) {
    if (!IsShown(object) || !IsInteractable(object)) return false;
    return Engine::EventSystem::Press(object);
}

void KeyboardShortcuts::Update() {
    using Engine::Input;
    using Engine::Key;
    if (Input::GetKeyDown(Key::F11) || Input::GetKeyDown(Key::AltEnter))
        if (toggleFullscreen) toggleFullscreen();
    // F3 shows the engine's log over the game, and hides it again.
    if (Input::GetKeyDown(Key::F3)) {
        AppCore::IUILoggerController& log = AppCore::UILoggerController::Instance.Get();
        log.setIsSubscribed(!log.IsSubscribed());
    }
    if (Input::GetKeyDown(Key::M)) {
        PlayerData::ChangeSoundSettings(!PlayerData::Sound());
        // The key changes the setting without going through its row, so every row found is told to
        // update and match it.
        for (UISettingButton* row : Engine::FindObjectsOfType<UISettingButton>()) row->UpdateData(false);
    }

    // The page keys are looked up only when one is pressed: a search every frame costs the flight.
    const bool primary = Input::GetKeyDown(Key::Space) || Input::GetKeyDown(Key::Enter);
    if (!primary && !Input::GetKeyDown(Key::Escape)) return;
    // An advertisement on the screen has the player's attention: its own buttons, nothing behind.
    const Engine::AdvertisingService* ads = Engine::AdvertisingService::Current();
    // Returning here covers Escape too, so it cannot quit the game behind an advertisement.
    if (ads && ads->showing()) return;
    PageKeys* keys = ShownPageKeys();
    if (!keys) return;
    if (primary) {
        // List order is priority: if the first control is hidden and the second accepts the press,
        // the rest are left alone.
        for (const auto& control : keys->_primary)
            if (PressControl(control.get())) break;
    }
    if (Input::GetKeyDown(Key::Escape)) {
        // A back control takes precedence over quitting: even when it refuses the press, Escape
        // does not fall through to quit.
        if (keys->_back)
            PressControl(keys->_back.get());
        else if (keys->_backQuits && quit)
            quit();
    }
}

void KeyboardShortcuts::FocusLost() {
    if (GameManager::Instance->CurrentGameState() != GameState::Gameplay) return;
    // The state alone is not enough: with another page open during gameplay, switching to Pause
    // would replace that page.
    if (UIController::Instance->CurrentPage() != PageType::Gameplay) return;
    UIController::Instance->SetPage(PageType::Pause);
}

}  // namespace Vantora::App
