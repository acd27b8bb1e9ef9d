/*
 * Writes a clip as a 44-byte RIFF header followed by 16-bit mono PCM samples, with Put laying out
 * each number low byte first.
 */
#include "engine/audio/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "engine/audio/AudioClip.h"

namespace Engine {

namespace {

void Put(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

bool WriteWav(const AudioClip& clip, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const uint32_t rate = static_cast<uint32_t>(clip.frequency());
    const uint32_t data = static_cast<uint32_t>(clip.sampleCount()) * 2;
    out.write("RIFF", 4);
    // Counts the bytes after this field: 100 samples make 200 bytes of data and 236 here.
    Put(out, 36 + data, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, rate, 4);
    Put(out, rate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, data, 4);
    for (float v : clip.samples()) {
        // Clamping comes first so that the int16_t cast cannot wrap; 1 becomes 32767 and -1
        // becomes -32767.
        long s = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        Put(out, static_cast<uint32_t>(static_cast<int16_t>(s)) & 0xffff, 2);
    }
    return static_cast<bool>(out);
}

}  // namespace Engine
