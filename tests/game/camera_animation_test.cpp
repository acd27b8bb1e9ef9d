/*
 * Runs a CameraAnimation in a headless world and checks its poses, the flights it announces and
 * the moment the game state changes. The fixture fills the camera's fields while activation is
 * held, then runs one frame so the start placement is recorded. Tests begin a flight through the
 * manager's button actions or by calling the camera directly, step the world by whole frames, and
 * read the camera's transform and the manager's state. After a start-game press it is the end of
 * the flight that moves the manager to Gameplay, so frames must run first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Quaternion.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryPrefsStore.h"
#include "game/flow/GameManager.h"
#include "game/presentation/CameraAnimation.h"

using namespace Vantora;
using Engine::AnimationCurve;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

constexpr float kFrame = 1.0f / 60.0f;  // the headless clock

// Positions within a hundredth of a unit, rotations within a tenth of a degree.
void ExpectPose(const Engine::Transform* t, Vector3 position, Vector3 euler, const char* what) {
    EXPECT_LT(Vector3::Distance(t->position(), position), 0.01f) << what;
    EXPECT_LT(Quaternion::Angle(t->rotation(), Quaternion::Euler(euler)), 0.1f) << what;
}

class CameraAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PrefsStore::SetCurrent(&prefs);
        manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();

        // Held until the references, durations and curves below are set, so the camera does not
        // become active half filled.
        world.HoldActivation();
        // Under a holder, so the start placement is the camera's local one.
        holder = Engine::GameObject::Create("CameraHolder");
        holder->transform()->setPosition({0, 1, 0});
        auto* cameraObject = Engine::GameObject::Create("Camera", holder->transform());
        cameraObject->transform()->setLocalPosition(kMenuStart);
        cameraObject->transform()->setLocalEulerAngles(kMenuEuler);
        camera = cameraObject->AddComponent<CameraAnimation>();
        camera->_gameplayTransformReference.Reset(Reference("GameplayShot", kGameplay, kGameplayEuler));
        camera->_gameplayAnimationDuration = 1.2f;
        camera->_shopTransformReference.Reset(Reference("ShopShot", kShop, kShopEuler));
        camera->_shopAnimationDuration = 0.8f;
        camera->_mainMenuTransformReference.Reset(Reference("MenuShot", kMenu, kMenuEuler));
        camera->_mainMenuAnimationDuration = 0.8f;
        SetAllCurves(AnimationCurve::Linear(0, 0, 1, 1));
        world.ReleaseActivation();
        camera->OnCameraAnimationStarted.Subscribe([this](CameraAnimationType t) { started.push_back(t); });
        world.RunFrame();  // Start records the menu placement
    }
    // Members are destroyed in reverse order, prefs before world, so the global pointer is cleared
    // here while prefs still exists; otherwise it would dangle while the world is torn down.
    void TearDown() override { Engine::PrefsStore::SetCurrent(nullptr); }

    static Engine::Transform* Reference(const char* name, Vector3 position, Vector3 euler) {
        auto* t = Engine::GameObject::Create(name)->transform();
        t->SetPositionAndRotation(position, Quaternion::Euler(euler));
        return t;
    }
    void SetAllCurves(const AnimationCurve& c) {
        for (auto* curve : {&camera->_gameplayAnimationCurve_X, &camera->_gameplayAnimationCurve_Y,
                            &camera->_gameplayAnimationCurve_Z, &camera->_shopAnimationCurve_X,
                            &camera->_shopAnimationCurve_Y, &camera->_shopAnimationCurve_Z,
                            &camera->_mainMenuAnimationCurve_X, &camera->_mainMenuAnimationCurve_Y,
                            &camera->_mainMenuAnimationCurve_Z})
            *curve = c;
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 0.6 s is 36 frames even if the
    // division lands slightly below 36.
    void RunSeconds(float seconds) { world.RunFrames(static_cast<int>(seconds / kFrame + 0.5f)); }
    Engine::Transform* cameraTransform() const { return camera->transform(); }

    const Vector3 kMenuStart{3.5f, 0.5f, 6};  // local, under the holder at y = 1
    // The start placement in world space: 0.5 plus the holder's 1 gives y = 1.5. A menu flight and
    // a snap to the start therefore end at the same point.
    const Vector3 kMenu{3.5f, 1.5f, 6};
    const Vector3 kMenuEuler{8, 210, 0};
    const Vector3 kGameplay{0, 2.5f, -8};
    const Vector3 kGameplayEuler{10, 0, 0};
    const Vector3 kShop{1.5f, 1, 4};
    const Vector3 kShopEuler{5, 200, 0};

    Engine::World world;
    Engine::MemoryPrefsStore prefs;
    GameManager* manager = nullptr;
    Engine::GameObject* holder = nullptr;
    CameraAnimation* camera = nullptr;
    std::vector<CameraAnimationType> started;
};

}  // namespace

TEST_F(CameraAnimationTest, StartGameFliesToTheGameplayShotAndOnlyThenStartsTheLevel) {
    manager->TrackUIButtonAction(UIButtonType::StartGame);
    EXPECT_EQ(started, std::vector<CameraAnimationType>{CameraAnimationType::Gameplay});

    int frames = 0;
    // The cap of 200 frames turns a flight that does not end into a failed check instead of a
    // hang.
    while (manager->CurrentGameState() == GameState::WaitingInput && frames < 200) {
        world.RunFrame();
        ++frames;
    }
    EXPECT_EQ(manager->CurrentGameState(), GameState::Gameplay);
    // 1.2 s of 60 frames a second, give or take the frame the tween starts on.
    EXPECT_GE(frames, 71);
    EXPECT_LE(frames, 73);
    ExpectPose(cameraTransform(), kGameplay, kGameplayEuler, "at the gameplay shot");
}

TEST_F(CameraAnimationTest, MenuAndShopFlightsArriveWithoutTouchingTheState) {
    struct Case {
        UIButtonType button;
        CameraAnimationType type;
        Vector3 position, euler;
    };
    // The shop goes first: the menu shot equals the start placement, so a menu flight from there
    // would prove no movement.
    for (Case c : {Case{UIButtonType::Shop, CameraAnimationType::Shop, kShop, kShopEuler},
                   Case{UIButtonType::MainMenu, CameraAnimationType::MainMenu, kMenu, kMenuEuler}}) {
        started.clear();
        manager->TrackUIButtonAction(c.button);
        RunSeconds(1);
        EXPECT_EQ(started, std::vector<CameraAnimationType>{c.type});
        ExpectPose(cameraTransform(), c.position, c.euler, ToString(c.button));
        EXPECT_EQ(manager->CurrentGameState(), GameState::WaitingInput);
    }
}

TEST_F(CameraAnimationTest, WaitingInputDuringTheGameplayFlightSnapsBackAndNeverStartsTheLevel) {
    manager->TrackUIButtonAction(UIButtonType::StartGame);
    RunSeconds(0.6f);
    // The state goes straight to the camera, because the manager is still in WaitingInput until
    // the flight arrives.
    camera->SetGameState(GameState::WaitingInput);
    EXPECT_LT(Vector3::Distance(cameraTransform()->localPosition(), kMenuStart), 1e-4f);
    EXPECT_LT(Quaternion::Angle(cameraTransform()->localRotation(), Quaternion::Euler(kMenuEuler)), 0.01f);

    RunSeconds(2);
    EXPECT_EQ(manager->CurrentGameState(), GameState::WaitingInput);
    EXPECT_LT(Vector3::Distance(cameraTransform()->localPosition(), kMenuStart), 1e-4f)
        << "flight kept moving";
}

TEST_F(CameraAnimationTest, ReturningToTheMenuAfterALevelSnapsToTheStartPlacement) {
    manager->TrackUIButtonAction(UIButtonType::StartGame);
    RunSeconds(1.5f);
    ASSERT_EQ(manager->CurrentGameState(), GameState::Gameplay);
    manager->TrackUIButtonAction(UIButtonType::Restart);
    EXPECT_EQ(manager->CurrentGameState(), GameState::WaitingInput);
    ExpectPose(cameraTransform(), kMenu, kMenuEuler, "back at the menu placement");
}

TEST_F(CameraAnimationTest, LinearCurvesMoveInAStraightLineAtConstantSpeed) {
    Vector3 from = cameraTransform()->position();
    camera->PlayAnimation(CameraAnimationType::Gameplay);
    Vector3 direction = (kGameplay - from).normalized();
    // The distance is about 14.47 units and 1.2 s is 72 frames, so the camera should cover about
    // 0.2 units a frame.
    float step = Vector3::Distance(from, kGameplay) / (1.2f / kFrame);
    Vector3 previous = from;
    for (int i = 0; i < 70; ++i) {
        world.RunFrame();
        Vector3 p = cameraTransform()->position();
        Vector3 offset = p - from;
        // Takes away the part of the offset along the line; what remains is the sideways drift.
        EXPECT_LT((offset - direction * Vector3::Dot(offset, direction)).magnitude(), 1e-3f) << "frame " << i;
        if (i > 0) {
            EXPECT_NEAR(Vector3::Distance(previous, p), step, 1e-3f) << "frame " << i;
        }
        previous = p;
    }
}

TEST_F(CameraAnimationTest, EachAxisFollowsItsOwnCurve) {
    camera->_gameplayAnimationCurve_X = AnimationCurve::EaseInOut(0, 0, 1, 1);
    camera->_gameplayAnimationCurve_Z = AnimationCurve::Constant(0, 1, 0);  // holds z until the end
    Vector3 from = cameraTransform()->position();
    camera->PlayAnimation(CameraAnimationType::Gameplay);
    RunSeconds(0.3f);  // a quarter of the flight
    Vector3 p = cameraTransform()->position();
    // Smooth easing gives 3t² - 2t³, which at t = 0.25 is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(p.x, from.x + (kGameplay.x - from.x) * 0.15625f, 0.01f) << "ease in-out at a quarter";
    // From 1.5 to 2.5, a quarter of the way is 1.75. One frame is worth 1/72, about 0.014, which
    // exceeds the tolerance, so the number of steps is checked as well.
    EXPECT_NEAR(p.y, from.y + (kGameplay.y - from.y) * 0.25f, 0.01f) << "linear at a quarter";
    EXPECT_NEAR(p.z, from.z, 1e-4f);
}

TEST_F(CameraAnimationTest, TheShotIsReadWhenTheFlightStarts) {
    manager->TrackUIButtonAction(UIButtonType::Shop);
    // Moved after the press but before a frame has run: the target is taken when the flight
    // starts, so the camera still lands on the old shot.
    camera->_shopTransformReference->setPosition({50, 50, 50});
    RunSeconds(1);
    EXPECT_LT(Vector3::Distance(cameraTransform()->position(), kShop), 0.01f);
}

TEST_F(CameraAnimationTest, DestroyedCameraMidFlightNeverStartsTheLevel) {
    manager->TrackUIButtonAction(UIButtonType::StartGame);
    RunSeconds(0.5f);
    // The camera is a child of the holder and goes with it, 0.7 s before its flight would have
    // ended.
    Engine::Object::Destroy(holder);
    RunSeconds(2);
    EXPECT_EQ(manager->CurrentGameState(), GameState::WaitingInput);
}
