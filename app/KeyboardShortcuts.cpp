#include "app/KeyboardShortcuts.h"

#include "engine/input/Input.h"
#include "engine/platform/Advertising.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/AudioController.h"
#include "game/flow/GameManager.h"
#include "game/score/PlayerData.h"

namespace Vantora::App {

void KeyboardShortcuts::Update() {
    IGameManager& game = GameManager::Instance.Get();
    using Engine::Input;
    using Engine::Key;
    GameState state = game.CurrentGameState();
    if (state != GameState::WaitingInput) _startSent = false;
    // An advertisement on the screen has the player's attention: its own buttons, nothing behind.
    const Engine::AdvertisingService* ads = Engine::AdvertisingService::Current();
    const bool advertisement = ads && ads->showing();
    // A click anywhere on the waiting screen starts too, unless it went to a button.
    bool clickToStart = state == GameState::WaitingInput && Input::GetMouseButtonDown(0) &&
                        !Engine::EventSystem::PressBeganOverUI();
    if (!advertisement && (Input::GetKeyDown(Key::Space) || Input::GetKeyDown(Key::Enter) || clickToStart)) {
        // The key stands in for the page's button, tap sound included.
        auto press = [&game](UIButtonType action) {
            AudioController::Instance->PlaySound(SoundType::UIButtonTap);
            game.TrackUIButtonAction(action);
        };
        switch (state) {
            case GameState::WaitingInput:
                if (!_startSent) press(UIButtonType::StartGame);
                _startSent = true;
                break;
            case GameState::Lose:
                press(UIButtonType::Restart);
                break;
            case GameState::Win:
                press(UIButtonType::NextLevel);
                break;
            default:
                break;
        }
    }
    if (Input::GetKeyDown(Key::M)) PlayerData::ChangeSoundSettings(!PlayerData::Sound());
    if (Input::GetKeyDown(Key::Escape) && state == GameState::WaitingInput && quit) quit();
}

}  // namespace Vantora::App
