#include "framework/data/Md5.h"

#include <cstring>

namespace AppCore {

namespace {

// T[i] = floor(2^32 * |sin(i + 1)|), i in radians (RFC 1321, section 3.4).
constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Left-rotation amounts, four per round.
constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

constexpr uint32_t RotateLeft(uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

// Processes one 64-byte block into the state (A, B, C, D).
void Transform(uint32_t state[4], const uint8_t block[64]) {
    uint32_t x[16];
    for (int i = 0; i < 16; ++i) {
        // Words are little-endian.
        x[i] = uint32_t(block[i * 4]) | uint32_t(block[i * 4 + 1]) << 8 | uint32_t(block[i * 4 + 2]) << 16 |
               uint32_t(block[i * 4 + 3]) << 24;
    }
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        const int round = i / 16;
        uint32_t f;
        int k;
        switch (round) {
            case 0:  // F(X,Y,Z) = XY v not(X) Z
                f = (b & c) | (~b & d);
                k = i;
                break;
            case 1:  // G(X,Y,Z) = XZ v Y not(Z)
                f = (b & d) | (c & ~d);
                k = (1 + 5 * i) % 16;
                break;
            case 2:  // H(X,Y,Z) = X xor Y xor Z
                f = b ^ c ^ d;
                k = (5 + 3 * i) % 16;
                break;
            default:  // I(X,Y,Z) = Y xor (X v not(Z))
                f = c ^ (b | ~d);
                k = (7 * i) % 16;
                break;
        }
        const uint32_t rotated = RotateLeft(a + f + x[k] + kSine[i], kShift[round][i % 4]);
        a = d;
        d = c;
        c = b;
        b = b + rotated;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

}  // namespace

std::array<uint8_t, 16> Md5::Digest(std::string_view bytes) {
    uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const size_t length = bytes.size();
    size_t offset = 0;
    for (; offset + 64 <= length; offset += 64) Transform(state, data + offset);

    // Padding: a single 1 bit, zeros up to 56 bytes mod 64, then the bit length as 64 bits,
    // low-order byte first. The tail therefore spans one or two blocks.
    uint8_t tail[128] = {};
    const size_t rest = length - offset;
    if (rest > 0) std::memcpy(tail, data + offset, rest);
    tail[rest] = 0x80;
    const size_t tailSize = rest < 56 ? 64 : 128;
    const uint64_t bitLength = uint64_t(length) * 8;
    for (int i = 0; i < 8; ++i) tail[tailSize - 8 + i] = uint8_t(bitLength >> (8 * i));
    for (size_t block = 0; block < tailSize; block += 64) Transform(state, tail + block);

    std::array<uint8_t, 16> digest{};
    for (int i = 0; i < 16; ++i) digest[i] = uint8_t(state[i / 4] >> (8 * (i % 4)));
    return digest;
}

std::string Md5::HexDigest(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    const auto digest = Digest(bytes);
    std::string text(32, '0');
    for (size_t i = 0; i < digest.size(); ++i) {
        text[i * 2] = kHex[digest[i] >> 4];
        text[i * 2 + 1] = kHex[digest[i] & 0x0f];
    }
    return text;
}

}  // namespace AppCore
