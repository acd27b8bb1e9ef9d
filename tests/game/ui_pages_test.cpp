/*
 * Exercises the UI from page switching down to single widgets, mostly by calling a component
 * directly and reading back positions, alpha, active flags and the order of raised events.
 * Fixtures build small object trees in a fresh world and set component fields by hand before the
 * first frame or the first call that uses them. Where an animation is involved, the test steps a
 * counted number of frames at 60 per second; where none is stepped, the effect must be there when
 * the call returns.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/PrefsKey.h"
#include "framework/ui/UIElement.h"
#include "game/flow/CrossPanel.h"
#include "game/flow/GameManager.h"
#include "game/score/PlayerData.h"
#include "game/ui/AnimatedPopup.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/Page.h"
#include "game/ui/Toggle.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIController.h"
#include "game/ui/UISettingButton.h"
#include "tests/game/TestServices.h"

using namespace Vantora;

namespace {

// A controller over pages of chosen orders, the first one shown.
class PagesTest : public ::testing::Test {
protected:
    PagesTest() {
        root = Engine::GameObject::Create("UI");
        controller = root->AddComponent<UIController>();
    }

    // Pages are children of one root, which makes their sibling indexes comparable. Each has a
    // canvas group, so hiding shows up as zero alpha. The log handler is subscribed here, ahead of
    // handlers a test adds later, and so it records first.
    Page* AddPage(PageType type, int order) {
        auto* go = Engine::GameObject::Create(ToString(type), root->transform());
        go->AddComponent<Engine::RectTransform>();
        go->AddComponent<Engine::CanvasGroup>();
        auto* page = go->AddComponent<Page>();
        page->_page = type;
        page->_order = order;
        controller->_pageList.emplace_back(page);
        page->OnShowEvent.Subscribe([this, type](bool shown) {
            log.push_back(std::string(shown ? "show " : "hide ") + ToString(type));
        });
        return page;
    }
    // Call this after the pages are added: the frame lets the controller start on the chosen page,
    // and clearing the log drops the notifications of that start.
    void Open(PageType first) {
        controller->_currentPage.Reset(first);
        world.RunFrame();
        log.clear();
    }
    static bool Visible(Page* page) {
        return page->gameObject()->GetComponent<Engine::CanvasGroup>()->alpha() > 0;
    }
    // Siblings are drawn in index order, so the higher index ends up on top.
    static int DrawIndex(Page* page) { return page->transform()->GetSiblingIndex(); }

    Engine::World world;
    Engine::GameObject* root;
    UIController* controller;
    std::vector<std::string> log;
};

struct SwitchCase {
    const char* name;
    int fromOrder, toOrder;
    std::vector<std::string> log;  // the show notifications, in order
    // True when the old page has the higher sibling index after the switch.
    bool outgoingDrawnOnTop;
};

// The expected log tells the cases apart: going from order 1 to 2 hides the old page before
// showing the new one, while 2 to 1 and 3 to 3 show first and hide second.
const SwitchCase kSwitches[] = {
    {"to a higher order: the old page goes first and stays drawn above",
     1,
     2,
     {"hide MainMenu", "show Gameplay"},
     true},
    {"to a lower order: the new page is shown and drawn on top, the old one hidden inside its show",
     2,
     1,
     {"show Gameplay", "hide MainMenu"},
     false},
    {"between equal orders: as to a lower one", 3, 3, {"show Gameplay", "hide MainMenu"}, false},
};

class PageSwitchTest : public PagesTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(PageSwitchTest, SwitchOrderAndDrawingOrderFollowThePagesOrders) {
    const SwitchCase& c = GetParam();
    SCOPED_TRACE(c.name);
    Page* from = AddPage(PageType::MainMenu, c.fromOrder);
    Page* to = AddPage(PageType::Gameplay, c.toOrder);
    Open(PageType::MainMenu);
    ASSERT_TRUE(Visible(from));

    // No frame runs between this call and the checks, so the whole switch has to happen inside it.
    EXPECT_TRUE(controller->SetPage(PageType::Gameplay));
    EXPECT_EQ(log, c.log);
    EXPECT_TRUE(Visible(to));
    EXPECT_FALSE(Visible(from));
    EXPECT_EQ(DrawIndex(from) > DrawIndex(to), c.outgoingDrawnOnTop);
    EXPECT_FALSE(controller->IsTransition()) << "the switch ends before SetPage returns";
    EXPECT_EQ(controller->ActivePage(), to);
}

// Runs the test once for each row of the table.
INSTANTIATE_TEST_SUITE_P(Orders, PageSwitchTest, ::testing::ValuesIn(kSwitches));

TEST_F(PagesTest, RefusedAndPagelessRequestsChangeNothingVisible) {
    Page* menu = AddPage(PageType::MainMenu, 0);
    Page* hud = AddPage(PageType::Gameplay, 1);
    Open(PageType::MainMenu);

    EXPECT_FALSE(controller->SetPage(PageType::MainMenu)) << "the page requested last";
    EXPECT_TRUE(log.empty());

    // Types without a page: the first hides the menu, the second finds nothing left to change.
    EXPECT_TRUE(controller->SetPage(PageType::Shop));
    EXPECT_EQ(controller->ActivePage(), nullptr);
    EXPECT_FALSE(Visible(menu));
    // The type differs from the last request, so the answer is true even though nothing is
    // visible. The log still holds just the one hide from the step before.
    EXPECT_TRUE(controller->SetPage(PageType::DailyReward));
    EXPECT_EQ(log, (std::vector<std::string>{"hide MainMenu"}));
    EXPECT_FALSE(controller->SetPage(PageType::DailyReward)) << "refused by type, though it has no page";

    // Starts from a state with no active page, so there is nothing to hide first.
    EXPECT_TRUE(controller->SetPage(PageType::Gameplay));
    EXPECT_TRUE(Visible(hud));
    EXPECT_EQ(controller->ActivePage(), hud);
}

TEST_F(PagesTest, ARequestFromAShowHandlerAheadOfTheSwitchsOwnIsRefused) {
    // Down in order the switch ends on the incoming page's show, after handlers subscribed before it.
    Page* menu = AddPage(PageType::MainMenu, 0);
    AddPage(PageType::Pause, 6);
    Open(PageType::Pause);
    // Starts as true so that a false below also proves the handler ran.
    bool answer = true;
    // Gameplay has no page here, but that alone would not refuse it, since requests for types
    // without a page are accepted. The refusal therefore comes from the running transition.
    menu->OnShowEvent.Subscribe([&](bool) { answer = controller->SetPage(PageType::Gameplay); });
    EXPECT_TRUE(controller->SetPage(PageType::MainMenu));
    EXPECT_FALSE(answer) << "in transition";
    EXPECT_EQ(controller->CurrentPage(), PageType::MainMenu);
    EXPECT_TRUE(controller->SetPage(PageType::Pause)) << "and over by the time SetPage returned";
}

// ------------------------------------------------------------------ popups

class PopupTest : public ::testing::Test {
protected:
    // Hidden is y = -2000, shown is y = 150, and the slide takes 0.5 s. The values are far enough
    // apart that a position tells which end the popup reached.
    PopupTest() {
        auto* go = Engine::GameObject::Create("Popup");
        rect = go->AddComponent<Engine::RectTransform>();
        popup = go->AddComponent<AnimatedPopup>();
        popup->_disabledPosition = -2000;
        popup->_activePositionBannerEnabled = 150;
        popup->_animationDuration = 0.5f;
    }
    Engine::World world;
    Engine::RectTransform* rect;
    AnimatedPopup* popup;
};

TEST_F(PopupTest, ImmediateLandsAndCallsBackBeforeReturning) {
    int calls = 0;
    popup->SetActive(true, true, [&] { ++calls; });
    // No frame has run, so both the position and the callback come from the call itself.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 150);
    EXPECT_EQ(calls, 1);
}

TEST_F(PopupTest, SlidesInRealTimeEvenWhilePausedAndHidesBelow) {
    // With scaled time stopped, only real time can move the popup.
    Engine::Time::setTimeScale(0);
    bool shown = false;
    popup->SetActive(true, false, [&] { shown = true; });
    world.RunFrames(60);  // 1 s: past 0.85 of the duration
    EXPECT_TRUE(shown);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 150);
    // Hiding also has to work without a callback.
    popup->SetActive(false, false, nullptr);
    world.RunFrames(60);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -2000);
    // The fixture has no teardown that resets the static time scale, so the test restores it for
    // those that follow.
    Engine::Time::setTimeScale(1);
}

TEST_F(PopupTest, WithUseDelayOnlyTheCallbackWaits) {
    popup->_useDelay = true;
    // 42 is neither the shown nor the hidden position, so finding it unchanged at the end proves
    // the popup was never moved.
    rect->setAnchoredPosition({0, 42});
    bool called = false;
    popup->SetActive(true, false, [&] { called = true; });
    // The callback must come later than 20 frames, about 0.33 s, and no later than 40 frames,
    // about 0.67 s.
    world.RunFrames(20);
    EXPECT_FALSE(called);
    world.RunFrames(20);
    EXPECT_TRUE(called);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 42);
}

// ------------------------------------------------------------------ settings

struct SettingCase {
    SettingsButtonType type;
    AppCore::PrefsKey key;
    // Reads the setting through PlayerData's static getter, so the test sees what the game would
    // see.
    bool (*read)();
};

// Ties each button type to the key it must save under and the getter it must change. A row wired
// to another setting would fail on one of the two.
const SettingCase kSettings[] = {
    {SettingsButtonType::Sound, AppCore::PrefsKey::Sound_d_int, &PlayerData::Sound},
    {SettingsButtonType::NightMode, AppCore::PrefsKey::NightMode_d_int, &PlayerData::NightMode},
    {SettingsButtonType::InvertedControls, AppCore::PrefsKey::InvertedControls_d_int,
     &PlayerData::InvertedControls},
    {SettingsButtonType::Vibration, AppCore::PrefsKey::Vibration_d_int, &PlayerData::Vibration},
};

TEST(SettingsRows, AClickFlipsTheSavedSettingAndTheSwitchFollows) {
    for (const SettingCase& c : kSettings) {
        SCOPED_TRACE(AppCore::ToString(c.key));
        // World and saved data are created anew for each setting, so a flip in one round cannot
        // affect the next.
        Engine::World world;
        VantoraTest::TestSavedData saved;
        auto* row = Engine::GameObject::Create("Row");
        auto* button = row->AddComponent<Engine::Button>();
        auto* point =
            Engine::GameObject::Create("Point", row->transform())->AddComponent<Engine::RectTransform>();
        auto* toggle = row->AddComponent<Toggle>();
        toggle->_pointRectTr = point;
        // The point rests at +40 when on and -40 when off.
        toggle->_pointAnchoredPositionX = 40;
        toggle->_animationDuration = 0.2f;
        auto* setting = row->AddComponent<UISettingButton>();
        setting->_settingsButtonType = c.type;
        setting->_toggle = toggle;
        // Keeps the Vibration row in place; the next test leaves this field alone and sees the row
        // hidden.
        setting->_hideVibration = false;
        world.RunFrame();
        // The starting value is read, not assumed, so the checks hold whether a setting defaults
        // to on or off.
        const bool before = c.read();
        EXPECT_EQ(toggle->Active(), before);

        button->Click();
        EXPECT_EQ(c.read(), !before);
        // The key must exist after the click, which shows that the new value was written and not
        // just held in memory.
        EXPECT_TRUE(saved.prefs.HasKey(AppCore::ToString(c.key)));
        EXPECT_EQ(toggle->Active(), !before);
        // 20 frames are about 0.33 s, past the 0.2 s slide. A setting that was on ends at -40, one
        // that was off at 40.
        world.RunFrames(20);
        EXPECT_FLOAT_EQ(point->anchoredPosition().x, before ? -40 : 40) << "the point slid across";

        // A second click while the first slide runs completes it and slides back.
        button->Click();
        button->Click();
        // Two flips cancel out, so the value equals the one after the first click.
        EXPECT_EQ(c.read(), !before);
    }
}

TEST(SettingsRows, TheVibrationRowIsNotOfferedWhereThereIsNoRumble) {
    Engine::World world;
    VantoraTest::TestSavedData saved;
    auto* row = Engine::GameObject::Create("Row");
    auto* setting = row->AddComponent<UISettingButton>();
    setting->_settingsButtonType = SettingsButtonType::Vibration;
    // The row hides itself during its first frame, without a click.
    world.RunFrame();
    EXPECT_FALSE(row->activeSelf());
}

// ------------------------------------------------------------------ panels bound to states

class CrossPanelTest : public ::testing::Test {
protected:
    // The component sits on the holder and the panel is a child. Hiding the panel therefore leaves
    // the component's own object active, and it can still react to later states.
    CrossPanelTest() {
        Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        auto* holder = Engine::GameObject::Create("PauseArea");
        panel = Engine::GameObject::Create("PauseButton", holder->transform());
        cross = holder->AddComponent<CrossPanel>();
        cross->_panel = panel;
    }
    Engine::World world;
    VantoraTest::TestSavedData saved;
    Engine::GameObject* panel;
    CrossPanel* cross;
};

TEST_F(CrossPanelTest, ThePanelComesBackInItsStatesAfterBeingHidden) {
    cross->_gameStates = {GameState::Gameplay};
    // Tutorial is not in the list, so the panel must be hidden by the time this call returns; no
    // frame is run.
    GameManager::Instance->SetGameState(GameState::Tutorial);
    EXPECT_FALSE(panel->activeSelf());
    GameManager::Instance->SetGameState(GameState::Gameplay);
    EXPECT_TRUE(panel->activeSelf()) << "the holder kept hearing the broadcast";
    GameManager::Instance->SetGameState(GameState::Lose);
    EXPECT_FALSE(panel->activeSelf());
    GameManager::Instance->SetGameState(GameState::Gameplay);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(CrossPanelTest, WithoutStatesThePanelIsHiddenAtTheFirstChange) {
    // The state list is left empty, so no state can match, not even Gameplay.
    GameManager::Instance->SetGameState(GameState::Gameplay);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(cross->gameObject()->activeSelf());
}

TEST_F(CrossPanelTest, APanelSetToItsOwnObjectIsLeftAloneRatherThanLostForGood) {
    cross->_panel = cross->gameObject();
    cross->_gameStates = {GameState::Gameplay};
    // Lose is not in the list and would normally hide the panel. Here the panel is the object that
    // carries the component, so it has to stay active.
    GameManager::Instance->SetGameState(GameState::Lose);
    EXPECT_TRUE(cross->gameObject()->activeSelf());
}

// ------------------------------------------------------------------ number formats

TEST(NumberFormat, WholeNumbersAndSignedAmounts) {
    struct Case {
        float value;
        const char* whole;
        const char* signedAmount;
    };
    // 37.6 rounds up to 38 and -3.2 to -3. Both 0.2 and -0.4 round to zero and must print a bare
    // 0, with no plus or minus sign left over.
    const Case cases[] = {
        {37.6f, "38", "+38"}, {5, "5", "+5"}, {-3.2f, "-3", "-3"}, {0.2f, "0", "0"}, {-0.4f, "0", "0"}};
    for (const Case& c : cases) {
        EXPECT_EQ(FormatWhole(c.value), c.whole) << c.value;
        // The three sections serve positive, negative and zero values. 0.2 is positive but still
        // prints through the zero section, because it rounds to 0.
        EXPECT_EQ(FormatComposite("{0:+0;-0;0}", c.value), c.signedAmount) << c.value;
    }
}

}  // namespace

namespace {

// ------------------------------------------------------------------ elements and buttons

TEST(UIElementShow, RepeatsRaiseNothingAndAQuickHideCancelsTheShowsCompletion) {
    Engine::World world;
    auto* element = Engine::GameObject::Create("Element")->AddComponent<AppCore::UIElement>();
    std::vector<std::string> events;
    element->OnShowEvent.Subscribe([&](bool s) { events.push_back(s ? "show" : "hide"); });
    // The two events are logged under different words, so the list shows both the order of calls
    // and which completions arrived.
    element->OnAnimationCompleteEvent.Subscribe([&](bool s) { events.push_back(s ? "shown" : "hidden"); });
    EXPECT_FALSE(element->gameObject()->activeSelf()) << "without a canvas group it hides its object";

    element->Show(true, false);
    // The element is already on its way to shown, so this repeat adds no event even though its
    // second argument differs.
    element->Show(true, true);
    // Comes before any frame has run, so the show never completes and "shown" must be missing from
    // the list.
    element->Show(false, false);
    world.RunFrames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"show", "hide", "hidden"}));
}

TEST(UIButtons, ActionsClicksAndTheDimmedLook) {
    Engine::World world;
    VantoraTest::TestSavedData saved;
    auto* go = Engine::GameObject::Create("Button");
    auto* button = go->AddComponent<Engine::Button>();
    auto* group = go->AddComponent<Engine::CanvasGroup>();
    auto* ui = go->AddComponent<UIButton>();
    int clicks = 0;
    ui->OnClick.Subscribe([&](UIButton*) { ++clicks; });

    ui->_uiButtonType = UIButtonType::None;
    // Click returns whether the button took the click, which later tells a blocked button from an
    // ignored one.
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(clicks, 1) << "None still raises OnClick";

    ui->SetActive(false);
    // Inactive means half transparent and closed to raycasts, and the button then refuses the
    // click.
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_FALSE(group->blocksRaycasts());
    EXPECT_FALSE(button->Click()) << "untouchable while dimmed";
    // Undoes the dimming first, so that the unchanged count below can only come from the disabled
    // component.
    ui->SetActive(true);

    ui->setEnabled(false);
    button->Click();
    EXPECT_EQ(clicks, 1) << "a disabled component ignores clicks";
}

}  // namespace
