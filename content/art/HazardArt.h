#pragma once

#include <memory>

namespace Engine {
class Mesh;
}

namespace Vantora::Content {

// hazards.json "art": the sizes of the low-poly hazard models, in world units.
struct HazardArtDef {
    float emitterSize = 0;
    float pipeRadius = 0;
    float pipeLength = 0;
    float carLength = 0;

    template <typename V>
    void Fields(V& v) {
        v("emitterSize", emitterSize, 0.5, 50);
        v("pipeRadius", pipeRadius, 0.2, 20);
        v("pipeLength", pipeLength, 1, 200);
        v("carLength", carLength, 1, 100);
    }
};

// A laser emitter on a wall: a housing with its barrel and glowing lens pointing along +z.
std::shared_ptr<Engine::Mesh> LaserEmitterMesh(const HazardArtDef& art);
// A cluster of thick pipes reaching from the wall (at +z) out along -z, with flanges, ending in the
// flame nozzle whose hot mouth points along -z.
std::shared_ptr<Engine::Mesh> PipesMesh(const HazardArtDef& art);
// A flying car heading along +z: a wedge body, a cabin, side thrusters and tail fins.
std::shared_ptr<Engine::Mesh> HovercarMesh(const HazardArtDef& art);
// The flat glow under the car, facing down.
std::shared_ptr<Engine::Mesh> HovercarGlowMesh(const HazardArtDef& art);

}  // namespace Vantora::Content
