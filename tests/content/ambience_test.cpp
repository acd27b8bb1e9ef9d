// The shipped light, clouds and fade in the Main scene.
#include <gtest/gtest.h>

#include "ContentTest.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/presentation/CloudAnimation.h"
#include "game/presentation/ColorSchemeManager.h"
#include "game/presentation/FadeImage.h"
#include "game/presentation/LightController.h"

namespace {

// Follows the cloud layers from the scene tree to their pixels: they hang under the camera, drift
// at different speeds, take their tint from the current level theme and draw a real cloud texture.
TEST(Ambience, CloudsRideWithTheCameraInTheLevelThemesLightenedSky) {
    VantoraTest::ContentWorld content;
    content.BuildMain();
    content.world.RunFrames(3);

    Engine::GameObject* clouds = Engine::GameObject::Find("Clouds");
    ASSERT_NE(clouds, nullptr);
    EXPECT_EQ(clouds->transform()->parent()->gameObject()->name(), "Main Camera");
    auto* animation = clouds->GetComponent<Vantora::CloudAnimation>();
    ASSERT_EQ(animation->MeshProperties().size(), 3u);
    EXPECT_LT(animation->MeshProperties()[0].LayersData, animation->MeshProperties()[2].LayersData)
        << "the far layer drifts slowest";

    const auto* theme = Vantora::ColorScheme::ColorSchemeManager::Instance->CurrentLevelTheme();
    ASSERT_NE(theme, nullptr);
    // The gradient's value at 0 stands for the sky that the tints are measured against.
    Engine::Color sky = theme->Gradient().Evaluate(0);
    for (const auto& layer : animation->MeshProperties()) {
        Engine::MaterialPropertyBlock block;
        layer.MeshRenderer->GetPropertyBlock(block);
        Engine::Color tint = block.GetColor("_Color");
        // The sum of the three channels serves as brightness, so a tint may be lower in one
        // channel as long as it is lighter overall.
        EXPECT_GT(tint.r + tint.g + tint.b, sky.r + sky.g + sky.b) << "lighter than the sky";
        EXPECT_GT(tint.a, 0.5f);
        // Each layer has its own cloud strip, not a blank texture.
        const auto& texture = layer.MeshRenderer->sharedMaterial()->mainTexture();
        ASSERT_NE(texture, nullptr);
        int opaque = 0;
        // Pixels are four bytes each with alpha last, so the loop reads bytes 3, 7, 11 and so on.
        // A pixel counts as cloud when its alpha is above 128.
        for (size_t i = 3; i < texture->pixels().size(); i += 4) opaque += texture->pixels()[i] > 128;
        // The cast keeps the division from being done in whole numbers, which would give 0 for
        // anything short of full cover. A 100 by 100 texture passes with more than 500 and fewer
        // than 8000 cloud pixels.
        double share = static_cast<double>(opaque) / (texture->width() * texture->height());
        EXPECT_GT(share, 0.05);
        EXPECT_LT(share, 0.8) << "clouds with sky between them";
    }
}

TEST(Ambience, LightControllerDrivesTheRigsSunAndTheFadeStartsClear) {
    VantoraTest::ContentWorld content;
    content.BuildMain();
    content.world.RunFrames(2);
    auto* controller = Engine::FindObjectOfType<Vantora::LightController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->_directionalLight);
    EXPECT_EQ(controller->_directionalLight->gameObject()->name(), "Directional Light");
    EXPECT_GT(controller->_activeIntencity, controller->_disabledIntencity) << "the shop is brighter";

    ASSERT_NE(Vantora::FadeImage::Instance(), nullptr);
    // An alpha of 0 means that the fade image hides nothing when the scene opens.
    EXPECT_FLOAT_EQ(Vantora::FadeImage::Instance()->_fadeImage->color().a, 0);
}

}  // namespace
