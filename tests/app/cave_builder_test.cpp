/*
 * Checks the coarse meshes that cave rocks use at a distance. It builds the caves from the shipped
 * data, takes one part from the pool and compares each rock with the variant at the same index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CaveBuilder.h"
#include "app/GameData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "framework/pools/Pool.h"
#include "game/course/CavesGenerator.h"

using namespace Vantora;

namespace {

TEST(CaveBuilderTest, FarRocksKeepTheirCornersWithFewerFaces) {
    App::GameData data = App::LoadGameData(VANTORA_SOURCE_DATA_DIR);
    Engine::World world;
    Engine::NullRenderer renderer(&world);
    CavesGenerator* caves = App::BuildCaves(data.cave, nullptr, nullptr);
    Engine::GameObject* part = caves->_cavePartsPool->Get();
    ASSERT_NE(part, nullptr);

    const auto& variants = data.cave.variants;
    // The loop below pairs child i with variant i, so the counts must agree before indexing.
    ASSERT_EQ(part->transform()->childCount(), static_cast<int>(variants.size()));
    int standIns = 0;
    for (size_t i = 0; i < variants.size(); ++i) {
        auto* rock = part->transform()
                         ->GetChild(static_cast<int>(i))
                         ->gameObject()
                         ->GetComponent<Engine::MeshRenderer>();
        ASSERT_NE(rock, nullptr);
        const Engine::Mesh& mesh = *rock->sharedMesh();
        const Engine::Mesh* far = rock->distantMesh().get();
        if (variants[i].model.subdivisions <= data.cave.distantSubdivisions) {
            EXPECT_EQ(far, nullptr) << "rock " << i << " is as coarse as its stand-in would be";
            continue;
        }
        ++standIns;
        ASSERT_NE(far, nullptr) << "rock " << i;
        EXPECT_EQ(rock->distantFrom(), data.cave.distantFrom);
        EXPECT_LT(far->triangleCount(), mesh.triangleCount());
        // Subdividing keeps the first corners first: the stand-in has the same outline.
        ASSERT_LE(far->vertices().size(), mesh.vertices().size());
        // The size check above keeps this index inside the full mesh.
        for (size_t v = 0; v < far->vertices().size(); ++v)
            EXPECT_EQ(far->vertices()[v], mesh.vertices()[v]) << "rock " << i << " corner " << v;
    }
    EXPECT_GT(standIns, 0) << "the shipped rocks have stand-ins";
}

}  // namespace
