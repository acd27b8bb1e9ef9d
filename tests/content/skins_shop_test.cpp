/*
 * Drives the skin shop's offers to check buying, previewing, equipping and the level bar. An offer
 * goes by the balance in ScoreManager and the saved level in GameManager, asks a dialog before it
 * charges, and on a yes the skin is unlocked and worn. The dialog and the sound controller are
 * fakes that record what they are told, so a test can answer when it likes and count the sounds.
 * PlayerData and the saved level are reached through static calls, so some tests set them back at
 * the end. A last test weighs the prices against what won levels earn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ContentTest.h"
#include "content/Library.h"
#include "engine/scene/World.h"
#include "game/audio/AudioController.h"
#include "game/course/CurvedPath.h"
#include "game/flow/GameManager.h"
#include "game/player/CharacterSkin.h"
#include "game/player/PlayerMovement.h"
#include "game/score/PlayerData.h"
#include "game/score/ScoreManager.h"
#include "game/shop/CharacterSkinOffer.h"
#include "game/shop/IShopConfirmation.h"

using namespace Vantora;
using Engine::GameObject;

namespace {

class CountingSounds final : public NullSoundController {
public:
    std::vector<SoundType> played;
    void PlaySound(SoundType t) override { played.push_back(t); }
};

// Holds the dialog open until the test answers it.
class FakeConfirmation final : public IShopConfirmation {
public:
    bool blocked = false;
    int asked = 0;
    std::string title, price;
    std::function<void()> confirm;

    void ShowBlocker() override { blocked = true; }
    void HideBlocker() override { blocked = false; }
    void BuyProduct(std::function<void()> onConfirm, const std::string& productTitle,
                    const std::string& priceText) override {
        ++asked;
        confirm = std::move(onConfirm);
        title = productTitle;
        price = priceText;
    }
    // Runs the stored callback and nothing else, so a blocker that is gone afterwards was hidden
    // by the purchase itself. Call it only after BuyProduct: an empty std::function throws.
    void Confirm() { confirm(); }
    // The dialog hides itself and the overlay.
    void Decline() { HideBlocker(); }
};

// The state machine, the score, the player and the shop's offers from the shipped data.
class SkinsShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerData::setCurrentPreviewCharacter(0);  // as at program start
        scene.Build({"GameManager", "ScoreManager", "LevelPath", "Player", "SkinsShop"});
        manager = Engine::FindObjectOfType<GameManager>();
        score = Engine::FindObjectOfType<ScoreManager>();
        skin = GameObject::Find("Player")->GetComponent<CharacterSkin>();
        scene.world.RunFrame();
    }

    CharacterSkinOffer* Offer(Character c) const {
        return GameObject::Find(std::string("SkinOffer_") + Engine::NameOf(c))
            ->GetComponent<CharacterSkinOffer>();
    }
    // The balance and the saved level the player sees as `shownLevel`.
    void Have(float coins, int shownLevel) {
        // Taking away the present score brings it to zero first, whatever a test had before. Saved
        // levels count from 0 and shown ones from 1, so a shown level of 6 is stored as 5.
        score->SubstractFromPlayerScore(score->PlayerScore());
        score->AddPlayerScore(coins);
        GameManager::setLevel(shownLevel - 1);
    }

    CountingSounds sounds;
    // Declared before the scene, so the counting controller is in place when the scene is built
    // and outlives it: members are built in order and destroyed in reverse. It refers to sounds,
    // which must therefore come first.
    AppCore::ScopedService<ISoundController, NullSoundController> soundService{AudioController::Instance,
                                                                               sounds};
    VantoraTest::ContentWorld scene;
    GameManager* manager = nullptr;
    ScoreManager* score = nullptr;
    CharacterSkin* skin = nullptr;
    FakeConfirmation dialog;
};

}  // namespace

TEST_F(SkinsShopTest, BuyingAtExactlyThePriceAndLevelLeavesNothingAndWearsTheSkin) {
    CharacterSkinOffer* blonde = Offer(Character::Blonde);
    // Both limits are met exactly, so the check must allow equality. The balance of 60 then ends
    // at 0.
    Have(blonde->_characterPriceCoins, static_cast<int>(blonde->_minCharacterLevel));
    blonde->Initialize();
    EXPECT_FALSE(blonde->Unlocked());
    EXPECT_TRUE(blonde->CanBuy());
    blonde->PurchaseForInGameCurrency(dialog);
    EXPECT_TRUE(dialog.blocked);
    EXPECT_EQ(dialog.title, blonde->_productTitle);
    EXPECT_EQ(dialog.price, "60 coins");
    dialog.Confirm();
    EXPECT_EQ(score->PlayerScore(), 0);
    EXPECT_FALSE(dialog.blocked);
    EXPECT_TRUE(blonde->Unlocked());
    EXPECT_EQ(PlayerData::UnlockedCharacters(), (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(PlayerData::CurrentCharacter(), 3);
    EXPECT_EQ(skin->CurrentCharacter(), Character::Blonde) << "worn at once";
    EXPECT_EQ(sounds.played, std::vector<SoundType>{SoundType::SkinChanged});
}

TEST_F(SkinsShopTest, ABuyWithoutTheCoinsOrTheLevelIsRefusedAndADeclineChargesNothing) {
    CharacterSkinOffer* mummy = Offer(Character::Mummy);
    const float price = mummy->_characterPriceCoins;
    const int level = static_cast<int>(mummy->_minCharacterLevel);
    struct Case {
        const char* what;
        float coins;
        int level;
    };
    // Each case misses one limit by one and meets the other, so neither check can cover for the
    // other.
    const Case refused[] = {{"a coin short", price - 1, level}, {"a level short", price, level - 1}};
    for (const Case& c : refused) {
        Have(c.coins, c.level);
        mummy->Initialize();
        EXPECT_FALSE(mummy->CanBuy()) << c.what;
        mummy->PurchaseForInGameCurrency(dialog);
        EXPECT_EQ(dialog.asked, 0) << c.what;
        EXPECT_FALSE(dialog.blocked) << c.what;
        EXPECT_EQ(score->PlayerScore(), c.coins) << c.what;
    }
    Have(price + 5, level);
    // No Initialize here: the last one saw a level too low, so the purchase must judge by the
    // balance and level of the moment.
    mummy->PurchaseForInGameCurrency(dialog);
    ASSERT_EQ(dialog.asked, 1);
    dialog.Decline();
    EXPECT_FALSE(dialog.blocked);
    EXPECT_EQ(score->PlayerScore(), price + 5);
    EXPECT_FALSE(mummy->Unlocked());
    EXPECT_EQ(PlayerData::CurrentCharacter(), 0);
    EXPECT_TRUE(sounds.played.empty());
}

TEST_F(SkinsShopTest, EquippingTheWornAndPreviewedSkinDoesNothing) {
    PlayerData::UnlockCharacter(5);
    CharacterSkinOffer* astronaut = Offer(Character::Astronaut);
    CharacterSkinOffer* girl = Offer(Character::Girl);
    astronaut->SelectSkin();
    EXPECT_TRUE(sounds.played.empty()) << "worn and previewed already";

    girl->Preview();
    EXPECT_EQ(skin->CurrentCharacter(), Character::Girl);
    astronaut->SelectSkin();  // worn, but another previewed: back to it, with the sound
    EXPECT_EQ(PlayerData::CurrentPreviewCharacter(), 0);
    EXPECT_EQ(skin->CurrentCharacter(), Character::Astronaut);
    EXPECT_EQ(sounds.played.size(), 1u);

    girl->SelectSkin();
    EXPECT_EQ(PlayerData::CurrentCharacter(), 5);
    EXPECT_TRUE(girl->Worn());
    EXPECT_FALSE(astronaut->Worn());
    EXPECT_EQ(sounds.played.size(), 2u);
    PlayerData::setCurrentCharacter(0);
}

TEST_F(SkinsShopTest, APreviewShowsTheSkinUntilTheWayBackToTheMenu) {
    CharacterSkinOffer* ninja = Offer(Character::Ninja);
    ninja->Preview();
    EXPECT_EQ(PlayerData::CurrentPreviewCharacter(), 9);
    EXPECT_EQ(skin->CurrentCharacter(), Character::Ninja);
    // Changes the model behind the offer's back. Had the second Preview sent anything, the model
    // would be Ninja again, so Cheerleader still standing proves that it did nothing.
    skin->SetCharacter(4);
    ninja->Preview();  // already previewed: nothing is sent
    EXPECT_EQ(skin->CurrentCharacter(), Character::Cheerleader);
    manager->TrackUIButtonAction(UIButtonType::MainMenu);
    EXPECT_EQ(skin->CurrentCharacter(), Character::Astronaut);
    // Starts at 1 because 0 is the worn Astronaut, whose own objects may show. The rest must be
    // hidden, the previewed Ninja's among them.
    for (size_t c = 1; c < skin->_charactersStuff.size(); ++c)
        for (const auto& object : skin->_charactersStuff[c].SpecificObjects())
            EXPECT_FALSE(object->activeSelf());
    EXPECT_TRUE(sounds.played.empty());
    PlayerData::setCurrentPreviewCharacter(0);
}

TEST_F(SkinsShopTest, TheLevelBarFillsTowardsTheRequiredLevel) {
    struct Case {
        Character character;
        int shownLevel;
        std::string text;
        float fill;
    };
    // The fill is the shown level over the required one, capped at 1, while the text keeps the
    // true level: 25 of 20 would be 1.25 but fills to 1.
    const Case cases[] = {
        {Character::Cheerleader, 1, "Level: 1 / 6", 1.0f / 6.0f},
        {Character::Cheerleader, 6, "Level: 6 / 6", 1.0f},
        {Character::Ninja, 25, "Level: 25 / 20", 1.0f},
    };
    for (const Case& c : cases) {
        Have(0, c.shownLevel);
        CharacterSkinOffer* offer = Offer(c.character);
        offer->Initialize();
        EXPECT_EQ(offer->CharacterProgressText(), c.text);
        EXPECT_NEAR(offer->CharacterProgress(), c.fill, 1e-6f);
    }
    GameManager::setLevel(0);
}

// Winning every level on the way pays for each skin when its level comes, from the distance
// coins alone: the levels' lengths and the coins per distance are read from the same data.
TEST(SkinsShopData, PricesRiseFromAFreeFirstSkinAndAreEarnedOnTheWay) {
    VantoraTest::ContentWorld scene;
    scene.Build({"GameManager", "ScoreManager", "LevelPath", "Player", "SkinsShop"});
    auto* path = Engine::FindObjectOfType<CurvedPath>();
    auto* movement = Engine::FindObjectOfType<PlayerMovement>();
    ASSERT_TRUE(path && movement);
    // The level's length as the path lays it for that saved level.
    auto coinsForWinning = [&](int savedLevel) {
        GameManager::setLevel(savedLevel);
        path->GeneratePath();
        return std::floor(path->LevelLength() / movement->_coinsDistance) * movement->_coinsPerDistance;
    };

    float spent = 0, lastPrice = -1, lastLevel = 0;
    for (int32_t i = 0; i < kCharacterCount; ++i) {
        auto* offer = GameObject::Find(std::string("SkinOffer_") + Engine::NameOf(static_cast<Character>(i)))
                          ->GetComponent<CharacterSkinOffer>();
        if (i == 0) {
            EXPECT_EQ(offer->_characterPriceCoins, 0);
            EXPECT_EQ(offer->_minCharacterLevel, 1);
        }
        EXPECT_GT(offer->_characterPriceCoins, lastPrice) << offer->_productTitle;
        EXPECT_GE(offer->_minCharacterLevel, lastLevel) << offer->_productTitle;
        lastPrice = offer->_characterPriceCoins;
        lastLevel = offer->_minCharacterLevel;
        // Shown level L is reached by winning saved levels 0 .. L - 2.
        float earned = 0;
        // Level 1 asks for no wins and so earns 0, which is enough for the free skin; level 6
        // counts saved levels 0 to 4.
        for (int k = 0; k + 2 <= static_cast<int>(offer->_minCharacterLevel); ++k)
            earned += coinsForWinning(k);
        // Runs over all skins so far, since the coins for earlier skins are gone: each must be
        // affordable after buying those before it.
        spent += offer->_characterPriceCoins;
        EXPECT_LE(spent, earned) << offer->_productTitle << " is out of reach at its level";
    }
    GameManager::setLevel(0);
}
