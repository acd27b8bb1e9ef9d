// The skin shop driven as a player would: by the named items and the confirmation dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "app/Automation.h"
#include "app/GameApp.h"
#include "game/flow/GameManager.h"
#include "game/score/PlayerData.h"
#include "game/score/ScoreManager.h"

using nlohmann::json;
using Vantora::GameManager;
using Vantora::PlayerData;
using Vantora::ScoreManager;

namespace {

class Shop : public ::testing::Test {
protected:
    Shop() {
        dir = (std::filesystem::temp_directory_path() /
               ("vantora-shop-" + std::to_string(std::random_device{}())))
                  .string();
        std::filesystem::create_directories(dir);
        Vantora::App::Options o;
        o.headless = true;
        o.automation = true;
        o.dataDir = dir;
        o.seed = 3;
        o.seedGiven = true;
        app = std::make_unique<Vantora::App::GameApp>(o);
        started = app->Start();
        automation = std::make_unique<Vantora::App::Automation>(*app);
    }
    ~Shop() override {
        automation.reset();
        app.reset();
        std::filesystem::remove_all(dir);
    }
    json Ask(const json& cmd) { return json::parse(automation->Handle(cmd.dump())); }
    json Find(const std::string& name) { return Ask({{"cmd", "find"}, {"name", name}}); }
    json Click(const std::string& name) {
        json r = Ask({{"cmd", "click"}, {"name", name}});
        Step(30);
        return r;
    }
    void Step(int frames) { Ask({{"cmd", "step"}, {"frames", frames}}); }
    json Sounds() { return Ask({{"cmd", "sounds"}})["sounds"]; }
    static bool Played(const json& sounds, const std::string& sound) {
        for (const json& s : sounds)
            if (s["sound"] == sound && s["action"] == "play") return true;
        return false;
    }
    // The shop opened from the menu with `coins` and the shown level `level`.
    void OpenShop(float coins, int level) {
        ASSERT_TRUE(started);
        Step(5);
        ASSERT_TRUE(Click("TutorialHint")["ok"]);
        GameManager::setLevel(level - 1);
        ScoreManager::Instance->SubstractFromPlayerScore(ScoreManager::Instance->PlayerScore());
        ScoreManager::Instance->AddPlayerScore(coins);
        ASSERT_TRUE(Click("ShopButton")["ok"]);
        ASSERT_EQ(Ask({{"cmd", "state"}})["page"], "Shop");
        Sounds();
    }

    std::string dir;
    std::unique_ptr<Vantora::App::GameApp> app;
    std::unique_ptr<Vantora::App::Automation> automation;
    bool started = false;
};

// Blonde: 60 coins from the shown level 4 (skins_shop.json); index 3.
constexpr int kBlonde = 3;

TEST_F(Shop, EveryCharacterHasItsItemAndTheFreeSkinIsWorn) {
    OpenShop(0, 1);
    for (const char* name : {"Astronaut", "BasketballPlayer", "BasketballPlayer23", "Blonde", "Cheerleader",
                             "Girl", "Leading", "Maid", "Mummy", "Ninja"}) {
        const std::string item = std::string("Skin_") + name;
        EXPECT_TRUE(Find(item)["active"]) << item;
        const bool owned = std::string(name) == "Astronaut";
        EXPECT_EQ(Find(item + "_Equip")["active"], owned) << item;
        EXPECT_EQ(Find(item + "_Buy")["active"], !owned) << item;
    }
    EXPECT_FALSE(Find("Skin_Blonde_Buy")["interactable"]) << "no coins, too low a level";
}

TEST_F(Shop, PreviewShowsTheSkinAndTheMenuShowsTheWornOneAgain) {
    OpenShop(0, 1);
    ASSERT_TRUE(Click("Skin_Ninja")["ok"]);
    EXPECT_EQ(PlayerData::CurrentPreviewCharacter(), 9);
    EXPECT_EQ(PlayerData::CurrentCharacter(), 0);
    EXPECT_FALSE(Played(Sounds(), "SkinChanged")) << "a preview is no change of skin";
    ASSERT_TRUE(Click("CloseShopButton")["ok"]);
    EXPECT_EQ(Ask({{"cmd", "state"}})["page"], "MainMenu");
    EXPECT_EQ(PlayerData::CurrentPreviewCharacter(), 0) << "the worn character is back on the stage";
}

TEST_F(Shop, BuyingAtExactlyThePriceAndLevelLeavesNothingAndWearsTheSkin) {
    OpenShop(60, 4);
    EXPECT_TRUE(Find("Skin_Blonde_Buy")["interactable"]);
    ASSERT_TRUE(Click("Skin_Blonde_Buy")["ok"]);
    EXPECT_TRUE(Find("ConfirmButton")["active"]);
    ASSERT_TRUE(Click("ConfirmButton")["ok"]);
    Step(60);
    EXPECT_EQ(ScoreManager::Instance->PlayerScore(), 0);
    EXPECT_EQ(PlayerData::CurrentCharacter(), kBlonde);
    EXPECT_TRUE(Played(Sounds(), "SkinChanged"));
    EXPECT_TRUE(Find("Skin_Blonde_Equip")["active"]);
    EXPECT_FALSE(Find("Skin_Blonde_Buy")["active"]);
    EXPECT_FALSE(Find("ConfirmButton")["active"]);
    EXPECT_FALSE(Find("RaycastBlocker")["interactable"]) << "the overlay is gone";
    ASSERT_TRUE(Click("Skin_Astronaut_Equip")["ok"]);
    EXPECT_EQ(PlayerData::CurrentCharacter(), 0);
}

TEST_F(Shop, DecliningChargesNothingAndTakesTheOverlayAway) {
    OpenShop(100, 4);
    ASSERT_TRUE(Click("Skin_Blonde_Buy")["ok"]);
    ASSERT_TRUE(Click("DeclineButton")["ok"]);
    Step(60);
    EXPECT_EQ(ScoreManager::Instance->PlayerScore(), 100);
    EXPECT_EQ(PlayerData::CurrentCharacter(), 0);
    EXPECT_FALSE(Find("ConfirmButton")["active"]);
    EXPECT_TRUE(Find("Skin_Blonde_Buy")["active"]);
    EXPECT_FALSE(Find("RaycastBlocker")["interactable"]) << "the overlay is gone";
}

TEST_F(Shop, EquippingTheWornAndPreviewedSkinDoesNothing) {
    OpenShop(0, 1);
    ASSERT_TRUE(Click("Skin_Astronaut_Equip")["ok"]);
    EXPECT_FALSE(Played(Sounds(), "SkinChanged"));
    EXPECT_EQ(PlayerData::CurrentCharacter(), 0);
    // With another skin previewed the worn one is put back on, with the sound.
    ASSERT_TRUE(Click("Skin_Maid")["ok"]);
    ASSERT_TRUE(Click("Skin_Astronaut_Equip")["ok"]);
    EXPECT_TRUE(Played(Sounds(), "SkinChanged"));
    EXPECT_EQ(PlayerData::CurrentPreviewCharacter(), 0);
}

}  // namespace
