/*
 * Keeps one focused button for the arrow keys and draws a frame around it. A move asks Scope for
 * the page or dialog in charge, has Candidates collect and sort the buttons under it, and passes
 * the chosen one to FocusOn. The list is rebuilt from the scene on each move, so nothing cached
 * can go stale. The focus is stored together with the scope it was taken in, and Validate drops
 * both as soon as they no longer hold. LateUpdate repeats that check and then places the frame.
 */
#include "game/ui/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/Page.h"
#include "game/ui/ShopConfirmation.h"
#include "game/ui/UIController.h"
#include "game/ui/UIVisibility.h"
#include "game/ui/UIVolumeSlider.h"

namespace Vantora {

namespace {

// Rows closer than this many pixels count as one line, read left to right.
constexpr float kSameRowPixels = 8;

bool Pressable(const Engine::GameObject* object) {
    return IsShownOnCanvas(object) && IsInteractableOnCanvas(object);
}

// An active dialog object can still be faded out or let touches through, so its resolved group
// state has to agree before it counts as open.
bool DialogShown(const Engine::GameObject* dialog) {
    Engine::CanvasGroup::Effect groups = Engine::CanvasGroup::Resolve(dialog);
    return dialog->activeInHierarchy() && groups.alpha > 0 && groups.blocksRaycasts;
}

Engine::Vector2 Centre(const Engine::GameObject* object) {
    // The object must have a RectTransform. Candidates admits only buttons with one, and MoveRow
    // measures only buttons from that list.
    Engine::Rect r = object->GetComponent<Engine::RectTransform>()->screenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// Climbs the parents from the object itself, so a scope contains itself. A null object is in no
// scope.
bool Contains(const Engine::GameObject* scope, const Engine::GameObject* object) {
    for (const Engine::Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == scope) return true;
    return false;
}

}  // namespace

void MenuFocus::Start() {
    if (_frame) _frame->gameObject()->SetActive(false);
}

Engine::GameObject* MenuFocus::Scope() {
    // A dialog over the page has the keys to itself.
    for (ShopConfirmation* dialog : Engine::FindObjectsOfType<ShopConfirmation>())
        if (DialogShown(dialog->gameObject())) return dialog->gameObject();
    if (!UIController::Instance.Exists()) return nullptr;
    // ActivePage is not part of IUIController, so the concrete controller is needed. Any other
    // implementation yields no page and so no scope.
    auto* controller = dynamic_cast<UIController*>(&UIController::Instance.Get());
    Page* page = controller ? controller->ActivePage() : nullptr;
    // In flight the arrows steer.
    if (!page || controller->CurrentPage() == PageType::Gameplay) return nullptr;
    return page->gameObject();
}

std::vector<Engine::GameObject*> MenuFocus::Candidates(Engine::GameObject* scope) {
    struct Entry {
        Engine::GameObject* object;
        Engine::Vector2 at;
    };
    std::vector<Entry> found;
    if (!scope) return {};
    // The visit calls itself, which a plain auto lambda cannot do by name, hence the std::function
    // captured by reference.
    std::function<void(Engine::Transform*)> visit = [&](Engine::Transform* t) {
        Engine::GameObject* go = t->gameObject();
        // An inactive object hides everything below it, so the whole branch is skipped.
        if (!go->activeSelf()) return;
        auto* button = go->GetComponent<Engine::Button>();
        auto* rect = go->GetComponent<Engine::RectTransform>();
        // A button that fails this test is left out, but its children are still visited.
        if (button && button->enabled() && rect && Pressable(go)) {
            found.push_back({go, Centre(go)});
        }
        for (int i = 0; i < t->childCount(); ++i) visit(t->GetChild(i));
    };
    visit(scope->transform());
    // Screen y grows upwards: the top row first.
    std::stable_sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
        if (std::fabs(a.at.y - b.at.y) > kSameRowPixels) return a.at.y > b.at.y;
        return a.at.x < b.at.x;
    });
    std::vector<Engine::GameObject*> order;
    for (const Entry& e : found) order.push_back(e.object);
    return order;
}

bool MenuFocus::Move(int direction) {
    Validate();
    Engine::GameObject* scope = Scope();
    std::vector<Engine::GameObject*> order = Candidates(scope);
    if (order.empty()) return false;
    auto at = std::find(order.begin(), order.end(), _focused.get());
    int n = static_cast<int>(order.size());
    // Without a listed focus, +1 enters at the first button and -1 at the last. Otherwise the
    // double modulo wraps both ways, since % keeps the sign in C++: with 5 buttons, -1 from index
    // 0 gives (-1 % 5 + 5) % 5 = 4, and +1 from index 4 gives 0.
    int index;
    if (at == order.end())
        index = direction >= 0 ? 0 : n - 1;
    else
        index = ((static_cast<int>(at - order.begin()) + direction) % n + n) % n;
    FocusOn(order[static_cast<size_t>(index)], scope);
    return true;
}

