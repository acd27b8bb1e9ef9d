#pragma once

#include <cstdint>
#include <span>

#include "engine/core/EnumNames.h"

namespace Vantora {

// How the flyer's heading behaves once the steering lets go.
enum class SteeringMode : int32_t { Drag = 0, SelfLevelling = 1 };

inline constexpr Engine::EnumName<SteeringMode> kSteeringModeNames[] = {
    {"Drag", SteeringMode::Drag}, {"SelfLevelling", SteeringMode::SelfLevelling}};
inline std::span<const Engine::EnumName<SteeringMode>> EnumNames(SteeringMode) {
    return kSteeringModeNames;
}

// The settings a desktop adds to the game's own: steering mode and the two volumes. Each is a plain
// saved key beside the game's, read and written on every access.
class DesktopSettings {
public:
    DesktopSettings() = delete;

    static SteeringMode Steering();
    static void setSteering(SteeringMode mode);
    // 0..1; the Sound switch mutes on top of them.
    static float MusicVolume();
    static void setMusicVolume(float volume);
    static float EffectsVolume();
    static void setEffectsVolume(float volume);
    // Hands both saved volumes to the mixer.
    static void ApplyVolumes();
    // The window's fullscreen choice, saved for the next start; headless only the choice is kept.
    static constexpr const char* kFullscreenKey = "Fullscreen";
    static bool Fullscreen();
    static void setFullscreen(bool on);
};

}  // namespace Vantora
