#include "app/KeyboardShortcuts.h"

#include "engine/input/Input.h"
#include "framework/logging/UILoggerController.h"
#include "game/flow/GameManager.h"

namespace Vantora::App {

void KeyboardShortcuts::Update() {
    IGameManager& game = GameManager::Instance.Get();
    using Engine::Input;
    using Engine::Key;
    GameState state = game.CurrentGameState();
    if (state != GameState::WaitingInput) _startSent = false;
    // A click anywhere on the waiting screen starts too.
    bool clickToStart = state == GameState::WaitingInput && Input::GetMouseButtonDown(0);
    if (Input::GetKeyDown(Key::Space) || Input::GetKeyDown(Key::Enter) || clickToStart) {
        switch (state) {
            case GameState::WaitingInput:
                if (!_startSent) game.TrackUIButtonAction(UIButtonType::StartGame);
                _startSent = true;
                break;
            case GameState::Lose:
                game.TrackUIButtonAction(UIButtonType::Restart);
                break;
            case GameState::Win:
                game.TrackUIButtonAction(UIButtonType::NextLevel);
                break;
            default:
                break;
        }
    }
    if (Input::GetKeyDown(Key::Escape) && state == GameState::WaitingInput && quit) quit();
    // F3 shows the engine's log over the game, and hides it again.
    if (Input::GetKeyDown(Key::F3)) {
        AppCore::IUILoggerController& log = AppCore::UILoggerController::Instance.Get();
        log.setIsSubscribed(!log.IsSubscribed());
    }
}

}  // namespace Vantora::App
