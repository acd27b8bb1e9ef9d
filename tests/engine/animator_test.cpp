/*
 * Drives a small state machine that poses one bone, and checks which state is current and where
 * the bone ends up. The fixture builds the model, its states and transitions, and most checks then
 * call Evaluate with a chosen time step instead of running frames. No state is current until the
 * first Evaluate, which enters the first in the list. Triggers are stored by SetTrigger and taken
 * by a later Evaluate.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/scene/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace Engine;

namespace {

// Folds 180 to 360 degrees onto the negative side, so 350 reads as -10 and an angle just below
// zero compares as a small number.
float Signed(float degrees) {
    return degrees >= 180.0f ? degrees - 360.0f : degrees;
}

// A bone under an animator with a still state, a swinging state and an empty one.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* root = GameObject::Create("Model");
        bone = GameObject::Create("Bone", root->transform())->transform();
        animator = root->AddComponent<Animator>();
        AnimatorChannel still;
        still.bone = bone;
        still.eulerAngles = {0, 0, 40};
        AnimatorChannel swing;
        swing.bone = bone;
        swing.eulerAngles = {0, 0, 0};
        swing.eulerAmplitude = {0, 0, 10};
        swing.period = 2;
        swing.movesPosition = true;
        swing.position = {0, 1, 0};
        // The number after a state's name is its blend time: Idle takes one second to blend in,
        // the others none. In a transition, an empty source state matches any current state.
        animator->setStates({{"Idle", 1, {still}}, {"Swing", 0, {swing}}, {"Empty", 0, {}}});
        animator->setTransitions({{"Idle", "Go", "Swing"}, {"", "Empty", "Empty"}});
    }

    // The world owns the objects that SetUp creates, and the pointers below only borrow them.
    World world;
    Transform* bone = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, EntersTheFirstStateAndBlendsTheBonesInFromWhereTheyWere) {
    EXPECT_EQ(animator->currentState(), "");
    animator->Evaluate(0.5f);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_NEAR(bone->localEulerAngles().z, 20, 0.01f) << "half way through the blend";
    // The total is now 1.1 seconds, past the one-second blend, so the angle rests at 40 and does
    // not overshoot.
    animator->Evaluate(0.6f);
    EXPECT_NEAR(bone->localEulerAngles().z, 40, 0.01f);
}

TEST_F(AnimatorTest, TriggersTakeOnlyTheTransitionsOfTheCurrentStateAndStayUntilUsed) {
    animator->Evaluate(0.1f);
    animator->Play("Swing");
    animator->SetTrigger("Go");  // no transition from Swing: it waits
    animator->Evaluate(0.5f);    // a quarter period: the top of the swing
    EXPECT_EQ(animator->currentState(), "Swing");
    EXPECT_TRUE(animator->IsTriggerSet("Go"));
    EXPECT_NEAR(Signed(bone->localEulerAngles().z), 10, 0.01f);
    EXPECT_NEAR(bone->localPosition().y, 1, 1e-5f);
    animator->Play("Idle");
    // One Evaluate both enters Idle and follows its transition on the waiting trigger, which uses
    // the trigger up.
    animator->Evaluate(0.01f);
    EXPECT_EQ(animator->currentState(), "Swing") << "the waiting trigger is taken from Idle";
    EXPECT_FALSE(animator->IsTriggerSet("Go"));

    animator->SetTrigger("Go");
    // A reset trigger leaves nothing to take, so Idle stays current this time.
    animator->ResetTrigger("Go");
    animator->Play("Idle");
    animator->Evaluate(0.01f);
    EXPECT_EQ(animator->currentState(), "Idle");

    animator->SetTrigger("Empty");  // from any state
    animator->Evaluate(0.01f);
    EXPECT_EQ(animator->currentState(), "Empty");
    Quaternion held = bone->localRotation();
    // A whole second passes in the empty state, and the rotation must stay exactly as the state
    // before left it.
    animator->Evaluate(1);
    EXPECT_EQ(bone->localRotation(), held) << "an empty state poses nothing";
}

TEST_F(AnimatorTest, ADisabledAnimatorLeavesTheBonesAndAnUnknownStateIsIgnored) {
    animator->setEnabled(false);
    // With the animator disabled, running frames does not even enter the first state, so the name
    // stays empty.
    world.RunFrames(5);
    EXPECT_EQ(animator->currentState(), "");
    EXPECT_NEAR(bone->localEulerAngles().z, 0, 1e-4f);
    LogCapture log;
    animator->Play("Dance");
    EXPECT_TRUE(log.Contains("Dance"));
    EXPECT_EQ(animator->currentState(), "");
}
