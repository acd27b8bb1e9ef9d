/*
 * Converts colours to and from hexadecimal text and replaces their alpha. Writing turns each
 * channel into a byte and then into two digits. Reading strips the prefixes, checks the length and
 * only then decodes pairs.
 */
#include "framework/utilities/ColorHelpers.h"

#include <stdexcept>

#include "engine/core/Mathf.h"

namespace AppCore::ColorHelpers {

namespace {

int ToByte(float channel) {
    // NaN fails every comparison; treat it as 0 rather than convert it.
    if (!(channel > 0.0f)) return 0;
    // Clamping first keeps the result within 0 to 255; 0.2 gives 51 and anything above 1 gives
    // 255.
    return Engine::Mathf::RoundToInt(Engine::Mathf::Clamp01(channel) * 255.0f);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The caller must make sure that two characters exist at this position. "1F" gives 1 * 16 + 15 =
// 31. The original text is passed only so the error can quote what the caller supplied.
int ReadPair(const std::string& text, size_t at, std::string_view original) {
    int high = HexDigit(text[at]);
    int low = HexDigit(text[at + 1]);
    if (high < 0 || low < 0)
        throw std::invalid_argument("Not a hexadecimal colour: '" + std::string(original) + "'");
    return high * 16 + low;
}

void RemoveAll(std::string& text, std::string_view part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

}  // namespace

void ApplyAlpha(Engine::Color& color, float alpha) {
    color.a = alpha;
}

Engine::Color GetWithAlpha(Engine::Color color, float alpha) {
    ApplyAlpha(color, alpha);
    return color;
}

std::string ColorToHex(Engine::Color color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(6);
    for (float channel : {color.r, color.g, color.b}) {
        int byte = ToByte(channel);
        // A byte of 200 splits into 12 and 8, giving "C8"; both indexes stay within 0 to 15.
        hex.push_back(kDigits[byte / 16]);
        hex.push_back(kDigits[byte % 16]);
    }
    return hex;
}

std::string ToHex(Engine::Color color) {
    return ColorToHex(color);
}

Engine::Color HexToColor(std::string_view hex) {
    std::string text(hex);
    // Matches lowercase only: "0XFFAA00" keeps its prefix and is refused at the X.
    RemoveAll(text, "0x");
    RemoveAll(text, "#");
    if (text.size() < 6) throw std::invalid_argument("Not a hexadecimal colour: '" + std::string(hex) + "'");
    int r = ReadPair(text, 0, hex);
    int g = ReadPair(text, 2, hex);
    int b = ReadPair(text, 4, hex);
    // With seven digits, or more than eight, the first six are used and the rest ignored.
    int a = text.size() == 8 ? ReadPair(text, 6, hex) : 255;
    return Engine::Color::FromBytes(r, g, b, a);
}

Engine::Color ToColor(std::string_view hex) {
    return HexToColor(hex);
}

}  // namespace AppCore::ColorHelpers
