/*
 * Counts a score up or down on a text when the game ends, and again when the score changes while
 * the component is enabled. SetGameState starts the count for a win or a loss through
 * UpdateScoreText, while score events go straight to UpdateScore. Both paths share _tweens, which
 * holds at most one count, because UpdateScore clears it before adding its own.
 */
#include "game/ui/FinishScoreText.h"

#include <memory>

#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/utilities/TweenExtensions.h"
#include "game/flow/GameManager.h"
#include "game/score/ScoreManager.h"
#include "game/ui/NumberFormat.h"

namespace Vantora {

void FinishScoreText::OnEnable() {
    ScoreManager* score = ScoreManager::Live();
    if (!score) return;
    // Counts from the old figure to the new one, so a rise from 50 to 100 starts at 50, not at 0.
    auto handler = [this](float prev, float curr) { UpdateScore(prev, curr, _countDelay); };
    if (_scoreType == ScoreType::Level)
        score->OnLevelScoreChanged.Subscribe(handler, this);
    else
        score->OnDistanceScoreChange.Subscribe(handler, this);
}

void FinishScoreText::OnDisable() {
    ScoreManager* score = ScoreManager::Live();
    if (!score) return;
    score->OnLevelScoreChanged.UnsubscribeOwner(this);
    score->OnDistanceScoreChange.UnsubscribeOwner(this);
}

void FinishScoreText::SetGameState(GameState gameState) {
    switch (gameState) {
        case GameState::Win:
            UpdateScoreText(true);
            break;
        case GameState::Lose:
            UpdateScoreText(false);
            break;
        default:
            // Other states stop a running count but leave the text as it is.
            ResetData();
            break;
    }
}

void FinishScoreText::UpdateScoreText(bool success) {
    const IScoreManager& manager = ScoreManager::Instance.Get();
    const float score = _scoreType == ScoreType::Level ? manager.LevelScore() : manager.DistanceScore();
    // Level coins count up from 0 after a loss as well; only the distance score runs down.
    if (success || _scoreType == ScoreType::Level) {
        if (_text) _text->setText("0");
        UpdateScore(0, score);
    } else {
        // The distance points count only on a win; the count-down shows them being lost, once the
        // page is up after the crash was watched.
        if (_text) _text->setText(FormatWhole(score));
        // The full score is written above because the delayed count may not touch the text until
        // it starts. A score of 120 therefore stands at 120 for the delay and then falls to 0.
        UpdateScore(score, 0);
        for (const Engine::Tween& tween : _tweens) tween.SetDelay(GameManager::Instance->LosePageDelay());
    }
}

void FinishScoreText::UpdateScore(float prevScore, float currScore, float delay) {
    ResetData();
    Engine::Ref<FinishScoreText> self(this);
    // The running value is shared by the getter and setter, which outlive this call. It is a
    // float, so the count keeps its fractions while the text shows whole numbers.
    auto value = std::make_shared<float>(prevScore);
    if (delay > 0 && _text) _text->setText(FormatWhole(prevScore));
    Engine::Tween count = Engine::Tweens::To<float>([value] { return *value; },
                                                    [self, value](float v) {
                                                        *value = v;
                                                        if (self && self->_text)
                                                            self->_text->setText(FormatWhole(v));
                                                    },
                                                    currScore, _animationDuration);
    if (delay > 0) count.SetDelay(delay).SetUpdate(true);
    _tweens.push_back(count);
}

void FinishScoreText::ResetData() {
    // Without this, an earlier count would keep writing to the same text as the new one.
    for (const Engine::Tween& tween : _tweens) AppCore::TweenExtensions::KillIfPlaying(tween);
    _tweens.clear();
}

}  // namespace Vantora
