#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {
class Text;
}

namespace AppCore {

// One line of the on-screen log: what a pooled log element is set up with.
struct UILogLine {
    std::string message;
    Engine::Color messageColor;
    std::string timestamp;  // local time, "HH:mm:ss"
    Engine::Color timestampColor;
};

// A pooled line of the on-screen log: its text and its time.
class UILogElement final : public Engine::Component {
public:
    // Scene data
    Engine::Ref<Engine::Text> _logText;
    Engine::Ref<Engine::Text> _timestampText;

    template <typename V>
    void Fields(V& v) {
        v("_logText", _logText);
        v("_timestampText", _timestampText);
    }

    void Setup(std::string message, Engine::Color messageColor, std::string timestamp,
               Engine::Color timestampColor);

    const UILogLine& Line() const { return _line; }
    // Counts set-ups, so a delayed return knows whether the line it means is still the one shown.
    uint64_t Use() const { return _use; }

private:
    UILogLine _line;
    uint64_t _use = 0;
};

}  // namespace AppCore
