#pragma once

#include <optional>
#include <string_view>

namespace Vantora::App {

// How the autopilot plays: `Perfect` sees the whole course and acts at once; `Human` plays as a
// hand would, late, with only what the camera showed and a hand's speed and unsteadiness.
enum class AutopilotModel { Perfect, Human };

inline std::optional<AutopilotModel> ParseAutopilotModel(std::string_view name) {
    if (name == "perfect") return AutopilotModel::Perfect;
    if (name == "human") return AutopilotModel::Human;
    return std::nullopt;
}

}  // namespace Vantora::App
