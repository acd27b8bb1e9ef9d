#pragma once

// A saved screenshot read back as RGB, with the measures the screenshot tests check.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <stb/stb_image.h>

namespace VantoraTest {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    bool Load(const std::string& path) {
        int channels = 0;
        unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
        if (!data) return false;
        rgb.assign(data, data + static_cast<size_t>(width) * height * 3);
        stbi_image_free(data);
        return true;
    }
    // Distinct colours (in steps of 8) in a rectangle given as fractions of the picture.
    size_t Colours(double x0, double x1, double y0, double y1) const {
        std::set<int> seen;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
                seen.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
            }
        return seen.size();
    }
    std::array<int, 3> At(double fx, double fy) const {
        const unsigned char* p =
            &rgb[(static_cast<size_t>(fy * height) * width + static_cast<size_t>(fx * width)) * 3];
        return {p[0], p[1], p[2]};
    }
    // Share of a rectangle's pixels for which `match(r, g, b)` holds.
    template <typename Match>
    double Share(Match match) const {
        long long hits = 0;
        for (size_t i = 0; i < rgb.size(); i += 3) hits += match(rgb[i], rgb[i + 1], rgb[i + 2]) ? 1 : 0;
        return rgb.empty() ? 0 : static_cast<double>(hits) / static_cast<double>(rgb.size() / 3);
    }
    // The most common colour: open sky and the fog that blends into it.
    std::array<int, 3> Sky() const {
        std::map<int, int> counts;
        for (size_t i = 0; i < rgb.size(); i += 3)
            ++counts[(rgb[i] >> 2) << 12 | (rgb[i + 1] >> 2) << 6 | (rgb[i + 2] >> 2)];
        int key = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                      return a.second < b.second;
                  })->first;
        return {((key >> 12) & 63) << 2, ((key >> 6) & 63) << 2, (key & 63) << 2};
    }
    // Share of a rectangle's pixels clearly lighter than the sky: the clouds are its colour lightened.
    double LighterThanSky(double x0, double x1, double y0, double y1) const {
        auto sky = Sky();
        long long total = 0, lighter = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
                ++total;
                if (p[0] + p[1] + p[2] > sky[0] + sky[1] + sky[2] + 40) ++lighter;
            }
        return total ? static_cast<double>(lighter) / static_cast<double>(total) : 0;
    }
    // Share of a rectangle's pixels clearly unlike the sky.
    double NotSky(double x0, double x1, double y0, double y1) const {
        auto sky = Sky();
        long long total = 0, other = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
                int d = std::abs(p[0] - sky[0]) + std::abs(p[1] - sky[1]) + std::abs(p[2] - sky[2]);
                ++total;
                if (d > 30) ++other;
            }
        return total ? static_cast<double>(other) / static_cast<double>(total) : 0;
    }
    // Distinct colours (in steps of 8) in a square of `half` pixels about a viewport point (y up).
    size_t ColoursAround(double vx, double vy, int half) const {
        int cx = static_cast<int>(vx * width), cy = static_cast<int>((1.0 - vy) * height);
        std::set<int> seen;
        for (int y = std::max(0, cy - half); y < std::min(height, cy + half); ++y)
            for (int x = std::max(0, cx - half); x < std::min(width, cx + half); ++x) {
                const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
                seen.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
            }
        return seen.size();
    }
};

}  // namespace VantoraTest
