/*
 * Turns state changes and UI button actions into page requests, saved progress and broadcasts.
 * SetGameState first does the work of entering the new state, then stores it, and only then tells
 * the receivers, so a receiver that asks for the current state already gets the new one.
 * TrackUIButtonAction maps a button to pages and state changes before passing the same action to
 * the listeners. Both share _levelStarting, which marks a start requested while the state is still
 * WaitingInput, and a single tween holds whichever result page is pending.
 */
#include "game/flow/GameManager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PrefsStore.h"
#include "engine/tween/Tweens.h"
#include "framework/data/DataManager.h"
#include "framework/utilities/CrossPlatformHaptics.h"
#include "game/audio/AudioController.h"
#include "game/flow/IGameStateTrackable.h"
#include "game/flow/IUIButtonListener.h"
#include "game/player/ICharacterSkinSelected.h"
#include "game/presentation/ColorSchemeManager.h"
#include "game/score/PlayerData.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/UIController.h"

namespace Vantora {

namespace {

void RequestPage(PageType page) {
    // A refused request (transition running, same page) changes nothing and is not retried.
    UIController::Instance->SetPage(page);
}

void PlayHeavyImpactIfVibrationOn() {
    if (PlayerData::Vibration()) AppCore::CrossPlatformHaptics::Impact(AppCore::ImpactFeedback::Heavy);
}
}  // namespace

int32_t GameManager::Level() {
    const int32_t saved =
        AppCore::DataManager::Instance->DefaultPrefsManager().GetInt(AppCore::PrefsKey::Level_d_int, 0);
    // A saved -3 reads as 0 and a saved 12000 as 9999. The stored value itself is not rewritten
    // here.
    const int32_t level = std::clamp(saved, 0, MaxLevel);
    if (level != saved)
        Engine::PlayerPrefs::WarnAboutValue(AppCore::ToString(AppCore::PrefsKey::Level_d_int),
                                            "is " + std::to_string(saved) + ", outside the levels 0 to " +
                                                std::to_string(MaxLevel) + "; it reads as " +
                                                std::to_string(level));
    return level;
}

void GameManager::setLevel(int32_t value) {
    AppCore::DataManager::Instance->DefaultPrefsManager().SetInt(AppCore::PrefsKey::Level_d_int,
                                                                 std::clamp(value, 0, MaxLevel));
}

void GameManager::Awake() {
    Instance.Claim(*this, AppCore::DuplicateRemoval::Component);
}

void GameManager::OnDestroy() {
    // A page call still pending must not fire once this object is gone.
    _pageTween.Kill();
}

void GameManager::SetGameState(GameState gameState) {
    // Entering the current state again does nothing, so a second Win in a row cannot raise the
    // level twice.
    if (gameState == _currentGameState) {
        // Leaving while the camera still flies to the level (the menu, a restart) is a return to the
        // menu like any other: the flight and the start animation are reset, nothing flies unseen.
        if (gameState == GameState::WaitingInput && _levelStarting) {
            // Cleared before the broadcast, so receivers asking LevelStarting get false and a
            // repeated call stops at the return below.
            _levelStarting = false;
            BroadcastGameState(gameState);
        }
        return;
    }
    _levelStarting = false;
    _pageTween.Kill();
    // A win saves the level, the themes and the coins of every receiver together, or none of them.
    std::optional<Engine::PrefsBatch> batch;
    // Lives until the function returns, after the broadcast, so it spans the receivers' writes as
    // well as the ones below.
    if (gameState == GameState::Win) batch.emplace();

    switch (gameState) {
        case GameState::Lose:
            PlayHeavyImpactIfVibrationOn();
            // The crash is seen before the page covers it; a revive or restart meanwhile cancels it.
            if (_losePageDelay > 0)
                _pageTween = Engine::Tweens::DelayedCall(
                    _losePageDelay,
                    [] {
                        // Checked again when the delay ends. With no manager registered, the null
                        // one answers WaitingInput and no page is requested.
                        if (Instance->CurrentGameState() == GameState::Lose) RequestPage(PageType::Lose);
                    },
                    false);
            else
                RequestPage(PageType::Lose);
            break;
        case GameState::Win:
            PlayHeavyImpactIfVibrationOn();
            AudioController::Instance->PlaySound(SoundType::Win);
            // Level() is at most MaxLevel, so this cannot overflow; setLevel keeps the maximum.
            setLevel(Level() + 1);
            ColorScheme::ColorSchemeManager::Instance->IncreaseThemesIndex();
            if (_winPageDelay > 0) {
                // The reference tests false once this object is destroyed, so the callback can
                // outlive it.
                Engine::Ref<GameManager> self(this);
                _pageTween = Engine::Tweens::DelayedCall(_winPageDelay, [self] {
                    if (self && self->_currentGameState == GameState::Win) RequestPage(PageType::Win);
                });
            } else {
                RequestPage(PageType::Win);
            }
            break;
        case GameState::WaitingInput:
            // Set ahead of the broadcast, so a return to the menu from the portal already reads as
            // the main world in the receivers.
            _currentPlayerSpace = PlayerSpace::MainWorld;
            break;
        case GameState::Gameplay:
        case GameState::Pause:
        case GameState::Tutorial:
            break;
    }

    _currentGameState = gameState;
    BroadcastGameState(gameState);
}

void GameManager::BroadcastGameState(GameState gameState) {
    std::vector<IGameStateTrackable*> receivers = GetObjectsOfType<IGameStateTrackable>();
    // Stable, so receivers with equal Order keep their search order: orders 2, 0, 2 run as 0, then
    // the first 2, then the second.
    std::stable_sort(
        receivers.begin(), receivers.end(),
        [](const IGameStateTrackable* a, const IGameStateTrackable* b) { return a->Order() < b->Order(); });
    // A receiver may destroy another during the broadcast; skip the ones gone by then.
    std::vector<Engine::Ref<IGameStateTrackable>> refs(receivers.begin(), receivers.end());
    for (auto& receiver : refs)
        if (receiver) receiver->SetGameState(gameState);
}

void GameManager::TrackUIButtonAction(UIButtonType uiButtonType) {
    switch (uiButtonType) {
        case UIButtonType::MainMenu:
            RequestPage(PageType::MainMenu);
            break;
        case UIButtonType::StartGame:
            // The state does not change here; it stays WaitingInput until a later SetGameState
            // call. In any other state the button leaves the flag false.
            _levelStarting = _currentGameState == GameState::WaitingInput;
            AnalyticsManager::Instance->SendLevelStartedEvent(Level());
            RequestPage(PageType::Gameplay);
            break;
        case UIButtonType::Shop:
            AnalyticsManager::Instance->SendStorePageOpenedEvent();
            RequestPage(PageType::Shop);
            break;
        case UIButtonType::Restart:
        // Both buttons take the same path because a win has already saved the raised level, while
        // a restart after a loss finds it unchanged.
        case UIButtonType::NextLevel:
            AdvertisementManager::Instance->ShowInterstitialAd();
            SetGameState(GameState::WaitingInput);
            RequestPage(PageType::MainMenu);
            break;
        case UIButtonType::SelectCharacterSkin:
            for (ICharacterSkinSelected* item : GetObjectsOfType<ICharacterSkinSelected>())
                item->UpdateItem();
            break;
        case UIButtonType::Revive:
            // Changing the state first also cancels a Lose page that is still waiting.
            SetGameState(GameState::Gameplay);
            RequestPage(PageType::Gameplay);
            break;
        case UIButtonType::DailyReward:
            RequestPage(PageType::DailyReward);
            break;
        // No action of their own; they are only passed on to the listeners.
        case UIButtonType::Leaderboards:
        case UIButtonType::None:
            break;
    }
    BroadcastUIButtonAction(uiButtonType);
}

void GameManager::BroadcastUIButtonAction(UIButtonType uiButtonType) {
    std::vector<IUIButtonListener*> listeners = GetObjectsOfType<IUIButtonListener>();
    // Listeners are called in search order, unsorted, and one destroyed by an earlier listener is
    // skipped.
    std::vector<Engine::Ref<IUIButtonListener>> refs(listeners.begin(), listeners.end());
    for (auto& listener : refs)
        if (listener) listener->TrackUIButtonAction(uiButtonType);
}

void GameManager::SkiPTutorial() {
    // Writing the field directly bypasses SetGameState, so a pending page and the player's space
    // stay as they are. A following SetGameState(WaitingInput) counts as a repeat and broadcasts
    // only if a level was starting.
    _currentGameState = GameState::WaitingInput;
}

}  // namespace Vantora
