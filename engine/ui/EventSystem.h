#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {

class GameObject;
class Graphic;

// What a pointer handler is told. Positions in pixels from the screen's bottom left.
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;                  // since the last frame
    GameObject* pressed = nullptr;  // the object the press went to
};

// Components that react to the pointer implement these. An event goes to the first object, from
// the topmost raycast target under the pointer up through its parents, that has an enabled
// component handling it, and there to every enabled component handling it.
class IPointerDownHandler {
public:
    virtual void OnPointerDown(const PointerEventData& event) = 0;

protected:
    ~IPointerDownHandler() = default;
};
class IPointerUpHandler {
public:
    virtual void OnPointerUp(const PointerEventData& event) = 0;

protected:
    ~IPointerUpHandler() = default;
};
// A press and release over the same handler.
class IPointerClickHandler {
public:
    virtual void OnPointerClick(const PointerEventData& event) = 0;

protected:
    ~IPointerClickHandler() = default;
};
// Moves of a press once it has travelled past the drag threshold; a dragged press clicks nothing.
class IDragHandler {
public:
    virtual void OnBeginDrag(const PointerEventData& event) {}
    virtual void OnDrag(const PointerEventData& event) = 0;
    virtual void OnEndDrag(const PointerEventData& event) {}

protected:
    ~IDragHandler() = default;
};

// Routes the primary pointer (Input) to the canvases drawn by the current render module, once a
// frame. A scene needs one for its UI to take touches; when several are loaded only the first
// active one routes.
class EventSystem final : public Component {
public:
    static constexpr float kDragThreshold = 10;  // pixels

    // The first active one in the loaded scenes, or nullptr.
    static EventSystem* Find();
    // True while the current press (including the frame it ends) went down on a raycast target, so
    // the game's own touch handling can leave it alone. False without an event system.
    static bool PressBeganOverUI();

    bool pressBeganOverUI();
    // A press and release over `object` from code (automation, keys): down, up and click go where a
    // pointer's would. False when it is inactive or nothing on it or above it handles the pointer.
    static bool Press(GameObject* object);
    // The topmost raycast target over every drawn canvas at a point in pixels, or nullptr.
    static Graphic* RaycastAll(Vector2 screenPoint);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // This frame's routing; later calls in the same frame do nothing.
    void Process();

private:
    long long _processedFrame = -1;
    bool _overUI = false;
    bool _dragging = false;
    Vector2 _pressPosition, _lastPosition;
    Ref<Component> _down, _up, _click, _drag;  // the handlers the press went to
    Ref<GameObject> _pressed;
};

}  // namespace Engine
