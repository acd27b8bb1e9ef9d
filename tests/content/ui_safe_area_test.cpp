#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/SafeAreaHelper.h"
#include "tests/content/ContentTest.h"

namespace {

// The pages, the HUD overlay and the shop's dialog are fitted to the screen's safe area once, by
// the helper on each, which then goes.
TEST(UISafeArea, ThePagesOverlayAndDialogAreFittedOnceBeforeTheFirstFrame) {
    VantoraTest::ContentWorld scene;
    scene.BuildMain();
    const char* fitted[] = {"Pages", "Overlay", "SkinConfirmation"};
    for (const char* name : fitted) {
        Engine::GameObject* go = Engine::GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        EXPECT_NE(go->GetComponent<Game::SafeAreaHelper>(), nullptr) << name;
    }
    scene.world.RunFrames(2);
    for (const char* name : fitted) {
        Engine::GameObject* go = Engine::GameObject::Find(name);
        EXPECT_EQ(go->GetComponent<Game::SafeAreaHelper>(), nullptr) << name << ": done once";
        auto* rect = go->GetComponent<Engine::RectTransform>();
        Engine::Rect placed = rect->canvasRect();
        // A desktop window is all safe area: the whole canvas height, from the bottom.
        EXPECT_NEAR(placed.y, 0, 1e-3f) << name;
        EXPECT_NEAR(placed.height, rect->canvas()->size().y, 1e-3f) << name;
        EXPECT_NEAR(placed.width, rect->canvas()->size().x, 1e-3f) << name << ": the sides stay";
    }
}

}  // namespace
