/*
 * Translates between layer names, layer indices and bit masks. The names live in the current
 * physics world, so every lookup goes through CurrentBullet and its answer depends on which world
 * is current. Without a world, lookups find nothing and setting a name only logs a warning.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletWorld.h"

namespace Engine {

namespace {
BulletWorld* CurrentBullet() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? &w->bullet() : nullptr;
}
}  // namespace

void LayerMask::SetLayerName(int layer, std::string name) {
    BulletWorld* w = CurrentBullet();
    if (!w) {
        Debug::LogWarning("LayerMask::SetLayerName without a physics world");
        return;
    }
    if (layer < 0 || layer >= LayerCount) {
        Debug::LogError("Layer index out of range: " + std::to_string(layer));
        return;
    }
    w->layerNames[static_cast<size_t>(layer)] = std::move(name);
}

int LayerMask::NameToLayer(std::string_view name) {
    BulletWorld* w = CurrentBullet();
    // Unnamed layers read back as empty, so an empty name must not match one of them.
    if (!w || name.empty()) return -1;
    // If two layers share a name, the lower index wins.
    for (int i = 0; i < LayerCount; ++i)
        if (w->layerNames[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    BulletWorld* w = CurrentBullet();
    if (!w || layer < 0 || layer >= LayerCount) return {};
    return w->layerNames[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        // Layers 0 and 3 give 1 | 8 = 9. The shift is unsigned because layer 31 uses the top bit.
        if (layer >= 0) mask |= 1u << static_cast<unsigned>(layer);
    }
    return static_cast<int>(mask);
}

}  // namespace Engine
