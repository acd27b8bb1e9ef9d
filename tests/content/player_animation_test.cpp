/*
 * Takes the player built from content data through its states and checks body, wings and skin. The
 * fixture assembles the scene, keeps pointers to the player's components and lets one frame pass;
 * a test then sends button actions or states to the manager, runs frames and reads bone angles,
 * active flags and materials. StartFlying is the shared way into the flight: start action, wait,
 * then Gameplay. Player data and the time scale are static, so a value set there can outlive a
 * test. Three tests run without the fixture: the angle formula, a lone wing bone and a start with
 * an unknown saved character.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ContentTest.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Animator.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/audio/AudioController.h"
#include "game/flow/GameManager.h"
#include "game/player/CharacterSkin.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerCollider.h"
#include "game/player/PlayerMovement.h"
#include "game/player/Wing.h"
#include "game/score/PlayerData.h"

using namespace Vantora;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;

namespace {

// Turns an angle read in 0..360 into one in -180..180, so 333 becomes -27. Without it a small
// negative turn would compare as a large positive one.
float Signed(float degrees) {
    return degrees >= 180.0f ? degrees - 360.0f : degrees;
}

using VantoraTest::FindDeep;

// Rounding can push the dot product of two unit vectors slightly past 1 or -1, where acos gives
// NaN, so it is clamped first.
float AngleBetween(Vector3 a, Vector3 b) {
    float c = Vector3::Dot(a.normalized(), b.normalized());
    return std::acos(std::fmax(-1.0f, std::fmin(1.0f, c))) * 57.2957795f;
}

class CountingSounds final : public NullSoundController {
public:
    int plays = 0;
    void PlaySound(SoundType) override { ++plays; }
};

// The player prefab from the shipped data with its state machine, standing in the menu.
class PlayerAnimationTest : public ::testing::Test {
protected:
    // The preview choice and the random seed are set before the build, so what the components read
    // while starting is the same from run to run.
    void SetUp() override {
        PlayerData::setCurrentPreviewCharacter(0);  // as at program start
        Engine::Random::InitState(5);
        scene.Build({"GameManager", "ScoreManager", "LevelPath", "Player"});
        manager = Engine::FindObjectOfType<GameManager>();
        player = GameObject::Find("Player");
        animation = player->GetComponent<PlayerAnimation>();
        movement = player->GetComponent<PlayerMovement>();
        skin = player->GetComponent<CharacterSkin>();
        animator = animation->_animator.get();
        container = animation->_player.get();
        model = player->GetComponent<PlayerCollider>()->_modelObject.get();
        wing = model->GetComponent<Wing>();
        world.RunFrame();
    }
    void TearDown() override { Engine::Time::setTimeScale(1); }

    // Counts a second as 60 frames and rounds up, so a wait is not cut short: 0.51 s is 30.6
    // frames and runs 31.
    void RunSeconds(float seconds) { world.RunFrames(static_cast<int>(std::ceil(seconds * 60.0f))); }
    Transform* Bone(const char* name) const { return FindDeep(container, name); }

    // The start animation played to its end, the state switched to Gameplay as the camera would.
    void StartFlying() {
        manager->TrackUIButtonAction(UIButtonType::StartGame);
        // The wait covers the delay and the bone takeover plus 0.2 s, so the body is in its flying
        // pose before the state changes. Both times are read from the component and follow its
        // data.
        RunSeconds(animation->_delayBeforeUpdatingTheBones + animation->_bonesUpdatingDuration + 0.2f);
        manager->SetGameState(GameState::Gameplay);
    }

    // The sounds come before the service that refers to them, and the service before the scene.
    // Members are destroyed in reverse order, so the scene goes first, then the registration, then
    // the object it points to.
    CountingSounds sounds;
    AppCore::ScopedService<ISoundController, NullSoundController> soundService{AudioController::Instance,
                                                                               sounds};
    VantoraTest::ContentWorld scene;
    Engine::World& world = scene.world;
    Engine::ScriptedInputDevice& pointer = scene.pointer;
    GameManager* manager = nullptr;
    GameObject* player = nullptr;
    PlayerAnimation* animation = nullptr;
    PlayerMovement* movement = nullptr;
    CharacterSkin* skin = nullptr;
    Engine::Animator* animator = nullptr;
    Transform* container = nullptr;
    GameObject* model = nullptr;
    Wing* wing = nullptr;
};

}  // namespace

// ------------------------------------------------------------------------------ body animation

TEST(PlayerAnimationMath, ProgressOfAnAngleAcrossItsRange) {
    struct Case {
        float curr, min, max, progress;
    };
    // The expected values are (angle - min) / (max - min) with large angles read as negative: 350
    // is -10, and (-10 + 30) / 60 is 1/3. With both limits above 0 the result is angle / max, so
    // 10 in 5..20 gives 10 / 20, not 5 / 15.
    const Case cases[] = {
        {0, -30, 30, 0.5f},  {350, -30, 30, 1.0f / 3.0f}, {20, -30, 30, 5.0f / 6.0f}, {330, -30, 30, 0.0f},
        {30, -30, 30, 1.0f}, {10, 5, 20, 0.5f},  // a range above 0 reads curr / max
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PlayerAnimation::GetProgressWithNegativeAngle(c.curr, c.min, c.max), c.progress, 1e-5f)
            << c.curr << " in " << c.min << ".." << c.max;
}

TEST_F(PlayerAnimationTest, TheMenuShowsTheCharacterStandingIdleWithoutWings) {
    RunSeconds(1);
    EXPECT_TRUE(animator->enabled());
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_FALSE(animation->_wingsParent->activeSelf());
    // Standing: the body runs up from the hips, the head above them.
    EXPECT_GT(Bone("Hips")->TransformDirection(Vector3::forward()).y, 0.9f);
    EXPECT_GT(Bone("Head")->position().y, Bone("Hips")->position().y + 0.6f);
    EXPECT_FALSE(movement->Active());
}

TEST_F(PlayerAnimationTest, TheStartJumpsIntoTheFlyingPoseAndOnlyThenLetsTheCharacterFly) {
    Vector3 flyingHips;
    ASSERT_TRUE(animation->SavedPose().GetLocalEuler(Bone("Hips"), flyingHips));
    manager->TrackUIButtonAction(UIButtonType::StartGame);
    world.RunFrame();
    EXPECT_EQ(animator->currentState(), "RunningJump");
    // This wait ends just inside the jump. The next 0.1 s crosses the end of the delay, where the
    // animator goes off and the bones begin to move to the saved pose, and the last wait runs past
    // that takeover.
    RunSeconds(animation->_delayBeforeUpdatingTheBones - 0.05f);
    EXPECT_TRUE(animator->enabled()) << "the jump plays until the bones are taken over";
    EXPECT_FALSE(movement->Active());
    RunSeconds(0.1f);
    EXPECT_FALSE(animator->enabled());
    EXPECT_FALSE(movement->Active()) << "the bones are still on their way";
    RunSeconds(animation->_bonesUpdatingDuration + 0.1f);
    EXPECT_TRUE(movement->Active());
    EXPECT_TRUE(animation->_wingsParent->activeSelf()) << "wings out after the glide";
    EXPECT_LT(Vector3::Distance(Bone("Hips")->localEulerAngles(), flyingHips), 0.5f);
    EXPECT_LT(Bone("Hips")->TransformDirection(Vector3::forward()).y, 0.1f) << "lying in the flight";
}

TEST_F(PlayerAnimationTest, TheFinishTurnsTheCharacterToFaceTheEndPoint) {
    StartFlying();
    // Worked out before the win, because the container starts to move with it and the offset
    // counts from where it was.
    Vector3 end = container->position() + animation->_endPositionOffset;
    manager->SetGameState(GameState::Win);
    RunSeconds(animation->_endPlayerRotationDuration + 0.1f);
    // The direction is taken from the container's present place, as it has moved during the turn.
    // Close to the end point a direction means little, hence the check that more than one unit is
    // left.
    Vector3 toEnd = end - container->position();
    ASSERT_GT(toEnd.magnitude(), 1.0f) << "still on its way";
    EXPECT_LT(AngleBetween(container->forward(), toEnd), 2.0f) << "faces where it glides";
    EXPECT_GT(AngleBetween(container->forward(), Vector3::forward()), 5.0f) << "it did turn";
    // A new level stands it back in its place.
    manager->SetGameState(GameState::WaitingInput);
    EXPECT_LT(container->localPosition().magnitude(), 1e-4f);
    EXPECT_LT(AngleBetween(container->forward(), player->transform()->forward()), 0.1f);
}

TEST_F(PlayerAnimationTest, TouchesReachTheBodyOnlyWhileItIsEnabled) {
    pointer.Press({500, 500});
    world.RunFrame();
    pointer.MoveTo({505, 500});
    world.RunFrames(2);  // the service reports a movement in the frame after it
    ASSERT_TRUE(animation->InputFrameDelta());
    EXPECT_FLOAT_EQ(animation->InputFrameDelta()->x, 5);
    world.RunFrames(3);  // the finger holds still
    ASSERT_TRUE(animation->InputFrameDelta()) << "a still finger keeps its last drag";
    EXPECT_FLOAT_EQ(animation->InputFrameDelta()->x, 5);
    pointer.Release();
    world.RunFrame();
    EXPECT_FALSE(animation->InputFrameDelta());

    // Moves made while disabled are dropped, not saved up. The finger goes from 500 to 520
    // unheard, then to 530 after enabling, and the delta is 10, the last move, rather than 30 from
    // the press.
    animation->setEnabled(false);
    pointer.Press({500, 500});
    world.RunFrame();
    pointer.MoveTo({520, 500});
    world.RunFrames(2);
    EXPECT_FALSE(animation->InputFrameDelta()) << "disabled, it hears no touches";
    animation->setEnabled(true);
    pointer.MoveTo({530, 500});
    world.RunFrames(2);
    ASSERT_TRUE(animation->InputFrameDelta());
    EXPECT_FLOAT_EQ(animation->InputFrameDelta()->x, 10);
}

TEST_F(PlayerAnimationTest, ArmsFollowOnlyADragLongerThanTheThreshold) {
    struct Case {
        const char* what;
        bool press;
        float perFrame;
        bool nearSaved;
    };
    const Case cases[] = {
        {"no finger", false, 0, true},
        {"a drag shorter than the threshold", true, 0.5f, true},
        {"a steering drag", true, 8, false},
    };
    Transform* arm = animation->_upperArmLeft.get();
    Vector3 saved;
    ASSERT_TRUE(animation->SavedPose().GetLocalEuler(arm, saved));
    for (const Case& c : cases) {
        // A loss and a return to WaitingInput put the character back, so the start sequence can
        // run again for the next case.
        manager->SetGameState(GameState::Lose);
        manager->SetGameState(GameState::WaitingInput);
        StartFlying();
        movement->setActive(false);
        container->setLocalEulerAngles({30, 30, 0});  // diving into a turn
        // Starts the arm away from its saved angles in x and z. Otherwise an arm that nothing
        // moved would pass the cases that expect a return.
        arm->setLocalEulerAngles({0, saved.y, 60});
        if (c.press) pointer.Press({500, 500});
        for (int i = 0; i < 90; ++i) {
            if (c.press) pointer.MoveTo({pointer.position().x + c.perFrame, 500});
            // Written again before each frame, so the dive and the turn stay at 30 degrees
            // whatever the components do to the container.
            container->setLocalEulerAngles({30, 30, 0});
            world.RunFrame();
        }
        if (c.press) pointer.Release();
        float off = Engine::Quaternion::Angle(arm->localRotation(), Engine::Quaternion::Euler(saved));
        if (c.nearSaved)
            EXPECT_LT(off, 4.0f) << c.what << ": back to the saved angles but for the jitter";
        else
            EXPECT_GT(off, 8.0f) << c.what << ": the arm takes the steering pose";
        world.RunFrame();
    }
}

TEST_F(PlayerAnimationTest, TheLegOnTheInsideOfATurnOpensByTheTurn) {
    animator->setEnabled(false);
    Transform* left = animation->_leftLeg.get();
    Transform* right = animation->_rightLeg.get();
    Vector3 leftSaved, rightSaved;
    ASSERT_TRUE(animation->SavedPose().GetLocalEuler(left, leftSaved));
    ASSERT_TRUE(animation->SavedPose().GetLocalEuler(right, rightSaved));
    // Yaw -27 of 45 gives H = 0.2; pitch 18 of 45 gives the opening L = 0.4, nose down (closed).
    container->setLocalEulerAngles({18, 333, 0});
    animation->SetGameState(GameState::Gameplay);  // one step at once
    // 333 is -27, and (-27 + 45) / 90 gives 0.2; 18 / 45 gives 0.4. The left leg turns by (-0.2 +
    // 0.4) / 2, a tenth of closed, and the right leg by 0.4 of it the other way. With closed at 10
    // that would be 1 degree against 4.
    float closed = animation->_closedLegsEulerAnglesDelta;
    EXPECT_NEAR(Signed(left->localEulerAngles().z), Signed(leftSaved.z) - closed * (-0.2f + 0.4f) / 2.0f,
                0.02f);
    EXPECT_NEAR(Signed(right->localEulerAngles().z), Signed(rightSaved.z) + closed * 0.4f, 0.02f);
}

TEST_F(PlayerAnimationTest, AfterAReviveAndASecondLossNoBodyAnimationIsLeft) {
    StartFlying();
    EXPECT_TRUE(animation->BodyAnimationRunning());
    manager->SetGameState(GameState::Lose);
    EXPECT_FALSE(animation->BodyAnimationRunning());
    manager->TrackUIButtonAction(UIButtonType::Revive);  // Gameplay, then the action: one routine
    EXPECT_TRUE(animation->BodyAnimationRunning());
    RunSeconds(0.5f);
    // The second loss must stop what the revive started. Had the revive left two routines running,
    // one could survive this stop and go on moving the leg in the second that follows.
    manager->SetGameState(GameState::Lose);
    EXPECT_FALSE(animation->BodyAnimationRunning());
    Engine::Quaternion leg = animation->_leftLeg->localRotation();
    RunSeconds(1);
    EXPECT_EQ(animation->_leftLeg->localRotation(), leg) << "the frozen pose stays";
}

// ------------------------------------------------------------------------------------------ wings

TEST_F(PlayerAnimationTest, WingsFlutterInEveryStateAndRestOnANewLevel) {
    StartFlying();
    std::vector<Engine::Quaternion> rest;
    for (const WingBone& bone : wing->_wingBones)
        rest.push_back(Engine::Quaternion::Euler(bone.DefaultRotation()));
    RunSeconds(2);
    // The flutter is random, so a free bone may be near its rest pose at this moment. The test
    // asks for at least one that is more than half a degree off.
    int moved = 0;
    for (size_t i = 0; i < rest.size(); ++i) {
        const WingBone& bone = wing->_wingBones[i];
        float off = Engine::Quaternion::Angle(bone.BoneTransform()->localRotation(), rest[i]);
        if (bone._hardMount)
            EXPECT_LT(off, 0.01f) << "a hard-mounted bone keeps its pose";
        else
            moved += off > 0.5f;
    }
    EXPECT_GT(moved, 0);
    manager->SetGameState(GameState::Lose);
    manager->SetGameState(GameState::WaitingInput);
    for (size_t i = 0; i < rest.size(); ++i)
        EXPECT_LT(Engine::Quaternion::Angle(wing->_wingBones[i].BoneTransform()->localRotation(), rest[i]),
                  0.01f);
}

TEST(WingBoneFlutter, TheWeightDampsAndPastOneFlipsTheAmplitude) {
    // settlesAt is -10 * (1 - weight): 0 gives -10, 0.5 gives -5, 1 gives 0 and 2 gives +10.
    struct Case {
        float weight, settlesAt;
    };
    // A bone resting at 0 that reaches each target within a frame; angles read in 0..360 put new
    // targets on the negative side, a weight of 1 stills it, above 1 turns it over.
    const Case cases[] = {{0, -10}, {0.5f, -5}, {1, 0}, {2, 10}};
    Engine::World world;
    for (const Case& c : cases) {
        auto* go = GameObject::Create("Bone");
        WingBone bone;
        bone._boneTransform = go->transform();
        bone._rotationAxis = 2;
        bone._rotationRate = 100;
        // Equal limits take the chance out of the noise, so the amplitude is 10.
        bone._minNoise = bone._maxNoise = 10;
        bone._weight = c.weight;
        bone.SaveDefaultData();
        for (int i = 0; i < 6; ++i) {
            bone.WindEffect(0.02f);
            EXPECT_LT(std::fabs(Signed(go->transform()->localEulerAngles().z)), 10.5f) << "never a half turn";
        }
        EXPECT_NEAR(Signed(go->transform()->localEulerAngles().z), c.settlesAt, 0.1f)
            << "weight " << c.weight;
        // The reported weight stops at 1, while the flutter uses the full value: a weight of 2
        // reads as 1 and still turns the amplitude over.
        EXPECT_FLOAT_EQ(bone.Weight(), std::fmin(c.weight, 1.0f));
        bone._hardMount = true;
        Engine::Quaternion held = go->transform()->localRotation();
        bone.WindEffect(0.02f);
        EXPECT_EQ(go->transform()->localRotation(), held);
        bone.ResetToDefaults();
        EXPECT_NEAR(Signed(go->transform()->localEulerAngles().z), 0, 1e-4f);
        Engine::Object::DestroyImmediate(go);
    }
}

// ---------------------------------------------------------------------------------------- skins

TEST_F(PlayerAnimationTest, SetCharacterDressesModelRagdollWingsAndAccessoriesAlike) {
    auto* body = skin->_characterObject->GetComponent<Engine::SkinnedMeshRenderer>();
    auto* ragdollBody = skin->_ragdollCharacterObject->GetComponent<Engine::SkinnedMeshRenderer>();
    for (int32_t index : {3, 9, 0, 9}) {  // the last re-selects the worn one
        skin->SetCharacter(index);
        const size_t i = static_cast<size_t>(index);
        EXPECT_EQ(skin->CurrentCharacter(), static_cast<Character>(index));
        EXPECT_EQ(body->sharedMesh(), skin->_characterMeshes[i]);
        EXPECT_EQ(ragdollBody->sharedMesh(), skin->_characterMeshes[i]);
        EXPECT_TRUE(body->gameObject()->activeSelf()) << "switched back on after the rebind";
        EXPECT_EQ(skin->_upperWingsMaterial->mainTexture(), skin->_wingsSkinDatas[i].UpperWingsTexture());
        EXPECT_EQ(skin->_bottomWingsMaterial->mainTexture(), skin->_wingsSkinDatas[i].BottomWingsTexture());
        EXPECT_EQ(animator->avatar(), skin->_avatars[i].get());
        // Goes through the objects of every character, so those of the one worn before must be
        // hidden as well as the new ones shown.
        for (size_t c = 0; c < skin->_charactersStuff.size(); ++c)
            for (const auto& object : skin->_charactersStuff[c].SpecificObjects())
                EXPECT_EQ(object->activeSelf(), c == i) << object->name() << " on character " << index;
    }
    EXPECT_EQ(sounds.plays, 0) << "dressing makes no sound";
    EXPECT_EQ(PlayerData::CurrentCharacter(), 0) << "nor changes the saved choice";
}

TEST_F(PlayerAnimationTest, APreviewFallsBackToTheWornCharacterOnTheWayToTheMenu) {
    // The saved choice is 2 and the preview 8. The select action shows the preview, the menu
    // action goes back to the saved one, and the accessories must follow.
    PlayerData::setCurrentCharacter(2);
    manager->TrackUIButtonAction(UIButtonType::MainMenu);
    EXPECT_EQ(skin->CurrentCharacter(), Character::BasketballPlayer23);
    PlayerData::setCurrentPreviewCharacter(8);
    manager->TrackUIButtonAction(UIButtonType::SelectCharacterSkin);
    EXPECT_EQ(skin->CurrentCharacter(), Character::Mummy);
    manager->TrackUIButtonAction(UIButtonType::MainMenu);
    EXPECT_EQ(skin->CurrentCharacter(), Character::BasketballPlayer23);
    for (const auto& object : skin->_charactersStuff[2].SpecificObjects()) EXPECT_TRUE(object->activeSelf());
    for (const auto& object : skin->_charactersStuff[8].SpecificObjects()) EXPECT_FALSE(object->activeSelf());
    PlayerData::setCurrentCharacter(0);
}

TEST_F(PlayerAnimationTest, AnIndexWithoutACharacterChangesNothing) {
    skin->SetCharacter(4);
    Engine::LogCapture log;
    // 10 is the first index past the end, as 9 is still a character. The one worn before stays on.
    for (int32_t index : {-1, 10, 1000}) {
        skin->SetCharacter(index);
        EXPECT_EQ(skin->CurrentCharacter(), Character::Cheerleader) << index;
    }
    EXPECT_TRUE(log.Contains("no character"));
}

// The fixture would have built the player before a test body runs. Here the saved index must be
// written between making the world and building the player, and the log capture must be open by
// then too.
TEST(CharacterSkinStart, ASavedCharacterTheGameDoesNotHaveShowsTheFirst) {
    VantoraTest::ContentWorld scene;
    scene.prefs.SetInt("CharacterIndex_d_int", 42);
    Engine::LogCapture log;
    scene.Build({"GameManager", "ScoreManager", "LevelPath", "Player"});
    scene.world.RunFrame();
    auto* skin = GameObject::Find("Player")->GetComponent<CharacterSkin>();
    // Both the reported character and the mesh are checked, so the fallback has to dress the model
    // and not just correct the number.
    EXPECT_EQ(skin->CurrentCharacter(), Character::Astronaut);
    EXPECT_EQ(skin->_characterObject->GetComponent<Engine::SkinnedMeshRenderer>()->sharedMesh(),
              skin->_characterMeshes[0]);
    EXPECT_TRUE(log.Contains("saved character 42"));
}
