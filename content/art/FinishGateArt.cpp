/*
 * Builds the arch from one box, scaled and placed repeatedly, sharing the copies out between two
 * meshes by the parity of a running counter. Both pillars come first, then the half ring; bounds
 * and names are set last, once all boxes are in.
 */
#include "content/art/FinishGateArt.h"

#include <cmath>
#include <numbers>

#include "content/art/MeshParts.h"
#include "engine/render/MeshBuilder.h"

namespace Vantora::Content {

FinishGateMeshes BuildFinishGateMeshes(const FinishGateArt& art) {
    using Engine::Vector3;
    auto box = Engine::MeshBuilder::Box();
    auto themed = std::make_shared<Engine::Mesh>(), stripes = std::make_shared<Engine::Mesh>();
    int part = 0;
    auto add = [&](Vector3 at, float angle, Vector3 size) {
        Engine::MeshBuilder::Append(part++ % 2 == 0 ? *themed : *stripes, *box,
                                    MeshParts::At(at, {0, 0, angle}, size));
    };
    const float half = art.width * 0.5f;
    // From -2 to 8 with 5 stripes, step is 2 and the centres lie at -1, 1, 3, 5 and 7.
    const float step = (art.springing - art.bottom) / static_cast<float>(art.stripesPerPillar);
    for (float side : {-1.0f, 1.0f}) {
        // Restarting here gives both pillars a themed foot.
        part = 0;
        for (int i = 0; i < art.stripesPerPillar; ++i)
            add({side * half, art.bottom + step * (static_cast<float>(i) + 0.5f), 0}, 0,
                {art.thickness, step, art.thickness});
    }
    // The half ring, from the right pillar's top over to the left one's.
    part = art.stripesPerPillar % 2;
    const float arc = std::numbers::pi_v<float> / static_cast<float>(art.ringSegments);
    // The extra half thickness lengthens boxes beyond the chord, against gaps opening on the
    // ring's outer side.
    const float chord = 2 * half * std::sin(arc * 0.5f) + art.thickness * 0.5f;
    for (int i = 0; i < art.ringSegments; ++i) {
        float a = arc * (static_cast<float>(i) + 0.5f);
        // Adding 90 degrees lays the box's long x side along the tangent.
        add({half * std::cos(a), art.springing + half * std::sin(a), 0},
            a * 180 / std::numbers::pi_v<float> + 90, {chord, art.thickness, art.thickness});
    }
    return {MeshParts::Named(themed, "FinishGate"), MeshParts::Named(stripes, "FinishGateStripes")};
}

}  // namespace Vantora::Content
