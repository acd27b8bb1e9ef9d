/*
 * Takes a visit to the bonus world from entry to exit within the Main scene's content: touching
 * the portal loads the "Portal" scene additively and moves the player there, and the finish or
 * leaving the level brings the player out and unloads it. Trigger handlers and the finish event
 * are called directly with a chosen collider or object, so no test waits for a physics contact to
 * enter or leave. Loading, moving and unloading take frames, so the world is stepped before
 * results are read. Tests that reuse the portal pass the game through WaitingInput and Gameplay
 * and activate it again first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/course/Branch.h"
#include "game/course/CavesGenerator.h"
#include "game/course/CurvedPath.h"
#include "game/course/PortalEffectParticle.h"
#include "game/course/PortalSceneController.h"
#include "game/course/StructuresGenerator.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerCollider.h"
#include "game/player/PlayerMovement.h"
#include "game/structures/GeneratedStructureType.h"
#include "game/structures/Portal.h"
#include "game/structures/Structure.h"
#include "game/structures/TriggerDetect.h"
#include "tests/content/ContentTest.h"

using namespace Vantora;
using Engine::Vector3;

namespace {

// The Main scene flying, with a portal 60 ahead of the player; the bonus world loads as in the game.
class PortalTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.BuildMain();
        scene.library.RegisterScenes();
        scene.world.RunFrames(1);
        player = Engine::FindObjectOfType<PlayerMovement>();
        pickupTrigger = player->transform()->Find("PickupTrigger")->GetComponent<Engine::Collider>();
        // Nothing on the main course may end the visit early.
        player->GetComponent<PlayerCollider>()->setEnabled(false);
        GameManager::Instance->SetGameState(GameState::Gameplay);
        structures = Engine::FindObjectOfType<StructuresGenerator>();
        container = scene.library.Instantiate("Structure")->GetComponent<Structure>();
        container->transform()->setPosition(player->transform()->position() + Vector3(0, 0, 60));
        container->ResetData();
        // The structure type doubles as the index into _structures, so the enum and the
        // container's array must keep the same order.
        portal = container->_structures[static_cast<size_t>(GeneratedStructureType::Portal)]
                     ->GetComponent<Portal>();
        portal->ResetData();
        portal->Activate();
        // Stands for whatever is not the player: its layer is never set, and the portal and the
        // finish must both ignore it.
        auto* other = Engine::GameObject::Create("Other");
        otherCollider = other->AddComponent<Engine::SphereCollider>();
        scene.world.RunFrames(1);
    }

    static Engine::Scene* BonusWorld() { return Engine::SceneManager::GetSceneByName("Portal"); }
    PortalSceneController* Controller() { return Engine::FindObjectOfType<PortalSceneController>(); }
    // Frames until the player is (or is not) in the bonus world; false after `limit`.
    bool RunUntilInPortal(bool inPortal, int limit = 120) {
        // The state is tested before each step, so a condition that already holds returns without
        // running a frame.
        for (int i = 0; i < limit; ++i) {
            if (player->InPortal() == inPortal) return true;
            scene.world.RunFrames(1);
        }
        // The loop tests before stepping, so the outcome of its last frame is still unread here.
        return player->InPortal() == inPortal;
    }
    // A fatal assertion leaves only this helper, not the calling test, so a caller that needs the
    // bonus world checks for it again.
    void Arrive() {
        portal->OnTriggerEnter(pickupTrigger);
        ASSERT_TRUE(RunUntilInPortal(true)) << "the player never arrived in the bonus world";
    }
    // The controller exists only while the bonus world is loaded, so this may be called only after
    // an arrival.
    void TouchFinish(Engine::GameObject* who) {
        Controller()->_finishTrigger->OnTriggerIsActivated.Invoke(who);
    }

    VantoraTest::ContentWorld scene;
    PlayerMovement* player = nullptr;
    Engine::Collider* pickupTrigger = nullptr;
    Engine::Collider* otherCollider = nullptr;
    StructuresGenerator* structures = nullptr;
    Structure* container = nullptr;
    Portal* portal = nullptr;
};

TEST_F(PortalTest, OnlyThePlayersFirstFlightThroughAnActivationOpensIt) {
    enum Touch { Player, Other, Reuse };
    struct Case {
        const char* what;
        std::vector<Touch> touches;
        int loads;
    };
    int loads = 0;
    // Counts only additive loads of the bonus scene, so other scene loads cannot disturb the
    // expected numbers.
    Engine::SceneManager::sceneLoaded().Subscribe(
        [&](Engine::Scene& s, Engine::LoadSceneMode mode) {
            if (s.name() == "Portal" && mode == Engine::LoadSceneMode::Additive) ++loads;
        },
        this);
    // The last case shows the rule: the first touch loads once, the reuse step unloads the world
    // and activates the portal again, and the next touch brings the count to 2. Without the reuse,
    // as in "the player twice", it stays at 1.
    for (const Case& c :
         {Case{"another layer", {Other, Other}, 0}, Case{"the player twice", {Player, Player}, 1},
          Case{"another layer, then the player", {Other, Player}, 1},
          Case{"the player, then again once reused", {Player, Reuse, Player}, 2}}) {
        loads = 0;
        for (Touch touch : c.touches) {
            if (touch == Reuse) {
                // Back at the menu the world goes; the container may then show the portal again.
                GameManager::Instance->SetGameState(GameState::WaitingInput);
                scene.world.RunFrames(3);
                ASSERT_EQ(BonusWorld(), nullptr) << c.what;
                GameManager::Instance->SetGameState(GameState::Gameplay);
                portal->Activate();
                continue;
            }
            portal->OnTriggerEnter(touch == Player ? pickupTrigger : otherCollider);
            // Gives a load begun by this touch time to finish and be counted before the next touch
            // or the check.
            scene.world.RunFrames(5);
        }
        EXPECT_EQ(loads, c.loads) << c.what;
        EXPECT_EQ(GameManager::Instance->CurrentPlayerSpace() == PlayerSpace::Portal, c.loads > 0) << c.what;
        // The same return to a closed world as in the reuse step, so the next case starts with an
        // activated portal and no bonus world left over.
        GameManager::Instance->SetGameState(GameState::WaitingInput);
        scene.world.RunFrames(3);
        GameManager::Instance->SetGameState(GameState::Gameplay);
        portal->Activate();
    }
    // The handler holds a reference to the local counter, so it must not outlive this function.
    Engine::SceneManager::sceneLoaded().UnsubscribeOwner(this);
}

TEST_F(PortalTest, TheVisitRunsAlongItsOwnPathAndReturnsWhereItEntered) {
    const CurvedPath* path = Engine::FindObjectOfType<CurvedPath>();
    portal->OnTriggerEnter(pickupTrigger);
    Vector3 entered;
    for (int i = 0; i < 120 && !player->InPortal(); ++i) {
        // Read before each frame, so it ends as the last place on the course before the move.
        // Reading it after the frame would record a point in the bonus world, which is why
        // RunUntilInPortal is not used here.
        entered = player->transform()->position();
        scene.world.RunFrames(1);
    }
    ASSERT_TRUE(player->InPortal());
    PortalSceneController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->gameObject()->scene(), BonusWorld()) << "the controller lives in the bonus world";
    EXPECT_EQ(GameManager::Instance->CurrentPlayerSpace(), PlayerSpace::Portal);
    EXPECT_FALSE(structures->TrackPlayerEnabled()) << "the course's structures wait";
    EXPECT_FALSE(structures->PortalPoints().empty()) << "the ring grid is laid";

    // The finish lies on the path, and the path (with its walls) runs on well beyond it.
    const Branch* branch = controller->GeneratedBranch();
    ASSERT_NE(branch, nullptr);
    EXPECT_GE(controller->PathLength(), controller->_minPathLength);
    EXPECT_LE(controller->PathLength(), controller->_maxPathLength);
    auto finishOnPath = branch->EvaluatePosition(controller->PathLength());
    ASSERT_TRUE(finishOnPath.has_value());
    EXPECT_LT((controller->_finishTrigger->transform()->position() - *finishOnPath).magnitude(), 0.01f);
    // The spline itself begins its lead-in ahead of the start.
    EXPECT_GE(branch->SplinesLength() - controller->PathLength(),
              PortalSceneController::kRunOut - controller->_splineSettings._minSinePointsDistance_Z);

    // Anywhere along the bonus path the level is not won.
    for (float d = 0; d <= controller->PathLength() + PortalSceneController::kRunOut; d += 50) {
        // The result is optional: a distance for which the branch has no position is skipped
        // instead of being dereferenced.
        auto at = branch->EvaluatePosition(d);
        if (at) {
            // This is progress along the main course. With a start at z 0 and a length of 1000, a
            // bonus point at z -500 gives -0.5, so below zero means behind the course's start.
            EXPECT_LT((at->z - path->StartPoint().z) / path->LevelLength(), 0.0f) << d;
        }
    }

    // A second portal flown through meanwhile (its world would move the player twice) stays shut.
    Structure* second = scene.library.Instantiate("Structure")->GetComponent<Structure>();
    second->ResetData();
    Portal* other =
        second->_structures[static_cast<size_t>(GeneratedStructureType::Portal)]->GetComponent<Portal>();
    other->Activate();
    other->OnTriggerEnter(pickupTrigger);
    scene.world.RunFrames(5);
    // A bonus world brings its own controller, so a second load would show up as a second
    // controller.
    EXPECT_EQ(Engine::FindObjectsOfType<PortalSceneController>().size(), 1u);

    // The finish ignores other layers, and the player while its flight is switched off.
    TouchFinish(otherCollider->gameObject());
    player->setEnabled(false);
    TouchFinish(pickupTrigger->gameObject());
    // Enabled again before any frame runs, so the flight goes on and only the touch itself meets
    // the disabled player.
    player->setEnabled(true);
    scene.world.RunFrames(60);
    ASSERT_TRUE(player->InPortal()) << "no touch so far counts as reaching the finish";

    scene.world.RunFrames(60);
    // The bonus path lies behind the course's start, so counting only structures with a smaller z
    // leaves out those of the main course.
    int rows = 0;
    for (const auto& s : structures->Structures())
        if (s && s->transform()->position().z < path->StartPoint().z) ++rows;
    EXPECT_GT(rows, 0) << "the grid's rings go live around the player";

    // Touched twice in a row: the second touch must not disturb the return that the first one
    // began.
    TouchFinish(pickupTrigger->gameObject());
    TouchFinish(pickupTrigger->gameObject());
    ASSERT_TRUE(RunUntilInPortal(false));
    // The player keeps flying around the moment of each move, so the place is compared within a
    // margin, not exactly.
    EXPECT_LT((player->transform()->position() - entered).magnitude(), 15.0f) << "back where it entered";
    scene.world.RunFrames(3);
    EXPECT_EQ(BonusWorld(), nullptr) << "the bonus world is gone";
    EXPECT_TRUE(structures->TrackPlayerEnabled());
    // The two notions differ here: InPortal() is already false, while the player space stays
    // Portal after the return.
    EXPECT_EQ(GameManager::Instance->CurrentPlayerSpace(), PlayerSpace::Portal) << "until the next level";

    // The same portal flown through again, before its container reuses it.
    portal->OnTriggerEnter(pickupTrigger);
    // A wait as long as a real load would need, so that finding no bonus world means the touch was
    // refused and not merely pending.
    scene.world.RunFrames(60);
    EXPECT_EQ(BonusWorld(), nullptr);
    EXPECT_FALSE(player->InPortal());
}

TEST_F(PortalTest, LeavingTheLevelFromTheBonusWorldUnloadsIt) {
    for (const char* leave : {"main menu", "revive"}) {
        Arrive();
        ASSERT_NE(BonusWorld(), nullptr);
        // Turned into a std::string because comparing two char pointers would compare addresses,
        // not text.
        if (std::string(leave) == "revive") {
            // Revive is an answer to a lost run, so the game is put into Lose before the button is
            // reported.
            GameManager::Instance->SetGameState(GameState::Lose);
            GameManager::Instance->TrackUIButtonAction(UIButtonType::Revive);
        } else {
            GameManager::Instance->TrackUIButtonAction(UIButtonType::Restart);
        }
        scene.world.RunFrames(3);
        EXPECT_EQ(BonusWorld(), nullptr) << leave;
        EXPECT_FALSE(player->InPortal()) << leave;
        // Both ways out are brought through the same two states, so the second pass starts like
        // the first.
        GameManager::Instance->SetGameState(GameState::WaitingInput);
        GameManager::Instance->SetGameState(GameState::Gameplay);
        player->GetComponent<PlayerCollider>()->setEnabled(false);
        // The player is no longer where SetUp found it, so the container is set 60 ahead of its
        // present place.
        container->transform()->setPosition(player->transform()->position() + Vector3(0, 0, 60));
        portal->Activate();
    }
}

}  // namespace
