/*
 * Drives the game's camera frame by frame in a headless world and checks its position, field of
 * view, pooled speed-line effects and the sky and fog colours. The fixture wires one player, pool,
 * projector and camera together, runs a frame and then enters gameplay. A test changes the
 * player's pose, the game state or a player event, runs a frame where the result needs one, and
 * reads the camera or the pool back. Smoothing works by a factor of rate times frame length, so
 * the tuning decides whether a value snaps within one frame or eases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Gradient.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "framework/pools/Pool.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerMovement.h"
#include "game/presentation/CameraMovement.h"
#include "game/presentation/ColorSchemeManager.h"
#include "game/score/PlayerData.h"
#include "tests/game/TestServices.h"

using namespace Vantora;
using Engine::Color;
using Engine::Vector3;

namespace {

constexpr float kFrame = 1.0f / 60.0f;  // the headless clock
const Color kPortalFog{0.1f, 0.0f, 0.3f, 1.0f};

// playOnAwake is off so that an effect emits only once something starts it; otherwise an item that
// merely became active could already count in Effects(true).
Engine::Prefab SpeedlinesPrefab() {
    return Engine::Prefab("Speedlines", [](Engine::Transform* parent) {
        auto* go = Engine::GameObject::Create("Speedlines", parent);
        go->AddComponent<Engine::ParticleSystem>()->main().playOnAwake = false;
        return go;
    });
}

// A camera following a player whose pitch the test sets by hand (its own controller is off), with
// a theme fading from black at the level's start to white at its end.
class CameraMovementTest : public ::testing::Test {
protected:
    // The order matters: the player, pool and camera are wired while activation is held, one frame
    // runs after the release, and gameplay starts last, so a test begins with the camera still at
    // the origin.
    void SetUp() override {
        manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        themes =
            Engine::GameObject::Create("ColorSchemeManager")->AddComponent<ColorScheme::ColorSchemeManager>();
        themes->_themeDatas.emplace_back();
        ColorScheme::LevelThemeData theme;
        theme._gradientDayTheme = Engine::Gradient::Between(Color::black(), Color::white());
        theme._gradientNightTheme = Engine::Gradient::Between(Color::red(), Color::blue());
        themes->_levelDatas.push_back(theme);

        world.HoldActivation();
        auto* playerObject = Engine::GameObject::Create("Player");
        container = Engine::GameObject::Create("Container", playerObject->transform())->transform();
        player = playerObject->AddComponent<PlayerMovement>();
        player->_playerContainer.Reset(container);
        // The pitch that counts as the deepest dive. With the view range of 60 to 80 set below,
        // each degree of dive adds half a degree of view.
        player->_playerSettings._rotationConstraints.maxRotation_X = 40;
        // With the component off, its own update cannot overwrite the container's angles; its
        // events can still be invoked by hand.
        player->setEnabled(false);

        speedlines = AppCore::Pool::Create(SpeedlinesPrefab(), 1, "SpeedlinesPool");
        projector = Engine::GameObject::Create("WireframeProjector");
        projector->SetActive(false);

        auto* cameraObject = Engine::GameObject::Create("Camera");
        camera = cameraObject->AddComponent<Engine::Camera>();
        follow = cameraObject->AddComponent<CameraMovement>();
        follow->_startOffset = {0, 2.5f, -8};
        follow->_trackedTransform.Reset(playerObject->transform());
        follow->_movementSpeedX = 6;
        follow->_movementSpeedY = 3;
        follow->_camera.Reset(camera);
        follow->_playerMovement.Reset(player);
        follow->_minFOV = 60;
        follow->_maxFOV = 80;
        follow->_fovStep = 120;  // a factor above 1: the view snaps every frame
        follow->_speedlinesPool.Reset(speedlines);
        follow->_deactivationParticleDelay = 0.5f;
        follow->_fogColorInPortal = kPortalFog;
        follow->_wireframeProjector.Reset(projector);
        // No jump is this far, the lag is bounded only by the view's edge, and no window is too
        // narrow: the tests that need these set them.
        follow->_snapDistance = 1e5f;
        follow->_maxScreenOffset = 1;
        follow->_minHorizontalFOV = 1;
        world.ReleaseActivation();
        world.RunFrame();
        manager->SetGameState(GameState::Gameplay);
    }
    // The time scale is global to the engine and one test sets it to 0; without this reset the
    // next test would run paused.
    void TearDown() override { Engine::Time::setTimeScale(1); }

    void Pitch(float degrees) { container->setLocalEulerAngles({degrees, 0, 0}); }
    // Rounds to the nearest whole frame: 0.6 / kFrame in floats may land just under 36, and a
    // plain cast would then lose a frame.
    void RunSeconds(float seconds) { world.RunFrames(static_cast<int>(std::lround(seconds / kFrame))); }

    // The pool's effects that are handed out, and those of them still emitting.
    std::vector<Engine::ParticleSystem*> Effects(bool emittingOnly) const {
        std::vector<Engine::ParticleSystem*> out;
        // Items are children of the pool, and activeSelf marks the ones handed out. An item that
        // is active but no longer emitting is waiting for its return.
        for (int i = 0; i < speedlines->transform()->childCount(); ++i) {
            Engine::GameObject* item = speedlines->transform()->GetChild(i)->gameObject();
            auto* ps = item->GetComponent<Engine::ParticleSystem>();
            if (item->activeSelf() && (!emittingOnly || ps->isEmitting())) out.push_back(ps);
        }
        return out;
    }
    static void ExpectColor(Color actual, Color expected, const char* what) {
        EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
        EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
        EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    }

    Engine::World world;
    VantoraTest::TestSavedData saved;
    Engine::NullRenderer renderer{&world};
    GameManager* manager = nullptr;
    ColorScheme::ColorSchemeManager* themes = nullptr;
    Engine::Transform* container = nullptr;
    PlayerMovement* player = nullptr;
    AppCore::Pool* speedlines = nullptr;
    Engine::GameObject* projector = nullptr;
    Engine::Camera* camera = nullptr;
    CameraMovement* follow = nullptr;
};

}  // namespace

// The expected view is 60 + 20 * pitch / 40, with the pitch clamped to 0..40: 20 gives 70, 10
// gives 65, and 60 stays at 80. An angle of 350 means -10, so it clamps to level. The cases share
// one camera, so the last also shows that effects start again after a stop.
TEST_F(CameraMovementTest, FieldOfViewAndSpeedLinesFollowTheDive) {
    struct Case {
        const char* what;
        float pitch;
        float fov;
        bool speedlines;
    };
    const Case cases[] = {
        {"level", 0, 60, false},
        {"half the deepest dive", 20, 70, true},
        {"the deepest dive", 40, 80, true},
        {"beyond it", 60, 80, true},
        {"nose up counts as level", 350, 60, false},
        {"diving again", 10, 65, true},
    };
    for (const Case& c : cases) {
        Pitch(c.pitch);
        world.RunFrame();
        EXPECT_FLOAT_EQ(camera->fieldOfView(), c.fov) << c.what;
        EXPECT_EQ(Effects(true).size(), c.speedlines ? 1u : 0u) << c.what;
    }
}

// At a rate of 3, one frame closes 3 / 60 = 0.05 of the 10 degree gap, giving 60.5. Later frames
// each take 0.05 of what is left, so after 300 more the remainder is far below the tolerance.
TEST_F(CameraMovementTest, FieldOfViewEasesAtItsRate) {
    follow->_fovStep = 3;
    Pitch(20);
    world.RunFrame();
    EXPECT_NEAR(camera->fieldOfView(), 60 + 10 * 3 * kFrame, 1e-4f);
    RunSeconds(5);
    EXPECT_NEAR(camera->fieldOfView(), 70, 0.01f);
}

// The target is the player plus the offset, (10, 22.5, 92). From the origin, x closes 10 * 6 / 60
// = 1 and y closes 22.5 * 3 / 60 = 1.125 in one frame, while depth is not smoothed and reaches 92
// at once.
TEST_F(CameraMovementTest, TrailsThePlayerWithSeparateLagsAndExactDepth) {
    player->transform()->setPosition({10, 20, 100});
    world.RunFrame();
    Vector3 p = follow->transform()->position();
    EXPECT_NEAR(p.x, 10 * 6 * kFrame, 1e-4f);
    EXPECT_NEAR(p.y, 22.5f * 3 * kFrame, 1e-4f);
    EXPECT_EQ(p.z, 92);

    follow->_movementSpeedX = 100;  // a factor above 1 snaps
    world.RunFrame();
    EXPECT_EQ(follow->transform()->position().x, 10);
}

// A portrait window keeps the smallest horizontal field of view by widening the vertical one; a
// landscape one is wide enough at the level field of view already.
TEST_F(CameraMovementTest, ANarrowWindowWidensTheViewToItsSmallestWidth) {
    follow->_minHorizontalFOV = 50;
    auto across = [&] {
        float half = std::tan(0.5f * camera->fieldOfView() * Engine::Mathf::Deg2Rad) * camera->aspect();
        return 2 * std::atan(half) * Engine::Mathf::Rad2Deg;
    };
    // For 50 degrees across, an aspect of 0.5625 needs about 79.3 degrees vertically and 0.75
    // needs about 63.7. The landscape window below already spans about 91.5 at the level 60, so
    // the minimum has no effect there.
    for (auto [w, h] : {std::pair{540, 960}, std::pair{720, 960}}) {
        renderer.setScreenSize(w, h);
        world.RunFrame();
        EXPECT_NEAR(across(), 50, 0.01f) << w << "x" << h;
        EXPECT_GT(camera->fieldOfView(), follow->_minFOV);
    }
    renderer.setScreenSize(960, 540);
    world.RunFrame();
    EXPECT_FLOAT_EQ(camera->fieldOfView(), follow->_minFOV) << "landscape";
}

// However slow the smoothing, the flyer's centre never lags out of the middle of the view.
TEST_F(CameraMovementTest, TheLagNeverTakesTheFlyerOutOfTheMiddle) {
    follow->_maxScreenOffset = 0.4f;
    // A factor of 0.5 / 60 closes under 1% of the gap per frame, so smoothing alone would leave a
    // flyer 30 units to the side far out of view.
    follow->_movementSpeedX = follow->_movementSpeedY = 0.5f;
    for (Vector3 to : {Vector3(30, 0, 50), Vector3(30, -40, 100), Vector3(-20, 10, 150)}) {
        player->transform()->setPosition(to);
        world.RunFrame();
        // Viewport coordinates run from 0 to 1, so 2 * v - 1 is 0 at the centre and 1 or -1 at an
        // edge, the scale used by _maxScreenOffset.
        Vector3 v = camera->WorldToViewportPoint(to);
        EXPECT_LE(std::fabs(2 * v.x - 1), 0.4f + 1e-3f) << to.x;
        EXPECT_LE(std::fabs(2 * v.y - 1), 0.4f + 1e-3f) << to.y;
        EXPECT_NEAR(v.z, 8, 1e-3f) << "the depth is not the lag's to change";
    }
}

// The camera turns with a share of the flyer's heading and stays behind it as it turns.
TEST_F(CameraMovementTest, TurnsWithAShareOfTheHeading) {
    follow->_headingFollow = 0.5f;
    follow->_turnSpeed = 1000;  // a factor above 1: the turn snaps
    follow->_movementSpeedX = follow->_movementSpeedY = 1000;
    // Half of 40 is a yaw of 20. The offset is rotated by the same yaw, so the direction from
    // camera to player must point 20 degrees to the side too.
    container->setLocalEulerAngles({0, 40, 0});
    world.RunFrame();
    EXPECT_NEAR(follow->transform()->eulerAngles().y, 20, 1e-3f);
    Vector3 behind = player->transform()->position() - follow->transform()->position();
    EXPECT_GT(behind.x, 0) << "the offset turns with the camera";
    EXPECT_NEAR(std::atan2(behind.x, behind.z) * Engine::Mathf::Rad2Deg, 20, 1);
    manager->SetGameState(GameState::WaitingInput);
    manager->SetGameState(GameState::Gameplay);
    container->setLocalEulerAngles({0, 0, 0});
    world.RunFrame();
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(follow->transform()->eulerAngles().y, 0), 0, 1e-3f);
}

TEST_F(CameraMovementTest, StaysPutOutsideGameplay) {
    manager->SetGameState(GameState::Lose);
    player->transform()->setPosition({10, 20, 100});
    Pitch(20);
    world.RunFrame();
    EXPECT_EQ(follow->transform()->position(), Vector3::zero());
    EXPECT_TRUE(Effects(false).empty());
}

TEST_F(CameraMovementTest, StoppedSpeedLinesReturnAfterTheirDelayEvenWhilePaused) {
    Pitch(20);
    world.RunFrame();
    ASSERT_EQ(Effects(true).size(), 1u);
    Pitch(0);
    world.RunFrame();
    EXPECT_TRUE(Effects(true).empty()) << "emission stops at once";
    EXPECT_EQ(Effects(false).size(), 1u) << "its particles live on";
    // With scaled time frozen, only a delay counted in unscaled time can end. The 0.6 s make 36
    // frames, past the 0.5 s set in the fixture.
    Engine::Time::setTimeScale(0);
    RunSeconds(0.6f);
    EXPECT_TRUE(Effects(false).empty()) << "back in the pool, in real time";
}

// A loss stops the effect and makes the camera let go of it. The revive follows with no frame in
// between, well inside the 0.5 s return delay, so the next dive has to take a different object.
TEST_F(CameraMovementTest, ALossDropsTheEffectSoARevivedDiveTakesANewOne) {
    Pitch(20);
    world.RunFrame();
    Engine::ParticleSystem* first = Effects(true).front();
    manager->SetGameState(GameState::Lose);
    EXPECT_FALSE(first->isEmitting());
    manager->SetGameState(GameState::Gameplay);
    world.RunFrame();
    ASSERT_EQ(Effects(true).size(), 1u);
    EXPECT_NE(Effects(true).front(), first);
}

TEST_F(CameraMovementTest, WaitingInputSettlesPendingEffectsAndEmptiesThePool) {
    Pitch(20);
    world.RunFrame();
    Engine::Ref<Engine::ParticleSystem> effect(Effects(true).front());
    Pitch(0);
    world.RunFrame();  // its return is pending
    manager->SetGameState(GameState::WaitingInput);
    world.RunFrame();
    EXPECT_FALSE(effect) << "removed with the pool's items";
    EXPECT_EQ(camera->fieldOfView(), 60);
    manager->SetGameState(GameState::Gameplay);
    Pitch(20);
    // One second is longer than the 0.5 s return delay, so a return left over from the removed
    // effect would come due within this stretch.
    RunSeconds(1);
    EXPECT_EQ(Effects(true).size(), 1u) << "the pool makes a fresh one";
}

// The day gradient runs from black to white, so progress p shows as the grey (p, p, p). In the
// portal the fixed fog colour wins and progress 0.75 leaves no mark. Going back to Main does not
// recolour by itself; the next progress event does. WaitingInput also ends the portal state and
// starts again from 0.
TEST_F(CameraMovementTest, SkyAndFogFollowTheProgressExceptInTheBonusWorld) {
    player->OnPlayerProgressChanged.Invoke(0.25f);
    ExpectColor(camera->backgroundColor(), Color(0.25f, 0.25f, 0.25f), "sky at a quarter");
    ExpectColor(Engine::RenderSettings::fogColor(), Color(0.25f, 0.25f, 0.25f), "fog at a quarter");

    player->OnPlayerChangesScene.Invoke(AppCore::SceneName::Portal);
    EXPECT_TRUE(projector->activeSelf());
    player->OnPlayerProgressChanged.Invoke(0.75f);
    ExpectColor(camera->backgroundColor(), kPortalFog, "portal sky");
    ExpectColor(Engine::RenderSettings::fogColor(), kPortalFog, "portal fog");

    player->OnPlayerChangesScene.Invoke(AppCore::SceneName::Main);
    EXPECT_FALSE(projector->activeSelf());
    ExpectColor(camera->backgroundColor(), kPortalFog, "until the next progress");
    player->OnPlayerProgressChanged.Invoke(0.5f);
    ExpectColor(camera->backgroundColor(), Color(0.5f, 0.5f, 0.5f), "back on the level");

    player->OnPlayerChangesScene.Invoke(AppCore::SceneName::Portal);
    manager->SetGameState(GameState::WaitingInput);
    EXPECT_FALSE(projector->activeSelf());
    ExpectColor(camera->backgroundColor(), Color::black(), "a new level starts at 0");
    player->OnPlayerProgressChanged.Invoke(1);
    ExpectColor(camera->backgroundColor(), Color::white(), "and follows progress again");
}

// No progress event follows the theme update, so the camera has to remember 0.5: halfway from red
// to blue is (0.5, 0, 0.5). The false argument keeps the same level theme.
TEST_F(CameraMovementTest, ThemeChangeRecoloursAtTheLastProgress) {
    player->OnPlayerProgressChanged.Invoke(0.5f);
    PlayerData::setNightMode(true);
    themes->UpdateLevelTheme(false);
    ExpectColor(camera->backgroundColor(), Color(0.5f, 0, 0.5f), "the night gradient halfway");
    PlayerData::setNightMode(false);
}
