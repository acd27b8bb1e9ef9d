// The house advertisements and the share toast as the player meets them: built from platform.json
// over the local advertising service, clicked through the event system.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Advertising.h"
#include "engine/platform/ShareSheet.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/score/DailyReward.h"
#include "game/services/AdvertisementOverlay.h"
#include "game/ui/ShareButton.h"
#include "tests/content/ContentTest.h"

namespace {

using Engine::AdOutcome;

// Holds a local advertising service and share sheet, makes them the current ones, and builds a
// content world over them. The overlay comes from the world's services, not from a prefab the test
// builds, and the three subscriptions turn each way an advertisement can end into a word in
// `ends`.
class AdvertisementOverlayTest : public ::testing::Test {
protected:
    AdvertisementOverlayTest() {
        // Both services are made current before the world exists, because the ContentWorld
        // constructor already creates the game's services, the overlay's among them.
        Engine::AdvertisingService::SetCurrent(&ads);
        Engine::ShareSheet::SetCurrent(&share);
        content = std::make_unique<VantoraTest::ContentWorld>();
        content->world.RunFrame();
        overlay = Engine::FindObjectOfType<Vantora::AdvertisementOverlay>();
        ads.OnRewardedCompleted.Subscribe([this] { ends.push_back("completed"); });
        ads.OnRewardedSkipped.Subscribe([this] { ends.push_back("skipped"); });
        ads.OnInterstitialCompleted.Subscribe([this] { ends.push_back("interstitial"); });
    }
    ~AdvertisementOverlayTest() override {
        // The world goes first, while both services are still current, so objects that reach for
        // them as they are destroyed still find them.
        content.reset();
        Engine::ShareSheet::SetCurrent(nullptr);
        Engine::AdvertisingService::SetCurrent(nullptr);
    }
    Engine::Button* ButtonNamed(const char* name) {
        Engine::GameObject* go = Engine::GameObject::Find(name);
        return go ? go->GetComponent<Engine::Button>() : nullptr;
    }
    // A name that is not found counts as inactive, the same as an object that is switched off.
    bool Active(const char* name) {
        Engine::GameObject* go = Engine::GameObject::Find(name);
        return go && go->activeInHierarchy();
    }
    void Frames(int n) { content->world.RunFrames(n); }
    // A press and release on the object, through the event system, as a player taps.
    void Tap(const char* name) {
        // The object must exist and have a RectTransform, as neither lookup is checked. The press
        // and the release each get a frame of their own; without the frame between them the event
        // system would not see the pointer held down.
        Engine::Vector2 at =
            Engine::GameObject::Find(name)->GetComponent<Engine::RectTransform>()->screenPosition();
        content->pointer.Press(at);
        Frames(1);
        content->pointer.Release();
        Frames(1);
    }

    Engine::AdvertisingService ads;
    Engine::ShareSheet share{false};
    std::unique_ptr<VantoraTest::ContentWorld> content;
    Vantora::AdvertisementOverlay* overlay = nullptr;
    // One word for each advertisement that ended, in order, so a comparison of the whole list also
    // catches an end reported twice or under the wrong event.
    std::vector<std::string> ends;
};

TEST_F(AdvertisementOverlayTest, ARewardedAdvertisementMayBeSkippedWhileItCountsAndClosedAfter) {
    ASSERT_TRUE(overlay);
    ads.ShowRewarded();
    EXPECT_TRUE(Active("AdvertisementOverlay"));
    EXPECT_FALSE(ads.IsRewardedReady()) << "one at a time";
    Tap("AdSkipButton");
    EXPECT_EQ(ends, (std::vector<std::string>{"skipped"}));
    EXPECT_FALSE(Active("AdvertisementOverlay"));

    ads.ShowRewarded();
    // Clicked directly and not through Tap, because the return value tells whether the button took
    // the click.
    EXPECT_FALSE(ButtonNamed("AdCloseButton")->Click()) << "no closing before the countdown ends";
    // 302 frames take the countdown past its end, after which the skip button is gone and the
    // close button works.
    Frames(5 * 60 + 2);
    EXPECT_FALSE(Active("AdSkipButton")) << "watched: nothing to skip";
    Tap("AdCloseButton");
    EXPECT_EQ(ends, (std::vector<std::string>{"skipped", "completed"}));
}

TEST_F(AdvertisementOverlayTest, LeftAloneItEndsAsTheServiceIsSet) {
    struct Case {
        AdOutcome outcome;
        bool rewarded;
        int frames;
        const char* end;
    };
    // The configured outcome decides only how a rewarded advertisement ends. An interstitial
    // reports the same single end for Skip as for Complete, and a skipped rewarded one is over
    // within 120 frames where the others are given 420.
    for (const Case& c : {Case{AdOutcome::Complete, true, 7 * 60, "completed"},
                          Case{AdOutcome::Skip, true, 2 * 60, "skipped"},
                          Case{AdOutcome::Skip, false, 7 * 60, "interstitial"},
                          Case{AdOutcome::Complete, false, 7 * 60, "interstitial"}}) {
        // All four cases run on the same overlay and subscriptions, so the ends of the case before
        // must be dropped first.
        ends.clear();
        ads.Configure({true, c.outcome});
        c.rewarded ? ads.ShowRewarded() : ads.ShowInterstitial();
        Frames(c.frames);
        EXPECT_EQ(ends, (std::vector<std::string>{c.end})) << c.end;
        EXPECT_FALSE(overlay->Showing());
    }
}

TEST_F(AdvertisementOverlayTest, TheBannerShowsFromTheStartAndASharedScoreGetsAToast) {
    EXPECT_TRUE(Active("Banner")) << "the advertising policy asked for it before the first frame";
    EXPECT_FALSE(Active("Toast"));
    // The toast is checked straight after the call, with no frame in between, so it has to be
    // switched on within Share itself.
    share.Share("text", {});
    EXPECT_TRUE(Active("Toast"));
    Frames(3 * 60);
    EXPECT_FALSE(Active("Toast")) << "it goes by itself";
}

}  // namespace

namespace {

// What the pages will host reads its deployment values from the same file.
TEST(PlatformData, TheShareTextAndTheDailyRewardComeFromTheData) {
    VantoraTest::ContentWorld content;
    auto* go = Engine::GameObject::Create("ShareButton");
    auto* share = go->AddComponent<Vantora::ShareButton>();
    // Fills the component from the "share" entry alone, without building a prefab, so the text
    // below is made from the shipped template with the score 12 put in.
    content.library.Read(content.library.File("platform.json").Field("share"), *share, go);
    EXPECT_EQ(share->ShareText(12),
              "Hey! My score is 12! Try beat my score in this game\nmarket://details?id=com.vantora.flyer");
    content.Build({"DailyReward"});
    auto* daily = Engine::FindObjectOfType<Vantora::DailyReward>();
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->_rewards.front(), 20);
    EXPECT_EQ(daily->_rewards.size(), 7u);
}

}  // namespace
