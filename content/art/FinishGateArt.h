#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace Vantora::Content {

// The finish arch: two pillars and a half ring over them, in stripes of two alternating parts so
// it reads as a finish line. Sizes in world units; the arch stands in the xy plane at z = 0, the
// path running through it along +z.
struct FinishGateArt {
    float width = 0;           // between the pillars' centres
    float bottom = 0;          // the pillars' feet below the path
    float springing = 0;       // where the half ring starts above the path
    float thickness = 0;       // of the pillars and the ring
    int stripesPerPillar = 0;  // alternating parts up each pillar
    int ringSegments = 0;      // boxes along the half ring

    template <typename V>
    void Fields(V& v) {
        v("width", width, 1, 1000);
        v("bottom", bottom, -1000, 0);
        v("springing", springing, 0, 1000);
        v("thickness", thickness, 0.1, 100);
        v("stripesPerPillar", stripesPerPillar, 1, 32);
        v("ringSegments", ringSegments, 2, 64);
    }
};

// The arch's two meshes: the stripes that take the level's colour, and the ones between them.
struct FinishGateMeshes {
    std::shared_ptr<Engine::Mesh> themed, stripes;
};
FinishGateMeshes BuildFinishGateMeshes(const FinishGateArt& art);

}  // namespace Vantora::Content
