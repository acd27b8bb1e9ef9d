#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace AppCore {

// MD5 message digest (RFC 1321). Used for tamper checks on saved values, not for security.
class Md5 {
public:
    static std::array<uint8_t, 16> Digest(std::string_view bytes);
    // The digest as 32 lower-case hexadecimal digits.
    static std::string HexDigest(std::string_view bytes);
};

}  // namespace AppCore
