#pragma once

#include <string>

namespace Engine {

class AudioClip;

// Saves the clip as a 16-bit mono WAV file, for listening to and measuring synthesised sounds.
// False when the file cannot be written.
bool WriteWav(const AudioClip& clip, const std::string& path);

}  // namespace Engine
