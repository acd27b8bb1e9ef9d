/*
 * Tests drawing at three depths. Most build a small scene in a World, run frames on a headless
 * renderer and read the plan it made: passes, batches, instances, dynamic draws and culling
 * counts. Others check geometry, gradients, mesh building and particle motion by plain arithmetic.
 * The last group draws in a real window and reads pixels back, and is skipped when no window can
 * be opened. GameObject::Create takes no world, and objects join the newest one, so a World has to
 * exist before a scene is built. The renderer, render settings and particle collision query are
 * likewise reached through shared current state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Geometry.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Gradient.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/World.h"

using namespace Engine;

namespace {

// Compares each component with an absolute tolerance. The checks are not fatal, so all the wrong
// components are reported in one run.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

void ExpectNear(Color actual, Color expected, float tolerance, const std::string& what = "") {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
    EXPECT_NEAR(actual.a, expected.a, tolerance) << what;
}

// A scene on the headless renderer: the same planning, culling and batching as on a GPU.
class RenderTest : public ::testing::Test {
protected:
    // Angles are degrees. With none given the camera looks along +z, with +x to the right and +y
    // up.
    Camera* AddCamera(Vector3 position, Vector3 euler = Vector3::zero()) {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPositionAndRotation(position, Quaternion::Euler(euler));
        return go->AddComponent<Camera>();
    }
    // Without a mesh or material the fixture's shared box and diffuse material are used. Renderers
    // added that way point to the same two objects, which is what lets them draw as one batch.
    MeshRenderer* AddRenderer(Vector3 position, const std::shared_ptr<Mesh>& mesh = nullptr,
                              const std::shared_ptr<Material>& material = nullptr) {
        GameObject* go = GameObject::Create("Part");
        go->transform()->setPosition(position);
        return go->AddComponent<MeshRenderer>(mesh ? mesh : box, material ? material : diffuse);
    }

    // Declared before the renderer, which takes its address. Members are destroyed in reverse
    // order, so the renderer is gone before its world.
    World world;
    NullRenderer renderer{&world};
    std::shared_ptr<Mesh> box = MeshBuilder::Box();
    std::shared_ptr<Material> diffuse = std::make_shared<Material>(MaterialKind::Diffuse);
};

// ------------------------------------------------------------------ space and culling

struct VisibilityCase {
    const char* name;
    Vector3 cameraEuler;
    Vector3 object;
    bool visible;
};

const VisibilityCase kVisibility[] = {
    {"ahead on +z", {0, 0, 0}, {0, 0, 10}, true},
    {"behind on -z", {0, 0, 0}, {0, 0, -10}, false},
    {"straddling the right edge", {0, 0, 0}, {3.6f, 0, 10}, true},  // half-width at z 10: 3.25
    {"just past the right edge", {0, 0, 0}, {4.0f, 0, 10}, false},
    {"above the top", {0, 0, 0}, {0, 30, 10}, false},
    {"beyond the far plane", {0, 0, 0}, {0, 0, 1010}, false},
    {"yawed 90: +x is ahead", {0, 90, 0}, {10, 0, 0}, true},
    {"yawed 90: +z is to the left", {0, 90, 0}, {0, 0, 10}, false},
    {"pitched 90 (nose down): -y is ahead", {90, 0, 0}, {0, -10, 0}, true},
};

TEST_F(RenderTest, CullsRenderersOutsideTheViewAndDrawsThoseInside) {
    for (const VisibilityCase& c : kVisibility) {
        // Each case gets its own world and renderer, so objects from earlier cases cannot add to
        // the counts. The fixture's helpers still work, as new objects join this newest world.
        World local;
        NullRenderer headless(&local);
        AddCamera(Vector3::zero(), c.cameraEuler);
        MeshRenderer* r = AddRenderer(c.object);
        local.RunFrame();
        // There is one renderer in the scene, so drawn and culled must be exact opposites: 1 and
        // 0, or 0 and 1.
        EXPECT_EQ(headless.stats().drawn, c.visible ? 1 : 0) << c.name;
        EXPECT_EQ(headless.stats().culled, c.visible ? 0 : 1) << c.name;
        EXPECT_EQ(r->isVisible(), c.visible) << c.name;
    }
}

TEST_F(RenderTest, OnlyEnabledRenderersOnActiveObjectsOnCameraLayersAreConsidered) {
    Camera* camera = AddCamera(Vector3::zero());
    MeshRenderer* shown = AddRenderer({0, 0, 10});
    MeshRenderer* disabled = AddRenderer({1, 0, 10});
    disabled->setEnabled(false);
    MeshRenderer* inactive = AddRenderer({-1, 0, 10});
    inactive->gameObject()->SetActive(false);
    MeshRenderer* otherLayer = AddRenderer({0, 1, 10});
    otherLayer->gameObject()->setLayer(5);
    // Clears bit 5 and leaves the other layers on, so only the renderer moved to layer 5 is left
    // out.
    camera->setCullingMask(~(1 << 5));
    AddRenderer({0, -1, 10}, std::make_shared<Mesh>());  // nothing to draw

    world.RunFrame();
    // Of the five renderers added, the disabled one, the inactive one and the one with an empty
    // mesh are not counted. The shown one and the one on layer 5 remain; the first is drawn and
    // the second is culled.
    EXPECT_EQ(renderer.stats().meshRenderers, 2);
    EXPECT_EQ(renderer.stats().drawn, 1);
    EXPECT_EQ(renderer.stats().culled, 1) << "the renderer on a layer the camera leaves out";
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(disabled->isVisible());
    EXPECT_FALSE(otherLayer->isVisible());

    // A renderer seen last frame stops being visible once it is switched off.
    shown->setEnabled(false);
    // Visibility is stored on the renderer by the plan, so a renderer that drops out of
    // consideration must have its old mark cleared.
    world.RunFrame();
    EXPECT_FALSE(shown->isVisible());
}

TEST_F(RenderTest, HeadlessPlanIsMadeWhenFirstReadThenEveryFrame) {
    AddCamera(Vector3::zero());
    MeshRenderer* r = AddRenderer({0, 0, 10});
    world.RunFrames(3);  // nobody has read a plan yet
    EXPECT_EQ(renderer.frameCount(), 3);
    // This read has to come first: asking for visibility is what makes the plan here, after three
    // frames have passed without one.
    EXPECT_TRUE(r->isVisible()) << "the last frame, planned when asked";
    EXPECT_EQ(renderer.stats().drawn, 1);
    EXPECT_EQ(renderer.lastPlan().passes.size(), 1u);
    // Moves the box behind the camera. Since a plan has been read by now, the next frame updates
    // the visibility by itself.
    r->transform()->setPosition({0, 0, -10});
    world.RunFrame();
    EXPECT_FALSE(r->isVisible());
    EXPECT_EQ(renderer.stats().culled, 1);
}

TEST_F(RenderTest, NothingIsDrawnWithoutAnEnabledCamera) {
    Camera* camera = AddCamera(Vector3::zero());
    AddRenderer({0, 0, 10});
    camera->setEnabled(false);
    world.RunFrame();
    // A disabled camera is no main camera either, and with no camera there is no pass, so nothing
    // is drawn although the box stands in front.
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(renderer.stats().cameras, 0);
    EXPECT_EQ(renderer.stats().drawn, 0);
}

TEST_F(RenderTest, MainCameraIsTheFirstEnabledOneAndCamerasDrawByDepth) {
    Camera* first = AddCamera(Vector3::zero());
    Camera* second = AddCamera({0, 0, 5});
    // Raises the first camera above the second, which keeps the default depth. Drawing order
    // follows depth, lower first, but the main camera stays the one enabled first.
    first->setDepth(1);
    EXPECT_EQ(Camera::main(), first);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{second, first}));
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), second);

    world.RunFrame();
    // The camera on the inactive object gives no pass. The single pass left is recognised by its
    // position at z 5.
    ASSERT_EQ(renderer.lastPlan().passes.size(), 1u);
    ExpectNear(renderer.lastPlan().passes[0].position, {0, 0, 5}, 1e-6f);
}

TEST_F(RenderTest, ViewMatrixIsTheOnlyPlaceTheHandednessFlips) {
    // Points in front of a left-handed camera must land in OpenGL clip space where the engine's
    // own screen maths puts them.
    Camera* camera = AddCamera({3, -2, 7}, {20, 35, 10});
    camera->setFieldOfView(50);
    // Matrices act on column vectors, so the world to camera step stands on the right and is
    // applied first.
    Matrix4x4 clip = camera->projectionMatrix() * camera->worldToCameraMatrix();
    for (Vector3 p : {Vector3{3, -2, 17}, Vector3{8, 1, 20}, Vector3{-4, 6, 30}}) {
        Vector4 c = clip * Vector4{p, 1.0f};
        // Checked before dividing, since a point behind the camera has negative w and the division
        // would mirror it into view.
        ASSERT_GT(c.w, 0.0f) << "a point in front has positive clip w";
        Vector3 viewport = camera->WorldToViewportPoint(p);
        // Clip coordinates run from -1 to 1 after the division and viewport coordinates from 0 to
        // 1, hence (v + 1) / 2: a value of 0 becomes 0.5, the centre.
        EXPECT_NEAR((c.x / c.w + 1) * 0.5f, viewport.x, 1e-4f);
        EXPECT_NEAR((c.y / c.w + 1) * 0.5f, viewport.y, 1e-4f);
    }
}

TEST_F(RenderTest, ScreenPointsUseBottomLeftPixelsAndDistanceInFront) {
    Camera* camera = AddCamera(Vector3::zero());
    ASSERT_EQ(Screen::width(), 540);
    ASSERT_EQ(Screen::height(), 960);
    // Half of 540 is 270 and half of 960 is 480. The third value is the distance in front of the
    // camera in world units, not a depth buffer value.
    ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {270, 480, 10}, 1e-3f, "ahead is the centre");
    Vector3 rightUp = camera->WorldToScreenPoint({1, 1, 10});
    EXPECT_GT(rightUp.x, 270.0f) << "+x is to the right";
    EXPECT_GT(rightUp.y, 480.0f) << "+y is up, away from the bottom-left origin";

    // No aspect was set on the camera, so it has to come from the screen's new size: 1000 / 500 =
    // 2.
    renderer.setScreenSize(1000, 500);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f) << "the aspect follows the screen";
}

TEST_F(RenderTest, ScreenPointToRayAndWorldToScreenPointRoundTrip) {
    Camera* camera = AddCamera({10, 5, -20}, {15, -30, 5});
    camera->setFieldOfView(70);
    camera->setNearClipPlane(0.5f);
    // Two opposite corners, the centre and two points in between, because errors in aspect or
    // rotation grow towards the edges.
    const Vector2 points[] = {{0, 0}, {540, 960}, {270, 480}, {100, 800}, {500, 30}};
    for (Vector2 s : points) {
        Ray ray = camera->ScreenPointToRay(s);
        EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
        // Projecting the ray's start gives its distance in front of the camera, which must be the
        // near distance of 0.5 set above.
        float depthOfOrigin = camera->WorldToScreenPoint(ray.origin).z;
        EXPECT_NEAR(depthOfOrigin, 0.5f, 1e-3f) << "rays start on the near plane";
        // Whatever the distance along the ray, the point must project back to the pixel it was
        // cast from, to within 0.02 of a pixel.
        for (float distance : {1.0f, 25.0f, 400.0f}) {
            Vector3 back = camera->WorldToScreenPoint(ray.GetPoint(distance));
            EXPECT_NEAR(back.x, s.x, 0.02f) << distance;
            EXPECT_NEAR(back.y, s.y, 0.02f) << distance;
        }
        // Here the 12 is the distance in front of the camera, not the length along a slanted ray,
        // so it has to come back unchanged as z. This `world` is a point and hides the fixture's
        // World inside the loop.
        Vector3 world = camera->ScreenToWorldPoint({s.x, s.y, 12.0f});
        ExpectNear(camera->WorldToScreenPoint(world), {s.x, s.y, 12.0f}, 0.02f);
    }
}

TEST(GeometryTest, PlaneRaycastAndBoundsTransform) {
    Plane ground(Vector3::up(), Vector3{0, -2, 0});
    float enter = 0;
    // The ray starts at y = 3 and the plane lies at y = -2, so it is hit after 5 units.
    EXPECT_TRUE(ground.Raycast(Ray({0, 3, 0}, {0, -1, 0}), enter));
    EXPECT_FLOAT_EQ(enter, 5.0f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 3, 0}, {0, 1, 0}), enter)) << "pointing away";
    EXPECT_FALSE(ground.Raycast(Ray({0, 3, 0}, {1, 0, 0}), enter)) << "parallel";

    // A unit box turned 45 degrees about y and stretched: its box widens by sqrt(2).
    Bounds unit(Vector3::zero(), Vector3::one());
    // Scale is applied before the turn, so the height extent is 0.5 * 2 = 1. Across, the turned
    // half sides add up: 0.5 * cos 45 + 0.5 * sin 45 = 0.707, which is sqrt(2) / 2.
    Bounds moved = unit.Transformed(Matrix4x4::TRS({5, 0, 0}, Quaternion::Euler(0, 45, 0), {1, 2, 1}));
    ExpectNear(moved.center, {5, 0, 0}, 1e-5f);
    ExpectNear(moved.extents, {std::sqrt(2.0f) / 2, 1, std::sqrt(2.0f) / 2}, 1e-5f);
}

// ------------------------------------------------------------------ batching

TEST_F(RenderTest, RenderersSharingMeshAndMaterialDrawAsOneInstancedBatch) {
    AddCamera(Vector3::zero());
    const int n = 40;
    std::vector<MeshRenderer*> parts;
    MaterialPropertyBlock block;
    for (int i = 0; i < n; ++i) {
        // Lays the forty boxes out in eight rows of five, x from -2 to 2 and y from -4 to 3, at z
        // 20 where all of them fit in the view.
        parts.push_back(AddRenderer({static_cast<float>(i % 5) - 2, static_cast<float>(i / 5) - 4, 20}));
        block.SetColor("_Color", Color(static_cast<float>(i) / n, 0, 0, 1));
        // One block is refilled for each renderer. That works only because each renderer keeps its
        // own copy of the values.
        parts.back()->SetPropertyBlock(block);
    }
    world.RunFrame();
    const FramePlan& plan = renderer.lastPlan();
    ASSERT_EQ(renderer.stats().batches, 1) << "property blocks must not split a batch";
    EXPECT_EQ(renderer.stats().drawn, n);
    ASSERT_EQ(plan.batches.size(), 1u);
    EXPECT_EQ(plan.batches[0].instanceCount, static_cast<uint32_t>(n));
    for (int i = 0; i < n; ++i) {
        // Expects instances in the order the boxes were added, so that instance i can be compared
        // with part i. The boxes share one z, which leaves depth sorting no reason to reorder
        // them.
        const InstanceData& d = plan.instances[plan.batches[0].firstInstance + static_cast<uint32_t>(i)];
        EXPECT_FLOAT_EQ(d.color[0], static_cast<float>(i) / n) << "each instance keeps its own colour";
        // The model matrix is stored by columns, so element 12 is the x of its translation.
        EXPECT_FLOAT_EQ(d.model[12], parts[static_cast<size_t>(i)]->transform()->position().x);
    }

    // A second material, a second mesh and a renderer's own material copy each make a batch.
    auto unlit = std::make_shared<Material>(MaterialKind::Unlit);
    AddRenderer({0, 0, 15}, nullptr, unlit);
    AddRenderer({0, 0, 15}, MeshBuilder::Icosphere());
    // Calling material() gives this box a copy of its own, so it leaves the shared batch.
    parts[0]->material()->setColor(Color::green());
    world.RunFrame();
    // Four batches: the 39 boxes still sharing a material, the box with its own copy, the unlit
    // box and the sphere. The two new objects bring the total drawn to 42.
    EXPECT_EQ(renderer.stats().batches, 4);
    EXPECT_EQ(renderer.stats().drawn, n + 2);
}

TEST_F(RenderTest, DistantMeshStandsInFromItsDistanceOn) {
    Camera* camera = AddCamera(Vector3::zero());
    camera->setFarClipPlane(500);
    // An icosphere starts with 20 triangles and each subdivision multiplies them by four, so the
    // fine mesh has 80 and the coarse one 20. The triangle total below can therefore tell them
    // apart.
    auto fine = MeshBuilder::Icosphere(1, 1), coarse = MeshBuilder::Icosphere(1, 0);
    for (float z : {10.0f, 99.0f, 100.0f, 300.0f}) AddRenderer({0, 0, z}, fine)->setDistantMesh(coarse, 100);
    // A stand-in with a box too small to be seen must not change what is culled.
    auto speck = std::make_shared<Mesh>(*coarse);
    // Collapses all vertices of the copy into one point, so its own bounds are of no size. The
    // object must still be drawn, because culling has to go by the main mesh.
    speck->setVertices(std::vector<Vector3>(coarse->vertices().size(), Vector3{0, 0, 9}));
    AddRenderer({0, 0, 200}, fine)->setDistantMesh(speck, 100);
    AddRenderer({0, 0, 200}, fine)->setDistantMesh(std::make_shared<Mesh>(), 100);  // empty: the mesh
    world.RunFrame();
    const FramePlan& plan = renderer.lastPlan();
    std::map<const Mesh*, uint32_t> instances;
    // Sums over batches, so the counts hold even if one mesh is split into several of them.
    for (const MeshBatch& b : plan.batches) instances[b.mesh] += b.instanceCount;
    EXPECT_EQ(instances[fine.get()], 3u) << "10, 99 and the empty stand-in";
    EXPECT_EQ(instances[coarse.get()], 2u) << "100 and 300";
    EXPECT_EQ(instances[speck.get()], 1u);
    // Three fine spheres give 240 triangles. The coarse mesh is drawn twice and the collapsed
    // copy, which keeps its 20 triangles, once, for 60 more: 300 in all.
    EXPECT_EQ(renderer.stats().triangles, 3 * 80 + 3 * 20) << "what is drawn is counted";
}

TEST_F(RenderTest, FarthestMeshTakesOverFromTheDistantOne) {
    Camera* camera = AddCamera(Vector3::zero());
    camera->setFarClipPlane(1000);
    auto fine = MeshBuilder::Icosphere(1, 1), coarse = MeshBuilder::Icosphere(1, 0),
         coarsest = MeshBuilder::Box();
    // The distances sit on both sides of each limit. At 399 the distant mesh is still used, and at
    // exactly 400 the farthest one takes over.
    for (float z : {50.0f, 150.0f, 399.0f, 400.0f, 800.0f}) {
        MeshRenderer* r = AddRenderer({0, 0, z}, fine);
        r->setDistantMesh(coarse, 100);
        r->setFarthestMesh(coarsest, 400);
    }
    // Without a distant mesh the farthest one still stands in from its own distance on.
    AddRenderer({0, 0, 500}, fine)->setFarthestMesh(coarsest, 400);
    world.RunFrame();
    std::map<const Mesh*, uint32_t> instances;
    for (const MeshBatch& b : renderer.lastPlan().batches) instances[b.mesh] += b.instanceCount;
    EXPECT_EQ(instances[fine.get()], 1u) << "50";
    EXPECT_EQ(instances[coarse.get()], 2u) << "150 and 399";
    EXPECT_EQ(instances[coarsest.get()], 3u) << "400, 800 and 500";
}

TEST_F(RenderTest, DrawOrderSuitsTheDepthBuffer) {
    AddCamera(Vector3::zero());
    auto particle = std::make_shared<Material>(MaterialKind::Particle);
    // Added in neither rising nor falling order, so a correct result cannot come from the order of
    // adding. Each depth gets a blended box and an opaque one that share the same mesh.
    for (float z : {14.0f, 10.0f, 18.0f}) {
        AddRenderer({0, 0, z}, nullptr, particle);
        AddRenderer({0, 0, z});
    }
    AddRenderer({0, 0, 12}, MeshBuilder::Quad());
    world.RunFrame();
    const FramePlan& plan = renderer.lastPlan();
    // Opaque boxes, the quad and the blended boxes make three batches. The material alone
    // separates the two groups of boxes.
    ASSERT_EQ(plan.batches.size(), 3u);
    EXPECT_FALSE(plan.batches[0].material->isTransparent());
    EXPECT_FALSE(plan.batches[1].material->isTransparent());
    ASSERT_TRUE(plan.batches[2].material->isTransparent()) << "blended batches come after the opaque ones";
    // Lists the z translation of each instance, element 14 of its matrix, in the order in which it
    // will be drawn.
    auto zs = [&](const MeshBatch& b) {
        std::vector<float> out;
        for (uint32_t i = 0; i < b.instanceCount; ++i)
            out.push_back(plan.instances[b.firstInstance + i].model[14]);
        return out;
    };
    // Drawing opaque things from near to far lets the depth test reject what is hidden behind
    // them. Blended ones need the opposite order, since each is mixed with what is already on the
    // screen behind it.
    EXPECT_EQ(zs(plan.batches[0]), (std::vector<float>{10, 14, 18})) << "opaque: near to far";
    EXPECT_EQ(zs(plan.batches[2]), (std::vector<float>{18, 14, 10})) << "blended: far to near";
}

TEST_F(RenderTest, PropertyBlockValuesOverrideTheSharedMaterialWithoutChangingIt) {
    auto material = std::make_shared<Material>(MaterialKind::Diffuse, Color::red());
    material->setMainTextureScale({2, 2});
    MeshRenderer* a = AddRenderer(Vector3::zero(), nullptr, material);
    MeshRenderer* b = AddRenderer(Vector3::zero(), nullptr, material);

    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::blue());
    // Only the first two numbers matter here: they become the offset, while the scale of 2 by 2
    // stays with the material. The result holds the scale first and then the offset.
    block.SetVector("_MainTex", {0.25f, 0.5f, 0, 0});
    a->SetPropertyBlock(block);
    block.SetColor("_Color", Color::green());  // applied blocks are copies
    EXPECT_EQ(a->drawColor(), Color::blue());
    EXPECT_EQ(a->drawTextureST(), (Vector4{2, 2, 0.25f, 0.5f})) << "an offset keeps the material's scale";
    EXPECT_EQ(b->drawColor(), Color::red());
    EXPECT_EQ(material->color(), Color::red());

    MaterialPropertyBlock read;
    a->GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_Color"), Color::blue());
    // A name that was not set reads as clear, that is, fully transparent black, and is no error.
    EXPECT_EQ(read.GetColor("_Missing"), Color::clear());

    // Its own copy: changes stay with it, and the shared material's later changes don't reach it.
    b->material()->setColor(Color::white());
    // Changes the original after the copy was made. White must remain on `b`, which now points to
    // its own material.
    material->setColor(Color::black());
    EXPECT_EQ(b->drawColor(), Color::white());
    EXPECT_NE(b->sharedMaterial(), material);
}

// ------------------------------------------------------------------ gradients

struct GradientCase {
    float t;
    Color expected;
};

TEST(GradientTest, EvaluatesColourAndAlphaKeysSeparately) {
    // Colour and alpha have separate keys and are worked out separately. At t = 0.25 the colour is
    // halfway from red to blue, while alpha is 1 - 0.25 / 0.8 = 0.6875. At 0.9 the alpha keys have
    // ended and stay at 0, but the colour is still moving, 0.8 of the way to green.
    Gradient g({{Color::red(), 0.0f}, {Color::blue(), 0.5f}, {Color::green(), 1.0f}},
               {{1.0f, 0.0f}, {0.0f, 0.8f}});
    const GradientCase cases[] = {
        {-1.0f, {1, 0, 0, 1}},  // clamped
        {0.0f, {1, 0, 0, 1}},   // first key
        {0.25f, {0.5f, 0, 0.5f, 0.6875f}},
        {0.5f, {0, 0, 1, 0.375f}},  // on a key
        {0.75f, {0, 0.5f, 0.5f, 0.0625f}},
        {0.9f, {0, 0.8f, 0.2f, 0}},  // past the last alpha key
        {2.0f, {0, 1, 0, 0}},
    };
    for (const GradientCase& c : cases) ExpectNear(g.Evaluate(c.t), c.expected, 1e-5f, std::to_string(c.t));
}

TEST(GradientTest, FixedModeUnsortedKeysAndDefaults) {
    // The keys are deliberately out of order and there are no alpha keys, so the gradient must
    // sort the former and treat the latter as opaque.
    Gradient g({{Color::green(), 1.0f}, {Color::red(), 0.0f}, {Color::blue(), 0.5f}}, {});
    g.setMode(GradientMode::Fixed);
    EXPECT_EQ(g.Evaluate(0.0f), Color::red());
    EXPECT_EQ(g.Evaluate(0.3f), Color::blue()) << "fixed: the first key at or after t";
    EXPECT_EQ(g.Evaluate(0.5f), Color::blue());
    // Just past the blue key at 0.5 the next key is green, so fixed mode jumps with no mixing in
    // between.
    EXPECT_EQ(g.Evaluate(0.51f), Color::green());
    EXPECT_EQ(Gradient().Evaluate(0.4f), Color::white()) << "no keys: white and opaque";
    // Alpha blends along with the colour: from opaque black to transparent white, the middle is
    // 0.5 in all four components.
    ExpectNear(Gradient::Between(Color::black(), Color::white().WithAlpha(0)).Evaluate(0.5f),
               {0.5f, 0.5f, 0.5f, 0.5f}, 1e-6f);
}

// ------------------------------------------------------------------ meshes

struct BuilderCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    std::shared_ptr<Mesh> (*build)();
    int triangles;
    bool convex;  // around the origin, so every face must point away from it
};

// The counts follow from the shapes. The sphere with two subdivisions has 20 * 4 * 4 = 320
// triangles, the cylinder two per side and one per side for each cap, 8 * 4 = 32, the cone one
// slope and one base triangle per side, and the torus 12 * 5 * 2 = 120.
const BuilderCase kBuilders[] = {
    {"box",
     [] {
         return MeshBuilder::Box({2, 1, 3});
     },
     12, true},
    {"icosphere 0", [] { return MeshBuilder::Icosphere(1, 0); }, 20, true},
    {"icosphere 2", [] { return MeshBuilder::Icosphere(1, 2); }, 320, true},
    {"cylinder 8", [] { return MeshBuilder::Cylinder(1, 0.5f, 2, 8); }, 32, true},
    {"cone 6", [] { return MeshBuilder::Cone(1, 2, 6); }, 12, true},
    {"torus 12x5", [] { return MeshBuilder::Torus(2, 0.5f, 12, 5); }, 120, false},
    {"quad", [] { return MeshBuilder::Quad(); }, 2, false},
};

// Cross(b - a, c - a) of each triangle: the way a clockwise-from-the-front face points.
std::vector<Vector3> FaceNormals(const Mesh& m) {
    // The results are not normalised: their length is twice the triangle's area. A triangle with
    // no area gives a zero vector, which then fails the checks that ask for a dot product above
    // zero.
    std::vector<Vector3> out;
    const auto& v = m.vertices();
    const auto& t = m.triangles();
    for (size_t i = 0; i < t.size(); i += 3)
        out.push_back(Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]));
    return out;
}

// For a convex shape around the origin the centroid of a face, taken as a direction, points
// outwards, so its dot product with the face normal tells whether the winding is right.
Vector3 Centroid(const Mesh& m, size_t face) {
    const auto& v = m.vertices();
    const auto& t = m.triangles();
    return (v[t[face * 3]] + v[t[face * 3 + 1]] + v[t[face * 3 + 2]]) / 3.0f;
}

TEST(MeshBuilderTest, BuildersGiveTheirTriangleCountsAndOutwardUnitNormals) {
    for (const BuilderCase& c : kBuilders) {
        auto mesh = c.build();
        ASSERT_TRUE(mesh->IsValid()) << c.name;
        EXPECT_EQ(mesh->triangleCount(), c.triangles) << c.name;
        ASSERT_EQ(mesh->normals().size(), mesh->vertices().size()) << c.name;
        std::vector<Vector3> faces = FaceNormals(*mesh);
        // Two different errors are looked for. A stored normal may disagree with the winding of
        // its triangle, and both may agree with each other yet point inwards. The first check
        // finds the former, the convex check the latter.
        for (size_t f = 0; f < faces.size(); ++f) {
            for (int k = 0; k < 3; ++k) {
                Vector3 n = mesh->normals()[mesh->triangles()[f * 3 + static_cast<size_t>(k)]];
                EXPECT_NEAR(n.magnitude(), 1.0f, 1e-4f) << c.name;
                EXPECT_GT(Vector3::Dot(n, faces[f]), 0.0f)
                    << c.name << ": normal against the winding, face " << f;
            }
            // The torus is left out because faces around its hole point towards the centre. The
            // quad is left out because it is a flat sheet with no inside.
            if (c.convex) {
                EXPECT_GT(Vector3::Dot(faces[f], Centroid(*mesh, f)), 0.0f) << c.name << " face " << f;
            }
        }
    }
    EXPECT_EQ(MeshBuilder::Quad()->normals()[0], Vector3::back()) << "a quad faces a camera looking along +z";
    ExpectNear(MeshBuilder::Box({2, 1, 3})->bounds().size(), {2, 1, 3}, 1e-6f);
}

TEST(MeshBuilderTest, FlatShadedGivesEveryCornerItsFaceNormal) {
    auto smooth = MeshBuilder::Icosphere(1, 1);
    std::vector<Vector3> bent = smooth->vertices();
    for (size_t i = 0; i < bent.size(); ++i) bent[i] *= 1.0f + 0.2f * static_cast<float>(i % 3);  // a rock
    // Moves the vertices but leaves the stored normals as they were for the round sphere.
    // FlatShaded must therefore work from the triangles and not from those normals.
    smooth->setVertices(bent);
    smooth->setColors(std::vector<Color>(bent.size(), Color::red()));
    auto flat = MeshBuilder::FlatShaded(*smooth);
    ASSERT_TRUE(flat->IsValid());
    EXPECT_EQ(flat->triangleCount(), smooth->triangleCount());
    // Corners are no longer shared, so each triangle owns three vertices: triangle f has numbers
    // 3f to 3f + 2, which the loop below relies on.
    EXPECT_EQ(flat->vertexCount(), 3 * smooth->triangleCount());
    EXPECT_EQ(flat->colors()[7], Color::red());
    std::vector<Vector3> faces = FaceNormals(*flat);
    for (size_t f = 0; f < faces.size(); ++f)
        for (size_t k = 0; k < 3; ++k) ExpectNear(flat->normals()[f * 3 + k], faces[f].normalized(), 1e-5f);
}

TEST(MeshBuilderTest, AppendMovesTintsAndKeepsMirroredPartsFacingOut) {
    Mesh body("Body");
    auto cube = MeshBuilder::Box();
    MeshBuilder::Append(body, *cube, Matrix4x4::Translate({0, 2, 0}), Color::red(), 0);
    // A scale of -1 along x turns the winding of the triangles around. Append has to swap it back,
    // or the part would be seen from the inside.
    MeshBuilder::Append(body, *cube, Matrix4x4::TRS({3, 0, 0}, Quaternion::identity(), {-1, 1, 1}),
                        Color::white(), 1);
    ASSERT_TRUE(body.IsValid());
    EXPECT_EQ(body.triangleCount(), 24);
    EXPECT_EQ(body.colors()[0], Color::red());
    EXPECT_EQ(body.boneIndices()[0], 0);
    // Each box has 24 vertices, so number 30 belongs to the second part, which was added with bone
    // 1.
    EXPECT_EQ(body.boneIndices()[30], 1);
    // The parts are the same size and stand at (0, 2, 0) and (3, 0, 0), so the common centre lies
    // halfway between them.
    ExpectNear(body.bounds().center, {1.5f, 1, 0}, 1e-5f);
    std::vector<Vector3> faces = FaceNormals(body);
    // Triangles 12 to 23 are the mirrored box. Its centre is subtracted first, because outwards is
    // measured from the part and not from the origin.
    for (size_t f = 12; f < 24; ++f)
        EXPECT_GT(Vector3::Dot(faces[f], Centroid(body, f) - Vector3{3, 0, 0}), 0.0f)
            << "mirrored face " << f;
}

// ------------------------------------------------------------------ skinned, lines, particles

TEST_F(RenderTest, SkinnedVerticesFollowTheirBonesAndMeshesSwapOnTheSameRig) {
    GameObject* root = GameObject::Create("Figure");
    GameObject* arm = GameObject::Create("Arm", root->transform());
    arm->transform()->setLocalPosition({1, 0, 0});
    auto body = std::make_shared<Mesh>();
    // A bone index of -1 ties a part to the object itself. Parts with an index of 0 or more are
    // modelled in the space of that bone, which is why the second box is appended without an
    // offset and still shows up at the arm.
    MeshBuilder::Append(*body, *MeshBuilder::Box(), Matrix4x4::identity(), Color::white(), -1);  // root space
    MeshBuilder::Append(*body, *MeshBuilder::Box({0.5f, 0.5f, 0.5f}), Matrix4x4::identity(), Color::white(),
                        0);
    auto* skin = root->AddComponent<SkinnedMeshRenderer>();
    skin->setSharedMesh(body);
    skin->setBones({arm->transform()});

    std::vector<Vector3> positions, normals;
    skin->BakeMesh(positions, normals);
    // The first box takes vertices 0 to 23, so number 24 is the first corner of the arm's box,
    // moved by the arm's one unit along x.
    ExpectNear(positions[24], MeshBuilder::Box({0.5f, 0.5f, 0.5f})->vertices()[0] + Vector3{1, 0, 0}, 1e-5f);
    arm->transform()->setLocalRotation(Quaternion::Euler(0, 0, 90));
    skin->BakeMesh(positions, normals);
    ExpectNear(normals[24], Quaternion::Euler(0, 0, 90) * body->normals()[24], 1e-5f);
    ExpectNear(skin->bounds().center, {0.5f, 0, 0}, 0.3f);

    auto other = MeshBuilder::Box({2, 2, 2});
    // The new mesh needs a bone index for each vertex. The bones set earlier stay with the
    // renderer, so they need not be given again after the swap.
    other->setBoneIndices(std::vector<int>(static_cast<size_t>(other->vertexCount()), 0));
    skin->setSharedMesh(other);
    root->transform()->setPosition({0, 0, 10});
    skin->BakeMesh(positions, normals);
    // Baked positions are in world space: the arm stands at (1, 0, 0) below a root that is now at
    // z 10, and the corner is turned by the arm's 90 degrees around that point.
    ExpectNear(positions[0], Vector3{1, 0, 10} + Quaternion::Euler(0, 0, 90) * other->vertices()[0], 1e-5f);

    AddCamera(Vector3::zero());
    world.RunFrame();
    // A skinned mesh changes its vertices from frame to frame, so it goes out as a dynamic draw
    // and not as an instanced batch.
    EXPECT_EQ(renderer.stats().dynamicDraws, 1);
    EXPECT_TRUE(skin->isVisible());
}

TEST_F(RenderTest, LinesBecomeCameraFacingStripsWithBlendedWidthAndColour) {
    AddCamera(Vector3::zero());
    GameObject* go = GameObject::Create("Beam");
    auto* line = go->AddComponent<LineRenderer>();
    line->setPositionCount(3);
    // The three points lie at z 10, 15 and 20 straight ahead of the camera, so the line is seen
    // end on. Even then the strip must find a sideways direction and keep its width.
    for (int i = 0; i < 3; ++i) line->SetPosition(i, {0, 0, 10.0f + 5.0f * static_cast<float>(i)});
    line->setStartWidth(1);
    line->setEndWidth(3);
    line->setStartColor(Color::red());
    line->setEndColor(Color::blue());
    world.RunFrame();

    const FramePlan& plan = renderer.lastPlan();
    ASSERT_EQ(plan.draws.size(), 1u);
    // Three points make two segments of two triangles each, so 2 * 2 * 3 = 12 indices, and each
    // point gives one vertex on either side, six in all.
    EXPECT_EQ(plan.draws[0].indexCount, 12u) << "two triangles a segment";
    EXPECT_EQ(plan.draws[0].material->kind(), MaterialKind::Unlit);
    ASSERT_EQ(plan.vertices.size(), 6u);
    EXPECT_NEAR(Vector3::Distance(plan.vertices[0].position, plan.vertices[1].position), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(plan.vertices[4].position, plan.vertices[5].position), 3.0f, 1e-5f);
    EXPECT_NEAR(plan.vertices[0].position.z, 10.0f, 1e-5f)
        << "the strip widens across the view, not along it";
    // Vertex 2 belongs to the middle point, where the colour is halfway from red to blue.
    ExpectNear(plan.vertices[2].color, {0.5f, 0, 0.5f, 1}, 1e-5f);

    // The same points now count from the object, which moves 100 units to the side, so the whole
    // strip has to be culled.
    line->setUseWorldSpace(false);
    go->transform()->setPosition({100, 0, 0});
    world.RunFrame();
    EXPECT_EQ(renderer.stats().dynamicDraws, 0) << "local points moved out of view with the object";
}

class ParticleTest : public RenderTest {
protected:
    ParticleSystem* AddSystem(Vector3 position = Vector3::zero()) {
        GameObject* go = GameObject::Create("Effect");
        go->transform()->setPosition(position);
        auto* ps = go->AddComponent<ParticleSystem>();
        // A system starts playing as soon as it is added, before this setting can reach it, so it
        // has to be stopped as well. Tests then start it when their settings are complete.
        ps->main().playOnAwake = false;
        ps->Stop();
        return ps;
    }
};

TEST_F(ParticleTest, RateAndBurstsEmitOverTheCycle) {
    ParticleSystem* ps = AddSystem();
    ps->main().duration = 1;
    ps->main().startLifetime = 10;
    ps->emission().rateOverTime = 30;
    // Given out of time order on purpose. Each burst must still come at its own moment in the
    // cycle.
    ps->emission().bursts = {{0.5f, 7}, {0.0f, 4}};
    ps->Play();
    ps->Simulate(0.25f);
    // 30 a second for 0.25 seconds is 7.5, of which 7 appear now. The remaining half is carried
    // over, which gives 15 after 0.5 seconds and 22 after 0.75.
    EXPECT_EQ(ps->particleCount(), 7 + 4) << "30/s for 0.25 s, and the burst at 0";
    ps->Simulate(0.25f);
    // The clock stands at exactly 0.5 here and the burst of 7 has not come yet. A step includes
    // its start but not its end, so the burst falls into the next one.
    EXPECT_EQ(ps->particleCount(), 15 + 4);
    ps->Simulate(0.25f);
    EXPECT_EQ(ps->particleCount(), 22 + 4 + 7) << "the burst at 0.5";
    // Goes from 0.75 to 1.25 seconds, past the end of the one-second cycle. The burst at 0 comes
    // again, while the lifetime of 10 seconds keeps the earlier particles in the count.
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), 37 + 4 + 7 + 4) << "a loop wraps to a new cycle and its burst at 0";
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleTest, StopKeepsOrClearsParticlesAndANonLoopingSystemEnds) {
    ParticleSystem* ps = AddSystem();
    ps->main().loop = false;
    ps->main().duration = 0.5f;
    ps->main().startLifetime = 1;
    ps->emission().rateOverTime = 0;
    ps->emission().bursts = {{0, 5}};
    ps->Play();
    ps->Simulate(0.1f);
    ASSERT_EQ(ps->particleCount(), 5);
    // Brings the clock to 0.6 seconds: beyond the cycle of 0.5, but short of the particles'
    // lifetime of 1.
    ps->Simulate(0.5f);
    EXPECT_FALSE(ps->isEmitting()) << "its single cycle is over";
    EXPECT_TRUE(ps->isPlaying()) << "until its particles are gone";
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());

    ps->Play();
    ps->Simulate(0.1f);
    // Unlike a system that runs out by itself, a stopped one no longer counts as playing even
    // while its particles are alive.
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 5) << "stopping emission lets the particles live on";
    ps->Simulate(0.2f);
    EXPECT_EQ(ps->particleCount(), 5);

    // Stopping with children and clearing reaches the effects below.
    auto* child = GameObject::Create("Sparks", ps->transform())->AddComponent<ParticleSystem>();
    child->main().playOnAwake = false;
    child->Emit(3);
    // The first argument extends the call to the systems on child objects, and the second removes
    // living particles instead of letting them age.
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(child->particleCount(), 0);
    ps->Play(true);
    EXPECT_TRUE(child->isPlaying());
}

TEST_F(ParticleTest, WorldSpaceParticlesStayBehindAMovingEmitterAndGravityPulls) {
    ParticleSystem* world_ = AddSystem();
    ParticleSystem* local = AddSystem();
    for (ParticleSystem* ps : {world_, local}) {
        ps->shape().enabled = false;  // from the centre along +z
        ps->main().startSpeed = 2;
        ps->main().gravityModifier = 1;
        ps->emission().rateOverTime = 0;
        ps->Play();
        ps->Emit(1);
    }
    world_->main().simulationSpace = ParticleSystemSimulationSpace::World;
    // The particle emitted in the loop was made before the space was changed, so it is dropped and
    // a new one is emitted under the world setting.
    world_->Clear();
    world_->Emit(1);
    world_->transform()->setPosition({10, 0, 0});
    local->transform()->setPosition({10, 0, 0});
    world_->Simulate(0.5f);
    local->Simulate(0.5f);
    // The half second is taken as one step and the new speed is used for the move. The fall speed
    // becomes 9.81 * 0.5 = 4.905, so y is -4.905 * 0.5 = -2.4525, while z is 2 * 0.5 = 1.
    Vector3 expected{0, -9.81f * 0.5f * 0.5f, 1.0f};  // v += g dt, then p += v dt
    ExpectNear(world_->WorldPosition(world_->particles()[0]), expected, 1e-4f);
    ExpectNear(local->WorldPosition(local->particles()[0]), expected + Vector3{10, 0, 0}, 1e-4f);
}

TEST_F(ParticleTest, ConeAndSphereShapesEmitWithinTheirLimits) {
    ParticleSystem* cone = AddSystem();
    cone->shape().angle = 20;
    cone->shape().radius = 0.5f;
    // Emitting by hand works on a stopped system too. No time is simulated afterwards, so the
    // particles are still exactly where they were born.
    cone->Emit(200);
    for (const Particle& p : cone->particles()) {
        EXPECT_LE(Vector3::Angle(p.velocity, Vector3::forward()), 20.01f);
        EXPECT_LE(p.position.magnitude(), 0.5001f);
        // The cone emits from a flat disc, so the particles differ only across it and not along
        // its axis.
        EXPECT_NEAR(p.position.z, 0.0f, 1e-6f);
    }
    ParticleSystem* sphere = AddSystem();
    sphere->shape().shapeType = ParticleSystemShapeType::Sphere;
    sphere->shape().radius = 2;
    sphere->Emit(200);
    for (const Particle& p : sphere->particles()) {
        EXPECT_LE(p.position.magnitude(), 2.0001f);
        // Close to the centre the position gives no reliable direction, so outwards is only tested
        // a little way out.
        if (p.position.magnitude() > 1e-3f) {
            EXPECT_GT(Vector3::Dot(p.velocity, p.position), 0.0f) << "outwards";
        }
    }
}

// Records OnParticleCollision calls.
class CollisionListener : public Component {
public:
    std::vector<GameObject*> others;
    // Keeps one entry per call, in order, so a test can check both who was reported and how often.
    void OnParticleCollision(GameObject* other) override { others.push_back(other); }
};

// The collision query is a plain function and cannot carry data of its own, so the wall that it
// reports is passed through this global. It must be set before the query is used.
GameObject* g_wall = nullptr;

// A wall across z = 5.
bool WallAtFive(Vector3 from, Vector3 to, float radius, int layerMask, ParticleCollisionHit& hit) {
    // Three ways to miss: the mask does not include layer 0, the particle's front does not reach z
    // = 5 in this step, or it started beyond the wall.
    if (!(layerMask & 1) || to.z + radius < 5.0f || from.z > 5.0f) return false;
    // The share of the step after which the particle touches the wall. Going from z 3 to 6 with a
    // radius of 0.5 it is (5 - 0.5 - 3) / 3 = 0.5. The lower limit avoids a division by zero when
    // the particle does not move along z.
    float t = (5.0f - radius - from.z) / std::max(1e-6f, to.z - from.z);
    // The particle's centre stops one radius short of the wall, so adding the radius puts the
    // reported point on the plane z = 5.
    hit.point = Vector3::Lerp(from, to, t) + Vector3{0, 0, radius};
    hit.normal = Vector3::back();
    hit.gameObject = g_wall;
    return true;
}

TEST_F(ParticleTest, CollisionsReportToBothObjectsOncePerFrameAndCanKill) {
    GameObject* wall = GameObject::Create("Wall");
    g_wall = wall;
    auto* wallListener = wall->AddComponent<CollisionListener>();
    ParticleSystem* ps = AddSystem();
    auto* ownListener = ps->gameObject()->AddComponent<CollisionListener>();
    ownListener->setEnabled(false);  // physics callbacks reach disabled components too
    ps->shape().enabled = false;
    ps->main().startSpeed = 10;
    ps->main().startLifetime = 5;
    ps->emission().rateOverTime = 0;
    ps->collision().enabled = true;
    ps->collision().lifetimeLoss = 1;
    ps->Emit(3);

    ParticleSystem::SetCollisionQuery(nullptr);
    ps->Simulate(0.3f);
    EXPECT_TRUE(wallListener->others.empty()) << "no physics world, no collisions";
    ps->Clear();
    ps->Emit(3);

    ParticleSystem::SetCollisionQuery(&WallAtFive);
    // At a speed of 10, 0.3 seconds cover 3 units, so the wall is out of reach. The next 0.3
    // seconds lead from z 3 to 6 and cross it.
    ps->Simulate(0.3f);
    EXPECT_EQ(wallListener->others, std::vector<GameObject*>{}) << "not there yet (3 units)";
    ps->Simulate(0.3f);
    EXPECT_EQ(wallListener->others, std::vector<GameObject*>{ps->gameObject()});
    // Three particles arrive in the same step, but the pair of objects is reported once, and each
    // side is told about the other.
    EXPECT_EQ(ownListener->others, std::vector<GameObject*>{wall}) << "one report for three particles";
    EXPECT_EQ(ps->particleCount(), 0) << "a lifetime loss of 1 kills on impact";

    // An empty mask makes the query refuse, so this particle flies on through z = 5 and the
    // earlier single report stays the only one.
    ps->collision().collidesWith = 0;
    ps->Emit(1);
    ps->Simulate(0.6f);
    EXPECT_EQ(ownListener->others.size(), 1u) << "layers outside the mask are passed through";
    // The query is static and shared by all systems, so it would outlive this test and send later
    // particles into a wall that is gone.
    ParticleSystem::SetCollisionQuery(nullptr);
}

TEST_F(ParticleTest, ByDefaultParticlesHitSolidCollidersOfThePhysicsWorld) {
    // No query is set here by hand: having a physics world is enough for particles to find its
    // colliders.
    PhysicsWorld physics;
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->setPosition({0, 0, 6});
    wall->AddComponent<BoxCollider>()->setSize({10, 10, 1});
    auto* wallListener = wall->AddComponent<CollisionListener>();
    GameObject* ghost = GameObject::Create("Trigger");
    ghost->transform()->setPosition({0, 0, 3});
    // Stands at z 3, directly in the particle's path to the wall, so it must have been passed if
    // the wall is hit.
    ghost->AddComponent<BoxCollider>()->setIsTrigger(true);
    auto* ghostListener = ghost->AddComponent<CollisionListener>();

    ParticleSystem* ps = AddSystem();
    ps->shape().enabled = false;
    ps->main().startSpeed = 10;
    ps->main().startSize = 0.2f;
    ps->emission().rateOverTime = 0;
    ps->collision().enabled = true;
    ps->collision().bounce = 1;
    ps->Emit(1);
    // Ten steps of one unit each are enough to reach the wall's near face at 6 - 0.5 = 5.5 and to
    // travel back from it. One report in total shows that the bounce does not hit again.
    for (int i = 0; i < 10; ++i) ps->Simulate(0.1f);
    EXPECT_EQ(wallListener->others, std::vector<GameObject*>{ps->gameObject()});
    EXPECT_TRUE(ghostListener->others.empty()) << "triggers let particles through";
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_LT(ps->particles()[0].velocity.z, 0.0f) << "bounced back";
    EXPECT_LT(ps->particles()[0].position.z, 5.5f) << "stays on the near side of the wall";
}

TEST_F(ParticleTest, PlayOnAwakeDrawsBillboardsAfterTheFrameUpdates) {
    AddCamera(Vector3::zero());
    GameObject* go = GameObject::Create("Smoke");
    go->transform()->setPosition({0, 0, 10});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->emission().rateOverTime = 0;
    // Set after the system has begun to play, yet still in time, because no frame has been
    // simulated and the burst at 0 is still to come.
    ps->emission().bursts = {{0, 8}};
    ps->main().startSize = 0.5f;
    EXPECT_TRUE(ps->isPlaying()) << "plays as soon as it is enabled";
    world.RunFrame();
    EXPECT_EQ(renderer.stats().particles, 8);
    const FramePlan& plan = renderer.lastPlan();
    ASSERT_EQ(plan.draws.size(), 1u);
    EXPECT_EQ(plan.draws[0].indexCount, 8u * 6u);
    EXPECT_EQ(plan.draws[0].material->kind(), MaterialKind::Particle);
    // Vertices 0 and 2 are opposite corners of a square with sides of 0.5, so they are 0.5 *
    // sqrt(2), about 0.707, apart.
    EXPECT_NEAR(Vector3::Distance(plan.vertices[0].position, plan.vertices[2].position),
                0.5f * std::sqrt(2.0f), 1e-4f);
    // Switching the object off removes its particles at once, without another frame.
    go->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
}

// ------------------------------------------------------------------ settings, light, overlays, window

TEST_F(RenderTest, RenderSettingsLiveInTheCurrentModule) {
    // The setters are static and act on the current render module, here the fixture's renderer.
    // The values are then found in the lighting of the next plan.
    RenderSettings::setFog(true);
    RenderSettings::setFogColor(Color::red());
    RenderSettings::setFogStartDistance(10);
    RenderSettings::setFogEndDistance(50);
    RenderSettings::setAmbientLight(Color::gray());
    AddCamera(Vector3::zero());
    world.RunFrame();
    const FrameLighting& lighting = renderer.lastPlan().lighting;
    EXPECT_TRUE(lighting.fog);
    EXPECT_EQ(lighting.fogColor, Color::red());
    EXPECT_EQ(lighting.fogStart, 10.0f);
    EXPECT_EQ(lighting.fogEnd, 50.0f);
    EXPECT_EQ(lighting.ambient, Color::gray());
    EXPECT_EQ(lighting.color, Color::black()) << "no light, no direct light";
}

TEST(RenderSettingsTest, WithoutAModuleReadsDefaultsAndSaysSoOnWrites) {
    // There is no fixture here, so no renderer is alive. One left behind by another test would
    // make the checks below meaningless.
    ASSERT_EQ(RenderModule::current(), nullptr);
    LogCapture log;
    RenderSettings::setFogColor(Color::red());
    EXPECT_TRUE(log.Contains("no render module"));
    // The write was dropped with a warning, so reading still gives the default and not red.
    EXPECT_EQ(RenderSettings::fogColor(), RenderSettingsValues{}.fogColor);
    EXPECT_EQ(Screen::width(), 540);
}

TEST_F(RenderTest, TheFirstEnabledLightLightsTheSceneAndItsIntensityTweens) {
    GameObject* sun = GameObject::Create("Sun");
    // Pitching by 90 degrees turns the forward direction straight down, and that is the direction
    // the light travels in.
    sun->transform()->setEulerAngles({90, 0, 0});
    auto* light = sun->AddComponent<Light>();
    light->setColor({1, 0.5f, 0, 1});
    light->setIntensity(2);
    auto* second = GameObject::Create("Moon")->AddComponent<Light>();
    second->setColor(Color::blue());
    AddCamera(Vector3::zero());
    world.RunFrame();
    const FrameLighting& lit = renderer.lastPlan().lighting;
    ExpectNear(lit.direction, Vector3::down(), 1e-5f);
    // Colour times intensity, alpha included: (1, 0.5, 0, 1) * 2 = (2, 1, 0, 2). The blue of the
    // second light must not be mixed in.
    ExpectNear(lit.color, {2, 1, 0, 2}, 1e-5f);
    EXPECT_EQ(Light::main(), light);

    // The intensity starts at 2 and must rest exactly on 0.5 after the forty frames below, not
    // merely near it.
    light->TweenIntensity(0.5f, 0.5f);
    world.RunFrames(40);
    EXPECT_FLOAT_EQ(light->intensity(), 0.5f);
}

class RecordingOverlay : public ScreenOverlay {
public:
    int calls = 0;
    std::shared_ptr<Texture2D> texture = std::make_shared<Texture2D>(2, 2);
    // Adds one plain quad and then two with the same texture. At six vertices a quad, these should
    // merge into two draws of 6 and 12 vertices.
    void DrawOverlay(OverlayList& list) override {
        ++calls;
        list.AddQuad({0, 0}, {100, 50}, Color::red());
        list.AddQuad({10, 10}, {20, 20}, Color::white(), texture);
        list.AddQuad({30, 10}, {40, 20}, Color::white(), texture);
    }
};

TEST_F(RenderTest, OverlaysDrawWithEveryDrawnFrameMergingQuadsThatShareATexture) {
    RecordingOverlay overlay;
    renderer.AddOverlay(&overlay);
    // Adding the same overlay again must not register it twice; otherwise the first planned frame
    // would count two calls.
    renderer.AddOverlay(&overlay);
    // Frames nobody draws or asks about (headless) skip their overlays like their scene.
    world.RunFrames(2);
    EXPECT_EQ(overlay.calls, 0);
    renderer.lastPlan();
    EXPECT_EQ(overlay.calls, 1) << "asking for the frame draws it";
    // From then on every frame is planned, overlays included.
    world.RunFrames(2);
    // One call from the first read and one for each of the two frames since.
    EXPECT_EQ(overlay.calls, 3);
    const OverlayList& list = renderer.lastPlan().overlay;
    ASSERT_EQ(list.draws().size(), 2u);
    EXPECT_EQ(list.draws()[0].vertexCount, 6u);
    EXPECT_EQ(list.draws()[1].vertexCount, 12u);
    // A single removal is enough although it was added twice. It also has to happen before the
    // overlay, a local, goes out of scope while the renderer still lives.
    renderer.RemoveOverlay(&overlay);
    world.RunFrame();
    EXPECT_EQ(overlay.calls, 3);
}

TEST_F(RenderTest, DebugSpheresShowAsDiscsWhereTheCameraSeesThemForOneFrame) {
    Camera* camera = AddCamera({0, 0, 0});
    renderer.lastPlan();  // every frame planned from here on
    const Color red(1, 0, 0, 0.5f);
    DebugDraw::setColor(red);
    DebugDraw::Sphere({0, 0, 10}, 1);
    DebugDraw::Sphere({0, 0, -10}, 1);  // behind the camera
    world.RunFrame();
    const std::vector<OverlayVertex>& drawn = renderer.lastPlan().overlay.vertices();
    ASSERT_FALSE(drawn.empty());
    // Collects the smallest and largest corner over all the vertices, which gives the drawn area
    // without depending on how the disc is split into triangles.
    Vector2 lo = drawn.front().position, hi = lo;
    for (const OverlayVertex& v : drawn) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
        ExpectNear(v.color, red, 1e-6f, "in the colour set");
    }
    Vector3 centre = camera->WorldToScreenPoint({0, 0, 10});
    // The expected radius is the height on screen of a point one unit above the centre. It is
    // about 83 pixels, as the 270 pixels of half a screen cover 3.25 units at that depth.
    float radius = camera->WorldToScreenPoint({0, 1, 10}).y - centre.y;
    EXPECT_NEAR((lo.x + hi.x) / 2, centre.x, 0.5f);
    EXPECT_NEAR((lo.y + hi.y) / 2, centre.y, 0.5f);
    EXPECT_NEAR((hi.x - lo.x) / 2, radius, 0.5f) << "one disc, the one in front";
    // Nothing is asked for before this second frame, so a sphere that is still there would have
    // been kept too long.
    world.RunFrame();
    EXPECT_TRUE(renderer.lastPlan().overlay.vertices().empty()) << "gone once drawn";
}

TEST(WindowTest, PointerPixelsCountFromTheBottomLeft) {
    // The arguments are the pointer, the window size and the size in pixels. Window rows count
    // from the top, so row 0 becomes 960 - 1 - 0 = 959.
    Vector2 topLeft = Window::ToPixels(0, 0, 540, 960, 540, 960);
    EXPECT_FLOAT_EQ(topLeft.x, 0.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 959.0f) << "the top window row is the highest pixel row";
    Vector2 p = Window::ToPixels(0, 959, 540, 960, 540, 960);
    EXPECT_FLOAT_EQ(p.y, 0.0f) << "the bottom window row is pixel row 0";
    // The drawable is twice as wide as the window, so x is scaled by 1080 / 540 and 100 becomes
    // 200.
    Vector2 dense = Window::ToPixels(100, 0, 540, 960, 1080, 1920);
    EXPECT_FLOAT_EQ(dense.x, 200.0f) << "high-density screens scale to drawable pixels";
}

TEST(WindowTest, WithoutADisplayCreateAnswersNullAndOneLine) {
    // The display is hidden for this test only; the video system starts afresh on every Create.
    std::vector<std::pair<std::string, std::string>> hidden;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        // The value is copied before the variable is removed, as the pointer from getenv may not
        // stay valid after that. Variables that were not set are not remembered, and so are not
        // created afterwards.
        if (const char* value = std::getenv(name)) hidden.emplace_back(name, value);
        unsetenv(name);
    }
    std::string error;
    EXPECT_EQ(Window::Create(WindowOptions{}, error), nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    // Puts the display back for the tests that follow. The checks above do not end the test when
    // they fail, so this line is reached either way.
    for (const auto& [name, value] : hidden) setenv(name.c_str(), value.c_str(), 1);
}

TEST(RenderModuleTest, SeesWhatIsEnabledBeforeAndAfterIt) {
    World world;
    auto box = MeshBuilder::Box();
    auto place = [&](float z) {
        GameObject* go = GameObject::Create("Part");
        go->transform()->setPosition({0, 0, z});
        return go->AddComponent<MeshRenderer>(box, nullptr);
    };
    GameObject::Create("Camera")->AddComponent<Camera>();
    MeshRenderer* early = place(10);
    auto first = std::make_unique<NullRenderer>(&world);
    MeshRenderer* late = place(12);
    // Runs a frame before reading, so changes made just before the call are in the count.
    auto drawn = [&](const RenderModule& m) {
        world.RunFrame();
        return m.stats().drawn;
    };
    EXPECT_EQ(drawn(*first), 2) << "enabled before and after the module";
    late->gameObject()->SetActive(false);
    EXPECT_EQ(drawn(*first), 1);
    early->setEnabled(false);
    EXPECT_EQ(drawn(*first), 0);
    early->setEnabled(true);
    late->gameObject()->SetActive(true);
    EXPECT_EQ(drawn(*first), 2);

    // Joins while the first module is still working, so it has to find the renderers that already
    // exist, and the first one must keep getting news of changes.
    auto second = std::make_unique<NullRenderer>(&world);
    Object::Destroy(early->gameObject());
    EXPECT_EQ(drawn(*second), 1);
    EXPECT_EQ(first->stats().drawn, 1) << "both modules see the world";
    // The modules are not taken down in reverse order here. The newer one must go on noticing new
    // objects, as the box placed next shows: with the one at z 12 it makes two.
    first.reset();  // the older one goes first
    place(14);
    EXPECT_EQ(drawn(*second), 2);
}

TEST(NullRendererTest, HasNoFrameToCapture) {
    World world;
    NullRenderer renderer(&world);
    world.RunFrame();
    LogCapture log;
    EXPECT_FALSE(renderer.Screenshot("/tmp/never.png"));
    EXPECT_TRUE(log.Contains("headless"));
}

// ------------------------------------------------------------------ on a real GL context (Xvfb)

std::filesystem::path ScreenshotDir() {
    // Pictures go next to the built binary, whose path comes from the VANTORA_BINARY macro.
    return std::filesystem::path(VANTORA_BINARY).parent_path() / "screenshots";
}

struct Pixel {
    int r, g, b;
};

Pixel At(const FrameCapture& f, int x, int yFromTop) {
    // Rows are stored from the top with four bytes a pixel. In a frame 540 wide, (5, 5) starts at
    // byte (5 * 540 + 5) * 4 = 10820. Both coordinates have to lie inside the frame.
    size_t i = (static_cast<size_t>(yFromTop) * static_cast<size_t>(f.width) + static_cast<size_t>(x)) * 4;
    return {f.rgba[i], f.rgba[i + 1], f.rgba[i + 2]};
}

// Adds up the differences of the three channels, so it ranges from 0 for equal pixels to 765 for
// black against white.
int Distance(Pixel a, Pixel b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class GlRenderTest : public ::testing::Test {
protected:
    // One window is opened for the whole group and shared by its tests. If that fails the reason
    // is printed once, and SetUp then skips each test.
    static void SetUpTestSuite() {
        std::string error;
        WindowOptions options;
        options.title = "render test";
        options.vsync = false;
        // The static pointer owns the window from here on, until TearDownTestSuite deletes it.
        window = Window::Create(options, error).release();
        if (!window) std::fprintf(stderr, "GL tests skipped: %s\n", error.c_str());
    }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
    }
    void SetUp() override {
        if (!window) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        // Each test gets a new renderer on the shared window, so settings, statistics and kept
        // frames do not pass from one test to the next.
        renderer = std::make_unique<GlRenderer>(*window, &world);
        ASSERT_TRUE(renderer->ready());
        // Reading pixels back works only for frames that were kept, so this must be on before the
        // first frame runs.
        renderer->setKeepsFrames(true);
    }
    // The renderer is released while its world and the shared window still exist. After a skip
    // there is none, and resetting an empty pointer does nothing.
    void TearDown() override { renderer.reset(); }

    GameObject* AddBox(Vector3 position, Color color, std::shared_ptr<Material> material, float yaw = 30) {
        GameObject* go = GameObject::Create("Box");
        go->transform()->SetPositionAndRotation(position, Quaternion::Euler(20, yaw, 0));
        auto* r = go->AddComponent<MeshRenderer>(cube, std::move(material));
        // The colour goes into a property block and not into the material, so boxes of different
        // colours can still share one batch.
        MaterialPropertyBlock block;
        block.SetColor("_Color", color);
        r->SetPropertyBlock(block);
        return go;
    }
    Camera* AddCamera(Color background) {
        auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->setBackgroundColor(background);
        return camera;
    }
    void AddSun() {
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->setEulerAngles({50, -30, 0});
        sun->AddComponent<Light>()->setIntensity(1.0f);
    }
    // Takes the pixels for the checks and also saves the same frame as a picture for a person to
    // look at.
    FrameCapture Shoot(const std::string& name) {
        FrameCapture frame;
        EXPECT_TRUE(renderer->CaptureFrame(frame));
        EXPECT_TRUE(renderer->Screenshot((ScreenshotDir() / name).string()));
        return frame;
    }

    static Window* window;
    World world;
    std::unique_ptr<GlRenderer> renderer;
    std::shared_ptr<Mesh> cube = MeshBuilder::Box({2, 2, 2});
    std::shared_ptr<Material> diffuse = std::make_shared<Material>(MaterialKind::Diffuse);
};

Window* GlRenderTest::window = nullptr;

TEST_F(GlRenderTest, LitBoxesFadeIntoTheFog) {
    const Color background{0.10f, 0.12f, 0.25f, 1};
    const Color fog{0.85f, 0.80f, 0.70f, 1};
    AddCamera(background);
    AddSun();
    RenderSettings::setFog(true);
    RenderSettings::setFogColor(fog);
    RenderSettings::setFogStartDistance(5);
    RenderSettings::setFogEndDistance(60);
    AddBox({-1.5f, -2.5f, 8}, Color(0.9f, 0.2f, 0.15f), diffuse);  // near, left and low
    AddBox({2.5f, 0, 25}, Color(0.9f, 0.2f, 0.15f), diffuse);      // middle, right
    AddBox({0, 6, 55}, Color(0.9f, 0.2f, 0.15f), diffuse);         // far, high
    world.RunFrame();
    FrameCapture frame = Shoot("render_boxes_fog.png");
    ASSERT_EQ(frame.width, 540);
    ASSERT_EQ(frame.height, 960);

    std::set<int> colours;
    // Looks at every 97th pixel. Since 97 has no common factor with the width of 540, the samples
    // move across all columns instead of repeating a few.
    for (size_t i = 0; i < frame.rgba.size(); i += 4 * 97)
        colours.insert(frame.rgba[i] << 16 | frame.rgba[i + 1] << 8 | frame.rgba[i + 2]);
    EXPECT_GT(colours.size(), 8u) << "not one flat colour";

    // The camera's background in bytes: 0.10, 0.12 and 0.25 times 255 are 25.5, 30.6 and 63.75,
    // rounded up to 26, 31 and 64.
    Pixel bg{26, 31, 64};
    EXPECT_LE(Distance(At(frame, 5, 5), bg), 3) << "the corner shows the camera's clear colour";
    // Screen points count rows from the bottom and the captured frame from the top, so the row is
    // turned over before the pixel is read.
    auto project = [&](Vector3 p) {
        Vector3 s = Camera::main()->WorldToScreenPoint(p);
        return At(frame, static_cast<int>(s.x), frame.height - 1 - static_cast<int>(s.y));
    };
    Pixel fogPixel{217, 204, 179};
    // With fog from 5 to 60, the depths 8, 25 and 55 lie about 5, 36 and 91 per cent of the way
    // in. That is why the near box keeps its red and the far one has almost the fog's colour.
    Pixel near = project({-1.5f, -2.5f, 8}), middle = project({2.5f, 0, 25}), far = project({0, 6, 55});
    EXPECT_GT(Distance(near, bg), 60) << "the near box is drawn";
    EXPECT_GT(near.r, near.b + 40) << "and keeps its red";
    EXPECT_LT(Distance(middle, fogPixel), Distance(near, fogPixel)) << "farther boxes are foggier";
    EXPECT_LT(Distance(far, fogPixel), Distance(middle, fogPixel));
    EXPECT_LT(Distance(far, fogPixel), 40) << "near the fog's end the box is nearly fog";
}

TEST_F(GlRenderTest, InstancesKeepTheirColoursAndPlacesInOneBatch) {
    AddCamera(Color::black());
    AddSun();
    RenderSettings::setAmbientLight(Color::white());  // flat colours, easy to read back
    AddBox({-2, 0, 10}, Color::red(), diffuse, 0);
    AddBox({2, 0, 10}, Color::blue(), diffuse, 0);
    AddBox({0, 4, 10}, Color::green(), diffuse, 0);
    world.RunFrame();
    EXPECT_EQ(renderer->stats().batches, 1);
    FrameCapture frame = Shoot("render_instances.png");
    auto project = [&](Vector3 p) {
        Vector3 s = Camera::main()->WorldToScreenPoint(p);
        return At(frame, static_cast<int>(s.x), frame.height - 1 - static_cast<int>(s.y));
    };
    // The boxes are centred at z 10 and reach one unit towards the camera, so z 9 aims at their
    // fronts.
    Pixel left = project({-2, 0, 9}), right = project({2, 0, 9}), top = project({0, 4, 9});
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.b, 60);
    EXPECT_GT(right.b, 200) << "+x is on the right of the picture";
    EXPECT_LT(right.r, 60);
    EXPECT_GT(top.g, 200) << "+y is at the top";
    // The middle of the 540 by 960 frame lies between the three boxes, so it must still be the
    // black background.
    Pixel centre = At(frame, 270, 480);
    EXPECT_LT(centre.r + centre.g + centre.b, 10) << "nothing between them";
}

TEST_F(GlRenderTest, SharedVertexMeshesAreLitFlatLikeTheirFacetedTwins) {
    AddCamera(Color::black());
    AddSun();
    auto smooth = MeshBuilder::Icosphere(3, 1);
    GameObject* rock = GameObject::Create("Rock");
    rock->transform()->SetPositionAndRotation({0, 0, 10}, Quaternion::Euler(15, 25, 0));
    auto* r = rock->AddComponent<MeshRenderer>(smooth, diffuse);
    world.RunFrame();
    FrameCapture shared = Shoot("render_rock_shared.png");
    // Only the mesh changes between the two pictures. Object, pose, material and light stay the
    // same, so a difference can come only from the normals.
    r->setSharedMesh(MeshBuilder::FlatShaded(*smooth));
    world.RunFrame();
    FrameCapture faceted = Shoot("render_rock_faceted.png");

    int worst = 0;
    std::set<int> shades;
    for (int y = 0; y < shared.height; y += 3) {
        for (int x = 0; x < shared.width; x += 3) {
            // Keeps the largest difference found at any sampled pixel, so one wrongly lit face is
            // enough to fail. An average over the picture would hide it.
            worst = std::max(worst, Distance(At(shared, x, y), At(faceted, x, y)));
            shades.insert(At(shared, x, y).r);
        }
    }
    EXPECT_LE(worst, 6) << "the same flat faces whether or not vertices are shared";
    // Two equally black pictures would pass the comparison above, so this makes sure that there is
    // shading to compare.
    EXPECT_GT(shades.size(), 12u) << "faces turned differently get different light";
}

TEST_F(GlRenderTest, OnlyKeptFramesCanBeCaptured) {
    AddCamera(Color::red());
    renderer->setKeepsFrames(false);
    world.RunFrame();
    FrameCapture frame;
    {
        LogCapture log;
        // With nothing kept, the call answers false and logs the reason.
        EXPECT_FALSE(renderer->CaptureFrame(frame)) << "nothing kept yet";
        EXPECT_TRUE(log.Contains("no frame has been kept"));
    }
    renderer->setKeepsFrames(true);
    world.RunFrame();
    // Blue is set after the red frame was kept, and the blue frame itself is not kept. The colour
    // in the capture therefore tells which of the two was returned.
    Camera::main()->setBackgroundColor(Color::blue());
    renderer->setKeepsFrames(false);
    world.RunFrame();
    ASSERT_TRUE(renderer->CaptureFrame(frame));
    EXPECT_GT(At(frame, 10, 10).r, 200) << "the last kept frame, not the last one shown";
    EXPECT_LT(At(frame, 10, 10).b, 50);
}

class SolidOverlay : public ScreenOverlay {
public:
    void DrawOverlay(OverlayList& list) override {
        // Corners are in pixels from the bottom left. This quad is opaque and the next one half
        // transparent, so covering and blending can be checked separately.
        list.AddQuad({20, 20}, {120, 70}, Color(1, 1, 0, 1));
        list.AddQuad({20, 100}, {120, 150}, Color(1, 1, 1, 0.5f));
    }
};

TEST_F(GlRenderTest, EveryKindOfRendererShowsUp) {
    AddCamera(Color(0.05f, 0.05f, 0.1f, 1))->transform()->setPosition({0, 1, -2});
    AddSun();
    RenderSettings::setAmbientLight(Color(0.35f, 0.35f, 0.4f, 1));

    auto rock = MeshBuilder::FlatShaded(*MeshBuilder::Icosphere(1.2f, 1));
    GameObject* rockObject = GameObject::Create("Rock");
    rockObject->transform()->SetPositionAndRotation({-2, 2, 12}, Quaternion::Euler(10, 20, 0));
    rockObject->AddComponent<MeshRenderer>(
        rock, std::make_shared<Material>(MaterialKind::Diffuse, Color(0.6f, 0.5f, 0.4f)));

    GameObject* ring = GameObject::Create("Ring");
    ring->transform()->setPosition({2, 2.5f, 12});
    ring->AddComponent<MeshRenderer>(MeshBuilder::Torus(1.2f, 0.25f, 16, 6),
                                     std::make_shared<Material>(MaterialKind::Diffuse, Color(1, 0.8f, 0.1f)));

    GameObject* cage = GameObject::Create("Cage");
    cage->transform()->SetPositionAndRotation({2, -1.5f, 12}, Quaternion::Euler(0, 30, 0));
    cage->AddComponent<MeshRenderer>(
        MeshBuilder::Cylinder(1, 1, 2, 8),
        std::make_shared<Material>(MaterialKind::Wireframe, Color(0.2f, 1, 0.9f)));

    GameObject* figure = GameObject::Create("Figure");
    figure->transform()->setPosition({-2, -1.5f, 12});
    GameObject* arm = GameObject::Create("Arm", figure->transform());
    // The position is given in world space although the arm is a child of the figure, so it puts
    // the joint at the figure's side.
    arm->transform()->SetPositionAndRotation({-1.2f, 0.2f, 12}, Quaternion::Euler(0, 0, 40));
    auto body = std::make_shared<Mesh>();
    MeshBuilder::Append(*body, *MeshBuilder::Box({1, 1.6f, 0.6f}), Matrix4x4::identity(),
                        Color(0.3f, 0.6f, 1), -1);
    // The box is 1.2 long and shifted by half of that, so it spans from -1.2 to 0 and its end lies
    // on the joint. The arm then turns about the shoulder and not about its middle.
    MeshBuilder::Append(*body, *MeshBuilder::Box({1.2f, 0.3f, 0.3f}), Matrix4x4::Translate({-0.6f, 0, 0}),
                        Color(1, 0.7f, 0.5f), 0);
    auto* skin = figure->AddComponent<SkinnedMeshRenderer>();
    skin->setSharedMesh(body);
    skin->setBones({arm->transform()});

    auto* beam = GameObject::Create("Beam")->AddComponent<LineRenderer>();
    beam->SetPositions({{-3, 0.5f, 10}, {0, 0.2f, 10}, {3, 0.5f, 10}});
    beam->setStartWidth(0.1f);
    beam->setEndWidth(0.3f);
    beam->setStartColor(Color::red());
    beam->setEndColor(Color(1, 1, 0, 1));

    GameObject* sparks = GameObject::Create("Sparks");
    // Particles leave along the object's forward direction, and pitching by -90 degrees turns that
    // upwards.
    sparks->transform()->SetPositionAndRotation({0, -3.5f, 12}, Quaternion::Euler(-90, 0, 0));
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->main().startColor = Color(1, 0.6f, 0.2f, 1);
    ps->main().startSize = 0.5f;
    ps->main().startSpeed = 3;
    ps->main().startLifetime = 1;
    ps->emission().rateOverTime = 60;

    SolidOverlay overlay;
    renderer->AddOverlay(&overlay);
    // Several frames are needed so that the particles have time to appear before the picture is
    // taken.
    world.RunFrames(30);
    FrameCapture frame = Shoot("render_kinds.png");
    renderer->RemoveOverlay(&overlay);

    const RenderStats& stats = renderer->stats();
    // The rock, the ring and the cage each have a mesh and a material of their own, so none of
    // them can share a batch.
    EXPECT_EQ(stats.batches, 3);
    EXPECT_EQ(stats.dynamicDraws, 3) << "skinned figure, line and particles";
    EXPECT_GT(stats.particles, 10);
    // The centre of the first quad: (20 + 120) / 2 = 70 across and (20 + 70) / 2 = 45 up, turned
    // over to count from the top.
    Pixel yellow = At(frame, 70, frame.height - 1 - 45);
    EXPECT_EQ(yellow.r, 255);
    EXPECT_EQ(yellow.g, 255);
    EXPECT_LT(yellow.b, 3) << "the overlay is drawn on top, in pixels from the bottom left";
    Pixel half = At(frame, 70, frame.height - 1 - 125);
    // Half of white gives 127.5 and half of the background's red, 0.05 * 255, adds about 6. The
    // result is near 134, inside the allowed range of 124 to 136.
    EXPECT_NEAR(half.r, 130, 6) << "half-transparent white over the dark background";
}

}  // namespace
