#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Vector2.h"

namespace Engine {
class Texture2D;
}

namespace Vantora::Content {

// A strip of low-poly clouds: each cloud a row of faceted polygon puffs on a flat base, white and
// shaded per facet (the theme tints it), on a transparent ground. The strip repeats sideways.
struct CloudArt {
    uint32_t seed = 0;
    int32_t width = 0, height = 0;
    int32_t cloudsPerStrip = 0;
    Engine::Vector2 puffs{};       // how many puffs a cloud has, at least and at most
    Engine::Vector2 puffRadius{};  // as fractions of the strip's height
    int32_t sides = 0;             // corners of a puff
    float shading = 0;             // how much darker a facet turned from the light is

    template <typename V>
    void Fields(V& v) {
        v("seed", seed, 0, INT32_MAX);
        v("width", width, 16, 2048);
        v("height", height, 16, 1024);
        v("cloudsPerStrip", cloudsPerStrip, 1, 16);
        v("puffs", puffs, 1, 16);
        v.Check(puffs.y >= puffs.x, "puffs", "needs the most at or above the least");
        v("puffRadius", puffRadius, 0.02, 0.5);
        v.Check(puffRadius.y >= puffRadius.x, "puffRadius", "needs the largest at or above the smallest");
        v("sides", sides, 3, 24);
        v("shading", shading, 0, 1);
    }
};

// Strip `variant` of the art: the same seed and variant draw the same strip.
std::shared_ptr<Engine::Texture2D> CloudTexture(const CloudArt& art, int variant);

}  // namespace Vantora::Content
