// The skin shop driven as a player would: by the named items and the confirmation dialog.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/player/CharacterSkin.h"
#include "game/score/PlayerData.h"
#include "game/score/ScoreManager.h"
#include "game/ui/CharacterSkinButton.h"
#include "tests/e2e/AutomationSession.h"

using nlohmann::json;
using Vantora::GameManager;
using Vantora::PlayerData;
using Vantora::ScoreManager;

namespace {

// Fixture behind the TEST_F cases: the constructor opens a headless session, and each test first
// calls OpenShop to reach a known balance, level and page. After that a test drives the controls
// by name through Click or Tap, then compares the items' state with PlayerData and ScoreManager.
class Shop : public ::testing::Test, protected VantoraTest::AutomationSession {
protected:
    // The outcome is not asserted here; OpenShop checks `started` before it touches the game.
    Shop() { Open(VantoraTest::AutomatedHeadless(3), "shop"); }
    // A finger on the middle of the named control: it reaches only what is drawn on top there.
    void Tap(const std::string& name) {
        // The position is read once, so press and release land on the same point even if the
        // control moves in between.
        json at = Find(name)["position"];
        for (const char* action : {"down", "up"}) {
            Ask({{"cmd", "pointer"}, {"action", action}, {"x", at[0]}, {"y", at[1]}});
            // Frames run between down and up, so the game sees the press held before it sees the
            // release.
            Step(2);
        }
        Step(30);
    }
    // The object and its CharacterSkinButton must exist: both lookups are dereferenced directly,
    // so call this only once the shop's items are there.
    static Vantora::CharacterSkinButton& Item(const std::string& name) {
        return *Engine::GameObject::Find(name)->GetComponent<Vantora::CharacterSkinButton>();
    }
    // Name and action must match in the same entry; an entry for the sound with an action other
    // than "play" does not count.
    static bool Played(const json& sounds, const std::string& sound) {
        for (const json& s : sounds)
            if (s["sound"] == sound && s["action"] == "play") return true;
        return false;
    }
    // The shop opened from the menu with `coins` and the shown level `level`.
    void OpenShop(float coins, int level) {
        // A failed ASSERT in this helper returns from OpenShop only; the calling test still runs
        // its next lines.
        ASSERT_TRUE(started);
        Step(5);
        ASSERT_TRUE(Click("TutorialHint", 30)["ok"]);
        // The stored level counts from zero, the shown one from one: OpenShop(60, 4) stores 3.
        GameManager::setLevel(level - 1);
        // Taking away the whole balance before adding makes it exactly `coins`, whatever the
        // session started with.
        ScoreManager::Instance->SubstractFromPlayerScore(ScoreManager::Instance->PlayerScore());
        ScoreManager::Instance->AddPlayerScore(coins);
        ASSERT_TRUE(Click("ShopButton", 30)["ok"]);
        ASSERT_EQ(State()["page"], "Shop");
        // The result is dropped on purpose: sounds from the menu and from opening the shop must
        // not turn up in the list a test reads later.
        Sounds();
    }
};

// Blonde: 60 coins from the shown level 4 (skins_shop.json); index 3.
constexpr int kBlonde = 3;

TEST_F(Shop, EveryCharacterHasItsItemAndTheFreeSkinIsWorn) {
    OpenShop(0, 1);
    for (const char* name : {"Astronaut", "BasketballPlayer", "BasketballPlayer23", "Blonde", "Cheerleader",
                             "Girl", "Leading", "Maid", "Mummy", "Ninja"}) {
        const std::string item = std::string("Skin_") + name;
        EXPECT_TRUE(Find(item)["active"]) << item;
        // Only the free skin starts out owned, and an item shows either its equip or its buy
        // control, never both.
        const bool owned = std::string(name) == "Astronaut";
        EXPECT_EQ(Find(item + "_Equip")["active"], owned) << item;
        EXPECT_EQ(Find(item + "_Buy")["active"], !owned) << item;
    }
    EXPECT_FALSE(Find("Skin_Blonde_Buy")["interactable"]) << "no coins, too low a level";
}

TEST_F(Shop, PreviewShowsTheSkinAndTheMenuShowsTheWornOneAgain) {
    OpenShop(0, 1);
    ASSERT_TRUE(Click("Skin_Ninja", 30)["ok"]);
    // Previewed and worn skins are separate values: after the click the preview is 9, Ninja's
    // place in the list counted from 0, while the worn one stays 0.
    EXPECT_EQ(PlayerData::CurrentPreviewCharacter(), 9);
    EXPECT_EQ(PlayerData::CurrentCharacter(), 0);
    EXPECT_FALSE(Played(Sounds(), "SkinChanged")) << "a preview is no change of skin";
    ASSERT_TRUE(Click("CloseShopButton", 30)["ok"]);
    EXPECT_EQ(State()["page"], "MainMenu");
    EXPECT_EQ(PlayerData::CurrentPreviewCharacter(), 0) << "the worn character is back on the stage";
}

// A restart keeps the worn skin but not the preview, which starts at the first character.
TEST_F(Shop, AfterARestartWithAnotherSkinWornTheFirstOneCanBePreviewed) {
    // Set up before the shop opens, to get the state a restart leaves: Blonde (3) worn, preview
    // index 0.
    PlayerData::UnlockCharacter(kBlonde);
    PlayerData::setCurrentCharacter(kBlonde);
    PlayerData::setCurrentPreviewCharacter(0);
    OpenShop(0, 1);
    ASSERT_TRUE(Click("Skin_Astronaut", 30)["ok"]);
    // The preview index was already 0 before the click, so checking it would prove nothing; the
    // skin on the player object shows whether the character really changed.
    auto* skin = Engine::GameObject::Find("Player")->GetComponent<Vantora::CharacterSkin>();
    EXPECT_EQ(skin->CurrentCharacter(), Vantora::Character::Astronaut);
}

// Both limits are met with nothing to spare: shown level 4 is the lowest allowed, and 60 - 60
// leaves 0.
TEST_F(Shop, BuyingAtExactlyThePriceAndLevelLeavesNothingAndWearsTheSkin) {
    OpenShop(60, 4);
    EXPECT_TRUE(Find("Skin_Blonde_Buy")["interactable"]);
    ASSERT_TRUE(Click("Skin_Blonde_Buy", 30)["ok"]);
    EXPECT_TRUE(Find("ConfirmButton")["active"]);
    ASSERT_TRUE(Click("ConfirmButton", 30)["ok"]);
    // Looked at before the further 60 frames below, while the burst should still be running.
    EXPECT_TRUE(
        Engine::GameObject::Find("SkinChangedPS")->GetComponent<Engine::ParticleSystem>()->isPlaying())
        << "the burst round the character";
    Step(60);
    EXPECT_EQ(ScoreManager::Instance->PlayerScore(), 0);
    EXPECT_EQ(PlayerData::CurrentCharacter(), kBlonde);
    EXPECT_TRUE(Played(Sounds(), "SkinChanged"));
    EXPECT_TRUE(Find("Skin_Blonde_Equip")["active"]);
    EXPECT_FALSE(Find("Skin_Blonde_Buy")["active"]);
    EXPECT_FALSE(Find("ConfirmButton")["active"]);
    EXPECT_FALSE(Find("RaycastBlocker")["interactable"]) << "the overlay is gone";
    // The worn mark moved to the bought skin.
    Vantora::CharacterSkinButton& blonde = Item("Skin_Blonde");
    Vantora::CharacterSkinButton& astronaut = Item("Skin_Astronaut");
    // Three indicator colours are told apart here: active for the worn skin, disabled for one
    // owned but not worn, and locked for one not bought.
    EXPECT_EQ(blonde._indicatorImage->color(), blonde._activeIndicatorColor);
    EXPECT_FLOAT_EQ(blonde._borderImage->color().a, 0.3f);
    EXPECT_EQ(astronaut._indicatorImage->color(), astronaut._disabledIndicatorColor);
    EXPECT_EQ(blonde._equipLabel->text(), blonde._wornText);
    EXPECT_EQ(astronaut._equipLabel->text(), astronaut._equipText);
    EXPECT_FLOAT_EQ(astronaut._borderImage->color().a, 0.1f);
    EXPECT_EQ(Item("Skin_Ninja")._indicatorImage->color(), Item("Skin_Ninja")._lockedIndicatorColor);
    // Going back to an owned skin takes the equip control alone, with no dialog to confirm.
    ASSERT_TRUE(Click("Skin_Astronaut_Equip", 30)["ok"]);
    EXPECT_EQ(PlayerData::CurrentCharacter(), 0);
}

// Uses Tap instead of Click because a pointer press goes to whatever lies on top at that point. If
// the overlay covered the dialog, the confirm tap would not arrive and the balance would stay at
// 60.
TEST_F(Shop, TheDialogOverTheBlockingOverlayTakesTheFingerItself) {
    OpenShop(60, 4);
    Tap("Skin_Blonde_Buy");
    ASSERT_TRUE(Find("ConfirmButton")["active"]);
    Tap("ConfirmButton");
    EXPECT_EQ(ScoreManager::Instance->PlayerScore(), 0);
    EXPECT_EQ(PlayerData::CurrentCharacter(), kBlonde);
}

TEST_F(Shop, DecliningChargesNothingAndTakesTheOverlayAway) {
    // 100 coins is more than the price, so a wrongly made purchase would show up as 40.
    OpenShop(100, 4);
    ASSERT_TRUE(Click("Skin_Blonde_Buy", 30)["ok"]);
    ASSERT_TRUE(Click("DeclineButton", 30)["ok"]);
    Step(60);
    EXPECT_EQ(ScoreManager::Instance->PlayerScore(), 100);
    EXPECT_EQ(PlayerData::CurrentCharacter(), 0);
    EXPECT_FALSE(Find("ConfirmButton")["active"]);
    EXPECT_TRUE(Find("Skin_Blonde_Buy")["active"]);
    EXPECT_FALSE(Find("RaycastBlocker")["interactable"]) << "the overlay is gone";
}

TEST_F(Shop, EquippingTheWornAndPreviewedSkinDoesNothing) {
    OpenShop(0, 1);
    // Worn and previewed are both 0 at this point, so equipping has nothing to change and must
    // stay silent.
    ASSERT_TRUE(Click("Skin_Astronaut_Equip", 30)["ok"]);
    EXPECT_FALSE(Played(Sounds(), "SkinChanged"));
    EXPECT_EQ(PlayerData::CurrentCharacter(), 0);
    // With another skin previewed the worn one is put back on, with the sound.
    ASSERT_TRUE(Click("Skin_Maid", 30)["ok"]);
    // Maid is now previewed while Astronaut is still worn, so the same click that did nothing
    // before has a preview to undo.
    ASSERT_TRUE(Click("Skin_Astronaut_Equip", 30)["ok"]);
    EXPECT_TRUE(Played(Sounds(), "SkinChanged"));
    EXPECT_EQ(PlayerData::CurrentPreviewCharacter(), 0);
}

// The shop in a window, with a skin previewed, the dialog open and the skin bought: saved to
// build/screenshots/ for a look, and checked for the list standing clear of the dialog's buttons.
class ShopScreenshots : public ::testing::TestWithParam<std::pair<int, int>>,
                        protected VantoraTest::AutomationSession {};

// Runs once per window size; the session is opened in the body, where a missing display or window
// can still skip the test.
TEST_P(ShopScreenshots, PreviewDialogAndBoughtSkin) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: `make test` runs the tests on a virtual one";
    const std::string size = std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second);
    const std::string shots = std::string(VANTORA_BUILD_DIR) + "/screenshots/";
    std::filesystem::create_directories(shots);
    if (!Open(VantoraTest::AutomatedWindow(GetParam().first, GetParam().second, 4), "shopshots"))
        GTEST_SKIP() << "no window could be opened";
    // Saves under a name such as Shop_preview_540x960.png, so the sizes do not overwrite each
    // other. EXPECT lets the later steps run even if one picture fails.
    auto save = [&](const std::string& what) {
        const std::string path = shots + "Shop_" + what + "_" + size + ".png";
        EXPECT_TRUE(Ask({{"cmd", "screenshot"}, {"path", path}})["ok"]) << path;
    };
    Step(60);
    Press("TutorialHint", 40);
    GameManager::setLevel(5);
    // Added on top of the current balance, which is not cleared as in OpenShop. The final 60
    // therefore relies on a start at 0 and a price of 140.
    ScoreManager::Instance->AddPlayerScore(200);
    Press("ShopButton", 40);
    Press("Skin_Cheerleader", 40);
    save("preview");
    Press("Skin_Cheerleader_Buy", 40);
    save("confirm");
    // The dialog's buttons sit on the list; they must be drawn over it and take the touches.
    json confirm = Find("ConfirmButton");
    EXPECT_TRUE(confirm["interactable"]);
    Press("ConfirmButton", 40);
    Step(30);
    save("bought");
    EXPECT_EQ(PlayerData::CurrentCharacter(), 4);
    EXPECT_EQ(ScoreManager::Instance->PlayerScore(), 60);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShopScreenshots,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(1280, 720)),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // size is joined with an "x", the same form as in the picture names.
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
