/*
 * Builds the turret, rifleman, platform and projectile models, each merged into one mesh from
 * simple tinted solids. Every builder starts with an empty mesh, appends parts placed by At, and
 * ends with Named, which must come after the last Append because it measures the bounds. Nearly
 * all offsets are multiples of one size from the settings, so a model keeps its proportions when
 * that size changes. Neighbouring parts mostly overlap a little, which hides the joints; moving
 * one means checking those it touches.
 */
#include "content/art/ShooterArt.h"

#include "content/art/MeshParts.h"
#include "engine/core/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace Vantora::Content {

using Engine::Color;
using Engine::MeshBuilder;
using Engine::Vector3;
using MeshParts::At;
using MeshParts::Named;

namespace {

// Tints on the structure colour: darker metal, and lights that glow whatever the theme.
const Color kMetal(0.55f, 0.55f, 0.6f, 1);
const Color kDark(0.35f, 0.35f, 0.4f, 1);
// Channels above 1 keep these parts bright when light or theme would darken them.
const Color kGlow(2.6f, 0.6f, 0.4f, 1);
const Color kHot(4.0f, 3.2f, 2.2f, 1);

// A cylinder lying along +z, from z0 to z0 + length.
void AddTube(Engine::Mesh& mesh, float radius, float length, Vector3 start, Color tint, int sides = 6) {
    // Cylinders are built upright and centred, so a quarter turn about x lays the tube along z,
    // and the shift by half its length puts its near end at `start`.
    auto tube = MeshBuilder::Cylinder(radius, radius, length, sides);
    MeshBuilder::Append(mesh, *tube, At(start + Vector3(0, 0, 0.5f * length), {90, 0, 0}), tint);
}

}  // namespace

std::shared_ptr<Engine::Mesh> TurretPedestalMesh(const ShooterArtDef& art) {
    float s = art.turretSize;
    auto mesh = std::make_shared<Engine::Mesh>();
    auto foot = MeshBuilder::Cylinder(0.55f * s, 0.4f * s, 0.35f * s, 8);
    // The foot, 0.35 s tall and centred at 0.17 s, ends at 0.345 s; the collar begins at 0.34 s,
    // so no gap opens between them.
    MeshBuilder::Append(*mesh, *foot, At({0, 0.17f * s, 0}), kMetal);
    auto collar = MeshBuilder::Cylinder(0.42f * s, 0.42f * s, 0.12f * s, 8);
    MeshBuilder::Append(*mesh, *collar, At({0, 0.4f * s, 0}), kDark);
    return Named(mesh, "TurretPedestal");
}

std::shared_ptr<Engine::Mesh> TurretHeadMesh(const ShooterArtDef& art) {
    float s = art.turretSize;
    auto mesh = std::make_shared<Engine::Mesh>();
    auto dome = MeshBuilder::Icosphere(0.45f * s, 1);
    // The stretch makes the dome low and slightly long: it reaches at most 0.45 * 1.1 = 0.495 s
    // forward.
    MeshBuilder::Append(*mesh, *dome, At({0, 0, 0}, {}, {1.0f, 0.75f, 1.1f}));
    auto plate = MeshBuilder::Box({0.8f * s, 0.22f * s, 0.5f * s});
    MeshBuilder::Append(*mesh, *plate, At({0, 0.28f * s, -0.1f * s}), kMetal);
    auto eye = MeshBuilder::Box({0.42f * s, 0.08f * s, 0.06f * s});
    // The eye's front face is at 0.47 + 0.03 = 0.50 s, just ahead of the dome, so the slit isn't
    // swallowed by it.
    MeshBuilder::Append(*mesh, *eye, At({0, 0.1f * s, 0.47f * s}), kGlow);
    return Named(mesh, "TurretHead");
}

std::shared_ptr<Engine::Mesh> TurretBarrelMesh(const ShooterArtDef& art) {
    float s = art.turretSize;
    auto mesh = std::make_shared<Engine::Mesh>();
    for (float side : {-1.0f, 1.0f}) {
        AddTube(*mesh, 0.09f * s, 0.9f * s, {side * 0.12f * s, 0, 0}, kDark);
        // The muzzle collar runs from 0.8 s to 0.92 s, past the barrel's end at 0.9 s, and the hot
        // disc starts exactly where it stops. At size 7 the muzzle tip is at 0.94 * 7 = 6.58.
        AddTube(*mesh, 0.12f * s, 0.12f * s, {side * 0.12f * s, 0, 0.8f * s}, kMetal);
        AddTube(*mesh, 0.06f * s, 0.02f * s, {side * 0.12f * s, 0, 0.92f * s}, kHot, 5);
    }
    // The breech is 0.45 s wide, enough to cover both barrels, whose outer sides are at 0.12 +
    // 0.09 = 0.21 s.
    auto breech = MeshBuilder::Box({0.45f * s, 0.3f * s, 0.35f * s});
    MeshBuilder::Append(*mesh, *breech, At({0, 0, 0.05f * s}), kMetal);
    return Named(mesh, "TurretBarrel");
}

