/*
 * Drives the main scene's UI through the game's singletons and components, then checks what its
 * texts, canvas groups and objects show. The fixture builds the scene and runs one frame before a
 * test body starts. A test changes the score or game state, or calls a dialog, runs the world for
 * some frames where needed, and finds widgets by object name or type. Frame counts take 60 frames
 * as one second and must outlast the delays and fades they wait for.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/score/ScoreManager.h"
#include "game/ui/AnimatedScoreText.h"
#include "game/ui/FinishScoreText.h"
#include "game/ui/PanelRaycastBlocker.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/ScoreText.h"
#include "game/ui/ShopConfirmation.h"
#include "game/ui/TutorialUIAnimation.h"
#include "tests/content/ContentTest.h"

using namespace Vantora;

namespace {

// The Main scene with its UI, the counters read by their names.
class HudTest : public ::testing::Test {
protected:
    HudTest() {
        scene.BuildMain();
        scene.world.RunFrame();
        scoreText = Engine::FindObjectOfType<ScoreText>();
    }
    // The text named `name` on the page that is shown, else the first one.
    static std::string TextOf(const std::string& name, const std::string& page = "") {
        for (Engine::Text* text : Engine::FindObjectsOfType<Engine::Text>()) {
            if (text->gameObject()->name() != name) continue;
            if (!page.empty() && !IsUnder(text->transform(), page)) continue;
            return text->text();
        }
        return "<none>";
    }
    static std::string FloatingText() {
        for (AnimatedScoreText* t : Engine::FindObjectsOfType<AnimatedScoreText>())
            if (t->isActiveAndEnabled() && t->_text) return t->_text->text();
        return "<none>";
    }
    // The walk starts at `t` itself, so an object bearing the name counts as under it; it ends
    // past the root, whose parent is null.
    static bool IsUnder(Engine::Transform* t, const std::string& name) {
        for (; t; t = t->parent())
            if (t->gameObject()->name() == name) return true;
        return false;
    }
    // The downcast is unchecked, so Instance has to hold a ScoreManager by the time this is
    // called.
    ScoreManager& score() { return static_cast<ScoreManager&>(ScoreManager::Instance.Get()); }

    VantoraTest::ContentWorld scene;
    ScoreText* scoreText = nullptr;
};

TEST_F(HudTest, InFlightTheBalanceCountsUpAndAFloatingAmountRises) {
    ASSERT_NE(scoreText, nullptr);
    // Outside the flight a rise waits for the coins flying to the counter, then counts up.
    score().AddPlayerScore(40);
    EXPECT_EQ(TextOf("ScoreText"), "0");
    // Delay plus duration in seconds, turned into frames: 1.25 s would give 75, and the 10 extra
    // cover the fraction the cast drops.
    scene.world.RunFrames(static_cast<int>((scoreText->_countDelay + scoreText->_animationDuration) * 60) +
                          10);
    EXPECT_EQ(TextOf("ScoreText"), "40");
    GameManager::Instance->SetGameState(GameState::Gameplay);
    score().AddPlayerScore(5);
    EXPECT_EQ(TextOf("ScoreText"), "40");
    EXPECT_EQ(scoreText->LiveTexts(), 1u);
    EXPECT_EQ(FloatingText(), "+5");
    // Ten frames are about 167 ms, so the count must be under way but unfinished: only 41 to 44
    // pass. A jump straight to 45, or a wait like the one before the flight, fails.
    scene.world.RunFrames(10);
    const int midway = std::stoi(TextOf("ScoreText"));
    EXPECT_GT(midway, 40);
    EXPECT_LT(midway, 45);
    scene.world.RunFrames(60);
    EXPECT_EQ(TextOf("ScoreText"), "45");
    EXPECT_EQ(scoreText->LiveTexts(), 0u) << "the floating text went back to its pool";
}

TEST_F(HudTest, FloatingTextsKeepTheirSpacingAndTheirCap) {
    GameManager::Instance->SetGameState(GameState::Gameplay);
    score().AddPlayerScore(1);
    scene.world.RunFrames(18);  // 300 ms
    score().AddPlayerScore(1);
    EXPECT_EQ(scoreText->LiveTexts(), 1u) << "the second pickup came too soon for its own text";
    scene.world.RunFrames(40);
    EXPECT_EQ(TextOf("ScoreText"), "2") << "both counts ran";

    // Past the spacing, the cap holds them back instead.
    scoreText->_maxAnimatedScoreTextsCount = 1;
    // With no spacing required, only the cap can stop the second of two pickups made in the same
    // frame.
    scoreText->_minMillisecondsFromLastText = 0;
    score().AddPlayerScore(1);
    score().AddPlayerScore(1);
    EXPECT_LE(scoreText->LiveTexts(), 1u);
}

// One row of the result test: `state` picks the page, `first` is the text right after the state
// change and `last` the one 120 frames later.
struct FinishCase {
    const char* name;
    GameState state;
    const char* text;
    const char* first;
    const char* last;
};

// 38 is 37.6 rounded; cutting off the fraction would give 37.
const FinishCase kFinishes[] = {
    {"a win counts the distance up", GameState::Win, "DistanceScoreText", "0", "38"},
    {"a loss counts the lost distance down", GameState::Lose, "DistanceScoreText", "38", "0"},
    {"a win counts the rings up", GameState::Win, "LevelScoreText", "0", "12"},
    {"a loss counts the rings up too", GameState::Lose, "LevelScoreText", "0", "12"},
};

TEST_F(HudTest, ResultTextsCountUpAndDown) {
    for (const FinishCase& c : kFinishes) {
        SCOPED_TRACE(c.name);
        // The rows share one scene, so each has to begin a new flight. Were the tallies kept, the
        // third row would end at 36 rings instead of 12.
        GameManager::Instance->SetGameState(GameState::WaitingInput);
        GameManager::Instance->SetGameState(GameState::Gameplay);
        score().AddDistanceScore(37.6f);
        score().Add(12);
        const std::string page = c.state == GameState::Win ? "Win" : "Lose";
        GameManager::Instance->SetGameState(c.state);
        EXPECT_EQ(TextOf(c.text, page), c.first);
        scene.world.RunFrames(120);
        EXPECT_EQ(TextOf(c.text, page), c.last);
    }
}

TEST_F(HudTest, TheWinTitleNamesTheLevelJustCompletedAndTheMenuTheNextOne) {
    // No frame runs in this test, so the texts must change within the calls that set the state and
    // report the button.
    GameManager::Instance->SetGameState(GameState::Gameplay);
    GameManager::Instance->SetGameState(GameState::Win);
    EXPECT_EQ(TextOf("LevelCompletedText"), "LEVEL 1 COMPLETED!");
    GameManager::Instance->TrackUIButtonAction(UIButtonType::NextLevel);
    EXPECT_EQ(TextOf("LevelText", "MainMenu"), "LEVEL 2");
    EXPECT_EQ(TextOf("Number", "Gameplay"), "2") << "the bar's current level";
}

}  // namespace

namespace {

TEST_F(HudTest, TheConfirmationDialogShowsNameAndPriceAndItsButtonsAnswer) {
    auto* dialog = Engine::FindObjectOfType<ShopConfirmation>();
    ASSERT_NE(dialog, nullptr);
    int confirmed = 0;
    dialog->BuyProduct([&] { ++confirmed; }, "Raven", "250");
    scene.world.RunFrames(30);
    EXPECT_EQ(TextOf("Product"), "Raven\n250");
    auto* confirm = Engine::GameObject::Find("ConfirmButton");
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(Engine::EventSystem::Press(confirm));
    EXPECT_EQ(confirmed, 1);
    // A second request with its own callback: the count staying at 1 shows that declining ran
    // neither this one nor the first again.
    dialog->BuyProduct([&] { ++confirmed; }, "Owl", "900");
    EXPECT_TRUE(Engine::EventSystem::Press(Engine::GameObject::Find("DeclineButton")));
    EXPECT_EQ(confirmed, 1) << "declined";
}

TEST_F(HudTest, TheBlockerShowsItsWaitingTextOnlyOnceFadedInAndAResultBeforeLettingGo) {
    auto* blocker = Engine::FindObjectOfType<PanelRaycastBlocker>();
    ASSERT_NE(blocker, nullptr);
    Engine::GameObject* waiting = blocker->_waitingText.get();
    auto* group = blocker->gameObject()->GetComponent<Engine::CanvasGroup>();
    // Raycasts must be blocked as soon as Show returns, so clicks are held back while the panel is
    // still fading in.
    PanelRaycastBlocker::Instance->Show(true);
    EXPECT_TRUE(group->blocksRaycasts());
    EXPECT_FALSE(waiting->activeSelf()) << "not before the fade-in";
    scene.world.RunFrames(30);
    EXPECT_TRUE(waiting->activeSelf());

    PanelRaycastBlocker::Instance->Hide(ResultType::Success);
    EXPECT_EQ(blocker->_resultText->text(), "SUCCESS");
    EXPECT_TRUE(group->blocksRaycasts()) << "the result stays up for its delay";
    scene.world.RunFrames(150);
    EXPECT_FALSE(group->blocksRaycasts());

    PanelRaycastBlocker::Instance->Show(false);
    EXPECT_FALSE(waiting->activeSelf()) << "a waiting text left over goes at once";
    PanelRaycastBlocker::Instance->Hide(ResultType::Unknown);
    scene.world.RunFrames(30);
    EXPECT_FALSE(group->blocksRaycasts());
}

}  // namespace

namespace {

TEST_F(HudTest, ATouchBeforeTheHintStartsCancelsItsAnimation) {
    auto* hint = Engine::FindObjectOfType<TutorialUIAnimation>();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(GameManager::Instance->CurrentGameState(), GameState::Tutorial);
    // The finger's alpha tells whether the hint's animation has begun: it stays 0 until the
    // fade-in moves it.
    Engine::Image* finger = hint->_fingerRectTr->gameObject()->GetComponent<Engine::Image>();
    hint->Dismiss();
    EXPECT_EQ(GameManager::Instance->CurrentGameState(), GameState::WaitingInput);
    EXPECT_FALSE(hint->gameObject()->activeSelf());
    EXPECT_TRUE(hint->_textScaleAnimation->gameObject()->activeSelf()) << "the start button is back";
    // Three seconds, one more than the pause test below takes to get past the start delay, so a
    // start still pending would show.
    scene.world.RunFrames(180);
    EXPECT_FLOAT_EQ(finger->color().a, 0) << "the pending start was cancelled";
}

TEST_F(HudTest, WhilePausedTheHintsTimersRunButItsFadesStandStill) {
    auto* hint = Engine::FindObjectOfType<TutorialUIAnimation>();
    ASSERT_NE(hint, nullptr);
    Engine::Image* finger = hint->_fingerRectTr->gameObject()->GetComponent<Engine::Image>();
    // Scale 0 stops scaled time only: timers on real time still run out, while a fade driven by
    // scaled time makes no progress.
    Engine::Time::setTimeScale(0);
    scene.world.RunFrames(120);  // past the start delay, in real time
    EXPECT_FLOAT_EQ(finger->color().a, 0) << "the fade started but stands still";
    Engine::Time::setTimeScale(1);
    // With time moving again, the fade that had already started must nearly finish within a
    // second.
    scene.world.RunFrames(60);
    EXPECT_GT(finger->color().a, 0.9f);
}

}  // namespace
