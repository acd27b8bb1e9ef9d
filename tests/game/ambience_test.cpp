// The light, the clouds, the fade and the safe-area fit.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/CloudAnimation.h"
#include "game/presentation/FadeImage.h"
#include "game/presentation/LightController.h"
#include "game/presentation/SafeAreaHelper.h"

using namespace Vantora;

namespace {

class LightControllerTest : public ::testing::Test {
protected:
    // The light starts at the same intensity as the disabled one, so the shop has to raise it from
    // 1 to 1.5. An animation of 0.5 s takes 30 frames at 60 a second, which the frame counts in
    // the tests are built on.
    LightControllerTest() {
        light = Engine::GameObject::Create("Directional Light")->AddComponent<Engine::Light>();
        light->setIntensity(1);
        controller = Engine::GameObject::Create("LightController")->AddComponent<LightController>();
        controller->_directionalLight = light;
        controller->_lightAnimationDuration = 0.5f;
        controller->_activeIntencity = 1.5f;
        controller->_disabledIntencity = 1;
    }
    int Tweening() const { return Engine::Tweens::IsTweening(light) ? 1 : 0; }

    // The world comes first among the members: it is built before the constructor body creates
    // objects in it.
    Engine::World world;
    Engine::Light* light;
    LightController* controller;
};

TEST_F(LightControllerTest, ShopBrightensOnceMenuDimsAndAnyStateSnapsBack) {
    controller->TrackUIButtonAction(UIButtonType::Shop);
    EXPECT_EQ(Tweening(), 1);
    world.RunFrames(10);
    float midway = light->intensity();
    EXPECT_GT(midway, 1.0f);
    controller->TrackUIButtonAction(UIButtonType::Shop);
    // Ten frames have passed, so these bring the total to 31, just past the 30 of the first tween.
    // One restarted by the second open would run until frame 40.
    world.RunFrames(21);  // 0.5 s after the first open; a restarted tween would still be under way
    EXPECT_FLOAT_EQ(light->intensity(), 1.5f)
        << "the second open starts no second tween: the first ends on time";

    controller->TrackUIButtonAction(UIButtonType::StartGame);
    EXPECT_EQ(Tweening(), 0) << "other actions leave the light alone";
    controller->TrackUIButtonAction(UIButtonType::MainMenu);
    world.RunFrames(40);
    EXPECT_FLOAT_EQ(light->intensity(), 1.0f);

    controller->TrackUIButtonAction(UIButtonType::Shop);
    world.RunFrames(5);
    controller->SetGameState(GameState::Gameplay);
    EXPECT_FLOAT_EQ(light->intensity(), 1.0f) << "snapped at once";
    // The intensity is already right, so these frames are there to catch a shop tween that is
    // still alive and would raise it again.
    world.RunFrames(40);
    EXPECT_FLOAT_EQ(light->intensity(), 1.0f) << "the shop's tween was killed";
    // The snap has to clear the note that the shop is open as well, or this open would be taken
    // for a repeat and start nothing.
    controller->TrackUIButtonAction(UIButtonType::Shop);
    EXPECT_EQ(Tweening(), 1) << "after the snap the shop brightens again";
}

// With a turn in its data the shop swings the light round to the viewer's side and the menu swings it
// back; any state puts it back at once. Without one the light never turns.
TEST_F(LightControllerTest, ShopTurnsTheLightToItsAnglesAndEveryWayOutTurnsItBack) {
    Engine::Transform* sun = light->transform();
    // The angles are set after the controller was added, so the rotation it goes back to cannot be
    // one it read while being added.
    sun->setEulerAngles({48, -35, 0});
    const Engine::Quaternion scene = sun->rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
    // of 0.9999 allows a difference of about 1.6 degrees.
    auto near = [](Engine::Quaternion a, Engine::Quaternion b) {
        return std::abs(Engine::Quaternion::Dot(a, b)) > 0.9999f;
    };
    controller->TrackUIButtonAction(UIButtonType::Shop);
    world.RunFrames(40);
    EXPECT_TRUE(near(sun->rotation(), scene)) << "no turn in the data";
    // The shop must be left before the next part, since opening it twice in a row starts no new
    // animation.
    controller->TrackUIButtonAction(UIButtonType::MainMenu);
    world.RunFrames(40);

    // The angles are optional, and filling them in is what switches the turn on. They are read
    // when the shop opens, so setting them this late still works.
    controller->_activeEulerAngles = Engine::Vector3(35, 230, 0);
    const Engine::Quaternion shop = Engine::Quaternion::Euler(*controller->_activeEulerAngles);
    controller->TrackUIButtonAction(UIButtonType::Shop);
    world.RunFrames(40);
    EXPECT_TRUE(near(sun->rotation(), shop));
    controller->TrackUIButtonAction(UIButtonType::MainMenu);
    world.RunFrames(40);
    EXPECT_TRUE(near(sun->rotation(), scene)) << "the menu turns it back";

    controller->TrackUIButtonAction(UIButtonType::Shop);
    world.RunFrames(5);
    controller->SetGameState(GameState::Gameplay);
    EXPECT_TRUE(near(sun->rotation(), scene)) << "snapped back at once";
    world.RunFrames(40);
    EXPECT_TRUE(near(sun->rotation(), scene)) << "the turn's tween was killed";
}

TEST(CloudAnimation, LayersDriftAtGradedSpeedsAndTakeOneTint) {
    Engine::World world;
    auto* go = Engine::GameObject::Create("Clouds");
    auto* clouds = go->AddComponent<CloudAnimation>();
    std::vector<Engine::MeshRenderer*> layers;
    for (int i = 0; i < 3; ++i) {
        layers.push_back(
            Engine::GameObject::Create("Layer", go->transform())->AddComponent<Engine::MeshRenderer>());
        clouds->_meshRenderers.push_back(layers.back());
    }
    clouds->_minSpeed = 0.1f;
    clouds->_maxSpeed = 0.5f;
    world.RunFrame();  // Start builds the layers
    // This is a reference, so the reads after the next frames see the moved offsets. The starting
    // values are copied into before for that reason.
    const auto& data = clouds->MeshProperties();
    ASSERT_EQ(data.size(), 3u);
    // Speeds are spread evenly from the minimum to the maximum: with three layers the step is (0.5
    // - 0.1) / 2 = 0.2.
    const float speeds[] = {0.1f, 0.3f, 0.5f};
    std::vector<float> before;
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(data[i].LayersData, speeds[i]);
        EXPECT_GE(data[i].TextureOffset.x, 0.0f);
        // A layer may start anywhere from 0 to 1, and the frame that built it may already have
        // moved it, so the limit leaves room for up to a second of drift.
        EXPECT_LE(data[i].TextureOffset.x, 1.0f + speeds[i]);
        before.push_back(data[i].TextureOffset.x);
    }
    world.RunFrames(60);  // one second of the virtual clock
    for (size_t i = 0; i < 3; ++i) {
        // One second of drift equals the speed. The plain difference works because the offset
        // keeps growing past 1 instead of wrapping.
        EXPECT_NEAR(data[i].TextureOffset.x - before[i], speeds[i], 1e-4);
        Engine::MaterialPropertyBlock block;
        layers[i]->GetPropertyBlock(block);
        EXPECT_NEAR(block.GetVector("_MainTex").x, data[i].TextureOffset.x, 1e-5)
            << "the renderer shows the offset";
    }

