/*
 * Flies the player prefab through short headless levels and checks steering, speed, bonuses,
 * death, revive, the bonus world and two small helper components. The fixture builds the game's
 * services, shortens the path, adds the player and runs one frame; a test then moves a scripted
 * pointer, changes the game state or calls a component directly, and runs frames to see the
 * result. Time passes only through those frames, and flight steps are counted from the player's
 * progress events. Sounds, state changes and revive calls land in small recorders that the tests
 * count afterwards. Changes to the path's settings need the path to be generated after them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ContentTest.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/spline/Spline.h"
#include "engine/storage/MemoryPrefsStore.h"
#include "engine/time/Time.h"
#include "framework/data/DataManager.h"
#include "framework/input/InputController.h"
#include "framework/pools/Pool.h"
#include "game/audio/AudioController.h"
#include "game/course/CurvedPath.h"
#include "game/flow/GameManager.h"
#include "game/player/IReviveClearable.h"
#include "game/player/PlayerCollider.h"
#include "game/player/PlayerMovement.h"
#include "game/player/RagdollData.h"
#include "game/player/VelocityLimiter.h"
#include "game/score/PlayerData.h"
#include "game/score/ScoreManager.h"

using namespace Vantora;
using Engine::GameObject;
using Engine::Vector3;

namespace {

// Layers by their physics.json names.
int Layer(const char* name) {
    return Engine::LayerMask::NameToLayer(name);
}
// ShortPath uses it as both the least and the greatest level length, so the length does not vary
// with the random seed. Tests also divide by it to turn a position along z into the progress they
// expect.
constexpr float kLevelLength = 280;

// Keeps each call as a word and the number of its SoundType, in the order heard, so a test can
// count one exact call. The second argument of StopSound is not recorded. Calls it does not
// override go to NullSoundController.
class RecordingSounds final : public NullSoundController {
public:
    std::vector<std::string> calls;
    void PlaySound(SoundType t) override { calls.push_back("play " + std::to_string(static_cast<int>(t))); }
    void StopSound(SoundType t, float) override {
        calls.push_back("stop " + std::to_string(static_cast<int>(t)));
    }
    void SoundEnabled(bool) override {}
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }
};

// These three strings must be put together exactly as PlaySound and StopSound above write them, or
// Count quietly returns 0.
const std::string kPlayCrash = "play " + std::to_string(static_cast<int>(SoundType::Crash));
const std::string kPlayFastMode = "play " + std::to_string(static_cast<int>(SoundType::FastMode));
const std::string kStopFastMode = "stop " + std::to_string(static_cast<int>(SoundType::FastMode));

// Hears every state after the player's components.
class StateLog final : public Engine::Behaviour, public IGameStateTrackable {
public:
    std::vector<GameState> states;
    int32_t Order() const override { return 100; }
    void SetGameState(GameState s) override { states.push_back(s); }
    int Count(GameState s) const {
        int n = 0;
        for (GameState x : states) n += x == s;
        return n;
    }
};

// Stands for a cave part or a live structure.
class ClearablePart final : public Engine::Behaviour, public IReviveClearable {
public:
    // The two ways of being cleared are counted apart, so a test can tell a revive from a return
    // out of the bonus world. Only the revive also switches the object off, which takes a wall out
    // of the flight's way.
    int revives = 0, returns = 0;
    void HideForRevive() override {
        ++revives;
        gameObject()->SetActive(false);
    }
    void HideForReturn() override { ++returns; }
};

// Turns an angle from [0, 360) into [-180, 180), so that a small turn the other way reads as a
// small negative number: 350 becomes -10 and 45 stays 45. Limits and signs could not be compared
// without it.
float Signed(float degrees) {
    return degrees >= 180.0f ? degrees - 360.0f : degrees;
}

// The game's services, state machine and score, and the player prefab built from the shipped scene
// data on the headless engine, on a short level path.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed gives the same bends in the path on every run, so a failure can be
        // repeated.
        Engine::Random::InitState(11);
        scene.Build({"GameManager", "ScoreManager", "LevelPath"});
        manager = Engine::FindObjectOfType<GameManager>();
        score = Engine::FindObjectOfType<ScoreManager>();
        stateLog = GameObject::Create("StateLog")->AddComponent<StateLog>();
        ShortPath();
        // The player is added after the path has its short settings and before the first frame
        // runs. That frame builds the path, so a setting changed later has no effect on it until
        // GeneratePath is called, as LongLevel does.
        scene.Build({"Player"});
        player = GameObject::Find("Player");
        movement = player->GetComponent<PlayerMovement>();
        collider = player->GetComponent<PlayerCollider>();
        body = collider->_rigidbody.get();
        container = movement->_playerContainer.get();
        model = collider->_modelObject.get();
        ragdoll = collider->_ragdollObject.get();
        ragdollBodies = ragdoll->GetComponentsInChildren<Engine::Rigidbody>(true);
        shieldParticles = movement->_shieldComponentsGO->GetComponent<Engine::ParticleSystem>();
        speedUpParticles = movement->_speedupParticles[0].get();
        magnetParticles = movement->_magnetParticle.get();
        effects = collider->_effectsPool.get();
        // One progress event stands for one physics step of the flight. RunSteps and the tests
        // that multiply a speed by a number of steps rely on this count, which differs from the
        // number of frames.
        movement->OnPlayerProgressChanged.Subscribe([this](float p) {
            ++steps;
            progress.push_back(p);
        });
        world.RunFrame();  // path built, ragdoll captured, character put together
    }

    // The time scale belongs to the engine and not to the fixture, so a test that stopped time has
    // to give it back, or the next test would begin with its flight standing still.
    void TearDown() override { Engine::Time::setTimeScale(1); }

    // A short level with gentle bends, so a flight reaches the finish in a few seconds.
    void ShortPath() {
        path = Engine::FindObjectOfType<CurvedPath>();
        path->_splineSettings._sineMaxValues = {3, 6};
        path->_splineSettings._minSineRate = 2;
        path->_splineSettings._minSinePointsOffset = {-30, -10, 0};
        path->_splineSettings._maxSinePointsOffset = {30, 10, 0};
        path->_splineSettings._minSinePointsDistance_Z = 100;
        path->_splineSettings._minDistancePercentOffset_Z = 0.9f;
        path->_splineSettings._maxDistancePercentOffset_Z = 1.1f;
        path->_minLevelLength = kLevelLength;
        path->_maxLevelLength = kLevelLength;
        path->_additionalBranchLength = 400;
        path->_maxLevel = 30;
    }

    GameObject* AddBox(const char* name, int layer, Vector3 position, Vector3 size) {
        auto* go = GameObject::Create(name);
        go->setLayer(layer);
        go->transform()->setPosition(position);
        go->AddComponent<Engine::BoxCollider>()->setSize(size);
        return go;
    }

    // Goes through the manager, so that every listener hears Gameplay and deaths, shields and wins
    // count. Tests that need only steering or speed call movement->setActive(true) instead, which
    // flies the player without a change of game state.
    void StartFlight() { manager->SetGameState(GameState::Gameplay); }

    // Long enough to fly for a while without winning.
    void LongLevel() {
        path->_minLevelLength = path->_maxLevelLength = 5000;
        // SetUp has already built the path at the short length, so the new bounds take effect only
        // by generating it again.
        path->GeneratePath();
    }

    // Counts sixty frames to a second and rounds up, so 1 gives 60 frames and 0.33, which is 19.8
    // frames, gives 20. The frames run at any time scale, which lets tests with the time scale at
    // 0 wait for timers that count real time.
    void RunSeconds(float seconds) { world.RunFrames(static_cast<int>(std::ceil(seconds * 60.0f))); }

    // The flight's tuning, as player.json gives it.
    float StandardSpeed() const { return movement->_playerSettings.Speed(); }
    float MaxSpeed() const { return movement->_playerSettings.MaxSpeed(); }
    float SpeedUpSeconds() const { return movement->_speedUpDuration; }
    float ShieldSeconds() const { return movement->_shieldBonusDuration; }

    // Frames until the state leaves Gameplay; false if it never does.
    bool FlyUntilTheLevelEnds(int maxFrames = 600) {
        // The state has to be Gameplay before the call, otherwise the first frame already counts
        // as the end of the level. The default of 600 frames is ten seconds at the rate RunSeconds
        // uses.
        for (int i = 0; i < maxFrames; ++i) {
            world.RunFrame();
            if (manager->CurrentGameState() != GameState::Gameplay) return true;
        }
        return false;
    }

    void RunSteps(int count) {
        // Frames and physics steps do not come in pairs, so this runs frames until enough progress
        // events have arrived. The limit of ten frames for each step ends the loop when the flight
        // has stopped and no more steps will come.
        int target = steps + count;
        for (int i = 0; i < 10 * count && steps < target; ++i) world.RunFrame();
    }

    // Presses, then moves the pointer by `delta` a frame for `frames` frames.
    void Drag(Engine::Vector2 delta, int frames) {
        // A finger that is already down is not pressed again, so several calls in a row make one
        // unbroken touch and a later call can hold the finger still. The frame after the press
        // lets the touch be seen before it moves. The finger stays down until Release.
        if (!pointer.isPressed()) {
            pointer.Press({500, 500});
            world.RunFrame();
        }
        for (int i = 0; i < frames; ++i) {
            Engine::Vector2 p = pointer.position();
            pointer.MoveTo({p.x + delta.x, p.y + delta.y});
            world.RunFrame();
        }
    }

    void Release() {
        pointer.Release();
        world.RunFrame();
    }

    // The path point closest to `z`, found by walking the path in small steps.
    Vector3 PathPointNear(float z) const {
        // Points are compared by z alone, which works while the path runs mainly along z. Samples
        // lie 0.25 apart along the path, so the answer is within about 0.125 of the closest point.
        // Needs a generated branch, as both the branch and its positions are dereferenced
        // unchecked.
        const Branch* branch = path->GeneratedBranch();
        Vector3 best = *branch->EvaluatePosition(0);
        for (float d = 0; d <= branch->SplinesLength(); d += 0.25f) {
            Vector3 p = *branch->EvaluatePosition(d);
            if (std::fabs(p.z - z) < std::fabs(best.z - z)) best = p;
        }
        return best;
    }

    Vector3 Euler(Engine::Transform* t) const {
        Vector3 e = t->localEulerAngles();
        return {Signed(e.x), Signed(e.y), Signed(e.z)};
    }

    RecordingSounds sounds;
    // The order of these members matters: the recorder is built before it is registered, and both
    // exist before the scene. Destruction runs the other way round, so the scene goes first and
    // can still reach a sound controller while it is torn down.
    AppCore::ScopedService<ISoundController, NullSoundController> soundService{AudioController::Instance,
                                                                               sounds};
    VantoraTest::ContentWorld scene;
    // These references point into the scene above, so they must stay declared after it.
    Engine::World& world = scene.world;
    Engine::ScriptedInputDevice& pointer = scene.pointer;

    GameManager* manager = nullptr;
    ScoreManager* score = nullptr;
    StateLog* stateLog = nullptr;
    CurvedPath* path = nullptr;
    GameObject* player = nullptr;
    Engine::Rigidbody* body = nullptr;
    Engine::Transform* container = nullptr;
    GameObject* model = nullptr;
    GameObject* ragdoll = nullptr;
    std::vector<Engine::Rigidbody*> ragdollBodies;
    Engine::ParticleSystem* shieldParticles = nullptr;
    Engine::ParticleSystem* speedUpParticles = nullptr;
    Engine::ParticleSystem* magnetParticles = nullptr;
    AppCore::Pool* effects = nullptr;
    PlayerMovement* movement = nullptr;
    PlayerCollider* collider = nullptr;

    int steps = 0;
    std::vector<float> progress;
};

}  // namespace

// ------------------------------------------------------------------------------------- steering

TEST_F(PlayerTest, AStillFingerKeepsTurningAtTheSwipesRateUntilTheLimit) {
    movement->setActive(true);
    Drag({5, 0}, 6);
    float afterSwipe = Euler(container).y;
    EXPECT_GT(afterSwipe, 0.0f) << "a drag to the right yaws right";

    // At 5 * 12 * 0.02 = 1.2 degrees a frame, ten still frames add 12 degrees to the few from the
    // swipe. That stays short of 45, so the limit does not distort the measured rate. The forty
    // frames further down would add 48 more and therefore must run into it.
    Drag({0, 0}, 10);
    float rate = (Euler(container).y - afterSwipe) / 10.0f;
    EXPECT_NEAR(rate, 5 * 12 * 0.02f, 1e-3f) << "degrees per frame: pixels x sensitivity x fixed step";

    Drag({0, 0}, 40);
    EXPECT_NEAR(Euler(container).y, 45.0f, 1e-3f) << "held at the yaw limit";
    EXPECT_NEAR(Euler(container).x, 0.0f, 1e-3f);

    Release();
    // Read after the frame that Release itself runs, so whatever that last frame of touch still
    // turns is not mistaken for steering after the release.
    Vector3 released = Euler(container);
    world.RunFrames(10);
    EXPECT_NEAR(Euler(container).y, released.y, 1e-4f) << "no steering after release";
}

TEST_F(PlayerTest, DragDirectionsFollowTheControlsSetting) {
    struct Case {
        Engine::Vector2 drag;
        bool inverted;
        float pitchSign, yawSign;  // of the container's signed angles
    };
    // Positive pitch is nose down.
    const Case cases[] = {
        {{0, 5}, false, -1, 0},
        {{5, 0}, false, 0, +1},
        {{0, 5}, true, +1, 0},
        {{5, 0}, true, 0, -1},
    };
    movement->setActive(true);
    for (const Case& c : cases) {
        PlayerData::setInvertedControls(c.inverted);
        // Each case starts from a level container; otherwise the turn left by the case before
        // would decide the sign.
        movement->ResetToDefaults();
        Drag(c.drag, 8);
        Release();
        Vector3 e = Euler(container);
        // Angles under a thousandth of a degree count as no turn, so rounding noise on the axis
        // that was not dragged still compares equal to 0.
        auto sign = [](float v) { return std::fabs(v) < 1e-3f ? 0.0f : (v > 0 ? 1.0f : -1.0f); };
        EXPECT_EQ(sign(e.x), c.pitchSign)
            << "drag " << c.drag.x << "," << c.drag.y << " inverted " << c.inverted;
        EXPECT_EQ(sign(e.y), c.yawSign)
            << "drag " << c.drag.x << "," << c.drag.y << " inverted " << c.inverted;
    }
}

TEST_F(PlayerTest, ContainerNeverRollsAndModelOnlyRollsWithinLimits) {
    movement->setActive(true);
    pointer.Press({500, 500});
    // Frames 0 to 29 swipe 7 pixels right, 30 to 59 swipe 9 left and 60 to 89 go right again, all
    // with 6 pixels down. At 0.24 degrees a pixel, thirty frames of 7 pixels ask for 50.4 degrees
    // of yaw, so the 45 degree limit is really put to the test, and the change of side swings the
    // bank over.
    for (int i = 0; i < 90; ++i) {
        Engine::Vector2 p = pointer.position();
        // Alternating diagonal swipes.
        float dx = (i / 30) % 2 == 0 ? 7.0f : -9.0f;
        pointer.MoveTo({p.x + dx, p.y - 6.0f});
        world.RunFrame();
        // The rotation is split between two objects: the container carries pitch and yaw and gives
        // the direction of flight, while the model inside it carries only the roll. Checking this
        // in every frame catches a roll that leaks into the direction for a moment only.
        Vector3 c = Euler(container), m = Euler(model->transform());
        ASSERT_NEAR(c.z, 0.0f, 1e-3f) << "frame " << i;
        ASSERT_LE(std::fabs(c.x), 45.0f + 1e-3f);
        ASSERT_LE(std::fabs(c.y), 45.0f + 1e-3f);
        ASSERT_NEAR(m.x, 0.0f, 1e-3f) << "frame " << i;
        ASSERT_NEAR(m.y, 0.0f, 1e-3f) << "frame " << i;
        ASSERT_LE(std::fabs(m.z), 50.0f + 1e-3f);
    }
}

TEST_F(PlayerTest, ModelBanksIntoATurnAndATinyDragLetsItLevelOut) {
    movement->setActive(true);
    Drag({5, 0}, 30);
    float bank = Euler(model->transform()).z;
    EXPECT_GT(std::fabs(bank), 10.0f) << "banked into the turn";

    // Below 0.1 pixels a frame the drag steers nothing (the touch service reports a frame late).
    Drag({0.05f, 0}, 2);
    // Taken after two frames of the tiny drag, because the last 5 pixel move still arrives one
    // frame late and would otherwise look like steering by the tiny drag.
    float yaw = Euler(container).y;
    Drag({0.05f, 0}, 90);
    EXPECT_NEAR(Euler(container).y, yaw, 1e-4f);
    EXPECT_LT(std::fabs(Euler(model->transform()).z), 0.5f) << "back to level";
}

// ------------------------------------------------------------------------------ speed and steps

TEST_F(PlayerTest, SpeedFollowsTheDiveAndTheSpeedUp) {
    // A full dive (the pitch limit) flies at the maximum, level flight and climbs at the standard
    // speed, a half dive halfway between; a speed-up multiplies all of them.
    struct Case {
        float dive;  // of the pitch limit; below 0 a climb
        bool speedUp;
        float share;  // of the way from the standard to the maximum speed
    };
    const Case cases[] = {
        {1, false, 1}, {0, false, 0}, {0.5f, false, 0.5f}, {-0.4f, false, 0},
        {1, true, 1},  {0, true, 0},  {-0.6f, true, 0},
    };
    const float maxPitch = movement->_playerSettings.RotationConstraints().MaxRotation_X();
    movement->setActive(true);
    for (const Case& c : cases) {
        // Also ends the speed-up of an earlier case, which would otherwise multiply the speed
        // expected without one.
        movement->ResetToDefaults();
        if (c.speedUp) movement->IncreaseSpeed();
        // Sets the pitch directly instead of dragging to it, so each share of the limit is exact
        // and one frame is enough for the speed to follow.
        container->setLocalEulerAngles({c.dive * maxPitch, 0, 0});
        world.RunFrame();
        // With standard speed s and maximum m, a half dive expects s + (m - s) * 0.5. The speed-up
        // multiplies that finished sum, so a full dive with a speed-up flies at m times the
        // multiplier. Climbs have share 0 and are never slower than level flight.
        float speed = (StandardSpeed() + (MaxSpeed() - StandardSpeed()) * c.share) *
                      (c.speedUp ? movement->_speedMultiplier : 1.0f);
        EXPECT_NEAR(movement->CurrentSpeed(), speed, 1e-4f) << "dive " << c.dive << " speed-up " << c.speedUp;
    }
}

TEST_F(PlayerTest, EachPhysicsStepMovesTheBodyItsSpeedAlongTheContainer) {
    movement->setActive(true);
    container->setLocalEulerAngles({movement->_playerSettings.RotationConstraints().MaxRotation_X(), 30, 0});
    world.RunFrame();  // speed follows the pitch: a full dive
    Vector3 start = player->transform()->position();
    // Read at the same moment as the start position, so that distance and step count cover the
    // same stretch.
    int before = steps;
    world.RunFrames(30);
    Vector3 moved = player->transform()->position() - start;
    Vector3 forward = container->forward();
    // Speeds are units per physics step, not per second, so the distance is the speed times the
    // steps counted. Using the 30 frames instead would give a wrong distance, as not every frame
    // has to hold exactly one step.
    EXPECT_NEAR(moved.magnitude(), MaxSpeed() * static_cast<float>(steps - before), 1e-2f);
    EXPECT_NEAR(Vector3::Dot(moved.normalized(), forward), 1.0f, 1e-4f);
}

TEST_F(PlayerTest, DistanceAwardsDropTheRemainderAtEachAward) {
    // Ten units an award at three a step: steps 4, 8, 12, each worth 2.5 points.
    movement->_coinsDistance = 10;
    movement->_coinsPerDistance = 2.5f;
    movement->_playerSettings._speed = 3;
    movement->_playerSettings._maxSpeed = 3;
    // Called after the settings are changed, so the flight begins with the new speed and with no
    // distance gathered yet.
    movement->ResetToDefaults();
    std::vector<int> awardSteps;
    // The award is announced before the progress event of the same step, so the step under way is
    // not in the counter yet and is added here.
    score->OnDistanceScoreChange.Subscribe([&](float, float) { awardSteps.push_back(steps + 1); });
    movement->setActive(true);
    RunSteps(13);
    // Three steps cover 9 units, the fourth makes 12, which pays an award and drops the 2 left
    // over, so the next one again takes four steps. Were the remainder kept, the awards would come
    // at steps 4, 7 and 10. Step 13 lies past the third award and before a fourth, which gives 3 *
    // 2.5 = 7.5 points.
    EXPECT_EQ(awardSteps, (std::vector<int>{4, 8, 12}));
    EXPECT_FLOAT_EQ(score->DistanceScore(), 7.5f);
}

// --------------------------------------------------------------------------------------- bonuses

// A sound controller that knows which looping sounds still run.
class LoopingSounds final : public NullSoundController {
public:
    // Rises with each start of the FastMode sound and falls by one with each stop. A second start
    // on top of a running hum would make it 2, and the single stop at the end would leave 1
    // behind, which is the fault the next test looks for.
    int running = 0;
    void PlaySound(SoundType t) override { running += t == SoundType::FastMode; }
    void StopSound(SoundType t, float) override {
        if (t == SoundType::FastMode && running > 0) --running;
    }
    bool IsPlaying(SoundType t) override { return t == SoundType::FastMode && running > 0; }
};

TEST_F(PlayerTest, TwoSpeedUpsInARowLeaveNoFastModeHumBehind) {
    LongLevel();
    LoopingSounds loops;
    // Swaps the fixture's recorder for this one. The swap is undone at the end of the test because
    // loops is a local object that must not stay registered after it is gone, and because the
    // fixture's scoped service expects its own recorder to be in place.
    AudioController::Instance.Unregister(sounds);
    AudioController::Instance.Register(loops);
    movement->setActive(true);
    movement->IncreaseSpeed();
    RunSeconds(1);
    movement->IncreaseSpeed();
    EXPECT_EQ(loops.running, 1) << "one hum for the whole speed-up";
    RunSeconds(8);
    EXPECT_EQ(loops.running, 0) << "the end of the speed-up stops it";
    AudioController::Instance.Unregister(loops);
    AudioController::Instance.Register(sounds);
}

TEST_F(PlayerTest, ASecondSpeedUpRestartsTheTimerFromTheFullDuration) {
    LongLevel();
    movement->setActive(true);
    const float duration = SpeedUpSeconds();
    movement->IncreaseSpeed();
    RunSeconds(0.75f * duration);
    movement->IncreaseSpeed();
    // With a duration d this ends 0.75d + 0.875d = 1.625d after the first speed-up but only 0.875d
    // after the second. The next wait brings it to 1.05d after the second, so the speed has to
    // drop between the two checks.
    RunSeconds(0.875f * duration);
    EXPECT_NEAR(movement->CurrentSpeed(), StandardSpeed() * movement->_speedMultiplier, 1e-4f)
        << "past the first's duration, within the second's";
    RunSeconds(0.175f * duration);
    EXPECT_NEAR(movement->CurrentSpeed(), StandardSpeed(), 1e-4f);
    EXPECT_EQ(sounds.Count(kPlayFastMode), 2);
    // Two starts but one stop: the second speed-up replaces the end planned by the first instead
    // of adding another.
    EXPECT_EQ(sounds.Count(kStopFastMode), 1);
    EXPECT_TRUE(speedUpParticles->isPlaying()) << "the particles keep running; only their colour fades";
}

TEST_F(PlayerTest, ASecondSpeedUpRestartsTheParticleColoursFromTheStartColour) {
    const float duration = SpeedUpSeconds(), fade = movement->_speedUpParticleDeactivationDuration;
    movement->IncreaseSpeed();
    EXPECT_EQ(speedUpParticles->main().startColor, movement->_startSpeedUpParticlesColor);
    // Ends halfway through the fade that follows the speed-up, so the alpha has to lie strictly
    // between its start and end values.
    RunSeconds(duration + fade / 2);
    float faded = speedUpParticles->main().startColor.a;
    EXPECT_LT(faded, movement->_startSpeedUpParticlesColor.a);
    EXPECT_GT(faded, movement->_endSpeedUpParticlesColor.a);

    movement->IncreaseSpeed();
    EXPECT_EQ(speedUpParticles->main().startColor, movement->_startSpeedUpParticlesColor);
    // A fade left over from the first speed-up would go on changing the colour during this quarter
    // of the duration, so the start colour must still be there unaltered.
    RunSeconds(duration / 4);
    EXPECT_EQ(speedUpParticles->main().startColor, movement->_startSpeedUpParticlesColor)
        << "the old fade is gone";
    // Together with the quarter already waited, this makes the full duration, the fade and 0.2
    // seconds to spare, so the new fade must have finished.
    RunSeconds(duration * 3 / 4 + fade + 0.2f);
    EXPECT_EQ(speedUpParticles->main().startColor, movement->_endSpeedUpParticlesColor);
}

TEST_F(PlayerTest, BonusesEndAfterTheirDurationInRealTimeAlsoWhilePaused) {
    StartFlight();
    movement->ActivateShield();
    movement->IncreaseSpeed();
    EXPECT_TRUE(movement->ShieldActive());
    EXPECT_TRUE(shieldParticles->isPlaying());
    ASSERT_GT(ShieldSeconds(), SpeedUpSeconds() + 0.2f)
        << "the case needs the shield to outlast the speed-up";
    // Stops game time while frames still run, so the bonuses can end only if their timers count
    // real time. The two waits add up to the shield's duration plus 0.1 seconds, the first of them
    // ending 0.1 seconds after the speed-up's.
    Engine::Time::setTimeScale(0);
    RunSeconds(SpeedUpSeconds() + 0.1f);
    EXPECT_NEAR(movement->CurrentSpeed(), StandardSpeed(), 1e-4f) << "speed-up over after its duration";
    EXPECT_TRUE(movement->ShieldActive());
    RunSeconds(ShieldSeconds() - SpeedUpSeconds());
    EXPECT_FALSE(movement->ShieldActive()) << "shield over after its duration";
    EXPECT_FALSE(shieldParticles->isPlaying());
}

TEST_F(PlayerTest, AShieldPickupOutsideGameplayDoesNothing) {
    movement->ActivateShield();
    EXPECT_FALSE(movement->ShieldActive());
    EXPECT_FALSE(shieldParticles->isPlaying());
}

TEST_F(PlayerTest, MagnetEffectStartsOnceAndStopsEmitting) {
    movement->PlayMagnetEffects(true);
    EXPECT_TRUE(magnetParticles->isPlaying());
    movement->PlayMagnetEffects(false);
    // Asks about emitting and not about playing, since particles already in the air may live on
    // after the effect has been told to stop.
    EXPECT_FALSE(magnetParticles->isEmitting());
}

// ------------------------------------------------------------------------------ end to end: win

TEST_F(PlayerTest, ALevelWithoutWallsFlownToTheEndWinsOnceAndCreditsTheDistance) {
    // Five and a half awards' worth of level, two points each: five are paid before the finish,
    // whatever the speed, as long as a step is short beside an award.
    movement->_coinsDistance = kLevelLength / 5.5f;
    movement->_coinsPerDistance = 2;
    // An award is 280 / 5.5, about 50.9 units, and each drops less than one step. With steps
    // shorter than a tenth of that, about 5.09, five awards need less than 5 * (50.9 + 5.09),
    // about 280 units, so the fifth is always paid before the finish. A faster maximum speed in
    // the data would break this sum, hence the assertion.
    ASSERT_LT(MaxSpeed(), movement->_coinsDistance / 10);
    std::vector<float> distance;
    score->OnDistanceScoreChange.Subscribe([&](float, float now) { distance.push_back(now); });
    StartFlight();
    ASSERT_TRUE(FlyUntilTheLevelEnds());

    EXPECT_EQ(manager->CurrentGameState(), GameState::Win);
    EXPECT_EQ(GameManager::Level(), 1);
    EXPECT_EQ(stateLog->Count(GameState::Win), 1);
    ASSERT_FALSE(progress.empty());
    EXPECT_GE(progress.back(), 1.0f) << "the step that reaches the end still reports it";
    // Only the last report may reach 1: the step that completes the level is also the one that
    // ends the flight, with no further step after it.
    EXPECT_LT(progress[progress.size() - 2], 1.0f);

    EXPECT_EQ(distance, (std::vector<float>{2, 4, 6, 8, 10}));
    EXPECT_FLOAT_EQ(score->PlayerScore(), 10) << "distance points are credited on the win";

    size_t reported = progress.size();
    Vector3 end = player->transform()->position();
    world.RunFrames(30);
    EXPECT_EQ(progress.size(), reported) << "no flight after the win";
    EXPECT_FALSE(movement->Active());
    EXPECT_NEAR(Vector3::Distance(player->transform()->position(), end), 0.0f, 1e-4f);
}

// ----------------------------------------------------------------------------- end to end: death

TEST_F(PlayerTest, FlyingIntoAnythingSolidLosesWithTheRagdollShownAndTheBodyFrozen) {
    struct Case {
        const char* what;
        int layer;
        const char* tag;
    };
    const Case cases[] = {
        {"wall", Layer("Walls"), "Untagged"},
        {"obstacle", Layer("Obstacle"), "Untagged"},
        {"rock", Layer("Rock"), "Untagged"},
        // On a layer the pickup trigger ignores, so the solid contact, not the trigger, meets it.
        {"solid bullet", Layer("Rock"), "Bullet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the single crash sound expected below belongs to this death
        // alone.
        sounds.calls.clear();
        // Puts the character back together after the previous case, which left it dead with its
        // ragdoll shown and its body frozen.
        manager->SetGameState(GameState::WaitingInput);
        // Far wider and higher than the flight can stray in 60 units, so the player cannot pass
        // beside it and the case cannot end in a win.
        GameObject* obstacle = AddBox(c.what, c.layer, {0, 0, 60}, {300, 300, 2});
        obstacle->setTag(c.tag);
        StartFlight();
        ASSERT_TRUE(FlyUntilTheLevelEnds());

        EXPECT_EQ(manager->CurrentGameState(), GameState::Lose);
        EXPECT_LT(player->transform()->position().z, 60.0f) << "stopped at the wall, not through it";
        EXPECT_TRUE(ragdoll->activeSelf());
        EXPECT_FALSE(model->activeSelf());
        EXPECT_EQ(body->constraints(), Engine::RigidbodyConstraints::FreezeAll);
        EXPECT_EQ(sounds.Count(kPlayCrash), 1);
        EXPECT_TRUE(collider->_deathPS->isPlaying());
        EXPECT_FALSE(collider->enabled());

        Vector3 atDeath = player->transform()->position();
        world.RunFrames(30);
        EXPECT_NEAR(Vector3::Distance(player->transform()->position(), atDeath), 0.0f, 1e-4f);
        // Removed at once, so that the next case meets only its own obstacle.
        Engine::Object::DestroyImmediate(obstacle);
    }
}

TEST_F(PlayerTest, TwoDeathsInOneFrameLoseOnce) {
    StartFlight();
    // Both boxes stand far from the player, so the physics never touches them. The three ways to
    // die are called by hand instead, with no frame between them, and only the first may count.
    GameObject* wall = AddBox("Wall", Layer("Walls"), {0, 0, 500}, {1, 1, 1});
    GameObject* bullet = AddBox("Bullet", 0, {0, 0, 520}, {1, 1, 1});
    bullet->setTag("Bullet");
    Engine::Collision hit;
    hit.collider = wall->GetComponent<Engine::Collider>();
    hit.gameObject = wall;
    collider->OnCollisionEnter(hit);
    collider->OnTriggerEnter(bullet->GetComponent<Engine::Collider>());
    collider->Die();

    EXPECT_EQ(stateLog->Count(GameState::Lose), 1);
    EXPECT_EQ(sounds.Count(kPlayCrash), 1);
    EXPECT_TRUE(bullet->activeSelf()) << "a bullet arriving after the death is left alone";
}

TEST_F(PlayerTest, AShieldSpendsBulletsButNotWalls) {
    StartFlight();
    movement->ActivateShield();
    auto* bulletBody = AddBox("Bullet", 0, {3, 4, 500}, {0.2f, 0.2f, 0.2f});
    bulletBody->setTag("Bullet");
    auto* bulletTrigger = AddBox("Bullet", 0, {5, 6, 520}, {0.2f, 0.2f, 0.2f});
    bulletTrigger->setTag("Bullet");

    // The pool keeps its effects as child objects, and the idle ones are inactive, so the active
    // children are the effects now in use.
    auto shownEffects = [&] {
        std::vector<GameObject*> shown;
        for (int i = 0; i < effects->transform()->childCount(); ++i)
            if (GameObject* e = effects->transform()->GetChild(i)->gameObject(); e->activeSelf())
                shown.push_back(e);
        return shown;
    };
    ASSERT_TRUE(shownEffects().empty()) << "the pool's effects wait, idle";

    // A solid bullet is hidden without an effect.
    Engine::Collision hit;
    hit.collider = bulletBody->GetComponent<Engine::Collider>();
    hit.gameObject = bulletBody;
    collider->OnCollisionEnter(hit);
    EXPECT_FALSE(bulletBody->activeSelf());
    EXPECT_TRUE(shownEffects().empty());

    // A bullet in the trigger volume is hidden with an effect where it was.
    collider->OnTriggerEnter(bulletTrigger->GetComponent<Engine::Collider>());
    EXPECT_FALSE(bulletTrigger->activeSelf());
    ASSERT_EQ(shownEffects().size(), 1u);
    // Held in a Ref because it turns false once the object is destroyed, which is what the checks
    // below wait for. A plain pointer would dangle at that moment and could not tell.
    Engine::Ref<GameObject> effect(shownEffects()[0]);
    EXPECT_EQ(effect->transform()->position(), Vector3(5, 6, 520));
    EXPECT_TRUE(effect->GetComponent<Engine::ParticleSystem>()->isPlaying());
    EXPECT_EQ(manager->CurrentGameState(), GameState::Gameplay);

    // Removed from its pool after two seconds of real time, also while paused.
    Engine::Time::setTimeScale(0);
    // The waits of 1.9 and 0.2 seconds close in on the two seconds from both sides, with time
    // stopped to show that they are counted in real time.
    RunSeconds(1.9f);
    EXPECT_TRUE(effect);
    RunSeconds(0.2f);
    EXPECT_FALSE(effect);

    // The shield stops only bullets.
    Engine::Time::setTimeScale(1);
    GameObject* wall = AddBox("Wall", Layer("Walls"), {0, 0, 600}, {1, 1, 1});
    hit.collider = wall->GetComponent<Engine::Collider>();
    hit.gameObject = wall;
    collider->OnCollisionEnter(hit);
    EXPECT_EQ(manager->CurrentGameState(), GameState::Lose);
}

TEST_F(PlayerTest, BulletsOutsideGameplayChangeNothing) {
    GameObject* bullet = AddBox("Bullet", 0, {0, 0, 500}, {1, 1, 1});
    bullet->setTag("Bullet");
    // Die is called as well as the trigger, because both ways have to be refused outside Gameplay:
    // the character stays whole and the bullet is not used up.
    for (GameState state : {GameState::WaitingInput, GameState::Win}) {
        if (state != manager->CurrentGameState()) manager->SetGameState(state);
        collider->OnTriggerEnter(bullet->GetComponent<Engine::Collider>());
        collider->Die();
        EXPECT_EQ(manager->CurrentGameState(), state);
        EXPECT_TRUE(model->activeSelf());
        EXPECT_FALSE(ragdoll->activeSelf());
        EXPECT_TRUE(bullet->activeSelf());
    }
}

TEST_F(PlayerTest, AddForceToRagdollSetsTheVelocityOfAShownRagdollOnly) {
    // The ragdoll is still hidden here, so the call must leave its parts at rest rather than store
    // a push for later.
    collider->AddForceToRagdoll({0, 5, 20});
    for (auto* part : ragdollBodies) EXPECT_EQ(part->velocity(), Vector3::zero());

    StartFlight();
    collider->Die();
    // The parts must end up with exactly this velocity, so it replaces whatever they had at the
    // moment of death and is not added to it.
    collider->AddForceToRagdoll({0, 5, 20});
    for (auto* part : ragdollBodies) EXPECT_EQ(part->velocity(), Vector3(0, 5, 20));
}

TEST_F(PlayerTest, ANewLevelAndARevivePutTheCharacterBackTogether) {
    struct Case {
        const char* what;
        bool revive;
        Engine::RigidbodyConstraints constraints;
    };
    // The body is the one thing the two ways back treat differently: after a revive it is free to
    // move because the flight goes on, while a new level keeps it frozen until the start.
    const Case cases[] = {{"revive", true, Engine::RigidbodyConstraints::None},
                          {"new level", false, Engine::RigidbodyConstraints::FreezeAll}};
    std::vector<Vector3> saved;
    for (auto* part : ragdollBodies) saved.push_back(part->transform()->localPosition());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case leaves the game in Gameplay after its revive, so the second has to return
        // to WaitingInput before it can start a flight. The check avoids setting a state that is
        // already current.
        if (manager->CurrentGameState() != GameState::WaitingInput)
            manager->SetGameState(GameState::WaitingInput);
        StartFlight();
        collider->Die();
        // The fire effect and the layer are changed by hand, so that putting them back can be seen
        // below. Without this the checks of FirePS and of the PlayerBody layer could pass with
        // nothing restored.
        collider->FirePS->Play();
        player->setLayer(Layer("Player"));
        RunSeconds(1);  // the ragdoll falls
        // Makes sure that the ragdoll has really fallen out of its pose; if it had not moved,
        // comparing it with the saved positions would prove nothing.
        ASSERT_GT(Vector3::Distance(ragdollBodies[0]->transform()->localPosition(), saved[0]), 0.5f);

        if (c.revive)
            manager->TrackUIButtonAction(UIButtonType::Revive);
        else
            manager->SetGameState(GameState::WaitingInput);

        EXPECT_TRUE(model->activeSelf());
        EXPECT_FALSE(ragdoll->activeSelf());
        for (size_t i = 0; i < ragdollBodies.size(); ++i) {
            EXPECT_NEAR(Vector3::Distance(ragdollBodies[i]->transform()->localPosition(), saved[i]), 0,
                        1e-4f);
            EXPECT_EQ(ragdollBodies[i]->velocity(), Vector3::zero());
        }
        EXPECT_EQ(player->layer(), Layer("PlayerBody"));
        EXPECT_EQ(body->constraints(), c.constraints);
        EXPECT_FALSE(collider->FirePS->isPlaying());
        EXPECT_EQ(collider->FirePS->particleCount(), 0);
        EXPECT_FALSE(collider->_deathPS->isPlaying());
    }
}

// ---------------------------------------------------------------------------- end to end: revive

TEST_F(PlayerTest, ARevivePutsTheCharacterBackFiftyUnitsAlongThePathAndItFliesOn) {
    // Stands at 150 of 280 units, so the death comes a little past half of the level and leaves
    // room both to go 50 units back and to fly on to the finish.
    GameObject* wall = AddBox("Wall", Layer("Walls"), {0, 0, 150}, {400, 400, 2});
    auto* part = wall->AddComponent<ClearablePart>();
    StartFlight();
    movement->IncreaseSpeed();
    RunSeconds(0.3f);
    movement->ActivateShield();
    Drag({0, -2}, 3);  // a slight dive
    Release();
    ASSERT_TRUE(FlyUntilTheLevelEnds());
    ASSERT_EQ(manager->CurrentGameState(), GameState::Lose);
    Vector3 death = player->transform()->position();
    EXPECT_NEAR(progress.back(), death.z / kLevelLength, 0.05f) << "died about halfway";

    float flown = movement->PassedLength();
    // The length is measured once a frame while the body moves in steps, so it may lag behind the
    // place of death by a little. Two steps at the highest speed are allowed for that.
    EXPECT_NEAR(flown, death.z, 2 * MaxSpeed()) << "measured every frame";
    manager->TrackUIButtonAction(UIButtonType::Revive);
    EXPECT_EQ(part->revives, 1) << "what killed the player is cleared from its way";
    EXPECT_FALSE(wall->activeSelf());

    // It is carried back over a few steps, none longer than the glide's speed, and cannot fly or
    // die on the way.
    Vector3 onPath = PathPointNear(flown);
    EXPECT_TRUE(movement->RevivingGlide());
    // Counts the frames of the glide and hides the fixture's member of the same name, which counts
    // flight steps. The limit of 200 keeps a glide that never ends from hanging the test.
    int steps = 0;
    for (Vector3 last = death; movement->RevivingGlide() && steps < 200; ++steps) {
        scene.world.RunFrames(1);
        Vector3 now = player->transform()->position();
        // Bounds the movement of every single frame, so a glide that covers most of the way in one
        // jump fails even if it ends at the right place.
        EXPECT_LE(Vector3::Distance(now, last), movement->_reviveGlideSpeed + 1e-3f);
        last = now;
    }
    EXPECT_GT(steps, 5) << "no jump";
    Vector3 revived = player->transform()->position();
    // The goal takes its parts from three places: x from the path at the length flown, y from the
    // place of death, and z from 50 units before that length. A player who had flown 148 units
    // would come back at z = 98, but with the x the path has near 148.
    EXPECT_NEAR(revived.x, onPath.x, 0.05f);
    EXPECT_FLOAT_EQ(revived.y, death.y);
    EXPECT_NEAR(revived.z, flown - 50, 0.05f) << "the path is met where the player died";
    EXPECT_EQ(manager->CurrentGameState(), GameState::Gameplay);
    EXPECT_TRUE(movement->Active());
    EXPECT_FALSE(movement->ShieldActive());
    EXPECT_FALSE(movement->TrackPlayerPos());
    EXPECT_NEAR(movement->CurrentSpeed(), StandardSpeed(), 1e-4f);
    for (Engine::Transform* t : {player->transform(), container, model->transform()})
        EXPECT_NEAR(Vector3::Distance(Euler(t), Vector3::zero()), 0, 1e-3f) << t->name();

    // It flies on at the standard speed and reaches the finish.
    RunSeconds(1);
    EXPECT_NEAR(movement->CurrentSpeed(), StandardSpeed(), 1e-4f);
    EXPECT_GT(player->transform()->position().z, revived.z + 100);
    ASSERT_TRUE(FlyUntilTheLevelEnds());
    EXPECT_EQ(manager->CurrentGameState(), GameState::Win);
}

TEST_F(PlayerTest, TheReviveSweepHidesOnlyWallsAndObstaclesAhead) {
    StartFlight();
    RunSeconds(1);
    collider->Die();
    float flown = movement->PassedLength();
    Vector3 onPath = PathPointNear(flown);
    // Works out beforehand where the revive will put the player, because the sweep is measured
    // from there and not from the place of death. The boxes below are placed relative to this
    // point, straight ahead along z.
    Vector3 start(onPath.x, player->transform()->position().y, flown - 50);

    struct Case {
        const char* what;
        int layer;
        float ahead;
        bool hidden;
    };
    // A wall or obstacle is cleared up to 290 units ahead but not at 340, so the end of the sweep
    // lies between the two. Rock and the default layer stay although they are well within reach,
    // which shows that the layer decides too.
    const Case cases[] = {
        {"wall ahead", Layer("Walls"), 100, true},
        {"obstacle far ahead", Layer("Obstacle"), 290, true},
        {"rock ahead", Layer("Rock"), 100, false},
        {"default ahead", 0, 120, false},
        {"wall beyond the sweep", Layer("Walls"), 340, false},
        {"wall behind", Layer("Walls"), -40, false},
    };
    std::vector<ClearablePart*> parts;
    for (const Case& c : cases) {
        GameObject* go = AddBox(c.what, c.layer, start + Vector3(0, 0, c.ahead), {2, 2, 2});
        parts.push_back(go->AddComponent<ClearablePart>());
    }
    manager->TrackUIButtonAction(UIButtonType::Revive);
    for (size_t i = 0; i < parts.size(); ++i)
        EXPECT_EQ(parts[i]->revives, cases[i].hidden ? 1 : 0) << cases[i].what;

    // Paused, so the flight stands still while the real-time tracking timer runs.
    Engine::Time::setTimeScale(0);
    // 6.9 and then 7.1 seconds after the revive, one just before and one just after tracking is
    // due.
    RunSeconds(6.9f);
    EXPECT_FALSE(movement->TrackPlayerPos());
    RunSeconds(0.2f);
    EXPECT_TRUE(movement->TrackPlayerPos()) << "tracking resumes 7 s after the revive";
}

// ------------------------------------------------------------------------------- the bonus world

TEST_F(PlayerTest, TheBonusWorldTripRemembersThePlaceAndAnnouncesBothScenes) {
    std::vector<AppCore::SceneName> scenes;
    movement->OnPlayerChangesScene.Subscribe([&](AppCore::SceneName s) { scenes.push_back(s); });
    StartFlight();
    RunSeconds(1);
    movement->ActivateShield();
    // Kept by the test because the body is moved far aside below; the return has to bring it back
    // to this place.
    Vector3 entered = body->position();

    movement->MovePlayerToPortal();
    EXPECT_TRUE(movement->InPortal());
    EXPECT_FALSE(movement->TrackPlayerPos());
    EXPECT_FALSE(movement->ShieldActive());
    EXPECT_EQ(scenes, (std::vector<AppCore::SceneName>{AppCore::SceneName::Portal}));

    body->setPosition({5000, 0, 0});  // the bonus world lies aside, where progress stays low
    GameObject* part = AddBox("PortalWall", Layer("Walls"), entered + Vector3(0, 0, 40), {2, 2, 2});
    // Lies 40 units beyond the point of entry, where the returning player will fly. Its two
    // counters show that the return clears the way through HideForReturn and does not use the
    // revive's call.
    auto* clearable = part->AddComponent<ClearablePart>();
    movement->MovePlayerToMainScene("Portal");
    RunSeconds(0.55f);
    EXPECT_FALSE(movement->InPortal());
    EXPECT_EQ(scenes,
              (std::vector<AppCore::SceneName>{AppCore::SceneName::Portal, AppCore::SceneName::Main}));
    EXPECT_LT(player->transform()->position().z, entered.z + 50) << "back where it entered, flying on";
    EXPECT_EQ(clearable->returns, 1);
    EXPECT_EQ(clearable->revives, 0) << "the return keeps the course's own rule";
    EXPECT_TRUE(movement->enabled());
    EXPECT_FALSE(movement->TrackPlayerPos());
    Engine::Time::setTimeScale(0);  // hold the flight; the tracking timer counts real time
    // Counted from the call that started the return, tracking is still off at 0.55 + 2.9 = 3.45
    // seconds and on at 3.65. The wait therefore has to be changed together with the 0.55 seconds
    // above.
    RunSeconds(2.9f);
    EXPECT_FALSE(movement->TrackPlayerPos());
    RunSeconds(0.2f);
    EXPECT_TRUE(movement->TrackPlayerPos());
}

TEST_F(PlayerTest, ANewLevelResetsTheFlight) {
    StartFlight();
    movement->IncreaseSpeed();
    Drag({4, 3}, 20);
    Release();
    collider->Die();
    // Comes after a speed-up, a turn and a death, so that each check below has something to undo:
    // the speed, the container's angles, the position and the length flown.
    manager->SetGameState(GameState::WaitingInput);

    EXPECT_FALSE(movement->Active());
    EXPECT_EQ(player->transform()->position(), Vector3::zero());
    EXPECT_NEAR(Vector3::Distance(Euler(container), Vector3::zero()), 0, 1e-4f);
    EXPECT_FLOAT_EQ(movement->PassedLength(), 0);
    EXPECT_NEAR(movement->CurrentSpeed(), StandardSpeed(), 1e-4f);
    Vector3 still = player->transform()->position();
    world.RunFrames(20);
    EXPECT_EQ(player->transform()->position(), still) << "waits for the next start";
}

// ------------------------------------------------------------------------------- small components

TEST_F(PlayerTest, VelocityLimiterKeepsTheSpeedInsideItsBand) {
    struct Case {
        float speed;
        float change;  // sign of the speed change in one step
    };
    // Band [5, 8]; the ends themselves are left alone, and so is a body at rest.
    const Case cases[] = {{12, -1}, {8, 0}, {6.5f, 0}, {5, 0}, {2, +1}, {0, 0}};
    // Without gravity the limiter is the only thing that can change the speed, so the sign of the
    // change shows what it did.
    scene.physics.setGravity(Vector3::zero());
    for (const Case& c : cases) {
        auto* go = GameObject::Create("Limited");
        // Far from the course, so no contact disturbs the body.
        go->transform()->setPosition({1000, 1000, 1000});
        auto* limitedBody = go->AddComponent<Engine::Rigidbody>();
        go->AddComponent<Engine::SphereCollider>();
        auto* limiter = go->AddComponent<VelocityLimiter>();
        limiter->_rigidbody.Reset(limitedBody);
        limiter->_minSpeed = 5;
        limiter->_maxSpeed = 8;
        Vector3 direction = Vector3(1, 2, -2).normalized();
        limitedBody->setVelocity(direction * c.speed);
        RunSteps(1);
        world.RunFrames(2);
        float after = limitedBody->velocity().magnitude();
        float delta = after - c.speed;
        // Changes under 1e-5 count as none, which lets the speeds inside the band, 5 and 8
        // included, compare equal to 0 in spite of rounding. A speed of 12 has to fall and a speed
        // of 2 has to rise.
        float sign = std::fabs(delta) < 1e-5f ? 0.0f : (delta > 0 ? 1.0f : -1.0f);
        EXPECT_EQ(sign, c.change) << "speed " << c.speed << " became " << after;
        // A body at rest has no direction to compare. For the others the direction has to survive,
        // so the limiter may scale the velocity but not turn it.
        if (c.speed > 0) {
            EXPECT_NEAR(Vector3::Dot(limitedBody->velocity().normalized(), direction), 1, 1e-4f);
        }
        Engine::Object::DestroyImmediate(go);
    }
}

TEST_F(PlayerTest, RagdollDataRestoresWhatWasActiveWhenCaptured) {
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", root->transform());
    auto* b = GameObject::Create("B", root->transform());
    auto* hidden = GameObject::Create("Hidden", root->transform());
    hidden->SetActive(false);
    a->transform()->setLocalPosition({1, 2, 3});
    a->transform()->setLocalEulerAngles({10, 20, 30});
    auto* bodyA = a->AddComponent<Engine::Rigidbody>();
    auto* bodyB = b->AddComponent<Engine::Rigidbody>();
    auto* joint = b->AddComponent<Engine::CharacterJoint>();
    joint->setConnectedBody(bodyA);
    // Switched off so that the anchor stays at the value set on the next line instead of being
    // worked out from the bodies' positions.
    joint->setAutoConfigureConnectedAnchor(false);
    joint->setConnectedAnchor({0, 0, 1});

    // The pose is taken at construction, so everything that should come back must be in place by
    // now. ResetToDefaults returns to this moment, not to the state before some later change.
    RagdollData data(root);
    EXPECT_EQ(data.Rigidbodies().size(), 2u);
    EXPECT_TRUE(RagdollData(hidden).Rigidbodies().empty()) << "nothing is captured under an inactive root";

    a->transform()->setLocalPosition({9, 9, 9});
    a->transform()->setLocalEulerAngles({0, 90, 0});
    b->transform()->setLocalPosition({4, 4, 4});
    joint->setConnectedAnchor({5, 5, 5});
    // Disturbed like the rest although it was inactive at capture, to show at the end that the
    // reset leaves it where it is.
    hidden->transform()->setLocalPosition({7, 7, 7});
    bodyA->setVelocity({3, 0, 0});
    bodyB->setAngularVelocity({0, 1, 0});

    data.ResetToDefaults();
    EXPECT_NEAR(Vector3::Distance(a->transform()->localPosition(), {1, 2, 3}), 0, 1e-4f);
    // Compared by the angle between the two rotations, because the same rotation can be written
    // with different Euler angles.
    EXPECT_NEAR(
        Engine::Quaternion::Angle(a->transform()->localRotation(), Engine::Quaternion::Euler(10, 20, 30)), 0,
        1e-2f);
    // B was never placed before the capture, so its starting position of zero is what has to
    // return.
    EXPECT_EQ(b->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(joint->connectedAnchor(), Vector3(0, 0, 1));
    EXPECT_EQ(bodyA->velocity(), Vector3::zero());
    EXPECT_EQ(bodyB->angularVelocity(), Vector3::zero());
    EXPECT_EQ(hidden->transform()->localPosition(), Vector3(7, 7, 7)) << "inactive at capture: not restored";
}
