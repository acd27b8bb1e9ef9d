/*
 * Turns amounts into whole-number text, either plain or through a format with a section for each
 * sign. Both functions round through the same helper, so they show the same digits for the same
 * value.
 */
#include "game/ui/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Vantora {

namespace {

// Rounded to the nearest whole number, held within the 64-bit range (rounding beyond it is undefined).
long long Rounded(float value) {
    // NaN and the infinities have no whole number to round to and show as 0.
    if (!std::isfinite(value)) return 0;
    // The largest float below 2^63.
    constexpr float limit = 9223371487098961920.0f;
    return std::llround(std::clamp(value, -limit, limit));
}

}  // namespace

std::string FormatWhole(float value) {
    return std::to_string(Rounded(value));
}

std::string FormatComposite(const std::string& format, float value) {
    std::string body = format;
    // Strips the wrapper only when both ends match: "{0:+0;-0;0}" becomes "+0;-0;0". Other text is
    // used whole.
    if (body.rfind("{0:", 0) == 0 && body.size() > 4 && body.back() == '}')
        body = body.substr(3, body.size() - 4);
    std::vector<std::string> sections;
    size_t start = 0;
    // The loop runs one step past the end to close the last section, so even an empty format
    // yields one.
    for (size_t i = 0; i <= body.size(); ++i)
        if (i == body.size() || body[i] == ';') {
            sections.push_back(body.substr(start, i - start));
            start = i + 1;
        }
    // The section is picked after rounding, so -0.4 counts as zero.
    const long long rounded = Rounded(value);
    const std::string* section = &sections[0];
    bool explicitSign = false;
    if (rounded < 0 && sections.size() > 1) {
        section = &sections[1];
        // This section writes its own sign: -5 through "-0" gives "-5".
        explicitSign = true;
    } else if (rounded == 0 && sections.size() > 2) {
        section = &sections[2];
    }
    // In unsigned arithmetic, where the most negative value has a magnitude too.
    const unsigned long long magnitude = rounded < 0 ? 0ull - static_cast<unsigned long long>(rounded)
                                                     : static_cast<unsigned long long>(rounded);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    if (rounded < 0 && !explicitSign) out += '-';
    bool written = false;
    for (char c : *section) {
        if (c == '0') {
            // Only the first '0' writes the digits: 7 through "00" gives "7".
            if (!written) out += digits;
            written = true;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace Vantora