std::shared_ptr<Engine::Mesh> MissilePodMesh(const ShooterArtDef& art) {
    float s = art.turretSize;
    auto mesh = std::make_shared<Engine::Mesh>();
    auto pod = MeshBuilder::Box({0.32f * s, 0.32f * s, 0.6f * s});
    MeshBuilder::Append(*mesh, *pod, At({0, 0, 0.2f * s}), kMetal);
    auto tip = MeshBuilder::Cone(0.1f * s, 0.2f * s, 6);
    // The cone spans 0.45 s to 0.65 s while the pod ends at 0.5 s, so its base is sunk inside the
    // box.
    MeshBuilder::Append(*mesh, *tip, At({0, 0, 0.55f * s}, {90, 0, 0}), kGlow);
    return Named(mesh, "MissilePod");
}

std::shared_ptr<Engine::Mesh> RiflemanMesh(const ShooterArtDef& art) {
    float h = art.riflemanHeight;
    auto mesh = std::make_shared<Engine::Mesh>();
    // One unit box serves for the limbs and torso; the scale given to At is then the part's size.
    auto box = MeshBuilder::Box();
    // Legs apart, a torso, a helmeted head; arms reach forward to the rifle.
    for (float side : {-1.0f, 1.0f}) {
        // The tilts change sign with the side: the roll sets the feet wider than the hips, and the
        // pitch puts one foot slightly ahead of the other.
        MeshBuilder::Append(*mesh, *box,
                            At({side * 0.1f * h, 0.22f * h, 0}, {side * -4.0f, 0, side * 5.0f},
                               {0.12f * h, 0.44f * h, 0.14f * h}),
                            kDark);
        MeshBuilder::Append(
            *mesh, *box, At({side * 0.11f * h, 0.02f * h, 0.03f * h}, {}, {0.13f * h, 0.05f * h, 0.2f * h}),
            kDark);
    }
    MeshBuilder::Append(*mesh, *box, At({0, 0.58f * h, 0}, {}, {0.34f * h, 0.3f * h, 0.18f * h}));
    // The belt covers the seam where the legs (up to 0.44 h) meet the torso (from 0.43 h). It is a
    // little deeper than the torso, so it shows front and back.
    MeshBuilder::Append(*mesh, *box, At({0, 0.45f * h, 0}, {}, {0.3f * h, 0.05f * h, 0.19f * h}), kDark);
    auto head = MeshBuilder::Icosphere(0.1f * h, 1);
    // The head's lowest point, 0.83 - 0.1 = 0.73 h, rests on the top of the torso.
    MeshBuilder::Append(*mesh, *head, At({0, 0.83f * h, 0.01f * h}));
    auto helmet = MeshBuilder::Cylinder(0.13f * h, 0.09f * h, 0.07f * h, 7);
    MeshBuilder::Append(*mesh, *helmet, At({0, 0.9f * h, 0}), kDark);
    auto visor = MeshBuilder::Box({0.14f * h, 0.03f * h, 0.02f * h});
    MeshBuilder::Append(*mesh, *visor, At({0, 0.84f * h, 0.1f * h}), kGlow);
    for (float side : {-1.0f, 1.0f})
        MeshBuilder::Append(*mesh, *box,
                            At({side * 0.13f * h, 0.62f * h, 0.12f * h}, {70, side * -18.0f, 0},
                               {0.08f * h, 0.28f * h, 0.08f * h}));
    return Named(mesh, "Rifleman");
}

std::shared_ptr<Engine::Mesh> RifleMesh(const ShooterArtDef& art) {
    float h = art.riflemanHeight;
    auto mesh = std::make_shared<Engine::Mesh>();
    auto stock = MeshBuilder::Box({0.06f * h, 0.1f * h, 0.25f * h});
    MeshBuilder::Append(*mesh, *stock, At({0, -0.02f * h, -0.08f * h}), kDark);
    // The barrel starts inside the stock, which ends at 0.045 h, and stops at 0.37 h, where the
    // hot muzzle ring takes over.
    AddTube(*mesh, 0.025f * h, 0.35f * h, {0, 0, 0.02f * h}, kMetal, 5);
    AddTube(*mesh, 0.03f * h, 0.02f * h, {0, 0, 0.37f * h}, kHot, 5);
    return Named(mesh, "Rifle");
}

