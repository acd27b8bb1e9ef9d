/*
 * Builds small UI trees and checks where their rectangles land, what they draw, which object a
 * pointer reaches and how texts and tweens behave. Most tests create a World, then a NullRenderer
 * with a chosen screen size, then a Canvas, and read the results back as rectangles or as the
 * vertices of an OverlayList. Pointer tests feed scripted presses through frames of the world,
 * because an EventSystem turns them into clicks and drags only as frames run. The last test opens
 * a real window, draws a whole page and examines the captured pixels. Tests that need the fonts or
 * a display skip themselves when these are not there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

using namespace Engine;

namespace {

// Absolute paths from the system's DejaVu package. Tests that need the glyphs skip when loading
// fails.
const char* const kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Filled by position in the tables, so the order of the fields matters. Anchors and pivot are
// fractions from 0 to 1, counted from the lower left. Position is the pivot's offset from the
// anchors, and size is added to the span between them, so a strip stretched over 1080 units with a
// size of -40 is 1040 wide.
struct RectValues {
    Vector2 anchorMin, anchorMax, pivot, position, size;
};

// Creates the object under `parent` as its last child, which also puts it above its earlier
// siblings when drawing and in hit tests.
RectTransform* AddRect(const std::string& name, Transform* parent, const RectValues& values) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rect = go->AddComponent<RectTransform>();
    rect->setAnchors(values.anchorMin, values.anchorMax);
    rect->setPivot(values.pivot);
    rect->setAnchoredPosition(values.position);
    rect->setSizeDelta(values.size);
    return rect;
}

// A centred box of `size` at `position` from the parent's centre.
RectValues Box(Vector2 position, Vector2 size) {
    // With both anchors on one point the span between them is zero, so the size delta is the size
    // itself.
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
}

// `what` is added to each of the four checks, so a failure inside a table loop names its case. The
// tolerance is in the units of the rectangles passed in.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.width, expected.width, tolerance) << what;
    EXPECT_NEAR(actual.height, expected.height, tolerance) << what;
}

// The bounds of everything in an overlay list.
Rect Extent(const OverlayList& list) {
    // An empty list has no first vertex to start from, so it gives a zero rectangle.
    if (list.vertices().empty()) return {};
    // Starts from the first vertex and not from zero, which would draw the origin into the bounds.
    Vector2 lo = list.vertices()[0].position, hi = lo;
    for (const OverlayVertex& v : list.vertices()) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    return Rect::MinMax(lo, hi);
}

// A canvas on the headless renderer at a chosen screen size.
class UiTest : public ::testing::Test {
protected:
    // Runs after `world` and `renderer` are constructed, so the canvas finds both in place.
    UiTest() { canvas = GameObject::Create("Canvas")->AddComponent<Canvas>(); }

    // Gives the image no sprite, so it is drawn as a plain rectangle of two triangles.
    Image* AddImage(const std::string& name, Transform* parent, const RectValues& values,
                    Color color = Color::white()) {
        Image* image = AddRect(name, parent, values)->gameObject()->AddComponent<Image>();
        image->setColor(color);
        return image;
    }
    Transform* root() { return canvas->transform(); }
    // What the canvas adds to a frame's overlay.
    OverlayList Draw() {
        OverlayList list;
        // Asks the canvas directly, without running a frame, so layout changes made just before
        // must already show in the list.
        canvas->DrawOverlay(list);
        return list;
    }

    // The order of these members matters: the renderer takes the world's address, and destruction
    // runs the other way round.
    World world;
    // At 540x960 a canvas unit is half a pixel (960 / 1920), so the canvas measures 1080x1920
    // units and pixel positions are half the canvas positions.
    NullRenderer renderer{&world, 540, 960};
    Canvas* canvas;
};

// ------------------------------------------------------------------ rectangles

struct PlacementCase {
    const char* name;
    RectValues values;
    Rect canvasPortrait;   // canvas units on a 9:16 screen (1080x1920)
    Rect canvasLandscape;  // on 1920x1080 the canvas is 1920 tall and 3413.33 wide
};

// The scale on a 1080 pixel high screen is 1080 / 1920 = 0.5625, and 1920 pixels of width divided
// by that give 3413.33 units.
const float kWide = 1920.0f * 1920.0f / 1080.0f;

// The portrait numbers follow from a 1080x1920 canvas. The centred box starts at 1080 / 2 - 100 =
// 440 and 1920 / 2 - 50 = 910. The corner box has its pivot at 1080 - 20 = 1060 and 1920 - 30 =
// 1890, and its size taken off gives 760 and 1770. In landscape only the width differs, so the y
// values and heights stay the same.
const PlacementCase kPlacements[] = {
    {"centred", Box({0, 0}, {200, 100}), {440, 910, 200, 100}, {kWide / 2 - 100, 910, 200, 100}},
    {"centred, moved", Box({-40, 60}, {200, 100}), {400, 970, 200, 100}, {kWide / 2 - 140, 970, 200, 100}},
    {"top right corner, pivot at its corner",
     {{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {300, 120}},
     {760, 1770, 300, 120},
     {kWide - 320, 1770, 300, 120}},
    {"bottom strip stretched across",
     {{0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {-40, 200}},
     {20, 50, 1040, 200},
     {20, 50, kWide - 40, 200}},
    {"full stretch with margins",
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}},
     {50, 50, 980, 1820},
     {50, 50, kWide - 100, 1820}},
    {"pivot at the left, anchored at the left middle",
     {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {30, 0}, {100, 80}},
     {30, 920, 100, 80},
     {30, 920, 100, 80}},
};

// The flag chooses which expected rectangle of a PlacementCase applies.
struct ScreenCase {
    int width, height;
    bool landscape;
};

TEST_F(UiTest, AnchorsAndPivotPlaceRectanglesAtEveryScreenSize) {
    const ScreenCase screens[] = {{540, 960, false}, {1080, 1920, false}, {1920, 1080, true}};
    for (const ScreenCase& screen : screens) {
        // The canvas already exists when the size changes, so it has to follow the renderer and
        // cannot keep the size it was made with.
        renderer.setScreenSize(screen.width, screen.height);
        // Only the height sets the scale; the width just makes the canvas wider or narrower. At
        // 540x960 that is 0.5, at 1920x1080 it is 0.5625.
        float scale = screen.height / 1920.0f;
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), scale);
        EXPECT_NEAR(canvas->size().x, screen.width / scale, 0.01f) << "the canvas follows the screen's shape";
        for (const PlacementCase& c : kPlacements) {
            RectTransform* rect = AddRect(c.name, root(), c.values);
            std::string what = std::string(c.name) + " at " + std::to_string(screen.width) + "x" +
                               std::to_string(screen.height);
            // Both portrait screens share one expected rectangle in canvas units, although they
            // differ by a factor of two in pixels.
            Rect expected = screen.landscape ? c.canvasLandscape : c.canvasPortrait;
            ExpectRect(rect->canvasRect(), expected, what);
            ExpectRect(
                rect->screenRect(),
                {expected.x * scale, expected.y * scale, expected.width * scale, expected.height * scale},
                what + " in pixels");
            // Removes the rectangle at once, as no frame runs in this test that could clear it
            // away later.
            Object::DestroyImmediate(rect->gameObject());
        }
    }
}

TEST_F(UiTest, ATransformsScaleGrowsItsRectangleAboutThePivotAndWhatIsInIt) {
    canvas->Layout();
    // The pivot sits at canvas (540, 100), the middle of the bottom edge. Scaled by 1.5, the
    // 200x100 box becomes 300x150, so it runs from 540 - 150 = 390 while its bottom stays at 100.
    RectTransform* box = AddRect("Pulse", root(), {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 100}, {200, 100}});
    // Stretched over its parent with no margin, so it must report the same rectangle as the scaled
    // parent though its own scale is untouched.
    AddRect("Child", box->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    box->transform()->setLocalScale({1.5f, 1.5f, 1.5f});
    ExpectRect(box->canvasRect(), {390, 100, 300, 150}, "scaled about its bottom-centre pivot");
    ExpectRect(box->transform()->GetChild(0)->gameObject()->GetComponent<RectTransform>()->canvasRect(),
               {390, 100, 300, 150}, "its child grows with it");
}

TEST_F(UiTest, ChildrenArePlacedInTheirParentsRectangle) {
    // This rectangle lies at (760, 1770) and measures 300x120, the base for the numbers below.
    RectTransform* corner = AddRect("Corner", root(), {{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {300, 120}});
    RectTransform* badge =
        AddRect("Badge", corner->transform(), {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50}});
    RectTransform* fill =
        AddRect("Fill", corner->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}});
    // The badge hangs on the parent's lower left corner: 760 + 10 and 1770 + 10. The fill loses 20
    // units in each direction and stays centred, so it starts at the same point and measures
    // 280x100.
    ExpectRect(badge->canvasRect(), {770, 1780, 50, 50}, "badge");
    ExpectRect(fill->canvasRect(), {770, 1780, 280, 100}, "inset fill");
    // The badge's pivot is its lower left corner, so canvas (770, 1780) at half scale gives pixel
    // (385, 890).
    EXPECT_EQ(badge->screenPosition(), Vector2(385, 890)) << "its pivot, in pixels at 540x960";

    // A plain object between two rectangles spans its parent.
    GameObject* group = GameObject::Create("Group", corner->transform());
    RectTransform* deep = AddRect("Deep", group->transform(), {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50}});
    ExpectRect(deep->canvasRect(), {770, 1780, 50, 50}, "through a plain object");

    // With no canvas above it there is nothing to measure against, so the rectangle is empty and
    // canvas() is null.
    RectTransform* loose = GameObject::Create("Loose")->AddComponent<RectTransform>();
    EXPECT_EQ(loose->canvas(), nullptr);
    ExpectRect(loose->screenRect(), {}, "off a canvas");
}

TEST_F(UiTest, SafeAreaFitsItsRectangleToTheWholeDesktopScreen) {
    // Starts as a tiny box away from the centre, so only the SafeArea component can make it cover
    // the screen.
    RectTransform* area = AddRect("SafeArea", root(), Box({15, 15}, {10, 10}));
    area->gameObject()->AddComponent<SafeArea>();
    // The size changes after the component was added, so the rectangle has to fit the new screen
    // and not the one it began with.
    renderer.setScreenSize(720, 1280);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 720, 1280));
    ExpectRect(area->screenRect(), {0, 0, 720, 1280}, "safe area");
}

// ------------------------------------------------------------------ canvas groups and hit tests

TEST_F(UiTest, NestedGroupsMultiplyAlphaAndAndTheirFlags) {
    struct GroupCase {
        float alpha;
        bool interactable, blocks;
    };
    // Each flag is off in just one of the two groups, so the test can tell a combination from the
    // inner group simply overriding the outer one.
    const GroupCase outerCase{0.5f, true, false}, innerCase{0.4f, false, true};
    Image* outer = AddImage("Outer", root(), Box({0, 0}, {400, 400}));
    Image* inner = AddImage("Inner", outer->transform(), Box({0, 0}, {200, 200}), Color(1, 1, 1, 0.5f));
    auto* outerGroup = outer->gameObject()->AddComponent<CanvasGroup>();
    outerGroup->setAlpha(outerCase.alpha);
    outerGroup->setInteractable(outerCase.interactable);
    outerGroup->setBlocksRaycasts(outerCase.blocks);
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    innerGroup->setAlpha(innerCase.alpha);
    innerGroup->setInteractable(innerCase.interactable);
    innerGroup->setBlocksRaycasts(innerCase.blocks);

    CanvasGroup::Effect e = CanvasGroup::Resolve(inner->gameObject());
    // The alphas multiply: 0.5 * 0.4 = 0.2.
    EXPECT_FLOAT_EQ(e.alpha, 0.2f);
    EXPECT_FALSE(e.interactable) << "the inner group locks";
    EXPECT_FALSE(e.blocksRaycasts) << "the outer group lets the pointer through";
    CanvasGroup::Effect o = CanvasGroup::Resolve(outer->gameObject());
    EXPECT_TRUE(o.interactable);

    OverlayList list = Draw();
    // Two plain images of six vertices each. The parent is drawn first, so vertex 0 belongs to the
    // outer image and vertex 6 to the inner one, whose alpha is 0.2 * 0.5 = 0.1.
    ASSERT_EQ(list.vertices().size(), 12u);
    EXPECT_FLOAT_EQ(list.vertices()[0].color.a, 0.5f) << "outer: its group's alpha";
    EXPECT_FLOAT_EQ(list.vertices()[6].color.a, 0.1f) << "inner: both groups and its own colour";

    // With the inner group out of the way only the outer one counts, and that one allows
    // interaction.
    innerGroup->setEnabled(false);
    EXPECT_TRUE(CanvasGroup::Resolve(inner->gameObject()).interactable)
        << "a disabled group counts for nothing";
    outerGroup->setAlpha(3);
    EXPECT_EQ(outerGroup->alpha(), 1.0f) << "alpha is clamped";
}

TEST_F(UiTest, RaycastHitsTheTopmostTargetAndSkipsPassThroughGroups) {
    // Canvas x: Back 90..690, Front 390..990, Label (Back's child) 490..590.
    Image* back = AddImage("Back", root(), Box({-150, 0}, {600, 600}));
    Image* front = AddImage("Front", root(), Box({150, 0}, {600, 600}));
    Image* label = AddImage("Label", back->transform(), Box({150, 0}, {100, 100}));
    Vector2 centre{270, 480};  // pixels at 540x960: canvas x 540, where all three overlap

    // Front comes later in the root's list, so it also covers Label, which is a child of the
    // earlier Back.
    EXPECT_EQ(canvas->Raycast(centre), front) << "the later sibling is on top";
    // Pixel x 100 is canvas x 200, within Back's 90 to 690 but left of Front's 390.
    EXPECT_EQ(canvas->Raycast({100, 480}), back) << "only Back reaches canvas x 200";
    EXPECT_EQ(canvas->Raycast({5, 5}), nullptr) << "nothing there";

    // Moves Front below Back and all of Back's children, so the hit goes to Label, which sits on
    // top of its parent.
    front->transform()->SetAsFirstSibling();
    EXPECT_EQ(canvas->Raycast(centre), label) << "sibling order decides; children sit above their parent";

    front->transform()->SetAsLastSibling();
    front->gameObject()->AddComponent<CanvasGroup>()->setBlocksRaycasts(false);
    EXPECT_EQ(canvas->Raycast(centre), label) << "a pass-through group is skipped";
    // A target switched off lets the ray through to what lies beneath, here its own parent.
    label->setRaycastTarget(false);
    EXPECT_EQ(canvas->Raycast(centre), back);
    // Label goes inactive along with its parent and Front still lets the pointer through, so
    // nothing is left to hit.
    back->gameObject()->SetActive(false);
    EXPECT_EQ(canvas->Raycast(centre), nullptr) << "inactive objects are not hit";
    EXPECT_EQ(EventSystem::RaycastAll(centre), nullptr);
}

// A screen made first (the loading screen) still covers canvases made after it when its order is higher.
TEST_F(UiTest, HigherSortingOrderDrawsAndCatchesOverLaterCanvases) {
    Image* below = AddImage("Below", root(), Box({0, 0}, {600, 600}));
    auto* cover = GameObject::Create("Cover")->AddComponent<Canvas>();
    Image* over = AddImage("Over", cover->transform(), Box({0, 0}, {600, 600}));
    Vector2 centre{270, 480};
    EXPECT_EQ(EventSystem::RaycastAll(centre), over) << "equal orders: the later canvas is on top";

    // Below the order of the first canvas, so the creation order no longer decides and the earlier
    // canvas wins.
    cover->setSortingOrder(-1);
    EXPECT_EQ(EventSystem::RaycastAll(centre), below);
    EXPECT_EQ(Canvas::Drawn().back(), canvas) << "drawn last, so over the other";

    cover->setSortingOrder(5);
    auto* later = GameObject::Create("Later")->AddComponent<Canvas>();
    AddImage("Late", later->transform(), Box({0, 0}, {600, 600}));
    EXPECT_EQ(EventSystem::RaycastAll(centre), over) << "a canvas made later stays below the higher order";
    // Drawn lists canvases from bottom to top: the two with equal orders as they were created,
    // then the one with the higher order.
    EXPECT_EQ(Canvas::Drawn(), (std::vector<Canvas*>{canvas, later, cover}));
}

// ------------------------------------------------------------------ pointer routing

class ClickCounter final : public Component, public IPointerClickHandler {
public:
    // Only counts, so a test can see whether a click reached a handler other than a Button on the
    // same object.
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
    int clicks = 0;
};

// Records the begin and end of drags and adds up the movement reported in between, so a test can
// compare the sum with the path of the pointer.
class DragRecorder final : public Component, public IDragHandler {
public:
    void OnBeginDrag(const PointerEventData&) override { ++begun; }
    void OnDrag(const PointerEventData& e) override { moved += e.delta; }
    void OnEndDrag(const PointerEventData&) override { ++ended; }
    int begun = 0, ended = 0;
    Vector2 moved;
};

// Adds a scripted pointer, an event system and one button in the middle of the canvas. The button
// covers canvas x 340 to 740 and y 860 to 1060, which is pixels 170 to 370 and 430 to 530 at
// 540x960.
class PointerTest : public UiTest {
protected:
    PointerTest() {
        // Input is global, so the scripted device replaces whatever was read before, and the
        // destructor has to take it out again.
        Input::SetDevice(&pointer);
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        buttonImage = AddImage("PlayButton", root(), Box({0, 0}, {400, 200}));
        button = buttonImage->gameObject()->AddComponent<Button>();
        // The callback captures the fixture, whose counter shows how many clicks the button let
        // through.
        button->onClick.Subscribe([this] { ++clicks; });
        world.RunFrame();  // the canvas joins the renderer
    }
    // Runs before `pointer` is destroyed, so Input never holds the address of a dead device while
    // the base class takes down the world.
    ~PointerTest() override { Input::SetDevice(nullptr); }

    // Runs a frame after the press, after the move and after the release, since the event system
    // sees the pointer's state only once per frame. Changes made within one frame would merge.
    void Tap(Vector2 at, Vector2 releaseAt) {
        pointer.Press(at);
        world.RunFrame();
        pointer.MoveTo(releaseAt);
        world.RunFrame();
        pointer.Release();
        world.RunFrame();
    }

    ScriptedInputDevice pointer;
    Image* buttonImage;
    Button* button;
    int clicks = 0;
};

TEST_F(PointerTest, ASecondEventSystemClicksNothingTwice) {
    // Both event systems see the same press in each frame. Were both to act on it, the counter
    // would read 2.
    GameObject::Create("SecondEventSystem")->AddComponent<EventSystem>();
    Vector2 onButton{270, 480};
    Tap(onButton, onButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, ButtonsClickOnReleaseOverThemWhileInteractable) {
    // The first point is the button's centre. The second, at pixel y 800, lies well above the
    // button's upper edge at 530.
    Vector2 onButton{270, 480}, beside{270, 800};
    Tap(onButton, onButton);
    EXPECT_EQ(clicks, 1);
    // A click needs the press and the release on the same object. This tap and the next each miss
    // one of the two.
    Tap(onButton, beside);
    EXPECT_EQ(clicks, 1) << "released elsewhere: no click";
    Tap(beside, onButton);
    EXPECT_EQ(clicks, 1) << "a press that began elsewhere";

    // A child that takes the hit hands the click up to the button.
    auto* label =
        AddRect("Label", button->transform(), Box({0, 0}, {100, 50}))->gameObject()->AddComponent<Text>();
    EXPECT_FALSE(label->raycastTarget()) << "texts let presses through unless asked";
    // Now the ray hits the label and not the button. The label handles no clicks, so the click has
    // to travel up to the parent that does.
    label->setRaycastTarget(true);
    Tap(onButton, onButton);
    EXPECT_EQ(clicks, 2);

    button->setInteractable(false);
    Tap(onButton, onButton);
    EXPECT_EQ(clicks, 2) << "not interactable";
    // Click() follows the same rule as the pointer and reports false when the button refuses.
    EXPECT_FALSE(button->Click());
    button->setInteractable(true);
    // A group on the button's own object counts as well as one on a parent. The button's own flag
    // is back on, so only the group locks it here.
    button->gameObject()->AddComponent<CanvasGroup>()->setInteractable(false);
    EXPECT_FALSE(button->IsInteractable()) << "a locked group above";
    Tap(onButton, onButton);
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerTest, EveryClickHandlerOnTheObjectHearsTheClickAndCodeCanPressToo) {
    auto* beside = button->gameObject()->AddComponent<ClickCounter>();
    Vector2 onButton{270, 480};
    Tap(onButton, onButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(beside->clicks, 1) << "the game's behaviour beside the button";

    // Press sends a click without any pointer and tells whether something handled it. It reaches
    // both components on the object, just as a tap does.
    EXPECT_TRUE(EventSystem::Press(button->gameObject()));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(beside->clicks, 2);
    auto* plain = AddRect("Plain", root(), Box({0, 300}, {10, 10}))->gameObject();
    EXPECT_FALSE(EventSystem::Press(plain)) << "nothing handles it";
    // An inactive object takes no press, even from code.
    button->gameObject()->SetActive(false);
    EXPECT_FALSE(EventSystem::Press(button->gameObject()));
}

// The tint is set as the canvas lays out to draw.
TEST_F(PointerTest, PressedAndDisabledButtonsAreTinted) {
    pointer.Press({270, 480});
    world.RunFrame();
    EXPECT_TRUE(button->isPressed());
    // A frame has already passed the press on, but the tint is read after an explicit layout, so
    // the test does not depend on when the canvas last drew.
    canvas->Layout();
    EXPECT_LT(buttonImage->tint().r, 1.0f) << "darker while pressed";
    pointer.Release();
    world.RunFrame();
    canvas->Layout();
    EXPECT_EQ(buttonImage->tint(), Color::white());
    // The two states use different channels: a press lowers the colour, a disabled button lowers
    // the alpha.
    button->setInteractable(false);
    canvas->Layout();
    EXPECT_LT(buttonImage->tint().a, 1.0f) << "faded when it cannot be used";
    EXPECT_EQ(buttonImage->color(), Color::white()) << "the tint leaves the colour alone";
    button->setInteractable(true);
    auto* group = button->gameObject()->AddComponent<CanvasGroup>();
    group->setInteractable(false);
    canvas->Layout();
    EXPECT_LT(buttonImage->tint().a, 1.0f) << "faded under a group that forbids interaction";
}

TEST_F(PointerTest, APressOnTheUiIsKnownUntilItEnds) {
    EXPECT_FALSE(EventSystem::PressBeganOverUI()) << "no press";
    pointer.Press({270, 480});
    world.RunFrame();
    EXPECT_TRUE(EventSystem::PressBeganOverUI());
    pointer.MoveTo({270, 900});  // dragged off the button
    world.RunFrame();
    EXPECT_TRUE(EventSystem::PressBeganOverUI()) << "where the press began counts, not where it is";
    pointer.Release();
    world.RunFrame();
    // The answer holds for the frame of the release too, so game code that reacts to a release can
    // still tell that the press belonged to the UI. It clears one frame later.
    EXPECT_TRUE(EventSystem::PressBeganOverUI()) << "still so on the frame it ends";
    world.RunFrame();
    EXPECT_FALSE(EventSystem::PressBeganOverUI());
    // The press began on the button but ended off it, so no click came of it.
    EXPECT_EQ(clicks, 0);

    // Far from the button, in the lower left corner where no image lies.
    pointer.Press({20, 20});
    world.RunFrame();
    EXPECT_FALSE(EventSystem::PressBeganOverUI()) << "a press on the open screen is the game's";
}

TEST_F(PointerTest, DragsGoToTheDragHandlerAndClickNothing) {
    // Centred at canvas y 960 - 400 = 560 and 200 high, it stays clear of the play button, whose
    // lower edge is at 860.
    auto* slider = AddImage("Slider", root(), Box({0, -400}, {800, 200}));
    auto* drag = slider->gameObject()->AddComponent<DragRecorder>();
    // Sits on the same object as the drag handler, so the test can see that a drag suppresses the
    // click that the release would otherwise cause.
    auto* click = slider->gameObject()->AddComponent<ClickCounter>();
    world.RunFrame();
    Vector2 start{270, 280};  // canvas y 560: the slider
    pointer.Press(start);
    world.RunFrame();
    // Four pixels count as an unsteady tap and start no drag. The next move, to 30, crosses the
    // threshold.
    pointer.MoveTo(start + Vector2{4, 0});
    world.RunFrame();
    EXPECT_EQ(drag->begun, 0) << "within the threshold";
    pointer.MoveTo(start + Vector2{30, 0});
    world.RunFrame();
    pointer.MoveTo(start + Vector2{50, 0});
    world.RunFrame();
    pointer.Release();
    world.RunFrame();
    EXPECT_EQ(drag->begun, 1);
    EXPECT_EQ(drag->ended, 1);
    // The moves to 30 and to 50 add 26 and 20. The first 4 pixels came before the drag began and
    // are not handed in later.
    EXPECT_EQ(drag->moved, Vector2(46, 0)) << "moves after the drag began";
    EXPECT_EQ(click->clicks, 0) << "a drag is not a click";

    // A plain tap at the same spot does click, which shows that the handler could be reached all
    // along.
    Tap(start, start);
    EXPECT_EQ(click->clicks, 1);
}

// ------------------------------------------------------------------ layout groups

TEST_F(UiTest, VerticalGroupStacksChildrenByPreferredSize) {
    // Hangs from the canvas's upper left corner, so its top edge is at canvas y 1920.
    RectTransform* column = AddRect("Column", root(), {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {600, 1000}});
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom. The uneven 30 and 10 make a mix-up of top and bottom
    // visible in the first row's position.
    group->padding = {20, 20, 30, 10};
    group->spacing = 15;
    group->childAlignment = TextAnchor::UpperCenter;
    const float heights[] = {100, 50, 200};
    const float widths[] = {300, 560, 400};
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) {
        // The 1x1 size is a placeholder that the group has to replace with the preferred size from
        // the LayoutElement.
        RectTransform* row = AddRect("Row" + std::to_string(i), column->transform(), Box({0, 0}, {1, 1}));
        auto* element = row->gameObject()->AddComponent<LayoutElement>();
        element->preferredHeight = heights[i];
        element->preferredWidth = widths[i];
        rows.push_back(row);
    }
    // An inactive child must add neither its height nor another gap of spacing.
    AddRect("Hidden", column->transform(), Box({0, 0}, {1, 1}))->gameObject()->SetActive(false);

    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    // The width is the widest row plus the side padding, 560 + 40 = 600. The height adds up to
    // 415.
    EXPECT_EQ(group->preferredSize(), Vector2(600, 30 + 100 + 15 + 50 + 15 + 200 + 10))
        << "padding, sizes and spacing";
    // Top at canvas y 1920 - 30 padding; centred across the 560 units inside the padding.
    ExpectRect(rows[0]->canvasRect(), {150, 1790, 300, 100}, "first row");
    // Each row starts below the last one and the spacing: 1790 - 15 - 50 = 1725, then 1725 - 15 -
    // 200 = 1510. The third is centred at 20 + (560 - 400) / 2 = 100.
    ExpectRect(rows[1]->canvasRect(), {20, 1725, 560, 50}, "second row");
    ExpectRect(rows[2]->canvasRect(), {100, 1510, 400, 200}, "third row");

    // No rebuild is asked for after these changes, so reading a rectangle has to bring the layout
    // up to date by itself.
    group->childForceExpandWidth = true;
    group->childForceExpandHeight = true;
    // 960 inside the padding, 380 used: each row gets a third of the 580 left.
    ExpectRect(rows[0]->canvasRect(), {20, 1890 - 293.333f, 560, 293.333f},
               "sharing out the spare height, filling the width", 0.05f);
}

TEST_F(UiTest, HorizontalGroupAlignsARowAndMeasuresNestedGroups) {
    // Stretched across the canvas, so it is 1080 wide and its right edge lies at 1080.
    RectTransform* bar = AddRect("Bar", root(), {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 200}});
    auto* row = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 20;
    row->childAlignment = TextAnchor::MiddleRight;
    row->childControlHeight = false;  // children keep their own heights
    RectTransform* a = AddRect("A", bar->transform(), Box({0, 0}, {0, 80}));
    a->gameObject()->AddComponent<LayoutElement>()->preferredWidth = 100;
    // Has no LayoutElement of its own. Its width comes from the group inside: 5 + 40 + 10 + 40 + 5
    // = 100.
    RectTransform* nested = AddRect("Nested", bar->transform(), Box({0, 0}, {0, 120}));
    auto* inner = nested->gameObject()->AddComponent<HorizontalLayoutGroup>();
    inner->padding = {5, 5, 0, 0};
    inner->spacing = 10;
    for (int i = 0; i < 2; ++i)
        AddRect("Dot", nested->transform(), Box({0, 0}, {0, 40}))
            ->gameObject()
            ->AddComponent<LayoutElement>()
            ->preferredWidth = 40;

    // The content is 100 + 20 + 100 units wide and pushed to the right, so A starts at 860 and
    // Nested at 980. Each is centred in the height of 200 by its own height: (200 - 80) / 2 = 60
    // and (200 - 120) / 2 = 40.
    ExpectRect(a->canvasRect(), {1080 - 100 - 20 - 100, 60, 100, 80}, "right-aligned, middle");
    ExpectRect(nested->canvasRect(), {1080 - 100, 40, 100, 120}, "a nested group's width is its content's");
}

// ------------------------------------------------------------------ images

struct FillCase {
    const char* name;
    FillMethod method;
    // What the number means depends on the method: for horizontal fills 0 is left and 1 is right,
    // for vertical fills 0 is bottom and 1 is top, and for radial fills 0 is the top and 1 the
    // right.
    int origin;
    bool clockwise;
    float amount;
    Rect extent;  // pixels, for an image at (100, 200) of 200x100 pixels
};

// A quarter of 200 pixels is 50, so a fill from the right starts at 300 - 50 = 250. Radial fills
// turn about the centre at (200, 250), so a clockwise quarter from the top covers the upper right
// part. Three quarters touch all four sides, so their bounds equal the whole image.
const FillCase kFills[] = {
    {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.25f, {100, 200, 50, 100}},
    {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.25f, {250, 200, 50, 100}},
    {"vertical from the bottom", FillMethod::Vertical, 0, true, 0.3f, {100, 200, 200, 30}},
    {"vertical from the top", FillMethod::Vertical, 1, true, 0.3f, {100, 270, 200, 30}},
    {"radial, a quarter clockwise from the top", FillMethod::Radial360, 0, true, 0.25f, {200, 250, 100, 50}},
    {"radial, a quarter counter-clockwise", FillMethod::Radial360, 0, false, 0.25f, {100, 250, 100, 50}},
    {"radial, half clockwise", FillMethod::Radial360, 0, true, 0.5f, {200, 200, 100, 100}},
    {"radial, three quarters from the right", FillMethod::Radial360, 1, true, 0.75f, {100, 200, 200, 100}},
    {"radial, full", FillMethod::Radial360, 0, true, 1.0f, {100, 200, 200, 100}},
};

TEST_F(UiTest, FillModesCoverTheFilledPart) {
    renderer.setScreenSize(1080, 1920);  // canvas units are pixels
    Image* image = AddImage("Fill", root(), {{0, 0}, {0, 0}, {0, 0}, {100, 200}, {200, 100}});
    image->setType(ImageType::Filled);
    // One image serves all the cases, so each pass sets every fill property and nothing carries
    // over from the case before.
    for (const FillCase& c : kFills) {
        image->setFillMethod(c.method);
        image->setFillOrigin(c.origin);
        image->setFillClockwise(c.clockwise);
        image->setFillAmount(c.amount);
        ExpectRect(Extent(Draw()), c.extent, c.name);
    }
    // At zero no vertices come out at all, not even triangles without area.
    image->setFillAmount(0);
    EXPECT_TRUE(Draw().vertices().empty()) << "nothing at zero";
    image->setFillAmount(1.5f);
    EXPECT_EQ(image->fillAmount(), 1.0f);
}

TEST_F(UiTest, RadialFillFollowsTheSweepAngle) {
    renderer.setScreenSize(1080, 1920);
    Image* image = AddImage("Dial", root(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
    image->setType(ImageType::Filled);
    image->setFillMethod(FillMethod::Radial360);
    image->setFillAmount(1.0f / 8.0f);  // 45 degrees clockwise from the top: to the top right corner
    OverlayList list = Draw();
    // The sweep ends exactly on a corner, so the fan needs no second triangle past it.
    ASSERT_EQ(list.vertices().size(), 3u) << "one triangle";
    ExpectRect(Extent(list), {50, 50, 50, 50}, "from the centre to the top edge and the corner");
    // At whole quarters the fan covers that share of the square.
    float area = 0;
    for (float quarter : {0.25f, 0.5f, 0.75f}) {
        image->setFillAmount(quarter);
        list = Draw();
        area = 0;
        const auto& v = list.vertices();
        // The vertices form a plain triangle list, three to each. Half the absolute cross product
        // of two sides is a triangle's area, whichever way it winds.
        for (size_t i = 0; i + 2 < v.size(); i += 3) {
            Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        // The square covers 100 * 100 = 10000 pixels, so a quarter must give 2500. Overlapping
        // triangles or gaps would change the sum, which the bounds alone would not show.
        EXPECT_NEAR(area, 10000 * quarter, 0.5f) << quarter;
    }
}

TEST_F(UiTest, RoundedPanelsKeepTheirCornersAndSpritesHaveTheirShapes) {
    renderer.setScreenSize(1080, 1920);
    auto sprites = UISprites::Bake();
    Image* panel = AddImage("Panel", root(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 300}});
    panel->setSprite(sprites->Get(SpriteShape::RoundedPanel));
    panel->setCornerRadius(40);
    OverlayList list = Draw();
    // A grid of three by three pieces with two triangles each: 9 * 6 = 54 vertices.
    ASSERT_EQ(list.vertices().size(), 54u) << "nine slices";
    std::vector<float> xs;
    for (const OverlayVertex& v : list.vertices()) xs.push_back(v.position.x);
    // unique only drops neighbours that are equal, so the values are sorted first. What remains
    // are the vertical cut lines of the slices.
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{0, 40, 360, 400})) << "corners 40 units wide whatever the size";
    // The short side is 300, so the radius stops at 150. A larger one would push the corner pieces
    // past each other and beyond the rectangle.
    panel->setCornerRadius(1000);
    list = Draw();
    EXPECT_NEAR(Extent(list).width, 400, 0.01f) << "a huge radius is held to half the short side";
    panel->setCornerRadius(40);
    panel->setType(ImageType::Filled);
    // Half of 400 is 200, so the cut falls inside the middle column. The left corners keep their
    // 40 units and the right column is gone.
    panel->setFillAmount(0.5f);
    list = Draw();
    xs.clear();
    for (const OverlayVertex& v : list.vertices()) xs.push_back(v.position.x);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{0, 40, 200}))
        << "a filled bar keeps its rounded start and is cut at half";

    const Texture2D& atlas = *sprites->texture();
    // Count closes the enum and is no shape itself. Asking for it gives null, as checked after the
    // loop.
    for (int s = 0; s < static_cast<int>(SpriteShape::Count); ++s) {
        auto sprite = sprites->Get(static_cast<SpriteShape>(s));
        ASSERT_TRUE(sprite) << s;
        // Texture coordinates times the atlas size give the sprite's first pixel, and its size is
        // in pixels, so the loops below visit just its own part of the atlas.
        int x0 = static_cast<int>(sprite->uvMin().x * atlas.width()),
            y0 = static_cast<int>(sprite->uvMin().y * atlas.height());
        int w = static_cast<int>(sprite->size().x), h = static_cast<int>(sprite->size().y);
        int covered = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) covered += atlas.GetPixel(x0 + x, y0 + y).a > 0.5f;
        // The share of pixels more than half opaque. The bounds are wide, because they only have
        // to catch a sprite that came out empty or as a full block.
        float share = static_cast<float>(covered) / static_cast<float>(w * h);
        EXPECT_GT(share, 0.05f) << sprite->name() << " has ink";
        EXPECT_LT(share, 0.99f) << sprite->name() << " is a shape, not a block";
        EXPECT_LT(atlas.GetPixel(x0, y0).a, 0.1f) << sprite->name() << "'s corner is clear";
    }
    EXPECT_EQ(sprites->Get(SpriteShape::Count), nullptr);
}

// ------------------------------------------------------------------ texts

class TextTest : public UiTest {
protected:
    // A skip here keeps the test body from running, so the tests may use `font` without checking
    // it. The screen is set so that one canvas unit is one pixel.
    void SetUp() override {
        font = Font::Load(kRegularFont);
        if (!font) GTEST_SKIP() << "needs fonts-dejavu-core";
        renderer.setScreenSize(1080, 1920);
    }
    // Sets a size of 40, which the height checks in these tests build on. Wrapping is left at its
    // default, and tests that depend on it set it themselves.
    Text* AddText(const std::string& s, const RectValues& values,
                  TextAnchor alignment = TextAnchor::UpperLeft) {
        auto* text = AddRect("Text", root(), values)->gameObject()->AddComponent<Text>();
        text->setFont(font);
        text->setText(s);
        text->setFontSize(40);
        text->setAlignment(alignment);
        return text;
    }
    std::shared_ptr<Font> font;
};

TEST_F(TextTest, MeasuresItsLines) {
    Text* text = AddText("Hi", Box({0, 0}, {800, 400}));
    Vector2 two = text->preferredSize();
    text->setText("Hi there");
    Vector2 longer = text->preferredSize();
    EXPECT_GT(two.x, 20);
    EXPECT_GT(longer.x, two.x * 2) << "longer text, wider";
    // The height of a line comes from the font and not from the letters in it, so both strings
    // measure the same.
    EXPECT_FLOAT_EQ(longer.y, two.y);
    EXPECT_NEAR(two.y, 40 * 1.164f, 1.5f) << "one line: the font's ascent to descent";
    text->setText("Hi there\nand more");
    EXPECT_GT(text->preferredSize().y, two.y * 1.9f) << "two lines";

    text->setText("Hi there");
    // At half scale the glyphs are made for 20 pixels and no longer for 40. Rounding to whole
    // pixels then shifts the width a little, which the 6 percent allow for.
    renderer.setScreenSize(540, 960);
    EXPECT_NEAR(text->preferredSize().x, longer.x, longer.x * 0.06f)
        << "the same size in canvas units at half scale";
    text->setText("");
    // Only the width is checked for an empty text; its height is left open.
    EXPECT_EQ(text->preferredSize().x, 0);
}

TEST_F(TextTest, WrapsAtSpacesWithinItsWidth) {
    Text* text = AddText("one two three four five six", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {260, 600}});
    text->setWrap(true);
    Rect wrapped = Extent(Draw());
    // The rectangle starts at x 100 and is 260 wide. One pixel is allowed for rounding.
    EXPECT_LE(wrapped.x + wrapped.width, 100 + 260 + 1) << "within the rectangle's width";
    // More than 100 pixels of ink cannot come from one line at size 40, so the text must have
    // broken.
    EXPECT_GT(wrapped.height, 40 * 2.5f) << "on several lines";
    text->setWrap(false);
    // Without wrapping the line runs on past the 260 units of its rectangle and is not cut off
    // there.
    Rect single = Extent(Draw());
    EXPECT_GT(single.width, 300);
    EXPECT_LT(single.height, 45);

    text->setText("Unbreakablewordwiderthanitsbox");
    text->setWrap(true);
    EXPECT_LE(Extent(Draw()).width, 261) << "a word too long for a line breaks inside it";
}

struct AlignCase {
    TextAnchor anchor;
    // The fractions choose which edge of the ink is compared as well as where it belongs.
    float fx, fy;  // where the ink's centre sits in the rectangle: 0 left/bottom, 0.5 middle, 1 right/top
};

TEST_F(TextTest, AlignsInsideItsRectangle) {
    const AlignCase cases[] = {
        {TextAnchor::UpperLeft, 0, 1},          {TextAnchor::UpperCenter, 0.5f, 1},
        {TextAnchor::UpperRight, 1, 1},         {TextAnchor::MiddleLeft, 0, 0.5f},
        {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::LowerRight, 1, 0},
    };
    // The cases expect the ink at x 100, 400 or 700 and at y 300, 500 or 700, depending on the
    // anchor.
    const Rect box{100, 300, 600, 400};
    Text* text = AddText("WIDE", {{0, 0}, {0, 0}, {0, 0}, box.min(), box.size()});
    for (const AlignCase& c : cases) {
        text->setAlignment(c.anchor);
        // Measures the drawn glyphs and not the text's rectangle, which stays the same for every
        // alignment.
        Rect ink = Extent(Draw());
        std::string what = "alignment " + std::to_string(static_cast<int>(c.anchor));
        // The ink's edge (or centre) against the rectangle's, within a few pixels of side bearing.
        float x = c.fx == 0 ? ink.x : c.fx == 1 ? ink.x + ink.width : ink.center().x;
        float y = c.fy == 0 ? ink.y : c.fy == 1 ? ink.y + ink.height : ink.center().y;
        EXPECT_NEAR(x, box.x + box.width * c.fx, 6) << what;
        // The tolerance is wider than for x, since a line also reserves room above and below its
        // capitals that holds no ink.
        EXPECT_NEAR(y, box.y + box.height * c.fy, 12) << what;
    }
    OverlayList last = Draw();
    for (const OverlayVertex& v : last.vertices()) {
        EXPECT_EQ(v.position.x, std::round(v.position.x)) << "glyphs sit on whole pixels";
        EXPECT_EQ(v.position.y, std::round(v.position.y));
    }
}

TEST(FontTest, AnUnreadableFontLogsAndItsTextsDrawNothing) {
    std::filesystem::path junk = std::filesystem::temp_directory_path() / "ui_test_not_a_font.ttf";
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before the font loader opens the file.
    std::ofstream(junk) << "this is not a font";
    // Two different failures: a path that does not exist, and a file that can be read but holds no
    // font.
    for (std::string path : {std::string("/no/such/dir/Missing.ttf"), junk.string()}) {
        // A fresh capture for each path, so the check for exactly one entry does not count the
        // message from the pass before.
        LogCapture log;
        EXPECT_EQ(Font::Load(path), nullptr) << path;
        ASSERT_EQ(log.entries().size(), 1u) << path;
        EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
        EXPECT_TRUE(log.Contains(path)) << "the message names the file";
    }
    std::filesystem::remove(junk);

    World world;
    NullRenderer renderer(&world);
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    Text* text =
        AddRect("Text", canvas->transform(), Box({0, 0}, {400, 100}))->gameObject()->AddComponent<Text>();
    text->setText("Nothing to see");
    // Loading fails, so the text is given a null font. It then draws nothing and measures zero,
    // but keeps its string.
    text->setFont(Font::Load("/no/such/dir/Missing.ttf"));
    OverlayList list;
    canvas->DrawOverlay(list);
    EXPECT_TRUE(list.vertices().empty());
    EXPECT_EQ(text->preferredSize(), Vector2(0, 0));
    EXPECT_EQ(text->text(), "Nothing to see") << "the string stays readable";
}

TEST(FontTest, GlyphsAreBakedOncePerPixelSize) {
    auto font = Font::Load(kBoldFont);
    if (!font) GTEST_SKIP() << "needs fonts-dejavu-core";
    // Taken before baking, so the later comparison shows that new glyphs raise the texture's
    // version.
    uint32_t version = font->texture()->version();
    font->Prebake({20, 40});
    // Two sizes of 95 glyphs each make 190. Every size has its own set, because glyphs are not
    // shared between sizes.
    EXPECT_EQ(font->glyphCount(), 2 * 95);
    EXPECT_GT(font->texture()->version(), version) << "the atlas goes to the GPU again";
    // Both sizes were baked above, so these two lookups add nothing, as the count afterwards
    // confirms.
    const Font::Glyph& small = font->GetGlyph(U'A', 20);
    const Font::Glyph& large = font->GetGlyph(U'A', 40);
    EXPECT_NEAR(large.size.y, small.size.y * 2, 2) << "rasterised at each size, not scaled";
    EXPECT_EQ(font->glyphCount(), 2 * 95) << "already baked";
    // One character each of one, two and three bytes, then a stray byte that UTF-8 does not allow,
    // which becomes the replacement character U+FFFD. The two bytes C3 A9 decode to 3 * 64 + 41 =
    // 233, which is E9.
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x82\xAC\xFF"), (std::u32string{U'a', 0xE9, 0x20AC, 0xFFFD}));
    // A character outside the baked set is added when first asked for, and only at the size asked
    // for.
    font->GetGlyph(0x20AC, 20);
    EXPECT_EQ(font->glyphCount(), 2 * 95 + 1);
    // A size this large is limited, so the glyph still has ink and its texture coordinates stay
    // within the atlas.
    const Font::Glyph& huge = font->GetGlyph(U'W', 100000);
    EXPECT_GT(huge.size.x, 0) << "held to the largest size";
    EXPECT_LE(huge.uvMax.x, 1.0f) << "and inside the atlas";
}

// ------------------------------------------------------------------ tweens

TEST_F(UiTest, TweenShortcutsAnimateTheirValues) {
    Image* image = AddImage("Bar", root(), Box({0, 0}, {100, 100}));
    image->setType(ImageType::Filled);
    image->setFillAmount(0);
    auto* group = image->gameObject()->AddComponent<CanvasGroup>();
    auto* text = AddRect("Label", root(), Box({0, 0}, {100, 100}))->gameObject()->AddComponent<Text>();
    RectTransform* rect = image->rectTransform();

    // The two Fade calls act on different things: the first on the group's alpha, the second on
    // the alpha of the image's own colour. They run side by side without disturbing each other.
    UITweens::Fade(group, 0, 0.5f).SetEase(Ease::Linear);
    UITweens::Fade(image, 0.2f, 0.5f).SetEase(Ease::Linear);
    UITweens::FillAmount(image, 1, 0.5f).SetEase(Ease::Linear);
    UITweens::ColorTo(text, Color::red(), 0.5f).SetEase(Ease::Linear);
    UITweens::AnchorPos(rect, {100, 200}, 0.5f).SetEase(Ease::Linear);
    // The world's frames drive these tweens, so no manager is set up here. The tolerances below
    // cover the distance from the exact middle.
    world.RunFrames(16);  // about half way
    EXPECT_NEAR(group->alpha(), 0.5f, 0.05f);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 0.05f);
    EXPECT_NEAR(rect->anchoredPosition().y, 100, 10);
    world.RunFrames(30);
    // Well past the end, so every value must have landed on its target, with no drift from the
    // steps before.
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_FLOAT_EQ(image->color().a, 0.2f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    EXPECT_EQ(text->color(), Color::red());
    EXPECT_EQ(rect->anchoredPosition(), Vector2(100, 200));

    UITweens::AnchorPosX(rect, 0, 1);
    UITweens::AnchorPosY(rect, 0, 1);
    // Both new tweens have the rectangle as their target. The finished AnchorPos tween no longer
    // counts, so the result is 2.
    EXPECT_EQ(Tweens::Kill(rect), 2) << "tweens target what they animate";
    UITweens::FillAmount(image, 0, 1);
    // The fill tween is still running when its image goes away. The frames after this run past its
    // end, so a tween still writing to the image would touch a destroyed object.
    Object::DestroyImmediate(image->gameObject());
    world.RunFrames(70);  // nothing to animate any more, and no crash
}

// ------------------------------------------------------------------ on a real GL context (Xvfb)

// A menu-like page: a rounded panel, a title, two buttons in a column, a radial dial, a progress
// bar and a row of icons. Names are those a reader of the screenshots would look for.
struct DemoPage {
    // The parts a test may want to find again after building. They belong to the canvas's tree, so
    // the pointers are good only as long as that is.
    Text* title;
    Image* panel;
    Image* dial;
};

// Builds the whole page below the canvas and returns at once without drawing. Layout groups place
// the buttons and icons later, when the canvas lays out, so their sizes are not final here.
DemoPage BuildDemoPage(Canvas* canvas, const std::shared_ptr<Font>& bold,
                       const std::shared_ptr<Font>& regular, const UISprites& sprites) {
    const Color panelColor = Color::FromBytes(38, 52, 92), accent = Color::FromBytes(255, 196, 61);
    // Takes the font as a parameter, since the title and labels use the bold one and the subtitle
    // the regular one. Every text is centred in its rectangle.
    auto text = [&](const std::string& name, Transform* parent, const RectValues& values,
                    const std::string& s, float size, const std::shared_ptr<Font>& font, Color color) {
        Text* t = AddRect(name, parent, values)->gameObject()->AddComponent<Text>();
        t->setFont(font);
        t->setText(s);
        t->setFontSize(size);
        t->setColor(color);
        t->setAlignment(TextAnchor::MiddleCenter);
        return t;
    };
    auto image = [&](const std::string& name, Transform* parent, const RectValues& values, SpriteShape shape,
                     Color color) {
        Image* i = AddRect(name, parent, values)->gameObject()->AddComponent<Image>();
        i->setSprite(sprites.Get(shape));
        i->setColor(color);
        return i;
    };

    DemoPage page;
    Transform* root = canvas->transform();
    page.panel = image("Panel", root, Box({0, 60}, {900, 1300}), SpriteShape::RoundedPanel, panelColor);
    page.panel->setCornerRadius(64);
    Transform* panel = page.panel->transform();
    // Stretched along the panel's top edge, 60 units below it and 150 high. The screenshot test
    // reads the pixels of this rectangle, so other elements must stay out of it.
    page.title = text("TitleText", panel, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {0, 150}}, "VANTORA", 120,
                      bold, Color::white());
    text("SubtitleText", panel, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -210}, {-80, 70}}, "Glide through the caves",
         48, regular, Color::FromBytes(200, 210, 235));

    // The column is 400 high, and two buttons of 150 with a gap of 40 need 340, so both fit.
    RectTransform* column =
        AddRect("Buttons", panel, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -330}, {620, 400}});
    auto* layout = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 40;
    layout->childAlignment = TextAnchor::UpperCenter;
    const char* labels[] = {"PLAY", "SHOP"};
    const SpriteShape icons[] = {SpriteShape::Play, SpriteShape::Cart};
    const Color colors[] = {accent, Color::FromBytes(90, 200, 140)};
    for (int i = 0; i < 2; ++i) {
        // Created with no size, as the column's layout sets it from the LayoutElement below.
        Image* body = image(std::string(labels[i]) + "Button", column->transform(), Box({0, 0}, {0, 0}),
                            SpriteShape::RoundedPanel, colors[i]);
        body->setCornerRadius(50);
        auto* element = body->gameObject()->AddComponent<LayoutElement>();
        element->preferredWidth = 620;
        element->preferredHeight = 150;
        body->gameObject()->AddComponent<Button>();
        image("Icon", body->transform(), {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {40, 0}, {90, 90}}, icons[i],
              Color::FromBytes(30, 30, 40));
        // Moved 40 to the right and made 80 narrower, so the label runs from 80 to the button's
        // right edge. That centres the word at 350 and not at 310, away from the icon on the left.
        text("Label", body->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {40, 0}, {-80, 0}}, labels[i], 72,
             bold, Color::FromBytes(30, 30, 40));
    }

    // The dial is a stack in which each part covers the one before: a faint track, the filled
    // sweep, a face in the panel's colour, then the coin. The order of creation is therefore the
    // order of drawing.
    Image* track = image("DialTrack", panel, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 330}, {220, 220}},
                         SpriteShape::Circle, Color(1, 1, 1, 0.15f));
    page.dial = image("Dial", track->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                      SpriteShape::Circle, accent);
    page.dial->setType(ImageType::Filled);
    page.dial->setFillMethod(FillMethod::Radial360);
    page.dial->setFillAmount(0.65f);
    // The face is 170 wide on a dial of 220, which leaves a ring of 25 units showing all round.
    image("DialFace", track->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {170, 170}},
          SpriteShape::Circle, panelColor);
    image("Coin", track->transform(), Box({0, 0}, {110, 110}), SpriteShape::Coin, accent);

    Image* bar = image("ProgressBar", panel, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 220}, {620, 36}},
                       SpriteShape::RoundedPanel, Color(1, 1, 1, 0.15f));
    // Half the bar's height of 36, so its ends are full half circles.
    bar->setCornerRadius(18);
    Image* progress = image("Progress", bar->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                            SpriteShape::RoundedPanel, Color::FromBytes(90, 200, 140));
    progress->setCornerRadius(18);
    progress->setType(ImageType::Filled);
    // Filled to 0.6 of 620 units, so the bar is cut straight at 372 while its left end stays
    // round.
    progress->setFillAmount(0.6f);

    RectTransform* row = AddRect("Icons", panel, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 70}, {-60, 110}});
    auto* rowLayout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    rowLayout->childAlignment = TextAnchor::MiddleCenter;
    rowLayout->spacing = 8;
    const SpriteShape shapes[] = {SpriteShape::Pause,      SpriteShape::Play,   SpriteShape::Gear,
                                  SpriteShape::Cart,       SpriteShape::Coin,   SpriteShape::SpeakerOn,
                                  SpriteShape::SpeakerOff, SpriteShape::Trophy, SpriteShape::Share,
                                  SpriteShape::Close,      SpriteShape::Check};
    // Eleven icons of 66 with ten gaps of 8 take 806 units, which fits the row's 840 (the panel's
    // 900 less 60).
    for (SpriteShape shape : shapes) {
        Image* icon = image("Icon", row->transform(), Box({0, 0}, {0, 0}), shape, Color::white());
        auto* element = icon->gameObject()->AddComponent<LayoutElement>();
        element->preferredWidth = element->preferredHeight = 66;
    }
    return page;
}

// The build passes the binary's path in as a macro, and the pictures go into a folder beside that
// binary.
std::filesystem::path ScreenshotDir() {
    return std::filesystem::path(VANTORA_BINARY).parent_path() / "screenshots";
}

TEST(UiScreenshotTest, DemoPageAtPhoneAndFullSize) {
    // Loaded once and used for both sizes, so the fonts and sprites outlive each window and
    // renderer of the loop.
    auto bold = Font::Load(kBoldFont), regular = Font::Load(kRegularFont);
    if (!bold || !regular) GTEST_SKIP() << "needs fonts-dejavu-core";
    auto sprites = UISprites::Bake();
    const int sizes[][2] = {{540, 960}, {1080, 1920}};
    for (const auto& size : sizes) {
        std::string error;
        WindowOptions options;
        options.title = "ui test";
        options.vsync = false;
        options.resizable = false;
        options.width = size[0];
        options.height = size[1];
        // A failed window skips the test and does not fail it, as a machine without a display
        // cannot run it at all.
        std::unique_ptr<Window> window = Window::Create(options, error);
        if (!window) GTEST_SKIP() << "needs a display (run under xvfb-run): " << error;
        World world;
        // Declared after the window and the world it refers to, so it is destroyed before both at
        // the end of each pass.
        GlRenderer renderer(*window, &world);
        ASSERT_TRUE(renderer.ready());
        // Switched on before the frame is drawn, because the capture below reads that frame after
        // RunFrame has returned.
        renderer.setKeepsFrames(true);
        GameObject::Create("Camera")->AddComponent<Camera>()->setBackgroundColor(
            Color::FromBytes(16, 20, 34));
        auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        DemoPage page = BuildDemoPage(canvas, bold, regular, *sprites);
        // One frame lays the page out and draws it. The screen rectangle of the title is only read
        // after that.
        world.RunFrame();

        std::string name = "ui_demo_" + std::to_string(size[0]) + "x" + std::to_string(size[1]) + ".png";
        FrameCapture frame;
        ASSERT_TRUE(renderer.CaptureFrame(frame));
        // The row length in the index below comes from the capture, so its width must match the
        // window for screen positions to fit.
        ASSERT_EQ(frame.width, window->width()) << name;
        EXPECT_TRUE(renderer.Screenshot((ScreenshotDir() / name).string()));

        // The title's rectangle holds white glyph strokes on the panel's blue: many pure-white
        // pixels, many panel pixels, and rows that cross several strokes.
        Rect title = page.title->rectTransform()->screenRect();
        int white = 0, panel = 0, crossings = 0;
        for (int y = static_cast<int>(title.y); y < static_cast<int>(title.y + title.height); ++y) {
            // Reset for each row, so a stroke at the end of one row does not hide the first stroke
            // of the next.
            bool wasWhite = false;
            int rowCrossings = 0;
            for (int x = static_cast<int>(title.x); x < static_cast<int>(title.x + title.width); ++x) {
                // Screen y grows upwards while the captured rows run from the top, so the row is
                // flipped: y 0 in a picture 960 high is row 959. Each pixel takes four bytes.
                size_t i = (static_cast<size_t>(frame.height - 1 - y) * static_cast<size_t>(frame.width) +
                            static_cast<size_t>(x)) *
                           4;
                int r = frame.rgba[i], g = frame.rgba[i + 1], b = frame.rgba[i + 2];
                // Only nearly pure white counts, so the blended pixels along the edges of the
                // glyphs are left out.
                bool isWhite = r > 235 && g > 235 && b > 235;
                white += isWhite;
                // The numbers are the panel's colour. The differences of all three channels
                // together must stay below 12, which allows for small rounding only.
                panel += std::abs(r - 38) + std::abs(g - 52) + std::abs(b - 92) < 12;
                // Counts the step from not white to white, so a stroke adds one to its row however
                // wide it is.
                rowCrossings += isWhite && !wasWhite;
                wasWhite = isWhite;
            }
            // Keeps the best row only, because rows above or below the letters cross nothing.
            crossings = std::max(crossings, rowCrossings);
        }
        float area = title.width * title.height;
        // The pixel counts are compared with shares of the title's area, so the same limits hold
        // at both sizes. The number of strokes in a row does not grow with the size and has a
        // fixed limit.
        EXPECT_GT(white, area * 0.04f) << name << ": text pixels in the title";
        EXPECT_GT(panel, area * 0.4f) << name << ": and the panel around them";
        EXPECT_GE(crossings, 10) << name << ": a row through VANTORA crosses its strokes";
    }
}

}  // namespace
