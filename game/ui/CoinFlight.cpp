/*
 * Listens for a score rise and answers it with a burst of pooled coin images flying from one
 * rectangle to another. OnEnable picks the score to follow, OnRise filters the changes, and Play
 * lays the coins out and starts a tween for each. Coin creates the images on demand under the
 * canvas of the destination, and they are hidden on landing and kept for the next burst.
 */
#include "game/ui/CoinFlight.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "framework/utilities/TweenExtensions.h"
#include "game/audio/AudioController.h"
#include "game/flow/GameManager.h"
#include "game/score/ScoreManager.h"

namespace Vantora {

void CoinFlight::OnEnable() {
    ScoreManager* score = ScoreManager::Live();
    if (!score) return;
    auto handler = [this](float previous, float current) { OnRise(previous, current); };
    if (_levelCoins)
        score->OnLevelScoreChanged.Subscribe(handler, this);
    else
        score->OnPlayerScoreChanged.Subscribe(handler, this);
}

void CoinFlight::OnDisable() {
    if (ScoreManager* score = ScoreManager::Live()) {
        // Both events are released whichever one was subscribed, so the result does not depend on
        // the current value of _levelCoins.
        score->OnLevelScoreChanged.UnsubscribeOwner(this);
        score->OnPlayerScoreChanged.UnsubscribeOwner(this);
    }
    for (const Engine::Tween& tween : _tweens) AppCore::TweenExtensions::KillIfPlaying(tween);
    _tweens.clear();
    // The coins are children of the canvas, not of this object, so they have to be hidden one by
    // one. With their tweens killed, nothing else would take them off the screen.
    for (const auto& coin : _pool)
        if (coin) coin->SetActive(false);
}

// The scores rise in flight (rings) and at a win too; coins fly only for what is given in their states.
void CoinFlight::OnRise(float previous, float current) {
    // Spending and unchanged scores send no coins.
    if (current <= previous) return;
    if (std::find(_states.begin(), _states.end(), GameManager::Instance->CurrentGameState()) != _states.end())
        Play();
}

// Returns the coin at index i, growing the pool up to it, or null without a canvas or template.
// New coins start hidden; Play shows them once they are in position.
Engine::GameObject* CoinFlight::Coin(int i) {
    Engine::Canvas* canvas = _to ? _to->GetComponentInParent<Engine::Canvas>() : nullptr;
    if (!canvas || !_coinTemplate) return nullptr;
    while (static_cast<int>(_pool.size()) <= i) {
        auto* go = Engine::GameObject::Create("FlyingCoin", canvas->transform());
        auto* rect = go->AddComponent<Engine::RectTransform>();
        // Anchored to the bottom left corner, so the anchored position is a plain canvas
        // coordinate, as Play computes it.
        rect->setAnchors({0, 0}, {0, 0});
        rect->setPivot({0.5f, 0.5f});
        rect->setSizeDelta({_coinSize, _coinSize});
        auto* image = go->AddComponent<Engine::Image>();
        image->setSprite(_coinTemplate->sprite());
        image->setColor(_coinTemplate->color());
        image->setRaycastTarget(false);
        go->SetActive(false);
        _pool.emplace_back(go);
    }
    Engine::GameObject* coin = _pool[static_cast<size_t>(i)].get();
    // Drawn over everything else on the canvas.
    if (coin) coin->transform()->SetAsLastSibling();
    return coin;
}

void CoinFlight::Play() {
    if (!_from || !_to) return;
    Engine::Canvas* canvas = _to->GetComponentInParent<Engine::Canvas>();
    if (!canvas) return;
    AudioController::Instance->PlaySound(SoundType::CoinsGiven);
    // A new burst reuses the same coins from index 0, so the old tweens must not go on pulling
    // them.
    for (const Engine::Tween& tween : _tweens) AppCore::TweenExtensions::KillIfPlaying(tween);
    _tweens.clear();
    const float scale = canvas->scaleFactor();
    // Screen pixels become canvas units: at a scale factor of 2, a screen x of 600 is 300 on the
    // canvas.
    const Engine::Vector2 from = _from->screenPosition() / scale, to = _to->screenPosition() / scale;
    for (int i = 0; i < _coins; ++i) {
        Engine::GameObject* coin = Coin(i);
        if (!coin) return;
        auto* rect = coin->GetComponent<Engine::RectTransform>();
        // Spread round the start on a sunflower spiral, so no two coins sit on each other.
        const float angle = static_cast<float>(i) * 2.39996f;
        // The square root keeps the coins evenly dense over the disc. With 8 coins and a spread of
        // 100, the first sits 25 from the centre and the last about 97, never beyond the spread.
        const float reach = _spread * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(_coins));
        rect->setAnchoredPosition(from + Engine::Vector2{std::cos(angle), std::sin(angle)} * reach);
        coin->SetActive(true);
        Engine::Ref<Engine::GameObject> held(coin);
        _tweens.push_back(Engine::UITweens::AnchorPos(rect, to, _flightSeconds)
                              .SetDelay(_stagger * static_cast<float>(i))
                              .SetEase(Engine::Ease::InQuad)
                              .SetUpdate(true)
                              .OnComplete([held] {
                                  if (held) held->SetActive(false);
                              }));
    }
}

// Counts the visible coins, including those still waiting out their delay.
int CoinFlight::Flying() const {
    int n = 0;
    for (const auto& coin : _pool)
        if (coin && coin->activeSelf()) ++n;
    return n;
}

}  // namespace Vantora
