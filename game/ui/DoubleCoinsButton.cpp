/*
 * Offers a rewarded advertisement and animates the button around it. ShowAnimation decides from
 * the advertisement's readiness and the level score whether the button can be used; a click turns
 * it off and requests the advertisement, and the close event plays the shrinking animation.
 * Whether it is on offer is kept in the canvas group, not in a flag, and _tween holds the current
 * step of the animation.
 */
#include "game/ui/DoubleCoinsButton.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/score/ScoreManager.h"
#include "game/services/AdvertisementManager.h"

namespace Vantora {

// Its own creation step: it starts as the page leaves it, not hidden by the base.
void DoubleCoinsButton::Awake() {
    _button = gameObject()->GetComponent<Engine::Button>();
    // SetAvailable uses the group without testing for it, so one has to exist before the page
    // first shows the button.
    if (!gameObject()->GetComponent<Engine::CanvasGroup>()) gameObject()->AddComponent<Engine::CanvasGroup>();
}

void DoubleCoinsButton::OnEnable() {
    AdvertisementManager::Instance->OnRewardedAdClosed().Subscribe(
        [this](bool success, RewardType type) { RewardedCallback(success, type); }, this);
}

void DoubleCoinsButton::OnDisable() {
    AdvertisementManager::Instance->OnRewardedAdClosed().UnsubscribeOwner(this);
}

void DoubleCoinsButton::Start() {
    if (_button) _button->onClick.Subscribe([this] { TryDoubleCoins(); }, this);
}

void DoubleCoinsButton::OnDestroy() {
    UIElement::OnDestroy();
    if (_button) _button->onClick.UnsubscribeOwner(this);
}

void DoubleCoinsButton::ShowAnimation(bool show, bool immediate) {
    _tween.Kill();
    UIElement::ShowAnimation(show, immediate);
    // Its own visibility whatever the page asks: while the page is hidden its group hides it anyway.
    SetAvailable(AdvertisementManager::Instance->IsRewardedAdReady() &&
                 ScoreManager::Instance->LevelScore() > 0);
    PlayAnimation(true);
}

void DoubleCoinsButton::TryDoubleCoins() {
    // Off at once, so it cannot be clicked twice.
    SetAvailable(false);
    AdvertisementManager::Instance->ShowRewardedAd(RewardType::DoubleCoins);
}

void DoubleCoinsButton::RewardedCallback(bool, RewardType) {
    PlayAnimation(false);
}

// Reads back what SetAvailable wrote; an object without a group counts as not available.
bool DoubleCoinsButton::Available() const {
    auto* group = gameObject()->GetComponent<Engine::CanvasGroup>();
    return group && group->alpha() > 0 && group->interactable();
}

void DoubleCoinsButton::SetAvailable(bool available) {
    auto* group = gameObject()->GetComponent<Engine::CanvasGroup>();
    group->setAlpha(available ? 1.0f : 0.0f);
    group->setInteractable(available);
    group->setBlocksRaycasts(available);
}

// Two steps with an overshoot at _maxScale. With the default values, showing grows 0.8 to 1.1 in
// 0.3, then settles to 1 in 0.06; hiding swells 1 to 1.1 in 0.06, then shrinks to 0.8 in 0.3.
void DoubleCoinsButton::PlayAnimation(bool active) {
    _tween.Kill();
    Engine::Transform* t = transform();
    const float d = _animationDuration;
    const float first = _maxScale;
    const float last = active ? 1.0f : _minScale;
    t->setLocalScale(Engine::Vector3::one() * (active ? _minScale : 1.0f));
    _tween = Engine::TransformTweens::Scale(t, Engine::Vector3::one() * first, active ? d : d * 0.2f)
                 .OnComplete([this, t, last, d, active] {
                     // Stored over the finished first step, so that a later Kill reaches the
                     // second one too.
                     _tween = Engine::TransformTweens::Scale(t, Engine::Vector3::one() * last,
                                                             active ? d * 0.2f : d);
                 });
}

}  // namespace Vantora
