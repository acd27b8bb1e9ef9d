#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace AppCore::ColorHelpers {

void ApplyAlpha(Engine::Color& color, float alpha);
Engine::Color GetWithAlpha(Engine::Color color, float alpha);

// "RRGGBB" in uppercase from the colour's 8-bit channels (clamped, rounded); no alpha, no prefix.
std::string ColorToHex(Engine::Color color);
std::string ToHex(Engine::Color color);

// "RRGGBB" or "RRGGBBAA", with any "0x" and "#" removed first; alpha is 255 unless eight digits are
// left. Throws std::invalid_argument for text that holds no such colour.
Engine::Color HexToColor(std::string_view hex);
Engine::Color ToColor(std::string_view hex);

}  // namespace AppCore::ColorHelpers
