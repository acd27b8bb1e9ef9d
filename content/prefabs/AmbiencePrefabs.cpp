// The light, the clouds and the screen fade around the flight (ambience.json).
#include <memory>
#include <string>
#include <vector>

#include "content/Library.h"
#include "content/Prefabs.h"
#include "content/Records.h"
#include "content/UiParts.h"
#include "content/art/CloudArt.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/CloudAnimation.h"
#include "game/presentation/CloudThemeTint.h"
#include "game/presentation/FadeImage.h"
#include "game/presentation/LightController.h"

namespace Vantora::Content {

namespace {

// One cloud layer: a textured strip in its parent's space, the strip repeated `tiling` times.
struct CloudLayer {
    Engine::Vector3 position;
    Engine::Vector2 size{};
    float tiling = 0;

    template <typename V>
    void Fields(V& v) {
        v("position", position, -1e4, 1e4);
        v("size", size, 1, 1e5);
        v("tiling", tiling, 0.05, 50);
    }
};

struct CloudsLook {
    Engine::Ref<Engine::Transform> parent;
    CloudArt art;
    std::vector<CloudLayer> layers;

    template <typename V>
    void Fields(V& v) {
        v("parent", parent);
        v("art", art);
        v("layers", layers);
        v.Check(!layers.empty() && layers.size() <= 8, "layers", "needs one to eight layers");
    }
};

struct FadeLook {
    int32_t sortingOrder = 0;

    template <typename V>
    void Fields(V& v) {
        v("sortingOrder", sortingOrder, -1000, 1000);
    }
};

}  // namespace

// "LightController": brightens the rig's sun while the shop is open.
Engine::GameObject* BuildLightController(const Library& library, Engine::Transform* parent) {
    BuildHold hold;
    auto* go = Engine::GameObject::Create("LightController", parent);
    library.Read(library.File("ambience.json").Field("lightController"), *go->AddComponent<LightController>(),
                 go);
    return go;
}

// "Clouds": layers of drifting low-poly clouds that travel with the camera, far enough to sit
// behind the character and in front of the distant sky, tinted by each level theme.
Engine::GameObject* BuildClouds(const Library& library, Engine::Transform* parent) {
    const DataNode& node = library.File("ambience.json").Field("clouds");
    CloudsLook look;
    ReadContext context = library.Context(nullptr);
    ReadValue(node.Field("look"), look, context);

    BuildHold hold;
    auto* go = Engine::GameObject::Create("Clouds", parent ? parent : look.parent.get());
    go->transform()->setLocalPosition(Engine::Vector3::zero());
    go->transform()->setLocalRotation(Engine::Quaternion::identity());
    for (size_t i = 0; i < look.layers.size(); ++i) {
        const CloudLayer& layer = look.layers[i];
        auto material = std::make_shared<Engine::Material>(Engine::MaterialKind::UI, Engine::Color::white());
        material->setName("Clouds_" + std::to_string(i));
        material->setMainTexture(CloudTexture(look.art, static_cast<int>(i)));
        material->setMainTextureScale({layer.tiling, 1});
        auto* child = Engine::GameObject::Create("Layer" + std::to_string(i), go->transform());
        child->transform()->setLocalPosition(layer.position);
        child->AddComponent<Engine::MeshRenderer>(Engine::MeshBuilder::Quad(layer.size), material);
    }
    auto* clouds = go->AddComponent<CloudAnimation>();
    library.Read(node.Field("cloudAnimation"), *clouds, go);
    library.Read(node.Field("tint"), *go->AddComponent<CloudThemeTint>(), go);
    return go;
}

// "FadeCanvas": a full-screen image over the game that fades to and from a colour.
Engine::GameObject* BuildFadeCanvas(const Library& library, Engine::Transform* parent) {
    const DataNode& node = library.File("ambience.json").Field("fadeCanvas");
    FadeLook look;
    library.Read(node.Field("look"), look);

    BuildHold hold;
    auto* go = Engine::GameObject::Create("FadeCanvas", parent);
    go->AddComponent<Engine::Canvas>()->setSortingOrder(look.sortingOrder);
    auto* image = AddStretchedRect("FadeImage", go->transform())->gameObject()->AddComponent<Engine::Image>();
    image->setColor({0, 0, 0, 0});
    // It covers the screen but never takes a touch.
    image->setRaycastTarget(false);
    library.Read(node.Field("fadeImage"), *go->AddComponent<FadeImage>(), go);
    return go;
}

}  // namespace Vantora::Content
