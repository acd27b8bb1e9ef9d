/*
 * Shows and hides a panel by driving its child elements, its canvas group and an optional popup.
 * ShowAnimation runs the base step, then SetActive passes the state to the children and to the
 * panel itself. Input is opened last when showing and closed first when hiding, so the panel does
 * not accept use while its popup is moving.
 */
#include "game/ui/UIPanel.h"

#include "engine/ui/CanvasGroup.h"
#include "game/ui/AnimatedPopup.h"

namespace Vantora {

void UIPanel::OnEnable() {
    // An enabled panel starts transparent and without input until it is shown.
    SetCanvasGroup(false);
}

void UIPanel::ShowAnimation(bool show, bool immediate) {
    UIElement::ShowAnimation(show, immediate);
    SetActive(show);
}

void UIPanel::SetActive(bool active) {
    for (const auto& element : _initializedUIElements)
        if (element) element->Show(active, false);
    SetPanelActive(active);
}

void UIPanel::SetPanelActive(bool active) {
    if (active)
        ShowPanel(false);
    else
        HidePanel(false);
}

void UIPanel::SetPanelActive(bool active, bool immediate) {
    if (active)
        ShowPanel(immediate);
    else
        HidePanel(immediate);
}

void UIPanel::ShowPanel(bool immediate) {
    Engine::CanvasGroup* group = canvasGroup();
    if (group) {
        // Visible and catching touches from the start of the slide, while becoming interactable
        // waits for its end.
        group->setBlocksRaycasts(true);
        group->setAlpha(1);
    }
    Engine::Ref<UIPanel> self(this);
    if (immediate) {
        if (_animatedPopup) _animatedPopup->SetActive(true, true, nullptr);
        if (group) group->setInteractable(true);
        ShowAnimationCompleted();
    } else if (_animatedPopup) {
        _animatedPopup->SetActive(true, false, [self] {
            // The popup may finish after the panel is gone, so the reference is tested first and
            // the group is fetched again.
            if (!self) return;
            if (Engine::CanvasGroup* g = self->canvasGroup()) g->setInteractable(true);
            self->ShowAnimationCompleted();
        });
    }
}

void UIPanel::HidePanel(bool immediate) {
    Engine::CanvasGroup* group = canvasGroup();
    // Input stops at once, but the group stays opaque until the popup has left, so that the slide
    // can be seen.
    if (group) group->setInteractable(false);
    Engine::Ref<UIPanel> self(this);
    if (immediate) {
        if (_animatedPopup) _animatedPopup->SetActive(false, true, nullptr);
        if (group) {
            group->setBlocksRaycasts(false);
            group->setAlpha(0);
        }
        HideAnimationCompleted();
    } else if (_animatedPopup) {
        _animatedPopup->SetActive(false, false, [self] {
            if (!self) return;
            if (Engine::CanvasGroup* g = self->canvasGroup()) {
                g->setBlocksRaycasts(false);
                g->setAlpha(0);
            }
            self->HideAnimationCompleted();
        });
    }
}

void UIPanel::SetCanvasGroup(bool active) {
    Engine::CanvasGroup* group = canvasGroup();
    if (!group) return;
    group->setAlpha(active ? 1.0f : 0.0f);
    group->setInteractable(active);
    group->setBlocksRaycasts(active);
}

}  // namespace Vantora
