#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Vector3.h"

namespace Engine {
class Mesh;
}

namespace Vantora::Content {

// structures.json "art": the sizes of the low-poly structure models, in world units.
struct StructureArtDef {
    float ringRadius = 0;
    float ringTube = 0;
    float pickupSize = 0;
    float birdSpan = 0;
    float treeHeight = 0;
    float treeRadius = 0;
    // The ring's torus: around the ring and around its tube; the coarser one from ringDistantFrom
    // ahead of the camera on, where a ring is a few pixels wide.
    int32_t ringSegments = 0, ringSides = 0;
    int32_t ringDistantSegments = 0, ringDistantSides = 0;
    float ringDistantFrom = 0;

    template <typename V>
    void Fields(V& v) {
        v("ringRadius", ringRadius, 0.5, 100);
        v("ringTube", ringTube, 0.05, 20);
        v("pickupSize", pickupSize, 0.5, 50);
        v("birdSpan", birdSpan, 0.5, 50);
        v("treeHeight", treeHeight, 1, 300);
        v("treeRadius", treeRadius, 0.5, 100);
        v("ringSegments", ringSegments, 3, 64);
        v("ringSides", ringSides, 3, 32);
        v("ringDistantSegments", ringDistantSegments, 3, 64);
        v("ringDistantSides", ringDistantSides, 3, 32);
        v("ringDistantFrom", ringDistantFrom, 0, 1e5);
    }
};

// A fat ring around z, so it faces the flight and reads as a ring from far off.
std::shared_ptr<Engine::Mesh> RingMesh(const StructureArtDef& art);
// The same ring with fewer faces, for far off.
std::shared_ptr<Engine::Mesh> DistantRingMesh(const StructureArtDef& art);
// A horseshoe magnet, poles forward.
std::shared_ptr<Engine::Mesh> MagnetMesh(const StructureArtDef& art);
// A faceted gem of a shield.
std::shared_ptr<Engine::Mesh> ShieldMesh(const StructureArtDef& art);
// Two chevrons pointing along the flight.
std::shared_ptr<Engine::Mesh> ArrowMesh(const StructureArtDef& art);
// A flat disc behind a pickup, drawn with the soft particle material as its glow.
std::shared_ptr<Engine::Mesh> GlowMesh(const StructureArtDef& art);
// The body (and head and tail) of a bird flying along +z, and one wing reaching out along +x
// from its root at the origin.
std::shared_ptr<Engine::Mesh> BirdBodyMesh(const StructureArtDef& art);
std::shared_ptr<Engine::Mesh> BirdWingMesh(const StructureArtDef& art);
// A pine standing on the origin: its trunk, and its stacked crowns.
std::shared_ptr<Engine::Mesh> TrunkMesh(const StructureArtDef& art);
std::shared_ptr<Engine::Mesh> CrownMesh(const StructureArtDef& art);
// The floating lump of rock a clump of trees stands on.
std::shared_ptr<Engine::Mesh> TreeBaseMesh(const StructureArtDef& art);

}  // namespace Vantora::Content
