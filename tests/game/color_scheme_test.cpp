/*
 * Checks how the theme manager keeps one saved index for UI themes and one for level themes,
 * advances and wraps them, and pushes the current themes to components in the scene. Recorders log
 * their pushes into one shared list, so order can be compared as well as content, while fake
 * images and texts show what a UI element does with its entry. Tests fill the manager's lists,
 * then trigger a frame, a state change, a night-mode change or a direct update. The day or night
 * variant is picked when a theme is read, so the same theme object can answer with either.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Gradient.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/presentation/ColorSchemeManager.h"
#include "game/presentation/ILevelThemeComponent.h"
#include "game/presentation/IUIThemeComponent.h"
#include "game/presentation/LevelThemeData.h"
#include "game/presentation/ThemeData.h"
#include "game/presentation/UIThemeElement.h"
#include "game/score/PlayerData.h"
#include "game/ui/UIButton.h"
#include "tests/game/TestServices.h"

namespace Engine {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to sit in Color's own
// namespace; failed comparisons then show the four channels instead of raw bytes.
void PrintTo(const Color& c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace Engine

using namespace Vantora;
using namespace Vantora::ColorScheme;
using Engine::Color;

namespace {

// Each level theme is told apart by its sky at the start of the level, by day and by night.
const Color kSky[] = {{0.1f, 0.5f, 0.9f}, {0.2f, 0.5f, 0.9f}, {0.3f, 0.5f, 0.9f}};
// Only the red channel differs between levels, and the night skies have their own green and blue,
// so all six colours are distinct and Describe can name both level and variant.
const Color kNightSky[] = {{0.1f, 0.1f, 0.2f}, {0.2f, 0.1f, 0.2f}, {0.3f, 0.1f, 0.2f}};
const Color kRock{0.4f, 0.3f, 0.2f};
const Color kNightRock{0.8f, 0.7f, 0.6f};

LevelThemeData LevelTheme(int i) {
    LevelThemeData d;
    d._gradientDayTheme = Engine::Gradient::Between(kSky[i], Color::white());
    d._gradientNightTheme = Engine::Gradient::Between(kNightSky[i], Color::black());
    d._obstaclesGradientDayTheme = Engine::Gradient::Between(kRock, kRock);
    d._obstaclesGradientNightTheme = Engine::Gradient::Between(kNightRock, kNightRock);
    return d;
}

// Gradient() picks day or night by itself, so the name tells which variant was in use at the
// moment of the call: "L0" by day, "L0 night" by night.
std::string Describe(const LevelThemeData& theme) {
    const Color sky = theme.Gradient().Evaluate(0);
    for (int i = 0; i < 3; ++i) {
        if (sky == kSky[i]) return "L" + std::to_string(i);
        if (sky == kNightSky[i]) return "L" + std::to_string(i) + " night";
    }
    return "unknown level theme";
}

const Color kPauseDay[] = {{1, 0, 0}, {1, 0.5f, 0}};
const Color kPauseNight[] = {{0, 0, 1}, {0, 0.5f, 1}};

// Both variants carry one PauseButton entry with its own colour and empty additive arrays, so a
// pause element shows by its main colour which theme and variant dressed it.
ThemeData UITheme(int i) {
    ThemeData d;
    d._themeName = "T" + std::to_string(i);
    d._data = {UIComponentData(UIComponentType::PauseButton, "", kPauseDay[i], {}, {})};
    d._dataNightMode = {UIComponentData(UIComponentType::PauseButton, "", kPauseNight[i], {}, {})};
    return d;
}

// Shared by all recorders and filled in the order of the calls. It outlives a single test, which
// is why SetUp clears it.
std::vector<std::string> g_pushes;

class Recorder : public Engine::Behaviour, public IUIThemeComponent, public ILevelThemeComponent {
public:
    void SetTheme(const ThemeData& themeData) override { g_pushes.push_back("ui " + themeData._themeName); }
    void SetTheme(const LevelThemeData& themeData) override {
        g_pushes.push_back("level " + Describe(themeData));
    }
};

class FakeImage : public Engine::Behaviour, public UIGraphic {
public:
    Color color = Color::white();
    std::string sprite = "original";
    void setColor(Color c) override { color = c; }
    void setSprite(const std::string& s) override { sprite = s; }
};

class FakeText : public Engine::Behaviour, public UIGraphic {
public:
    Color color = Color::white();
    void setColor(Color c) override { color = c; }
};

class ColorSchemeTest : public ::testing::Test {
protected:
    void SetUp() override { g_pushes.clear(); }

    // Saved indexes, if given, are in place before the manager exists.
    ColorSchemeManager* CreateManager(int uiThemes, int levelThemes, std::optional<int32_t> savedUI = {},
                                      std::optional<int32_t> savedLevel = {}) {
        if (savedUI) Prefs().SetInt(AppCore::PrefsKey::ThemeIndex_d_int, *savedUI);
        if (savedLevel) Prefs().SetInt(AppCore::PrefsKey::LevelThemeIndex_d_int, *savedLevel);
        // The lists are filled after the component is added but before the first frame, so the
        // start-up push already finds them.
        auto* m = Engine::GameObject::Create("ColorSchemeManager")->AddComponent<ColorSchemeManager>();
        for (int i = 0; i < uiThemes; ++i) m->_themeDatas.push_back(UITheme(i));
        for (int i = 0; i < levelThemes; ++i) m->_levelDatas.push_back(LevelTheme(i));
        return m;
    }
    static AppCore::IPrefsManager& Prefs() { return AppCore::DataManager::Instance->DefaultPrefsManager(); }
    // The default of -100 marks a missing key; none of the expected indexes has that value.
    static int32_t Saved(AppCore::PrefsKey key) { return Prefs().GetInt(key, -100); }

    UIThemeElement* CreateElement(Engine::GameObject* go, UIComponentType type, int additiveImages) {
        auto* element = go->AddComponent<UIThemeElement>();
        element->_uiComponentType = type;
        element->_graphic.Reset(Engine::GameObject::Create("Main")->AddComponent<FakeImage>());
        for (int i = 0; i < additiveImages; ++i)
            element->_additiveGraphics.emplace_back(
                Engine::GameObject::Create("Extra")->AddComponent<FakeImage>());
        return element;
    }
    static FakeImage* Main(const UIThemeElement* e) { return dynamic_cast<FakeImage*>(e->_graphic.get()); }
    static FakeImage* Extra(const UIThemeElement* e, size_t i) {
        return dynamic_cast<FakeImage*>(e->_additiveGraphics[i].get());
    }

    Engine::World world;
    VantoraTest::TestSavedData saved;
};

}  // namespace

// The stored result is the saved index plus one, raised to 0 if negative, then taken modulo the
// list's length. With three themes, 2 becomes 3 mod 3 = 0, 7 becomes 8 mod 3 = 2, and -5 becomes 0
// rather than the 2 that a mathematical modulo of -4 would give. A missing key counts as 0 and so
// stores 1.
TEST_F(ColorSchemeTest, WritingAnIndexWrapsIntoItsList) {
    struct Case {
        int themes;
        std::optional<int32_t> saved;
        int32_t storedAfterWin;
    };
    const Case cases[] = {
        {3, std::nullopt, 1},
        {3, 2, 0},
        {3, -1, 0},
        {3, -5, 0},
        {3, 7, 2},
        {3, INT32_MAX, 2},  // 2^31 mod 3, without overflowing on the way
        {0, 4, 5},          // nothing to wrap into: kept as it is
        {0, -3, 0},
    };
    ColorSchemeManager* manager = CreateManager(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.themes << " themes, saved " << c.saved.value_or(-100));
        manager->_themeDatas.assign(static_cast<size_t>(c.themes), UITheme(0));
        manager->_levelDatas.assign(static_cast<size_t>(c.themes), LevelTheme(0));
        for (auto key : {AppCore::PrefsKey::ThemeIndex_d_int, AppCore::PrefsKey::LevelThemeIndex_d_int}) {
            if (c.saved)
                Prefs().SetInt(key, *c.saved);
            else
                Prefs().DeleteKey(key);
        }
        manager->IncreaseThemesIndex();
        EXPECT_EQ(Saved(AppCore::PrefsKey::ThemeIndex_d_int), c.storedAfterWin);
        EXPECT_EQ(Saved(AppCore::PrefsKey::LevelThemeIndex_d_int), c.storedAfterWin);
    }
}

// A disabled component on an active object is still dressed, while one on an inactive object is
// not. Two of the three recorders therefore log, giving two UI lines and then two level lines.
TEST_F(ColorSchemeTest, StartPushesBothThemesToComponentsOnActiveObjects) {
    CreateManager(2, 3);
    Engine::GameObject::Create("Active")->AddComponent<Recorder>();
    Engine::GameObject::Create("DisabledComponent")->AddComponent<Recorder>()->setEnabled(false);
    auto* hidden = Engine::GameObject::Create("Inactive");
    hidden->AddComponent<Recorder>();
    hidden->SetActive(false);

    world.RunFrame();
    EXPECT_EQ(g_pushes, (std::vector<std::string>{"ui T0", "ui T0", "level L0", "level L0"}));
}

TEST_F(ColorSchemeTest, WinAdvancesBothThemesAndTheyShowWhenTheNextLevelWaits) {
    Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    ColorSchemeManager* manager = CreateManager(2, 3);
    Engine::GameObject::Create("Themed")->AddComponent<Recorder>();
    world.RunFrame();
    g_pushes.clear();

    GameManager::Instance->SetGameState(GameState::Gameplay);
    GameManager::Instance->SetGameState(GameState::Win);
    EXPECT_TRUE(g_pushes.empty()) << "the win page keeps the colours of the level just won";
    EXPECT_EQ(manager->UIThemeIndex(), 1);
    EXPECT_EQ(manager->LevelThemeDataIndex(), 1);
    EXPECT_EQ(Describe(*manager->CurrentLevelTheme()), "L1") << "lookups get the new theme at once";

    GameManager::Instance->SetGameState(GameState::WaitingInput);
    EXPECT_EQ(g_pushes, (std::vector<std::string>{"ui T1", "level L1"}));
}

TEST_F(ColorSchemeTest, OnlyWaitingInputPushes) {
    ColorSchemeManager* manager = CreateManager(1, 1);
    Engine::GameObject::Create("Themed")->AddComponent<Recorder>();
    // The states go straight to the manager, with no GameManager in the world, and no frame runs,
    // so a start-up push cannot blur the log.
    for (GameState s :
         {GameState::Gameplay, GameState::Win, GameState::Lose, GameState::Pause, GameState::Tutorial})
        manager->SetGameState(s);
    EXPECT_TRUE(g_pushes.empty());
    manager->SetGameState(GameState::WaitingInput);
    EXPECT_EQ(g_pushes, (std::vector<std::string>{"ui T0", "level L0"}));
}

// The UI index moves from 0 to 1 and the level index from 0 to 1 to 2. Each call pushes only its
// own kind of theme, so three calls leave three lines.
TEST_F(ColorSchemeTest, UpdatingWithNextAdvancesOnlyThatListThenPushes) {
    ColorSchemeManager* manager = CreateManager(2, 3);
    Engine::GameObject::Create("Themed")->AddComponent<Recorder>();

    manager->UpdateUITheme(true);
    manager->UpdateLevelTheme(true);
    manager->UpdateLevelTheme(true);
    EXPECT_EQ(g_pushes, (std::vector<std::string>{"ui T1", "level L1", "level L2"}));
    EXPECT_EQ(manager->UIThemeIndex(), 1);
    EXPECT_EQ(manager->LevelThemeDataIndex(), 2);
}

TEST_F(ColorSchemeTest, NightModeSwitchesEveryVariantAtOnce) {
    ColorSchemeManager* manager = CreateManager(1, 1);
    Engine::GameObject::Create("Themed")->AddComponent<Recorder>();
    UIThemeElement* pause =
        CreateElement(Engine::GameObject::Create("Pause"), UIComponentType::PauseButton, 0);
    world.RunFrame();
    g_pushes.clear();

    // The change itself triggers the pushes, level first and then UI, the reverse of the start-up
    // order. The UI line still reads T0 because a theme's name does not depend on the variant; the
    // pause colour is what proves the switch.
    PlayerData::ChangeNightModeSettings(true);
    EXPECT_EQ(g_pushes, (std::vector<std::string>{"level L0 night", "ui T0"}));
    EXPECT_EQ(Main(pause)->color, kPauseNight[0]);
    EXPECT_EQ(manager->CurrentLevelTheme()->ObstaclesGradient().Evaluate(0.5f), kNightRock);

    g_pushes.clear();
    PlayerData::ChangeNightModeSettings(false);
    EXPECT_EQ(g_pushes, (std::vector<std::string>{"level L0", "ui T0"}));
    EXPECT_EQ(Main(pause)->color, kPauseDay[0]);
    EXPECT_EQ(manager->CurrentLevelTheme()->ObstaclesGradient().Evaluate(0.5f), kRock);
}

// Entries are searched in order and the first of a type wins, so "later" is not reached. A type
// without an entry yields a default with a clear colour and empty arrays rather than a failure,
// and setting the night flag is enough to redirect the search to the night list.
TEST_F(ColorSchemeTest, GetDataReadsTheFirstEntryOfTheVariantInUse) {
    const auto reserved = static_cast<UIComponentType>(27);
    ThemeData theme;
    theme._data = {
        UIComponentData(UIComponentType::PauseButton, "day", Color::red(), {"a"}, {Color::green()}),
        UIComponentData(UIComponentType::PauseButton, "later", Color::blue(), {}, {}),
        UIComponentData(reserved, "reserved", Color::red(), {}, {})};
    theme._dataNightMode = {UIComponentData(UIComponentType::PauseButton, "night", Color::gray(), {}, {})};

    EXPECT_EQ(theme.GetData(UIComponentType::PauseButton).Sprite(), "day");
    EXPECT_EQ(theme.GetData(reserved).Sprite(), "") << "reserved values dress nothing";

    const UIComponentData missing = theme.GetData(UIComponentType::LevelText);
    EXPECT_EQ(missing.Sprite(), "");
    EXPECT_EQ(missing.MainColor(), Color::clear());
    EXPECT_TRUE(missing.AdditiveSprites().empty());
    EXPECT_TRUE(missing.AdditiveColors().empty());

    PlayerData::setNightMode(true);
    EXPECT_EQ(theme.GetData(UIComponentType::PauseButton).Sprite(), "night");
}

// Additive graphics are matched to colours and sprites by position: the extra image takes index 0
// and the label index 1. The label is a text, which shows that one element may mix images and
// texts.
TEST_F(ColorSchemeTest, ElementDressesItsGraphicsFromItsEntry) {
    ThemeData theme;
    theme._data = {UIComponentData(UIComponentType::NextLevelButton, "RoundButton", Color::red(),
                                   {"", "Star"}, {Color::green(), Color::blue()})};
    auto* go = Engine::GameObject::Create("NextLevel");
    UIThemeElement* element = CreateElement(go, UIComponentType::NextLevelButton, 1);
    auto* label = Engine::GameObject::Create("Label")->AddComponent<FakeText>();
    element->_additiveGraphics.emplace_back(label);

    element->SetTheme(theme);
    EXPECT_EQ(Main(element)->color, Color::red());
    EXPECT_EQ(Main(element)->sprite, "RoundButton");
    EXPECT_EQ(Extra(element, 0)->color, Color::green());
    EXPECT_EQ(Extra(element, 0)->sprite, "original") << "no sprite keeps the image's own";
    EXPECT_EQ(label->color, Color::blue());
}

// The default entry's main colour is clear and does get applied, while its additive arrays are
// empty, so the extra image is not touched.
TEST_F(ColorSchemeTest, ElementWithoutAnEntryTurnsTransparentAndKeepsTheRest) {
    ThemeData theme;
    UIThemeElement* element =
        CreateElement(Engine::GameObject::Create("Share"), UIComponentType::ShareButton, 1);

    element->SetTheme(theme);
    EXPECT_EQ(Main(element)->color, Color::clear());
    EXPECT_EQ(Main(element)->sprite, "original");
    EXPECT_EQ(Extra(element, 0)->color, Color::white());
}

// One sprite and one colour cover only the first of the three extra images; the others keep the
// white they started with.
TEST_F(ColorSchemeTest, ShortAdditiveArraysDressOnlyWhatTheyCover) {
    ThemeData theme;
    theme._data = {
        UIComponentData(UIComponentType::ReviveComponent, "", Color::gray(), {"Ring"}, {Color::red()})};
    UIThemeElement* element =
        CreateElement(Engine::GameObject::Create("Revive"), UIComponentType::ReviveComponent, 3);
    // With the main graphic destroyed, SetTheme has to pass over it and still dress the additive
    // ones.
    Engine::Object::DestroyImmediate(Main(element));

    element->SetTheme(theme);
    EXPECT_EQ(Extra(element, 0)->color, Color::red());
    EXPECT_EQ(Extra(element, 0)->sprite, "Ring");
    EXPECT_EQ(Extra(element, 1)->color, Color::white());
    EXPECT_EQ(Extra(element, 2)->color, Color::white());
}

TEST_F(ColorSchemeTest, ElementEnabledLaterCatchesUpWithTheCurrentTheme) {
    ColorSchemeManager* manager = CreateManager(2, 1);
    auto* go = Engine::GameObject::Create("Pause");
    go->SetActive(false);
    UIThemeElement* pause = CreateElement(go, UIComponentType::PauseButton, 0);
    world.RunFrame();
    EXPECT_EQ(Main(pause)->color, Color::white()) << "inactive during the push";

    // This moves the saved index without pushing anything, so the new colour can only come from
    // the element fetching the current theme when its object becomes active.
    manager->IncreaseThemesIndex();
    go->SetActive(true);
    EXPECT_EQ(Main(pause)->color, kPauseDay[1]);
}

// A disabled button wears its theme's disabled entry at full strength, keeps it through a change of
// theme, and wears its own entry again once enabled; a button without a disabled entry only dims.
TEST_F(ColorSchemeTest, DisabledButtonsWearTheirThemesDisabledLook) {
    ColorSchemeManager* manager = CreateManager(2, 1);
    const Color grey[] = {{0.5f, 0.5f, 0.5f}, {0.6f, 0.6f, 0.6f}};
    const Color ink[] = {{0.1f, 0.1f, 0.1f}, {0.2f, 0.2f, 0.2f}};
    for (int i = 0; i < 2; ++i)
        manager->_themeDatas[static_cast<size_t>(i)]._data.push_back(
            UIComponentData(UIComponentType::DisabledButton, "", grey[i], {}, {ink[i]}));
    // Both buttons share the pause type and differ only in whether a disabled type is set. The
    // CanvasGroup is what the button dims, and the one extra image is there to receive the ink
    // colour.
    auto button = [&](const char* name, bool disabledLook) {
        auto* go = Engine::GameObject::Create(name);
        go->AddComponent<Engine::CanvasGroup>();
        UIThemeElement* element = CreateElement(go, UIComponentType::PauseButton, 1);
        if (disabledLook) element->_disabledComponentType = UIComponentType::DisabledButton;
        return std::pair{element, go->AddComponent<UIButton>()};
    };
    auto [buy, buyButton] = button("Buy", true);
    auto [plain, plainButton] = button("Plain", false);
    world.RunFrame();
    auto alpha = [](UIButton* b) { return b->gameObject()->GetComponent<Engine::CanvasGroup>()->alpha(); };

    buyButton->SetActive(false);
    plainButton->SetActive(false);
    EXPECT_EQ(Main(buy)->color, grey[0]);
    EXPECT_EQ(Extra(buy, 0)->color, ink[0]);
    EXPECT_EQ(alpha(buyButton), 1.0f) << "a look of its own is not dimmed as well";
    EXPECT_EQ(Main(plain)->color, kPauseDay[0]);
    EXPECT_EQ(alpha(plainButton), 0.5f);

    // The push reaches the disabled button too and has to use the disabled entry of theme 1; that
    // theme's own pause colour appears only after the button is enabled again.
    manager->UpdateUITheme(true);
    EXPECT_EQ(Main(buy)->color, grey[1]) << "a new theme dresses it disabled";
    EXPECT_EQ(Extra(buy, 0)->color, ink[1]);

    buyButton->SetActive(true);
    EXPECT_EQ(Main(buy)->color, kPauseDay[1]);
    EXPECT_EQ(alpha(buyButton), 1.0f);
}

// The later manager removes only its component; its object remains and can still be asked for it.
// The first manager's object sits in the DontDestroyOnLoad scene, which scene loads leave alone.
TEST_F(ColorSchemeTest, SecondManagerRemovesItselfAndTheFirstSurvivesSceneLoads) {
    ColorSchemeManager* first = CreateManager(1, 1);
    auto* secondObject = Engine::GameObject::Create("LaterScene");
    secondObject->AddComponent<ColorSchemeManager>();

    EXPECT_EQ(&ColorSchemeManager::Instance.Get(), first);
    EXPECT_EQ(secondObject->GetComponent<ColorSchemeManager>(), nullptr);
    EXPECT_EQ(first->gameObject()->scene(), Engine::SceneManager::GetSceneByName("DontDestroyOnLoad"));
}

// A stored 7 wraps to 7 mod 3 = 1 when the theme is looked up, but reading does not rewrite the
// stored value. With no UI themes the lookup gives null and the push leaves the UI out, so only a
// level line is logged.
TEST_F(ColorSchemeTest, MissingOrStaleThemesNeverReadPastTheList) {
    ColorSchemeManager* manager = CreateManager(0, 3, std::nullopt, 7);
    Engine::GameObject::Create("Themed")->AddComponent<Recorder>();

    EXPECT_EQ(manager->CurrentUITheme(), nullptr);
    EXPECT_EQ(manager->LevelThemeDataIndex(), 7) << "reading answers what is stored";
    EXPECT_EQ(Describe(*manager->CurrentLevelTheme()), "L1");
    world.RunFrame();
    EXPECT_EQ(g_pushes, (std::vector<std::string>{"level L1"}));
}
