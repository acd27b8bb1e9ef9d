#include <gtest/gtest.h>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game/ui/UIController.h"

using namespace Vantora;

namespace {

class Pages final : public UIController {
public:
    // Accepting everything makes a true answer proof that the request reached this object.
    bool SetPage(PageType) override { return true; }
};

// Sits beside the second controller to show that the whole object goes, not just the one
// component.
class Neighbour final : public Engine::Behaviour {};

class UIControllerTest : public ::testing::Test {
protected:
    Engine::World world;
};

TEST_F(UIControllerTest, WithoutAControllerEveryPageRequestIsRefused) {
    EXPECT_FALSE(UIController::Instance->SetPage(PageType::Win));
    Engine::GameObject::Create("UI")->AddComponent<Pages>();
    EXPECT_TRUE(UIController::Instance->SetPage(PageType::Win));
}

TEST_F(UIControllerTest, SecondControllerRemovesItsWholeObjectAndTheFirstStaysInCharge) {
    Pages* first = Engine::GameObject::Create("UI")->AddComponent<Pages>();
    // A Ref tests false once its object is destroyed, which a raw pointer could not show.
    Engine::Ref<Engine::GameObject> secondObject = Engine::GameObject::Create("UI (2)");
    Engine::Ref<Neighbour> neighbour = secondObject->AddComponent<Neighbour>();
    secondObject->AddComponent<Pages>();
    EXPECT_FALSE(secondObject);
    EXPECT_FALSE(neighbour);
    EXPECT_EQ(&UIController::Instance.Get(), first);
}

TEST_F(UIControllerTest, ControllerGoesWithItsSceneAndTheNextSceneBringsItsOwn) {
    Engine::Ref<Pages> first, next;
    // The callback runs when the scene is loaded, not here.
    Engine::SceneManager::RegisterScene(
        "Main", [&](Engine::Scene&) { first = Engine::GameObject::Create("UI")->AddComponent<Pages>(); });
    Engine::SceneManager::RegisterScene(
        "Next", [&](Engine::Scene&) { next = Engine::GameObject::Create("UI")->AddComponent<Pages>(); });
    Engine::SceneManager::LoadScene("Main", Engine::LoadSceneMode::Single);
    Engine::SceneManager::LoadScene("Next", Engine::LoadSceneMode::Single);
    EXPECT_FALSE(first);
    ASSERT_TRUE(next) << "the controller of the unloaded scene no longer counts";
    EXPECT_EQ(&UIController::Instance.Get(), next.get());
}

}  // namespace
