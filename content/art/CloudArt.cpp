#include "content/art/CloudArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/render/Texture2D.h"

namespace Vantora::Content {

namespace {

// A value in [0, 1) that depends only on the seed and the index, so every run draws the same sky.
float Hash01(uint32_t seed, uint32_t index) {
    uint32_t h = seed * 0x9E3779B9u ^ (index + 0x7F4A7C15u) * 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000u);
}

struct Puff {
    float x, y, radius, turn;
};

}  // namespace

std::shared_ptr<Engine::Texture2D> CloudTexture(const CloudArt& art, int variant) {
    const int w = art.width, h = art.height;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0);
    uint32_t counter = static_cast<uint32_t>(variant) * 7919u;
    auto next = [&] { return Hash01(art.seed, counter++); };

    // Clouds sit on a base low in the strip, spread evenly with some play.
    const float base = h * 0.12f;
    std::vector<Puff> puffs;
    for (int c = 0; c < art.cloudsPerStrip; ++c) {
        float centre = (c + 0.3f + 0.4f * next()) * w / art.cloudsPerStrip;
        int count = static_cast<int>(std::lround(art.puffs.x + (art.puffs.y - art.puffs.x) * next()));
        // Half of a cloud's width, in texels: a heap a little wider than tall.
        float spread = h * art.puffRadius.y * (0.45f + 0.25f * next()) * static_cast<float>(count) * 0.5f;
        for (int p = 0; p < count; ++p) {
            float along = count > 1 ? static_cast<float>(p) / static_cast<float>(count - 1) - 0.5f : 0.0f;
            // Middle puffs are the big ones: the usual rounded heap.
            float bulge = 1.0f - std::abs(along) * 1.2f;
            float r =
                h * Engine::Mathf::Lerp(art.puffRadius.x, art.puffRadius.y, 0.35f * next() + 0.65f * bulge);
            puffs.push_back({centre + along * spread * 2.0f, base + r * (0.3f + 0.5f * bulge * next()), r,
                             next() * 6.2831853f});
        }
    }

    const float tau = 6.2831853f;
    const float step = tau / static_cast<float>(art.sides);
    const float lightX = -0.45f, lightY = 0.89f;  // light from the upper left
    // Four samples a texel give the polygon edges a clean line when the strip is drawn large.
    const float samples[4][2] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
    for (const Puff& puff : puffs) {
        const float apothem = puff.radius * std::cos(0.5f * step);
        auto facetOf = [&](float dx, float dy) {
            float angle = std::atan2(dy, dx) - puff.turn;
            angle -= tau * std::floor(angle / tau);
            return puff.turn + (std::floor(angle / step) + 0.5f) * step;
        };
        auto inside = [&](float px, float py) {
            if (py < base) return false;  // clouds stand on a flat base
            float dx = px - puff.x, dy = py - puff.y;
            float mid = facetOf(dx, dy);
            return dx * std::cos(mid) + dy * std::sin(mid) <= apothem;
        };
        int x0 = static_cast<int>(std::floor(puff.x - puff.radius));
        int x1 = static_cast<int>(std::ceil(puff.x + puff.radius));
        int y0 = std::max(0, static_cast<int>(std::floor(base)));
        int y1 = std::min(h - 1, static_cast<int>(std::ceil(puff.y + puff.radius)));
        for (int y = y0; y <= y1; ++y)
            for (int xi = x0; xi <= x1; ++xi) {
                int covered = 0;
                for (const auto& sample : samples) covered += inside(xi + sample[0], y + sample[1]) ? 1 : 0;
                if (covered == 0) continue;
                float dx = xi + 0.5f - puff.x, dy = y + 0.5f - puff.y;
                float mid = facetOf(dx, dy);
                float lit = std::max(0.0f, std::cos(mid) * lightX + std::sin(mid) * lightY);
                float below = std::clamp(-dy / puff.radius, 0.0f, 1.0f);
                float shade = std::clamp(1.0f - art.shading * (1.0f - lit) - 0.08f * below, 0.0f, 1.0f);
                float coverage = covered / 4.0f;
                int x = ((xi % w) + w) % w;  // the strip repeats sideways
                uint8_t* px = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                // This puff over what is drawn already.
                float alpha = px[3] / 255.0f;
                float value = Engine::Mathf::Lerp(px[0] / 255.0f, shade, alpha > 0 ? coverage : 1.0f);
                // Both lie in [0, 255], where adding a half and truncating rounds as wanted.
                // NOLINTBEGIN(bugprone-incorrect-roundings)
                px[0] = px[1] = px[2] = static_cast<uint8_t>(value * 255.0f + 0.5f);
                px[3] = static_cast<uint8_t>((coverage + alpha * (1.0f - coverage)) * 255.0f + 0.5f);
                // NOLINTEND(bugprone-incorrect-roundings)
            }
    }

    auto texture = std::make_shared<Engine::Texture2D>(w, h);
    texture->setName("Clouds_" + std::to_string(variant));
    texture->SetPixels32(std::move(rgba));
    texture->setWrapMode(Engine::TextureWrapMode::Repeat);
    texture->Apply();
    return texture;
}

}  // namespace Vantora::Content
