/*
 * Switches pages in response to changes of _currentPage. SetPage only validates the request and
 * stores the value; the subscription made in Awake leads to SwitchPage, which orders, shows and
 * hides the pages. _activePage is the page object in use, and _isTransition makes SetPage refuse
 * requests until the animated page raises its show event.
 */
#include "game/ui/UIController.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/ui/Page.h"

namespace Vantora {

void UIController::Awake() {
    // An instance that loses the claim leaves before subscribing, so it does not react to page
    // changes.
    if (!Instance.Claim(*this, AppCore::DuplicateRemoval::SceneObject, AppCore::InstanceLifetime::Scene))
        return;
    _currentPage.OnValueChanged.Subscribe([this](const PageType& page) { SwitchPage(page); }, this);
}

void UIController::Start() {
    Page* first = GetPage(_currentPage.Value());
    if (first) first->Show(true, true);
    _activePage.Reset(first);
    _isTransition = false;
}

bool UIController::SetPage(PageType pageType) {
    if (_isTransition) {
        Engine::Debug::Log("In transition");
        return false;
    }
    if (pageType == _currentPage.Value()) {
        Engine::Debug::Log("Same page");
        return false;
    }
    _currentPage.setValue(pageType);
    return true;
}

Page* UIController::GetPage(PageType pageType) const {
    // Empty entries are skipped, and the first page of the type wins if the list holds several.
    for (const auto& page : _pageList)
        if (page && page->pageType() == pageType) return page.get();
    return nullptr;
}

void UIController::EndTransitionOn(Page* element, Page* alsoHide) {
    // The handle exists only after Subscribe returns, yet the callback needs it to unsubscribe
    // itself. Sharing it on the heap lets the callback read the value filled in afterwards.
    auto handle = std::make_shared<Engine::EventHandle>();
    Engine::Ref<Page> target(element), outgoing(alsoHide);
    *handle = element->OnShowEvent.Subscribe([this, handle, target, outgoing](bool) {
        _isTransition = false;
        if (outgoing) outgoing->Show(false, true);
        Engine::Debug::Log("Transition over");
        if (target) target->OnShowEvent.Unsubscribe(*handle);
    });
}

void UIController::SwitchPage(PageType pageType) {
    Page* next = GetPage(pageType);
    Page* current = _activePage.get();
    if (next == current) {
        Engine::Debug::Log("Here");
        return;
    }
    if (!next) {
        Engine::Debug::Log("There");
        current->transform()->SetAsLastSibling();
        EndTransitionOn(current, nullptr);
        current->Show(false, false);
        _activePage.Reset(nullptr);
        return;
    }
    if (current) {
        Engine::Debug::Log("Or here?");
        _isTransition = true;
        _activePage.Reset(next);
        // The page with the lower order is the one that animates. Going from order 1 to 2, the old
        // page animates out above the new one, which is shown at once. Going from 2 to 1, the new
        // page animates in on top.
        if (current->Order() < next->Order()) {
            Engine::Debug::Log("Less");
            // The outgoing page stays drawn above the incoming one.
            next->transform()->SetAsLastSibling();
            current->transform()->SetAsLastSibling();
            EndTransitionOn(current, nullptr);
            current->Show(false, false);
            next->Show(true, true);
        } else {
            Engine::Debug::Log("More or equal");
            current->transform()->SetAsLastSibling();
            next->transform()->SetAsLastSibling();
            // Subscribed before Show, so that an event raised during the call is not missed. The
            // old page stays visible underneath until then.
            EndTransitionOn(next, current);
            next->Show(true, false);
        }
        Engine::Debug::Log(next->gameObject()->name());
        return;
    }
    Engine::Debug::Log("Elsewhere");
    next->transform()->SetAsLastSibling();
    EndTransitionOn(next, nullptr);
    next->Show(true, false);
    _activePage.Reset(next);
}

}  // namespace Vantora
