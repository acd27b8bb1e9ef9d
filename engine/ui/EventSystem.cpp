/*
 * Polls the primary button once a frame and turns it into down, up, click and drag calls. On a
 * press, Process raycasts the drawn canvases and stores the first handler found for each kind of
 * event. Later frames use those stored handlers, not whatever is under the pointer by then, so a
 * release reaches the control that was pressed. A call to PressBeganOverUI can run the frame's
 * routing before Update does. Press sends down, up and click from code without touching the stored
 * press.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Engine {

namespace {

// The first enabled component handling H on `object` or above it, within its canvas.
template <typename H>
Component* HandlerFor(GameObject* object) {
    // The break comes after the component loop, so the canvas's own object is searched too, but
    // nothing above it.
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return c.get();
        if (t->gameObject()->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

// An empty reference gives nullptr, as dynamic_cast does for a null pointer, so callers test the
// result before calling.
template <typename H>
H* As(const Ref<Component>& handler) {
    return dynamic_cast<H*>(handler.get());
}

// Every enabled handler of H on the object of `first` (the one found), in component order: a
// button and the game's behaviour beside it both hear the click.
template <typename H>
void SendToAll(const Ref<Component>& first, void (H::*call)(const PointerEventData&),
               const PointerEventData& event) {
    if (!first) return;
    // Collected before the first call, because a handler may add or remove components and upset a
    // walk over the live list.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : first->gameObject()->components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) handlers.emplace_back(c.get());
    for (const auto& handler : handlers)
        if (auto* h = As<H>(handler)) (h->*call)(event);
}

}  // namespace

bool EventSystem::Press(GameObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    Vector2 at = Input::mousePosition();
    PointerEventData event{at, at, {}, object};
    // All three are looked up before any call, so a down handler that changes the hierarchy does
    // not redirect the up and the click. There is no raycast: graphics covering the object do not
    // matter.
    Ref<Component> down = HandlerFor<IPointerDownHandler>(object), up = HandlerFor<IPointerUpHandler>(object),
                   click = HandlerFor<IPointerClickHandler>(object);
    if (!down && !up && !click) return false;
    SendToAll<IPointerDownHandler>(down, &IPointerDownHandler::OnPointerDown, event);
    SendToAll<IPointerUpHandler>(up, &IPointerUpHandler::OnPointerUp, event);
    SendToAll<IPointerClickHandler>(click, &IPointerClickHandler::OnPointerClick, event);
    return true;
}

namespace {
// The enabled event systems in the order they were enabled, kept in step by OnEnable/OnDisable:
// asked every frame, so it must not search the scenes.
std::vector<Ref<EventSystem>>& Enabled() {
    static std::vector<Ref<EventSystem>> enabled;
    return enabled;
}
}  // namespace

EventSystem* EventSystem::Find() {
    auto& enabled = Enabled();
    // References that have become empty are dropped first, since the loop below dereferences each
    // one.
    enabled.erase(
        std::remove_if(enabled.begin(), enabled.end(), [](const Ref<EventSystem>& s) { return !s; }),
        enabled.end());
    for (const Ref<EventSystem>& system : enabled)
        if (system->isActiveAndEnabled()) return system.get();
    return nullptr;
}

void EventSystem::OnEnable() {
    Enabled().emplace_back(this);
}

void EventSystem::OnDisable() {
    auto& enabled = Enabled();
    enabled.erase(std::remove(enabled.begin(), enabled.end(), Ref<EventSystem>(this)), enabled.end());
}

bool EventSystem::PressBeganOverUI() {
    EventSystem* system = Find();
    return system && system->pressBeganOverUI();
}

bool EventSystem::pressBeganOverUI() {
    // Routes the frame first, so the answer does not depend on whether the caller's update runs
    // before this one's.
    Process();
    return _overUI;
}

Graphic* EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<Canvas*> canvases = Canvas::Drawn();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (Graphic* hit = (*it)->Raycast(screenPoint)) return hit;
    return nullptr;
}

void EventSystem::Update() {
    // One routes the pointer; a second (another scene's, a service's) would click every button twice.
    if (Find() == this) Process();
}

void EventSystem::Process() {
    long long frame = Time::frameCount();
    if (frame == _processedFrame || !isActiveAndEnabled()) return;
    // Marked before any handler is called, so a handler that asks pressBeganOverUI does not start
    // the routing again.
    _processedFrame = frame;

    Vector2 position = Input::mousePosition();
    bool down = Input::GetMouseButtonDown(0), held = Input::GetMouseButton(0),
         up = Input::GetMouseButtonUp(0);
    if (!held && !up) _overUI = false;
    if (down) {
        Graphic* hit = RaycastAll(position);
        GameObject* object = hit ? hit->gameObject() : nullptr;
        _overUI = hit != nullptr;
        _dragging = false;
        // Starting both at the press makes the first delta zero, so a touch landing far from the
        // previous one reports no jump.
        _pressPosition = _lastPosition = position;
        _pressed = object;
        _down = HandlerFor<IPointerDownHandler>(object);
        _up = HandlerFor<IPointerUpHandler>(object);
        _click = HandlerFor<IPointerClickHandler>(object);
        _drag = HandlerFor<IDragHandler>(object);
    }
    PointerEventData event{position, _pressPosition, position - _lastPosition, _pressed.get()};
    if (down) SendToAll<IPointerDownHandler>(_down, &IPointerDownHandler::OnPointerDown, event);

    if (held && !down && _drag) {
        // A press at (100, 100) that moves to (106, 108) has travelled exactly 10 pixels and
        // starts the drag. Moving back does not end it; only the release does.
        if (!_dragging && Vector2::Distance(position, _pressPosition) >= kDragThreshold) {
            _dragging = true;
            if (auto* h = As<IDragHandler>(_drag)) h->OnBeginDrag(event);
        }
        if (_dragging && event.delta.sqrMagnitude() > 0)
            if (auto* h = As<IDragHandler>(_drag)) h->OnDrag(event);
    }

    if (up) {
        SendToAll<IPointerUpHandler>(_up, &IPointerUpHandler::OnPointerUp, event);
        if (_dragging) {
            if (auto* h = As<IDragHandler>(_drag)) h->OnEndDrag(event);
        } else if (_click) {
            // Compares handlers rather than graphics, so a press on a button's label and a release
            // on its background still click. Down and up in the same frame get here too, after
            // both were sent.
            Graphic* hit = RaycastAll(position);
            if (hit && HandlerFor<IPointerClickHandler>(hit->gameObject()) == _click.get())
                SendToAll<IPointerClickHandler>(_click, &IPointerClickHandler::OnPointerClick, event);
        }
        // The press is forgotten, but _overUI stays set so that questions later in this frame
        // still get its answer.
        _down = _up = _click = _drag = nullptr;
        _pressed = nullptr;
        _dragging = false;
    }
    _lastPosition = position;
}

}  // namespace Engine
