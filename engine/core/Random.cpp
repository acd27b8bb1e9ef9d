#include "engine/core/Random.h"

namespace Engine {

namespace {
Random::State g_state{{0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x6A09E667u}};

uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

uint32_t SplitMix(uint32_t& x) {
    uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}
}  // namespace

void Random::InitState(uint32_t seed) {
    uint32_t x = seed;
    for (auto& s : g_state.s) s = SplitMix(x);
}

uint32_t Random::NextUInt() {
    uint32_t* s = g_state.s;
    uint32_t result = Rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float Random::value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float a, float b) {
    // a + (b - a) * v can round past b (and overflows for wide ranges); this blend is exact at v = 0 and
    // v = 1, and the clamp keeps rounding inside the range.
    double v = value();
    float r = static_cast<float>(static_cast<double>(a) * (1.0 - v) + static_cast<double>(b) * v);
    float lo = a < b ? a : b, hi = a < b ? b : a;
    return r < lo ? lo : (r > hi ? hi : r);
}

int Random::Range(int a, int b) {
    if (a == b) return a;
    if (b > a) {
        uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
        return static_cast<int>(a + static_cast<int64_t>(NextUInt() % span));
    }
    // Reversed bounds: a value in (b, a].
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(a) - b);
    return static_cast<int>(a - static_cast<int64_t>(NextUInt() % span));
}

Random::State Random::state() {
    return g_state;
}
void Random::setState(State s) {
    g_state = s;
}

}  // namespace Engine
