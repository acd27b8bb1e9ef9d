/*
 * Puts UI components on one touchable square and checks what a tap or a drag does to them. The
 * fixture builds the event system, the canvas and the square, and each test adds the component it
 * needs. Taps go straight through EventSystem::Press and take effect without a frame, while the
 * drag moves a scripted pointer and runs the world so that each new position is picked up.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/ServiceInstance.h"
#include "framework/ui/CrossPlatformHapticsButton.h"
#include "framework/ui/DraggableUIElement.h"
#include "framework/ui/ObjectToggleButton.h"
#include "framework/utilities/HapticsRecorder.h"

using namespace Engine;
using namespace AppCore;

namespace {

// A canvas with one 200 x 200 touchable square in its middle, and the pointer's event system.
class UIBehaviours : public ::testing::Test {
protected:
    UIBehaviours() {
        Input::SetDevice(&pointer);
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        square = GameObject::Create("Square", canvas->transform());
        rect = square->AddComponent<RectTransform>();
        rect->setSizeDelta({200, 200});
        square->AddComponent<Image>();
    }
    // This body runs before the members are destroyed, so the global input lets go of the pointer
    // while it still exists.
    ~UIBehaviours() override { Input::SetDevice(nullptr); }
    Vector2 Centre() const {
        Rect r = rect->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    World world;
    NullRenderer renderer{&world, 540, 960};
    ScriptedInputDevice pointer;
    GameObject* square = nullptr;
    RectTransform* rect = nullptr;
};

}  // namespace

TEST_F(UIBehaviours, AHapticsButtonPlaysItsTypeOnEveryTap) {
    HapticsRecorder recorder;
    ScopedService<IHapticsService, NullHapticsService> registration{IHapticsService::Instance, recorder};
    auto* button = square->AddComponent<CrossPlatformHapticsButton>();
    EXPECT_EQ(button->_hapticType, HapticType::Selection) << "a tick unless told otherwise";
    EventSystem::Press(square);
    button->_hapticType = HapticType::ImpactHeavy;
    EventSystem::Press(square);
    EXPECT_EQ(recorder.Played(), (std::vector<HapticType>{HapticType::Selection, HapticType::ImpactHeavy}));
}

TEST_F(UIBehaviours, AToggleButtonFlipsItsObjectOnEveryTapAndWithoutOneDoesNothing) {
    auto* toggle = square->AddComponent<ObjectToggleButton>();
    EventSystem::Press(square);  // nothing to toggle yet
    GameObject* panel = GameObject::Create("Panel");
    toggle->_goToActivate.Reset(panel);
    // A new panel is active, so the first tap hides it. The earlier tap with no object must leave
    // nothing behind that would shift this sequence.
    for (bool shown : {false, true, false}) {
        EventSystem::Press(square);
        EXPECT_EQ(panel->activeSelf(), shown);
    }
}

TEST_F(UIBehaviours, ADraggedElementFollowsThePointer) {
    square->AddComponent<DraggableUIElement>();
    world.RunFrame();
    Vector2 start = Centre();
    pointer.Press(start);
    world.RunFrame();
    const Vector2 step{6, -3};
    const int steps = 10;
    for (int i = 1; i <= steps; ++i) {
        pointer.MoveTo(start + step * static_cast<float>(i));
        world.RunFrame();
    }
    pointer.Release();
    world.RunFrame();
    Vector2 moved = Centre() - start;
    Vector2 dragged = step * static_cast<float>(steps);
    // The movement before the press became a drag stays behind; the rest is followed pixel for pixel.
    float lag = EventSystem::kDragThreshold + step.magnitude();
    // The whole drag is (60, -30), about 67.1 long, and one step is about 6.7. The square may
    // trail by the threshold plus the one step that crossed it, so the exact distance depends on
    // when the drag began and is only bounded here.
    EXPECT_LE((dragged - moved).magnitude(), lag) << moved.x << ", " << moved.y;
    EXPECT_GT(moved.magnitude(), dragged.magnitude() - lag);
    EXPECT_NEAR(moved.y / moved.x, step.y / step.x, 0.05f) << "along the drag";
}
