#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Color.h"

namespace Engine {
class Mesh;
}

namespace Vantora::Content {

// portal.json "art": the portal's ring and the swirl that fills it (and, grown, the screen).
struct PortalArtDef {
    float ringRadius = 0;
    float ringTube = 0;
    int32_t ringSegments = 0;
    // Spiral arms of the swirl, how far each winds from the centre to the rim (turns), and the
    // rings and sectors the disc is cut into.
    int32_t swirlArms = 0;
    float swirlTwist = 0;
    int32_t swirlRings = 0;
    int32_t swirlSectors = 0;
    Engine::Color swirlCore{};
    Engine::Color swirlArm{};
    Engine::Color swirlGap{};

    template <typename V>
    void Fields(V& v) {
        v("ringRadius", ringRadius, 0.5, 100);
        v("ringTube", ringTube, 0.05, 20);
        v.Check(ringTube < ringRadius, "ringTube", "must be thinner than ringRadius");
        v("ringSegments", ringSegments, 6, 128);
        v("swirlArms", swirlArms, 1, 16);
        v("swirlTwist", swirlTwist, -4, 4);
        v("swirlRings", swirlRings, 2, 32);
        v("swirlSectors", swirlSectors, 8, 256);
        v("swirlCore", swirlCore);
        v("swirlArm", swirlArm);
        v("swirlGap", swirlGap);
    }
};

// The portal's frame: a ring about z with a thinner ring just inside it.
std::shared_ptr<Engine::Mesh> PortalRingMesh(const PortalArtDef& art);
// A disc of radius 1 in the xy plane with spiral arms in the vertex colours, its uvs laid out so the
// soft particle material fades its rim.
std::shared_ptr<Engine::Mesh> SwirlMesh(const PortalArtDef& art);

}  // namespace Vantora::Content
