#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "framework/services/ServiceInstance.h"
#include "game/ui/IUIController.h"
#include "game/ui/TrackedPageType.h"

namespace Vantora {

class Page;

// Owns the pages and switches between them. One per scene: it goes with its scene, and a second
// one removes its whole scene object.
class UIController : public Engine::Behaviour, public IUIController {
public:
    static inline AppCore::ServiceInstance<IUIController, NullUIController> Instance;

    // Scene data
    std::vector<Engine::Ref<Page>> _pageList;
    // Its starting value names the page shown at start.
    TrackedPageType _currentPage;

    template <typename V>
    void Fields(V& v) {
        v("_pageList", _pageList);
        PageType first = _currentPage.Value();
        v("_currentPage", first);
        _currentPage.Reset(first);
    }

    bool SetPage(PageType pageType) override;
    PageType CurrentPage() const override { return _currentPage.Value(); }
    // The page shown now, or none.
    Page* ActivePage() const { return _activePage.get(); }
    bool IsTransition() const { return _isTransition; }

protected:
    void Awake() override;
    void Start() override;

private:
    Page* GetPage(PageType pageType) const;
    void SwitchPage(PageType pageType);
    // Subscribes the end of the switch to `element`'s next show; `alsoHide` goes down with it.
    void EndTransitionOn(Page* element, Page* alsoHide);

    Engine::Ref<Page> _activePage;
    bool _isTransition = false;
};

}  // namespace Vantora
