/*
 * Writes amounts as whole numbers, halves rounded away from zero and non-finite values taken as 0.
 */
#include "game/ui/NumberFormat.h"

#include <cmath>
#include <vector>

namespace Vantora {

std::string FormatWhole(float value) {
    if (!std::isfinite(value)) return "0";
    long long rounded = std::llround(value);
    return std::to_string(rounded == 0 ? 0 : rounded);
}

std::string FormatComposite(const std::string& format, float value) {
    std::string body = format;
    // Strips the "{0:" and the closing brace: "{0:+0;-0;0}" leaves "+0;-0;0". Other text is used
    // whole.
    if (body.rfind("{0:", 0) == 0 && body.size() > 4 && body.back() == '}')
        body = body.substr(3, body.size() - 4);
    std::vector<std::string> sections;
    size_t start = 0;
    // Runs one step past the end to close the last section, so even an empty format yields one and
    // sections[0] exists.
    for (size_t i = 0; i <= body.size(); ++i)
        if (i == body.size() || body[i] == ';') {
            sections.push_back(body.substr(start, i - start));
            start = i + 1;
        }
    long long rounded = std::isfinite(value) ? std::llround(value) : 0;
    const std::string* section = &sections[0];
    bool explicitSign = false;
    // A negative section brings its own sign: -5 gives "-5" from "-0". Without one, the minus is
    // put in front below.
    if (rounded < 0 && sections.size() > 1) {
        section = &sections[1];
        explicitSign = true;
    } else if (rounded == 0 && sections.size() > 2) {
        section = &sections[2];
    }
    const std::string digits = std::to_string(rounded < 0 ? -rounded : rounded);
    std::string out;
    if (rounded < 0 && !explicitSign) out += '-';
    bool written = false;
    for (char c : *section) {
        if (c == '0') {
            // The first '0' writes the whole number and later ones in the section are dropped.
            if (!written) out += digits;
            written = true;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace Vantora
