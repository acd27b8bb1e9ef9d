/*
 * Keeps the one backend that sources play through; a dying backend clears it only while it is
 * current.
 */
#include "engine/audio/AudioBackend.h"

namespace Engine {

namespace {
AudioBackend* g_current = nullptr;
}  // namespace

AudioBackend::~AudioBackend() {
    if (g_current == this) g_current = nullptr;
}

AudioBackend* AudioBackend::Current() {
    return g_current;
}

void AudioBackend::SetCurrent(AudioBackend* backend) {
    g_current = backend;
}

}  // namespace Engine
