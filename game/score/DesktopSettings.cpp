/*
 * Keeps the player's steering, volume and fullscreen choices in the preferences store, with no
 * copy held here. Getters read the store each time, except that an open window answers for
 * fullscreen itself. Volume setters save first and then apply, because ApplyVolumes takes its
 * values from the store.
 */
#include "game/score/DesktopSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/platform/Window.h"
#include "engine/storage/PrefsStore.h"

namespace Vantora {

namespace {

constexpr const char* kSteeringKey = "Steering";
constexpr const char* kMusicVolumeKey = "MusicVolume";
constexpr const char* kEffectsVolumeKey = "EffectsVolume";

// A hand-edited save may hold anything; the faders take 0..1.
float Volume(const char* key) {
    float v = Engine::PlayerPrefs::GetFloat(key, 1.0f);
    // The finite test has to come first, since clamp would pass NaN through. A stored 1.7 reads as
    // 1, -0.2 as 0, and NaN or an infinity as full volume.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

SteeringMode DesktopSettings::Steering() {
    // Any number other than 1, including a missing entry, reads as Drag.
    return Engine::PlayerPrefs::GetInt(kSteeringKey, 0) == 1 ? SteeringMode::SelfLevelling
                                                             : SteeringMode::Drag;
}

void DesktopSettings::setSteering(SteeringMode mode) {
    // Saves the enumerator's number, so renumbering the modes would change what existing saves
    // mean.
    Engine::PlayerPrefs::SetInt(kSteeringKey, static_cast<int32_t>(mode));
}

float DesktopSettings::MusicVolume() {
    return Volume(kMusicVolumeKey);
}

void DesktopSettings::setMusicVolume(float volume) {
    Engine::PlayerPrefs::SetFloat(kMusicVolumeKey, std::clamp(volume, 0.0f, 1.0f));
    ApplyVolumes();
}

float DesktopSettings::EffectsVolume() {
    return Volume(kEffectsVolumeKey);
}

void DesktopSettings::setEffectsVolume(float volume) {
    Engine::PlayerPrefs::SetFloat(kEffectsVolumeKey, std::clamp(volume, 0.0f, 1.0f));
    ApplyVolumes();
}

void DesktopSettings::ApplyVolumes() {
    Engine::AudioSource::SetGroupVolume(Engine::AudioGroup::Music, MusicVolume());
    Engine::AudioSource::SetGroupVolume(Engine::AudioGroup::Effects, EffectsVolume());
}

bool DesktopSettings::Fullscreen() {
    if (Engine::Window* window = Engine::Window::Current()) return window->fullscreen();
    // Without a window the saved choice answers, and windowed is the default.
    return Engine::PlayerPrefs::GetInt(kFullscreenKey, 0) != 0;
}

void DesktopSettings::setFullscreen(bool on) {
    Engine::Window* window = Engine::Window::Current();
    if (window) window->setFullscreen(on);
    // What the window could do is what the next start opens with.
    Engine::PlayerPrefs::SetInt(kFullscreenKey, (window ? window->fullscreen() : on) ? 1 : 0);
}

}  // namespace Vantora
