/*
 * Generates the low-poly meshes of rings, pickups, birds and trees, with lengths given as
 * fractions of the sizes in StructureArtDef. Plain shapes come straight from MeshBuilder and
 * faceted lumps from RockMesh. Composite models start as an empty mesh and Append copies of a few
 * parts, which At places by position, turn in degrees and scale.
 */
#include "content/art/StructureArt.h"

#include "content/art/MeshParts.h"
#include "content/art/RockArt.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace Vantora::Content {

using Engine::MeshBuilder;
using MeshParts::At;
using MeshParts::Named;

std::shared_ptr<Engine::Mesh> RingMesh(const StructureArtDef& art) {
    return Named(MeshBuilder::Torus(art.ringRadius, art.ringTube, art.ringSegments, art.ringSides), "Ring");
}

// Radius and tube match RingMesh, so swapping the two keeps the ring's size. Only the face count
// drops: 24 segments by 8 sides give 192 quads, 8 by 4 just 32.
std::shared_ptr<Engine::Mesh> DistantRingMesh(const StructureArtDef& art) {
    return Named(
        MeshBuilder::Torus(art.ringRadius, art.ringTube, art.ringDistantSegments, art.ringDistantSides),
        "Ring_far");
}

std::shared_ptr<Engine::Mesh> MagnetMesh(const StructureArtDef& art) {
    float s = art.pickupSize;
    auto mesh = std::make_shared<Engine::Mesh>();
    // The bend: the lower half of a torus, then two legs and their bright poles.
    auto bend = MeshBuilder::Torus(0.5f * s, 0.18f * s, 12, 6);
    MeshBuilder::Append(*mesh, *bend, At({0, -0.1f * s, 0}));
    // A leg spans -0.05s to 0.55s in height and a pole 0.51s to 0.73s, so they overlap and leave
    // no gap. The pole is 0.02s wider, which keeps its sides clear of the leg's.
    auto leg = MeshBuilder::Box({0.36f * s, 0.6f * s, 0.36f * s});
    auto pole = MeshBuilder::Box({0.38f * s, 0.22f * s, 0.38f * s});
    for (float side : {-1.0f, 1.0f}) {
        MeshBuilder::Append(*mesh, *leg, At({side * 0.5f * s, 0.25f * s, 0}));
        MeshBuilder::Append(*mesh, *pole, At({side * 0.5f * s, 0.62f * s, 0}),
                            Engine::Color(2.2f, 2.2f, 2.2f, 1));
    }
    return Named(mesh, "Magnet");
}

std::shared_ptr<Engine::Mesh> ShieldMesh(const StructureArtDef& art) {
    // With pickupSize 2 the radius is 1.1, which the stretch turns into about 1.1 sideways, 1.375
    // up and 0.66 deep from the centre.
    RockModel gem;
    gem.seed = 5;
    gem.radius = 0.55f * art.pickupSize;
    gem.subdivisions = 0;
    gem.roughness = 0.08f;
    gem.stretch = {1.0f, 1.25f, 0.6f};
    return Named(RockMesh(gem, 0), "Shield");
}

std::shared_ptr<Engine::Mesh> ArrowMesh(const StructureArtDef& art) {
    float s = art.pickupSize;
    auto mesh = std::make_shared<Engine::Mesh>();
    // Each chevron is two bars yawed 40 degrees in opposite directions. Half a bar, 0.375s,
    // reaches 0.24s sideways, just over the 0.22s offset, so the front ends cross in the middle
    // and close the tip.
    auto bar = MeshBuilder::Box({0.22f * s, 0.22f * s, 0.75f * s});
    for (float z : {-0.25f * s, 0.3f * s})
        for (float side : {-1.0f, 1.0f})
            MeshBuilder::Append(*mesh, *bar, At({side * 0.22f * s, 0, z}, {0, -side * 40.0f, 0}));
    return Named(mesh, "Arrow");
}