std::shared_ptr<Engine::Mesh> PlatformFloorMesh(const ShooterArtDef& art) {
    float t = art.floorThickness, d = art.floorDepth;
    auto mesh = std::make_shared<Engine::Mesh>();
    auto slab = MeshBuilder::Box({1, t, d});
    // Lowering the slab by half its thickness puts the walking surface at y = 0, whatever the
    // thickness.
    MeshBuilder::Append(*mesh, *slab, At({0, -0.5f * t, 0}), kMetal);
    // Glowing edge strips front and back, so the platform reads against the dark cave.
    auto strip = MeshBuilder::Box({1, 0.2f * t, 0.06f * d});
    for (float side : {-1.0f, 1.0f})
        MeshBuilder::Append(*mesh, *strip, At({0, -0.1f * t, side * 0.5f * d}), kGlow);
    return Named(mesh, "PlatformFloor");
}

std::shared_ptr<Engine::Mesh> PlatformArcMesh(const ShooterArtDef& art, float drop) {
    float h = art.arcHeight;
    auto mesh = std::make_shared<Engine::Mesh>();
    // Two posts and the upper half of a ring between them, all facing the flight.
    float radius = 0.22f * h, postHeight = drop + h - radius;
    // The posts run from -drop up to h - radius, where the ring is centred, so the ring's centre
    // line peaks at h. With h = 26 and drop = 10, the radius is 5.72 and the posts are 30.28 tall,
    // from -10 to 20.28.
    auto post = MeshBuilder::Box({0.12f * h, postHeight, 0.14f * h});
    for (float side : {-1.0f, 1.0f})
        MeshBuilder::Append(*mesh, *post, At({side * radius, -drop + 0.5f * postHeight, 0}));
    auto ring = MeshBuilder::Torus(radius, 0.07f * h, 14, 5);
    MeshBuilder::Append(*mesh, *ring, At({0, -drop + postHeight, 0}), kMetal);
    auto lamp = MeshBuilder::Icosphere(0.06f * h, 0);
    MeshBuilder::Append(*mesh, *lamp, At({0, -drop + postHeight + radius, 0}), kGlow);
    return Named(mesh, "PlatformArc");
}

std::shared_ptr<Engine::Mesh> BulletMesh(const ShooterArtDef& art) {
    float l = art.bulletLength, w = art.bulletWidth;
    auto mesh = std::make_shared<Engine::Mesh>();
    // A hot core with a longer, dimmer tail: reads as a streak at any speed.
    auto core = MeshBuilder::Icosphere(0.5f, 0);
    MeshBuilder::Append(*mesh, *core, At({0, 0, 0.25f * l}, {}, {w, w, 0.5f * l}), kHot);
    MeshBuilder::Append(*mesh, *core, At({0, 0, -0.15f * l}, {}, {0.6f * w, 0.6f * w, 0.9f * l}),
                        Color(1.6f, 1.6f, 1.6f, 1));
    return Named(mesh, "Bullet");
}

std::shared_ptr<Engine::Mesh> MissileMesh(const ShooterArtDef& art) {
    float l = art.missileLength;
    auto mesh = std::make_shared<Engine::Mesh>();
    AddTube(*mesh, 0.12f * l, 0.7f * l, {0, 0, -0.4f * l}, kMetal, 6);
    auto nose = MeshBuilder::Cone(0.12f * l, 0.28f * l, 6);
    // The body tube ends at -0.4 + 0.7 = 0.3 l. The nose, 0.28 l long and centred at 0.44 l,
    // starts right there with the same radius.
    MeshBuilder::Append(*mesh, *nose, At({0, 0, 0.44f * l}, {90, 0, 0}), kGlow);
    auto fin = MeshBuilder::Box({0.02f * l, 0.36f * l, 0.2f * l});
    // Each box passes through the axis and sticks out on both sides, so two of them make four
    // fins.
    for (float angle : {0.0f, 90.0f})
        MeshBuilder::Append(*mesh, *fin, At({0, 0, -0.32f * l}, {0, 0, angle}), kDark);
    auto flame = MeshBuilder::Cone(0.1f * l, 0.22f * l, 5);
    // Turned the other way from the nose, the flame points backwards, with its base just inside
    // the tail.
    MeshBuilder::Append(*mesh, *flame, At({0, 0, -0.5f * l}, {-90, 0, 0}), kHot);
    return Named(mesh, "Missile");
}

}  // namespace Vantora::Content
