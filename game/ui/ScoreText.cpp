/*
 * Keeps a label in step with the player's score and marks changes during play with pooled floating
 * texts. Start subscribes to the score manager, and each change then runs through ScoreChanged,
 * which writes the value at once or counts to it with a tween, and in Gameplay may also send up a
 * text. A text that raises OnDie comes back through ReturnToPool, while entering WaitingInput
 * clears them all together.
 */
#include "game/ui/ScoreText.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/pools/Pool.h"
#include "framework/utilities/TweenExtensions.h"
#include "game/flow/GameManager.h"
#include "game/score/ScoreManager.h"
#include "game/ui/AnimatedScoreText.h"
#include "game/ui/NumberFormat.h"

namespace Vantora {

void ScoreText::Start() {
    // So far back that the first text passes the interval check: elapsedMs comes out near 1e303,
    // still a finite double.
    _lastTimeTextSpawned = -1e300;
    if (ScoreManager* score = ScoreManager::Live())
        score->OnPlayerScoreChanged.Subscribe([this](float prev, float curr) { ScoreChanged(prev, curr); },
                                              this);
    UpdateScore(ScoreManager::Instance->PlayerScore());
}

void ScoreText::OnDestroy() {
    // The callback captures a bare this, so it must be gone before the object is.
    if (ScoreManager* score = ScoreManager::Live()) score->OnPlayerScoreChanged.UnsubscribeOwner(this);
}

void ScoreText::SetGameState(GameState gameState) {
    switch (gameState) {
        case GameState::WaitingInput:
            for (const auto& text : _animatedScoreTexts)
                if (text) text->ResetData();
            if (_animatedScoreTextPool) _animatedScoreTextPool->RemoveAll();
            _animatedScoreTexts.clear();
            if (_visuals) _visuals->SetActive(true);
            break;
        case GameState::Gameplay:
            if (_visuals) _visuals->SetActive(true);
            break;
        case GameState::Win:
        case GameState::Lose:
            if (_visuals) _visuals->SetActive(false);
            break;
        case GameState::Pause:
        case GameState::Tutorial:
            break;
    }
}

void ScoreText::UpdateScore(float score) {
    if (_text) _text->setText(FormatWhole(score));
}

void ScoreText::ScoreChanged(float prevValue, float currValue) {
    const bool inFlight = GameManager::Instance->CurrentGameState() == GameState::Gameplay;
    // Outside Gameplay a value counts only when it rises and a delay is set. With _countDelay 0.5,
    // 100 to 150 counts up, while 100 to 80 shows 80 at once.
    if (!inFlight && (_countDelay <= 0 || currValue <= prevValue)) {
        AppCore::TweenExtensions::KillIfPlaying(_tween);
        UpdateScore(currValue);
        return;
    }
    AppCore::TweenExtensions::KillIfPlaying(_tween);
    Engine::Ref<ScoreText> self(this);
    // Getter and setter share this value, and both outlive the call.
    auto value = std::make_shared<float>(prevValue);
    UpdateScore(prevValue);
    _tween = Engine::Tweens::To<float>([value] { return *value; },
                                       [self, value](float v) {
                                           *value = v;
                                           if (self) self->UpdateScore(v);
                                       },
                                       currValue, _animationDuration);
    if (!inFlight) {
        _tween.SetDelay(_countDelay).SetUpdate(true);
        return;
    }

    const double now = Engine::Time::realtimeSinceStartup();
    const double elapsedMs = (now - _lastTimeTextSpawned) * 1000.0;
    // The label still counts when the text is skipped. With a minimum of 200 ms, a change 150 ms
    // after the last text gets none, and its amount is not carried over to the next.
    if (static_cast<int32_t>(_animatedScoreTexts.size()) >= _maxAnimatedScoreTextsCount ||
        elapsedMs < _minMillisecondsFromLastText || !_animatedScoreTextPool)
        return;
    Engine::GameObject* item = _animatedScoreTextPool->Get();
    auto* text = item ? item->GetComponent<AnimatedScoreText>() : nullptr;
    if (!text) return;
    text->PlayAnimation(currValue - prevValue);
    // A pooled text may still carry the subscription from its last use; a second one would return
    // it twice.
    text->OnDie.UnsubscribeOwner(this);
    text->OnDie.Subscribe([this](AnimatedScoreText* t) { ReturnToPool(t); }, this);
    _animatedScoreTexts.emplace_back(text);
    _lastTimeTextSpawned = now;
}

void ScoreText::ReturnToPool(AnimatedScoreText* text) {
    if (_animatedScoreTextPool) _animatedScoreTextPool->Return(text->gameObject());
    std::erase_if(_animatedScoreTexts, [text](const auto& t) { return !t || t.get() == text; });
}

}  // namespace Vantora