bool MenuFocus::MoveRow(int direction) {
    Validate();
    Engine::GameObject* scope = Scope();
    std::vector<Engine::GameObject*> order = Candidates(scope);
    if (order.empty()) return false;
    if (!_focused || std::find(order.begin(), order.end(), _focused.get()) == order.end())
        return Move(direction);
    // Screen y grows upwards, so a row below has a smaller y.
    const Engine::Vector2 from = Centre(_focused.get());
    // Signed distance in the direction of travel: from y 300 going down, a button at y 200 is 100
    // ahead, and going up it is -100.
    auto ahead = [&](const Engine::Vector2& at) { return direction > 0 ? from.y - at.y : at.y - from.y; };
    // The nearest row ahead; with none, the farthest row behind (the wrap).
    float rowAhead = 0;
    bool found = false;
    // With rows at y 300, 200 and 100 and the focus at 300, going down measures 0, 100 and 200 and
    // settles on 100.
    for (Engine::GameObject* button : order) {
        float d = ahead(Centre(button));
        if (d > kSameRowPixels && (!found || d < rowAhead)) rowAhead = d, found = true;
    }
    if (!found) {
        // From the bottom row of that example, going down measures -200, -100 and 0. The minimum,
        // -200, is the top row, which makes the wrap.
        for (Engine::GameObject* button : order) rowAhead = std::min(rowAhead, ahead(Centre(button)));
        if (rowAhead >= -kSameRowPixels) return false;  // one row: up and down keep the focus
    }
    // The second pass looks only at buttons within the row tolerance of the chosen distance and
    // takes the one nearest across. On a tie the earlier one in reading order stays.
    Engine::GameObject* best = nullptr;
    float bestAcross = 0;
    for (Engine::GameObject* button : order) {
        Engine::Vector2 at = Centre(button);
        if (std::fabs(ahead(at) - rowAhead) > kSameRowPixels || button == _focused.get()) continue;
        float across = std::fabs(at.x - from.x);
        if (!best || across < bestAcross) best = button, bestAcross = across;
    }
    if (!best) return false;
    FocusOn(best, scope);
    return true;
}

void MenuFocus::FocusOn(Engine::GameObject* button, Engine::GameObject* scope) {
    _focused.Reset(button);
    // Remembered so that Validate can tell when a dialog has opened over the page or the page has
    // changed.
    _scope.Reset(scope);
    PlaceFrame();
}

bool MenuFocus::Adjust(int direction) {
    Engine::GameObject* focused = Focused();
    auto* slider = focused ? focused->GetComponent<UIVolumeSlider>() : nullptr;
    if (!slider) return false;
    slider->Step(direction);
    return true;
}

Engine::GameObject* MenuFocus::Focused() {
    Validate();
    return _focused.get();
}

std::string MenuFocus::FocusedName() {
    Engine::GameObject* focused = Focused();
    return focused ? focused->name() : std::string();
}

void MenuFocus::Clear() {
    _focused.Reset(nullptr);
    _scope.Reset(nullptr);
    // With no focus left, this switches the frame off at once instead of at the next LateUpdate.
    PlaceFrame();
}

void MenuFocus::Validate() {
    if (!_focused) return;
    Engine::GameObject* scope = Scope();
    // A dialog opened over the page can leave the old button visible and pressable, so the scope
    // itself is compared too. The frame is not touched here; the callers or LateUpdate place it.
    if (scope != _scope.get() || !Contains(scope, _focused.get()) || !Pressable(_focused.get())) {
        _focused.Reset(nullptr);
        _scope.Reset(nullptr);
    }
}

void MenuFocus::LateUpdate() {
    Validate();
    PlaceFrame();
}

// The frame lies over the focused button wherever the button moves (a sliding popup).
void MenuFocus::PlaceFrame() {
    if (!_frame) return;
    Engine::GameObject* focused = _focused.get();
    auto* target = focused ? focused->GetComponent<Engine::RectTransform>() : nullptr;
    auto* parent = _frame->transform()->parent();
    auto* parentRect = parent ? parent->gameObject()->GetComponent<Engine::RectTransform>() : nullptr;
    // The frame is positioned in its parent's coordinates, so it needs the parent's rectangle as
    // well as the button's.
    _frame->gameObject()->SetActive(target && parentRect);
    if (!target || !parentRect) return;
    Engine::Rect screen = target->screenRect();
    Engine::Rect parentScreen = parentRect->screenRect();
    Engine::Rect parentCanvas = parentRect->canvasRect();
    // Screen pixels per canvas unit: a parent 1920 pixels wide that spans 960 units gives 2. A
    // parent of no canvas width counts as 1, which avoids dividing by zero.
    float scale = parentCanvas.width > 0 ? parentScreen.width / parentCanvas.width : 1.0f;
    if (scale <= 0) return;
    // With anchors and pivot in the lower left corner, the anchored position is simply the offset
    // from the parent's lower left corner.
    _frame->setAnchors({0, 0}, {0, 0});
    _frame->setPivot({0, 0});
    // At scale 2, a button at x 300 in a parent at x 100 with padding 10 puts the frame at (300 -
    // 100) / 2 - 10 = 90.
    _frame->setAnchoredPosition({(screen.x - parentScreen.x) / scale - _framePadding.x,
                                 (screen.y - parentScreen.y) / scale - _framePadding.y});
    // The padding counts once for each side: a button 400 pixels wide at scale 2 with padding 10
    // gives 200 + 20 = 220 units.
    _frame->setSizeDelta(
        {screen.width / scale + 2 * _framePadding.x, screen.height / scale + 2 * _framePadding.y});
}

}  // namespace Vantora
