#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

// A set of layers as bits (bit n = layer n). The 32 layer names belong to the current physics world;
// the app sets them from scene data.
struct LayerMask {
    static constexpr int LayerCount = 32;

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }

    static void SetLayerName(int layer, std::string name);
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer.
    static std::string LayerToName(int layer);
    // Unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace Engine
