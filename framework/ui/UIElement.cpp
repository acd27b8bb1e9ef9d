/*
 * Shows and hides a tree of canvas elements and reports when the change starts and ends. Show
 * records the new state and tells listeners, then switches this element, passes the request to the
 * nested ones and schedules the completion event. That event waits for the longest nested
 * duration.
 */
#include "framework/ui/UIElement.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/utilities/TweenExtensions.h"

namespace AppCore {

void UIElement::Awake() {
    canvasGroup();
    OnAwakeHandler();
    // Set directly, after the handler, so the element starts hidden whatever the handler did and
    // no event is raised.
    _shown = false;
    ShowAnimation(false, true);
}

void UIElement::OnDestroy() {
    OnDestroyHandler();
}

void UIElement::Show(bool show, bool immediate) {
    // A repeated request stops here, so it raises no events and does not reach the nested
    // elements.
    if (_shown == show) return;
    _shown = show;
    OnShowEvent.Invoke(show);
    // A completion still pending from the opposite request would otherwise report an outdated
    // state.
    TweenExtensions::KillIfPlaying(_delayCompleteTween);
    ShowAnimation(show, false);
    for (const auto& nested : _nested) {
        if (!nested) {
            Engine::Debug::LogError(
                "Please, remove null reference in nested list of UIElement on GameObject '" +
                gameObject()->name() + "'");
            continue;
        }
        nested->Show(show, immediate);
    }
    // The delayed call can outlive this element; the Ref then tests false and the event is
    // skipped.
    Engine::Ref<UIElement> self(this);
    _delayCompleteTween = Engine::Tweens::DelayedCall(
        AnimationDuration(),
        [self, show] {
            if (self) self->InvokeAnimCompleteEvent(show);
        },
        true);
}

// Recurses through the nested elements, so the nesting must contain no cycle. Nested durations of
// 0.2 and 0.5 give 0.5, not their sum.
float UIElement::AnimationDuration() const {
    float longest = 0;
    for (const auto& nested : _nested)
        if (nested) longest = std::max(longest, nested->AnimationDuration());
    return longest;
}

void UIElement::ShowAnimation(bool show, bool) {
    // With a group the object stays active and is only made transparent and unresponsive; without
    // one the whole object is deactivated.
    Engine::CanvasGroup* group = canvasGroup();
    if (!group) {
        gameObject()->SetActive(show);
        return;
    }
    group->setInteractable(show);
    group->setBlocksRaycasts(show);
    group->setAlpha(show ? 1.0f : 0.0f);
}

void UIElement::InvokeAnimCompleteEvent(bool show) {
    if (OnAnimationCompleteEvent.HasListeners()) OnAnimationCompleteEvent.Invoke(show);
}

Engine::CanvasGroup* UIElement::canvasGroup() {
    if (!_canvasGroup) _canvasGroup.Reset(gameObject()->GetComponent<Engine::CanvasGroup>());
    return _canvasGroup.get();
}

UIElement* UIElement::GetNestedByName(const std::string& name) const {
    for (const auto& nested : _nested)
        if (nested && nested->gameObject()->name() == name) return nested.get();
    return nullptr;
}

bool UIElement::ContainsNested(const UIElement* element) const {
    return std::any_of(_nested.begin(), _nested.end(), [&](const auto& n) { return n.get() == element; });
}

bool UIElement::AddNested(UIElement* element) {
    if (ContainsNested(element)) return false;
    // The new element is not shown or hidden to match; it follows from the next Show that changes
    // the state.
    _nested.emplace_back(element);
    return true;
}

bool UIElement::RemoveNested(const UIElement* element) {
    auto it = std::find_if(_nested.begin(), _nested.end(), [&](const auto& n) { return n.get() == element; });
    if (it == _nested.end()) return false;
    _nested.erase(it);
    return true;
}

}  // namespace AppCore
