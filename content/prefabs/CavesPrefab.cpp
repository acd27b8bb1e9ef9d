#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/FieldCopy.h"
#include "content/Library.h"
#include "content/Prefabs.h"
#include "content/Records.h"
#include "content/art/RockArt.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "framework/pools/Pool.h"
#include "game/course/CavePart.h"
#include "game/course/CavesGenerator.h"
#include "game/course/CurvedPath.h"
#include "game/course/DeactivatableObject.h"
#include "game/player/PlayerMovement.h"

namespace Vantora::Content {

namespace {

// What the walls (main course and bonus world) and the rocks ask for.
constexpr StructureType kRequestedTypes[] = {StructureType::Wall, StructureType::PortalWall};

// cave.json "cavePartModel": the rock of each variant (by index), the box every part collides as,
// and the coarser stand-ins drawn for far rocks.
struct CavePartModel {
    Engine::Vector3 colliderSize{};
    std::vector<RockModel> rockModels;
    int32_t distantSubdivisions = 0;
    float distantFrom = 0;
    int32_t farthestSubdivisions = 0;
    float farthestFrom = 0;

    template <typename V>
    void Fields(V& v) {
        v("colliderSize", colliderSize, 0.001, 1e4);
        v("rockModels", rockModels);
        v("distantSubdivisions", distantSubdivisions, 0, 3);
        v("distantFrom", distantFrom, 0, 1e5);
        v("farthestSubdivisions", farthestSubdivisions, -1, 3);
        v("farthestFrom", farthestFrom, 0, 1e5);
        v.Check(farthestFrom >= distantFrom, "farthestFrom", "must not come before distantFrom");
    }
};

// Made once and shared by every copy of the part, so all walls draw in one batch per rock variant.
struct CavePartAssets {
    CavePart prototype;
    std::vector<std::shared_ptr<Engine::Mesh>> meshes;
    std::vector<std::shared_ptr<Engine::Mesh>> distantMeshes;   // null where no coarser one is made
    std::vector<std::shared_ptr<Engine::Mesh>> farthestMeshes;  // null where no still coarser one is
    float distantFrom = 0, farthestFrom = 0;
    Engine::Vector3 colliderSize;
    int wallsLayer = 0;
};

std::shared_ptr<CavePartAssets> ReadCavePart(const Library& library) {
    const DataNode& file = library.File("cave.json");
    auto assets = std::make_shared<CavePartAssets>();
    DataNode partNode = file.Field("cavePart");
    library.Read(partNode, assets->prototype);
    const std::vector<CavePartData>& variants = assets->prototype._cavePartsData;
    // A request without a variant would leave a part with nothing to show.
    for (StructureType requested : kRequestedTypes) {
        bool served = std::any_of(variants.begin(), variants.end(), [&](const CavePartData& v) {
            const auto& types = v._applicableStructureTypes;
            return std::find(types.begin(), types.end(), requested) != types.end();
        });
        if (!served)
            partNode.Fail("_cavePartsData",
                          std::string("needs a variant for \"") + Engine::NameOf(requested) + "\"");
    }

    DataNode modelNode = file.Field("cavePartModel");
    CavePartModel model;
    library.Read(modelNode, model);
    if (model.rockModels.size() != variants.size())
        modelNode.Fail("rockModels", "must hold one rock for each entry of cavePart._cavePartsData");
    for (size_t i = 0; i < model.rockModels.size(); ++i) {
        const RockModel& rock = model.rockModels[i];
        assets->meshes.push_back(RockMesh(rock, static_cast<int>(i)));
        // A stand-in with fewer subdivisions than the one drawn before it, or none.
        int before = rock.subdivisions;
        auto standIn = [&](int32_t subdivisions, const char* suffix) -> std::shared_ptr<Engine::Mesh> {
            RockModel coarser = rock;
            coarser.subdivisions = std::min(before, subdivisions);
            if (coarser.subdivisions >= before) return nullptr;
            before = coarser.subdivisions;
            auto mesh = RockMesh(coarser, static_cast<int>(i));
            mesh->setName(mesh->name() + suffix);
            return mesh;
        };
        assets->distantMeshes.push_back(standIn(model.distantSubdivisions, "_far"));
        assets->farthestMeshes.push_back(standIn(model.farthestSubdivisions, "_farthest"));
    }
    assets->distantFrom = model.distantFrom;
    assets->farthestFrom = model.farthestFrom;
    assets->colliderSize = model.colliderSize;
    assets->wallsLayer = LayerNamed("Walls");
    return assets;
}

Engine::GameObject* BuildPart(CavePartAssets& assets, Engine::Transform* parent) {
    auto* go = Engine::GameObject::Create("CavePart", parent);
    go->setLayer(assets.wallsLayer);
    go->AddComponent<Engine::BoxCollider>()->setSize(assets.colliderSize);
    auto* part = go->AddComponent<CavePart>();
    go->AddComponent<DeactivatableObject>();
    CopyFields(assets.prototype, *part);
    for (size_t i = 0; i < part->_cavePartsData.size(); ++i) {
        auto* model = Engine::GameObject::Create("Rock_" + std::to_string(i), go->transform());
        model->setLayer(assets.wallsLayer);
        auto* renderer = model->AddComponent<Engine::MeshRenderer>(assets.meshes[i], part->_diffuseMaterial);
        if (assets.distantMeshes[i]) renderer->setDistantMesh(assets.distantMeshes[i], assets.distantFrom);
        if (assets.farthestMeshes[i])
            renderer->setFarthestMesh(assets.farthestMeshes[i], assets.farthestFrom);
        // Set-up shows the chosen variant only.
        model->SetActive(false);
        part->_cavePartsData[i]._caveStructureObject.Reset(model);
    }
    return go;
}

Engine::Prefab CavePartTemplate(const Library& library) {
    std::shared_ptr<CavePartAssets> assets = ReadCavePart(library);
    return Engine::Prefab("CavePart",
                          [assets](Engine::Transform* parent) { return BuildPart(*assets, parent); });
}

}  // namespace

// One stacked piece of wall: a box collider and one rock per variant, of which set-up shows one.
Engine::GameObject* BuildCavePart(const Library& library, Engine::Transform* parent) {
    return BuildPart(*ReadCavePart(library), parent);
}

// The wall generator ("CavesGenerator") with its part pool ("CavePartsPool", where the bonus world
// looks for it). Parts sit on the physics layer "Walls".
Engine::GameObject* BuildCaves(const Library& library, Engine::Transform* parent) {
    const DataNode& file = library.File("cave.json");
    MakePool(library, file.Field("cavePartsPool"), CavePartTemplate(library), "CavePartsPool");

    BuildHold hold;
    auto* go = Engine::GameObject::Create("CavesGenerator", parent);
    library.Read(file.Field("cavesGenerator"), *go->AddComponent<CavesGenerator>(), go);
    return go;
}

}  // namespace Vantora::Content