    // Tint and offset share one property block per renderer, so the tint has to be added to what
    // is there, not written as a fresh block.
    clouds->UpdateView({0.9f, 0.8f, 0.7f, 0.5f});
    for (Engine::MeshRenderer* layer : layers) {
        Engine::MaterialPropertyBlock block;
        layer->GetPropertyBlock(block);
        EXPECT_FLOAT_EQ(block.GetColor("_Color").g, 0.8f);
        EXPECT_TRUE(block.HasProperty("_MainTex")) << "tinting keeps the offset";
    }
}

TEST(CloudAnimation, OneLayerDriftsAtTheSlowestSpeed) {
    Engine::World world;
    auto* clouds = Engine::GameObject::Create("Clouds")->AddComponent<CloudAnimation>();
    clouds->_meshRenderers.push_back(
        Engine::GameObject::Create("Layer")->AddComponent<Engine::MeshRenderer>());
    clouds->_minSpeed = 0.2f;
    clouds->_maxSpeed = 0.9f;
    // Called directly, so no frame runs and the speed can be read at once. With one layer there
    // are no gaps to spread the speeds over, and dividing by the number of layers less one would
    // divide by zero.
    clouds->Initialize();
    EXPECT_FLOAT_EQ(clouds->MeshProperties().at(0).LayersData, 0.2f);
}

