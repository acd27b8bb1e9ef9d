/*
 * Builds the cave part prefab from the shipped scene data and holds it against the same data read
 * directly. One test compares each rock's meshes with the subdivision levels and distances in
 * cave.json; the other compares an instantiated part's fields with a part filled by the library.
 * Each test makes its ContentWorld first, so the world and library outlast the parts that the test
 * holds on its own stack.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ContentTest.h"
#include "content/FieldCopy.h"
#include "content/art/RockArt.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/course/CavePart.h"

using namespace Vantora;

namespace {

TEST(CavePrefabTest, FarRocksKeepTheirCornersWithFewerFaces) {
    VantoraTest::ContentWorld scene;
    const Content::DataNode model = scene.library.File("cave.json").Field("cavePartModel");
    std::vector<Content::RockModel> rocks;
    Content::ReadContext context = scene.library.Context(nullptr);
    Content::ReadValue(model.Field("rockModels"), rocks, context);
    int distantSubdivisions = 0, farthestSubdivisions = 0;
    float distantFrom = 0, farthestFrom = 0;
    Content::ReadValue(model.Field("distantSubdivisions"), distantSubdivisions, context);
    Content::ReadValue(model.Field("distantFrom"), distantFrom, context);
    Content::ReadValue(model.Field("farthestSubdivisions"), farthestSubdivisions, context);
    Content::ReadValue(model.Field("farthestFrom"), farthestFrom, context);

    Engine::GameObject* part = scene.library.Instantiate("CavePart");
    // Child i is paired with rocks[i] below, so the counts must agree before the loop indexes
    // either.
    ASSERT_EQ(part->transform()->childCount(), static_cast<int>(rocks.size()));
    int standIns = 0;
    for (size_t i = 0; i < rocks.size(); ++i) {
        auto* rock = part->transform()
                         ->GetChild(static_cast<int>(i))
                         ->gameObject()
                         ->GetComponent<Engine::MeshRenderer>();
        ASSERT_NE(rock, nullptr);
        const Engine::Mesh& mesh = *rock->sharedMesh();
        // Null when the rock has no distant mesh. The distant and the farthest mesh are each
        // optional, which gives the loop its separate branches.
        const Engine::Mesh* far = rock->distantMesh().get();
        // The farthest stand-in is coarser still than whatever draws before it.
        const Engine::Mesh& before = far ? *far : mesh;
        if (const Engine::Mesh* farthest = rock->farthestMesh().get()) {
            EXPECT_LT(farthest->triangleCount(), before.triangleCount()) << "rock " << i;
            EXPECT_EQ(rock->farthestFrom(), farthestFrom);
            // A coarser mesh need not fill the same bounds, so the check asks only for more than
            // half the extent along x.
            EXPECT_GT(farthest->bounds().extents.x, 0.5f * before.bounds().extents.x)
                << "rock " << i << " keeps about its size";
        } else {
            // The smaller of the two levels is the one that `before` has. With distantSubdivisions
            // 2, a rock of 3 is drawn at 2 and a rock of 1 stays at 1. Going without a farthest
            // mesh is right only if that level is already no finer than farthestSubdivisions.
            EXPECT_LE(std::min(distantSubdivisions, rocks[i].subdivisions), farthestSubdivisions)
                << "rock " << i << " is as coarse as its farthest stand-in would be";
        }
        // With distantSubdivisions 2, rocks of level 1 or 2 must have no distant mesh and a rock
        // of level 3 must have one. The continue also keeps the null `far` from the checks below,
        // which dereference it.
        if (rocks[i].subdivisions <= distantSubdivisions) {
            EXPECT_EQ(far, nullptr) << "rock " << i << " is as coarse as its stand-in would be";
            continue;
        }
        ++standIns;
        ASSERT_NE(far, nullptr) << "rock " << i;
        EXPECT_EQ(rock->distantFrom(), distantFrom);
        EXPECT_LT(far->triangleCount(), mesh.triangleCount());
        // Subdividing keeps the first corners first: the stand-in has the same outline.
        ASSERT_LE(far->vertices().size(), mesh.vertices().size());
        // The size assertion above keeps v inside the finer mesh. Corners are compared for
        // equality, not nearness, because the coarse ones should be the very same points.
        for (size_t v = 0; v < far->vertices().size(); ++v)
            EXPECT_EQ(far->vertices()[v], mesh.vertices()[v]) << "rock " << i << " corner " << v;
    }
    // Without this count the test would pass even if each rock took the continue above and no
    // distant mesh was ever compared.
    EXPECT_GT(standIns, 0) << "the shipped rocks have stand-ins";
}

// Pooled parts are stamped from a prototype read once; a stamp must equal a part read from the
// scene data directly, field for field, with its models wired to its own children.
TEST(CavePrefabTest, StampedPartEqualsOneReadFromTheData) {
    VantoraTest::ContentWorld scene;
    // This part sits on the stack without a game object of its own and serves only as the expected
    // field values.
    CavePart read;
    scene.library.Read(scene.library.File("cave.json").Field("cavePart"), read);

    auto* stamped = scene.library.Instantiate("CavePart")->GetComponent<CavePart>();
    ASSERT_NE(stamped, nullptr);
    EXPECT_EQ(stamped->_coloringAnimationDuration, read._coloringAnimationDuration);
    EXPECT_EQ(stamped->_diffuseMaterial, read._diffuseMaterial) << "one shared material, so walls batch";
    EXPECT_EQ(stamped->_wireframeMaterial, read._wireframeMaterial);
    // Stops the test on a mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(stamped->_cavePartsData.size(), read._cavePartsData.size());
    for (size_t i = 0; i < read._cavePartsData.size(); ++i) {
        const CavePartData& a = stamped->_cavePartsData[i];
        const CavePartData& b = read._cavePartsData[i];
        EXPECT_EQ(a._rotationType, b._rotationType) << i;
        EXPECT_EQ(a._applicableStructureTypes, b._applicableStructureTypes) << i;
        // The object is not compared with the one in b: a stamp has to point at its own child, so
        // the test asks for a set reference whose parent is the stamp.
        ASSERT_TRUE(a._caveStructureObject) << i;
        EXPECT_EQ(a._caveStructureObject->transform()->parent(), stamped->transform()) << i;
    }

    // And copying is by the table alone: a second copy of the copy changes nothing.
    CavePart again;
    Content::CopyFields(*stamped, again);
    // Compared with `read`, not with `stamped`, so a value lost in either of the two copies would
    // show.
    EXPECT_EQ(again._coloringAnimationDuration, read._coloringAnimationDuration);
    EXPECT_EQ(again._cavePartsData.size(), read._cavePartsData.size());
}

}  // namespace