std::shared_ptr<Engine::Mesh> GlowMesh(const StructureArtDef& art) {
    return Named(MeshBuilder::Quad({2.6f * art.pickupSize, 2.6f * art.pickupSize}), "PickupGlow");
}

std::shared_ptr<Engine::Mesh> BirdBodyMesh(const StructureArtDef& art) {
    float s = art.birdSpan;
    auto mesh = std::make_shared<Engine::Mesh>();
    // Radius 0.5 makes the sphere one unit across, so the scales below read as full widths and
    // lengths.
    auto body = MeshBuilder::Icosphere(0.5f, 0);
    MeshBuilder::Append(*mesh, *body, At({0, 0, 0}, {}, {0.18f * s, 0.16f * s, 0.5f * s}));
    MeshBuilder::Append(*mesh, *body, At({0, 0.04f * s, 0.28f * s}, {}, {0.13f * s, 0.13f * s, 0.15f * s}));
    auto beak = MeshBuilder::Cone(0.04f * s, 0.12f * s, 4);
    MeshBuilder::Append(*mesh, *beak, At({0, 0.03f * s, 0.4f * s}, {90, 0, 0}),
                        Engine::Color(1.8f, 1.4f, 0.4f, 1));
    auto tail = MeshBuilder::Box({0.22f * s, 0.02f * s, 0.14f * s});
    MeshBuilder::Append(*mesh, *tail, At({0, 0.01f * s, -0.3f * s}));
    return Named(mesh, "BirdBody");
}

std::shared_ptr<Engine::Mesh> BirdWingMesh(const StructureArtDef& art) {
    float s = art.birdSpan;
    auto mesh = std::make_shared<Engine::Mesh>();
    auto inner = MeshBuilder::Box({0.26f * s, 0.03f * s, 0.24f * s});
    auto outer = MeshBuilder::Box({0.24f * s, 0.025f * s, 0.16f * s});
    MeshBuilder::Append(*mesh, *inner, At({0.13f * s, 0, 0}));
    // Starts about 0.02s inside the inner box to hide the joint; the turns sweep the tip back and
    // lift it.
    MeshBuilder::Append(*mesh, *outer, At({0.36f * s, 0.02f * s, -0.03f * s}, {0, 12, 8}));
    return Named(mesh, "BirdWing");
}

std::shared_ptr<Engine::Mesh> TrunkMesh(const StructureArtDef& art) {
    float h = art.treeHeight;
    auto mesh = std::make_shared<Engine::Mesh>();
    auto trunk = MeshBuilder::Cylinder(0.09f * art.treeRadius, 0.06f * art.treeRadius, 0.45f * h, 6);
    MeshBuilder::Append(*mesh, *trunk, At({0, 0.225f * h, 0}));
    return Named(mesh, "Trunk");
}

std::shared_ptr<Engine::Mesh> CrownMesh(const StructureArtDef& art) {
    float h = art.treeHeight, r = art.treeRadius;
    auto mesh = std::make_shared<Engine::Mesh>();
    // Three stacked cones, each narrower, as a pine reads at a glance.
    for (int i = 0; i < 3; ++i) {
        // Radii run r, 0.78r, 0.56r. Steps of 0.2h between cones 0.38h tall overlap them by 0.18h,
        // and the 20 degree turns keep the seven-sided edges from lining up.
        float k = static_cast<float>(i);
        auto cone = MeshBuilder::Cone(r * (1.0f - 0.22f * k), 0.38f * h, 7);
        MeshBuilder::Append(*mesh, *cone, At({0, (0.42f + 0.2f * k) * h, 0}, {0, 20.0f * k, 0}));
    }
    return Named(mesh, "Crown");
}

std::shared_ptr<Engine::Mesh> TreeBaseMesh(const StructureArtDef& art) {
    RockModel base;
    base.seed = 71;
    base.radius = 2.2f * art.treeRadius;
    base.subdivisions = 1;
    base.roughness = 0.25f;
    base.stretch = {1.3f, 0.35f, 1.0f};
    return Named(RockMesh(base, 0), "TreeBase");
}

}  // namespace Vantora::Content