TEST(FadeImage, FadesInGameTimeAndResetsToTransparentBlack) {
    Engine::World world;
    Engine::NullRenderer renderer{&world};
    auto* canvas = Engine::GameObject::Create("FadeCanvas")->AddComponent<Engine::Canvas>();
    auto* image = Engine::GameObject::Create("FadeImage", canvas->transform())->AddComponent<Engine::Image>();
    image->setColor({0, 0, 0, 0});
    auto* fade = canvas->gameObject()->AddComponent<FadeImage>();
    fade->_fadeImage = image;
    EXPECT_EQ(FadeImage::Instance(), fade);

    fade->Fade(1, 0.5f);
    // Forty frames outlast the half-second fade, which takes 30.
    world.RunFrames(40);
    EXPECT_FLOAT_EQ(image->color().a, 1);
    fade->Fade(0, 1.0f);
    world.RunFrames(10);
    EXPECT_GT(image->color().a, 0);
    fade->ResetToDefaults();
    world.RunFrames(60);
    EXPECT_FLOAT_EQ(image->color().a, 0) << "the fade was stopped, not finished later";
    EXPECT_FLOAT_EQ(image->color().r, 0);

    // A newer instance takes over from the earlier one even though that one still exists, and it
    // does so on being added, before any frame.
    auto* later = Engine::GameObject::Create("Later")->AddComponent<FadeImage>();
    EXPECT_EQ(FadeImage::Instance(), later) << "the last one made";
}

TEST(SafeAreaHelper, FitsThePhoneSafeAreaInCanvasUnits) {
    // 1080 x 2340 pixels, safe from y 80 to 2250, a canvas 2340 units tall.
    Game::SafeAreaHelper::VerticalFit fit = Game::SafeAreaHelper::Fit(2340, 2340, {0, 80, 1080, 2170.6f});
    // Canvas and screen are both 2340 tall, so the scale is 1. The top edge is 80 + 2170.6 =
    // 2250.6, cut to 2250, which leaves 2250 - 80 = 2170.
    EXPECT_FLOAT_EQ(fit.inset, 80);
    EXPECT_FLOAT_EQ(fit.height, 2170) << "the top edge's fraction is dropped";
    // Our canvas is 1920 units tall on that screen: the same fit, scaled.
    fit = Game::SafeAreaHelper::Fit(1920, 2340, {0, 80, 1080, 2170});
    // The scale is 1920 / 2340, about 0.82, so the inset becomes about 65.6 units and the height
    // about 1780.5.
    EXPECT_NEAR(fit.inset, 80 * 1920.0f / 2340, 1e-3);
    EXPECT_NEAR(fit.height, 2170 * 1920.0f / 2340, 1e-3);
}

TEST(SafeAreaHelper, FitsOnceBeforeTheFirstFrameThenRemovesItself) {
    Engine::World world;
    Engine::NullRenderer renderer{&world, 540, 960};
    auto* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::Canvas>();
    auto* area =
        Engine::GameObject::Create("Area", canvas->transform())->AddComponent<Engine::RectTransform>();
    area->Stretch();
    auto* screen =
        Engine::GameObject::Create("Screen", area->transform())->AddComponent<Engine::RectTransform>();
    // These anchors and sizes are far from the result on purpose: about a third of the canvas's
    // height, so the fit has to replace the vertical values and leave the -40 across alone.
    screen->setAnchors({0, 0.3f}, {1, 0.6f});
    screen->setSizeDelta({-40, 10});
    auto* helper = area->gameObject()->AddComponent<Game::SafeAreaHelper>();
    helper->_screenRect = screen;
    world.RunFrame();
    // The desktop's safe area is the whole screen: the rectangle spans the canvas's height.
    EXPECT_NEAR(screen->canvasRect().y, 0, 1e-3);
    EXPECT_NEAR(screen->canvasRect().height, 1920, 1e-2);
    EXPECT_FLOAT_EQ(screen->sizeDelta().x, -40) << "only the vertical placement changes";
    EXPECT_EQ(area->gameObject()->GetComponent<Game::SafeAreaHelper>(), nullptr) << "done once";
}

}  // namespace
