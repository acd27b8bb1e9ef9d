#include "app/KeyboardShortcuts.h"

#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/platform/Advertising.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "framework/logging/UILoggerController.h"
#include "game/flow/GameManager.h"
#include "game/score/PlayerData.h"
#include "game/ui/MenuFocus.h"
#include "game/ui/Page.h"
#include "game/ui/PageKeys.h"
#include "game/ui/QuitPrompt.h"
#include "game/ui/Toast.h"
#include "game/ui/UIController.h"
#include "game/ui/UISettingButton.h"
#include "game/ui/UIVisibility.h"
#include "game/ui/UIVolumeSlider.h"

namespace Vantora::App {

namespace {

// The keys of the dialog over the page when it has its own, else the page's.
PageKeys* ShownKeys() {
    if (Engine::GameObject* scope = MenuFocus::Scope())
        if (auto* keys = scope->GetComponent<PageKeys>()) return keys;
    auto* controller = Engine::FindObjectOfType<UIController>();
    Page* page = controller ? controller->ActivePage() : nullptr;
    return page ? page->gameObject()->GetComponent<PageKeys>() : nullptr;
}

}  // namespace

bool KeyboardShortcuts::IsShown(const Engine::GameObject* object) {
    return IsShownOnCanvas(object);
}

bool KeyboardShortcuts::IsInteractable(const Engine::GameObject* object) {
    return IsInteractableOnCanvas(object);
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
    if (Input::GetKeyDown(Key::M)) ToggleSound();
    // A pad pulled out mid-flight leaves the flyer without its hand: like losing the focus.
    if (Engine::Gamepads* pad = Engine::Gamepads::Current(); pad && pad->TakeRemoved()) FocusLost();

    // The pages are looked up only when a key is pressed: a search every frame costs the flight.
    const bool primary = Input::GetKeyDown(Key::Space) || Input::GetKeyDown(Key::Enter);
    const bool walk = Input::GetKeyDown(Key::Up) || Input::GetKeyDown(Key::Down) ||
                      Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::Right) ||
                      Input::GetKeyDown(Key::Tab) || Input::GetKeyDown(Key::ShiftTab);
    if (!primary && !walk && !Input::GetKeyDown(Key::Escape) && !Input::GetKeyDown(Key::Start)) return;
    // An advertisement on the screen has the player's attention: its own buttons, nothing behind.
    const Engine::AdvertisingService* ads = Engine::AdvertisingService::Current();
    if (ads && ads->showing()) return;
    if (walk) WalkFocus();
    bool back = Input::GetKeyDown(Key::Escape);
    bool press = primary;
    // Start pauses and resumes a flight; elsewhere it starts, like the main button.
    if (Input::GetKeyDown(Key::Start)) {
        PageType page = UIController::Instance->CurrentPage();
        (page == PageType::Gameplay || page == PageType::Pause ? back : press) = true;
    }
    if (press) PressPrimary();
    if (back) GoBack();
}

void KeyboardShortcuts::ToggleSound() {
    PlayerData::ChangeSoundSettings(!PlayerData::Sound());
    for (UISettingButton* row : Engine::FindObjectsOfType<UISettingButton>()) row->UpdateData(false);
    if (auto* toast = Engine::FindObjectOfType<Toast>()) toast->ShowSound(PlayerData::Sound());
}

void KeyboardShortcuts::WalkFocus() {
    using Engine::Input;
    using Engine::Key;
    auto* focus = Engine::FindObjectOfType<MenuFocus>();
    if (!focus) return;
    const bool left = Input::GetKeyDown(Key::Left), right = Input::GetKeyDown(Key::Right);
    // Tab walks every button in reading order; up and down go a row, left and right along it,
    // or move a focused slider.
    if (Input::GetKeyDown(Key::Tab) || Input::GetKeyDown(Key::ShiftTab)) {
        focus->Move(Input::GetKeyDown(Key::ShiftTab) ? -1 : 1);
    } else if (Input::GetKeyDown(Key::Up) || Input::GetKeyDown(Key::Down)) {
        focus->MoveRow(Input::GetKeyDown(Key::Up) ? -1 : 1);
    } else if (!focus->Adjust(right ? 1 : -1)) {
        focus->Move(left ? -1 : 1);
    }
}

void KeyboardShortcuts::PressPrimary() {
    if (auto* focus = Engine::FindObjectOfType<MenuFocus>())
        if (Engine::GameObject* focused = focus->Focused()) {
            // A slider takes the arrows; a press would set it where the press lands.
            if (!focused->GetComponent<UIVolumeSlider>()) PressControl(focused);
            return;
        }
    PageKeys* keys = ShownKeys();
    if (!keys) return;
    for (const auto& control : keys->_primary)
        if (PressControl(control.get())) break;
}

void KeyboardShortcuts::GoBack() {
    PageKeys* keys = ShownKeys();
    if (!keys) return;
    if (keys->_back) {
        PressControl(keys->_back.get());
    } else if (keys->_backQuits) {
        // The menu asks first; without the dialog in the scene, Escape still ends the program.
        if (auto* prompt = Engine::FindObjectOfType<QuitPrompt>())
            prompt->Ask();
        else if (quit)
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
