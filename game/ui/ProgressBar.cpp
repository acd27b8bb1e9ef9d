/*
 * Fills the level bar from the player's reported progress and writes the two level numbers beside
 * it. Progress arrives through a subscription held only while the component is enabled; each
 * report replaces the running fill tween. Enabling, starting and WaitingInput all return the bar
 * to empty. A second behaviour here pulses an object's scale.
 */
#include "game/ui/ProgressBar.h"

#include "engine/scene/Transform.h"
#include "engine/scene/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "framework/utilities/TweenExtensions.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerMovement.h"
#include "game/ui/NumberFormat.h"

namespace Vantora {

void ProgressBar::OnEnable() {
    if (_playerMovement)
        _playerMovement->OnPlayerProgressChanged.Subscribe([this](float p) { UpdateProgress(p); }, this);
    ResetProgressBar();
}

void ProgressBar::OnDisable() {
    if (_playerMovement) _playerMovement->OnPlayerProgressChanged.UnsubscribeOwner(this);
}

void ProgressBar::Start() {
    ResetProgressBar();
}

void ProgressBar::SetGameState(GameState gameState) {
    if (gameState == GameState::WaitingInput) ResetProgressBar();
}

void ProgressBar::ResetProgressBar() {
    // Killed first, or a running fill would go on writing over the zero.
    AppCore::TweenExtensions::KillIfPlaying(_tween);
    if (_progressImage) _progressImage->setFillAmount(0);
    if (!GameManager::Instance.Exists()) return;
    const int32_t level = GameManager::Level();
    for (size_t i = 0; i < _currLevelText.size(); ++i) {
        // The labels run one ahead of the stored level: Level() 4 shows 5 here and 6 as the next.
        if (_currLevelText[i]) _currLevelText[i]->setText(FormatWhole(static_cast<float>(level + 1)));
        if (i < _nextLevelText.size() && _nextLevelText[i])
            _nextLevelText[i]->setText(FormatWhole(static_cast<float>(level + 2)));
    }
}

void ProgressBar::UpdateProgress(float progress) {
    AppCore::TweenExtensions::KillIfPlaying(_tween);
    // Checked after the kill, so in the portal the bar freezes where it stands.
    if (_playerMovement && _playerMovement->InPortal()) return;
    if (_progressImage)
        _tween = Engine::UITweens::FillAmount(_progressImage.get(), progress, _animationDuration);
}

void TextScaleAnimation::Start() {
    PlayAnimation();
}

void TextScaleAnimation::PlayAnimation() {
    _tween = Engine::TransformTweens::Scale(transform(), Engine::Vector3{_maxScale, _maxScale, _maxScale},
                                            _scaleDuration);
    if (_loop) _tween.SetLoops(-1, Engine::LoopType::Yoyo);
}

}  // namespace Vantora
