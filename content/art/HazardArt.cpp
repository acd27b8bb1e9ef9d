#include "content/art/HazardArt.h"

#include "content/art/MeshParts.h"

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace Vantora::Content {

using Engine::Color;
using Engine::MeshBuilder;
using Engine::Vector3;
using MeshParts::At;
using MeshParts::Named;

namespace {

// Cylinders are built along y; these lie along z.
constexpr Vector3 kAlongZ{90, 0, 0};

const Color kMetal(0.9f, 0.92f, 0.98f, 1);
const Color kDark(0.55f, 0.56f, 0.62f, 1);
// Above 1: the unlit-looking hot parts stay bright whatever the light.
const Color kRedHot(3.0f, 0.35f, 0.25f, 1);
const Color kOrangeHot(3.0f, 1.4f, 0.4f, 1);
const Color kCyanHot(0.5f, 2.4f, 3.0f, 1);

}  // namespace

std::shared_ptr<Engine::Mesh> LaserEmitterMesh(const HazardArtDef& art) {
    float s = art.emitterSize;
    auto mesh = std::make_shared<Engine::Mesh>();
    MeshBuilder::Append(*mesh, *MeshBuilder::Box({s, s, 1.2f * s}), At({0, 0, -0.9f * s}), kDark);
    // A base plate against the wall behind.
    MeshBuilder::Append(*mesh, *MeshBuilder::Box({1.5f * s, 1.5f * s, 0.3f * s}), At({0, 0, -1.5f * s}),
                        kMetal);
    MeshBuilder::Append(*mesh, *MeshBuilder::Cylinder(0.3f * s, 0.22f * s, 0.6f * s, 8),
                        At({0, 0, -0.1f * s}, kAlongZ), kMetal);
    MeshBuilder::Append(*mesh, *MeshBuilder::Cylinder(0.2f * s, 0.2f * s, 0.12f * s, 8),
                        At({0, 0, 0.22f * s}, kAlongZ), kRedHot);
    return Named(mesh, "LaserEmitter");
}

std::shared_ptr<Engine::Mesh> PipesMesh(const HazardArtDef& art) {
    float r = art.pipeRadius, l = art.pipeLength;
    auto mesh = std::make_shared<Engine::Mesh>();
    // The main pipe in the middle, two thinner ones beside it that stop short and bend into it.
    struct Run {
        Vector3 at;
        float radius, length;
    };
    const Run runs[] = {{{0, 0, 0}, r, l},
                        {{-1.9f * r, 1.1f * r, 0}, 0.7f * r, 0.6f * l},
                        {{1.8f * r, -0.9f * r, 0}, 0.75f * r, 0.5f * l},
                        {{0.4f * r, 2.0f * r, 0}, 0.55f * r, 0.35f * l}};
    for (const Run& run : runs) {
        // From 0.2 l inside the wall (+z) out to -length.
        float mid = (0.2f * l - run.length) * 0.5f;
        float span = 0.2f * l + run.length;
        MeshBuilder::Append(*mesh, *MeshBuilder::Cylinder(run.radius, run.radius, span, 8),
                            At(run.at + Vector3(0, 0, mid), kAlongZ), kMetal);
        for (float f : {0.25f, 0.7f})
            MeshBuilder::Append(*mesh, *MeshBuilder::Torus(run.radius * 1.08f, 0.22f * run.radius, 10, 4),
                                At(run.at + Vector3(0, 0, -f * run.length)), kDark);
        if (&run != &runs[0])  // a cap where a side pipe ends
            MeshBuilder::Append(
                *mesh, *MeshBuilder::Cylinder(run.radius * 1.15f, run.radius * 1.15f, 0.3f * run.radius, 8),
                At(run.at + Vector3(0, 0, -run.length), kAlongZ), kDark);
    }
    // The nozzle flares out from the main pipe's end; its mouth glows.
    MeshBuilder::Append(*mesh, *MeshBuilder::Cylinder(1.45f * r, 0.9f * r, 1.4f * r, 10),
                        At({0, 0, -l - 0.7f * r}, kAlongZ), kDark);
    MeshBuilder::Append(*mesh, *MeshBuilder::Cylinder(1.2f * r, 1.2f * r, 0.2f * r, 10),
                        At({0, 0, -l - 1.45f * r}, kAlongZ), kOrangeHot);
    return Named(mesh, "Pipes");
}

std::shared_ptr<Engine::Mesh> HovercarMesh(const HazardArtDef& art) {
    float s = art.carLength;
    auto mesh = std::make_shared<Engine::Mesh>();
    // The body: a long low box and a nose wedge (a flattened four-sided cone).
    MeshBuilder::Append(*mesh, *MeshBuilder::Box({0.5f * s, 0.16f * s, 0.7f * s}), At({0, 0, -0.05f * s}));
    MeshBuilder::Append(*mesh, *MeshBuilder::Cone(0.36f * s, 0.32f * s, 4),
                        At({0, -0.01f * s, 0.45f * s}, {90, 45, 0}, {1, 1, 0.45f}));
    // The cabin, narrower and set back, with a dark glass band.
    MeshBuilder::Append(*mesh, *MeshBuilder::Box({0.36f * s, 0.13f * s, 0.32f * s}),
                        At({0, 0.14f * s, -0.08f * s}));
    MeshBuilder::Append(*mesh, *MeshBuilder::Box({0.37f * s, 0.06f * s, 0.25f * s}),
                        At({0, 0.15f * s, -0.06f * s}), Color(0.15f, 0.2f, 0.3f, 1));
    // Thrusters either side, their exhausts glowing.
    for (float side : {-1.0f, 1.0f}) {
        MeshBuilder::Append(*mesh, *MeshBuilder::Cylinder(0.08f * s, 0.1f * s, 0.55f * s, 8),
                            At({side * 0.3f * s, -0.02f * s, -0.1f * s}, kAlongZ), kMetal);
        MeshBuilder::Append(*mesh, *MeshBuilder::Cylinder(0.07f * s, 0.07f * s, 0.04f * s, 8),
                            At({side * 0.3f * s, -0.02f * s, -0.39f * s}, kAlongZ), kCyanHot);
        MeshBuilder::Append(*mesh, *MeshBuilder::Box({0.03f * s, 0.16f * s, 0.14f * s}),
                            At({side * 0.18f * s, 0.14f * s, -0.36f * s}, {-20, 0, 0}), kDark);
    }
    return Named(mesh, "Hovercar");
}

std::shared_ptr<Engine::Mesh> HovercarGlowMesh(const HazardArtDef& art) {
    float s = art.carLength;
    auto mesh = std::make_shared<Engine::Mesh>();
    MeshBuilder::Append(*mesh, *MeshBuilder::Quad({0.8f * s, 1.1f * s}), At({0, -0.1f * s, 0}, {-90, 0, 0}));
    return Named(mesh, "HovercarGlow");
}

}  // namespace Vantora::Content
