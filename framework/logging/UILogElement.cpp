/*
 * Keeps a log line and shows it on whichever of the two text components are set.
 */
#include "framework/logging/UILogElement.h"

#include "engine/ui/Text.h"

namespace AppCore {

void UILogElement::Setup(std::string message, Engine::Color messageColor, std::string timestamp,
                         Engine::Color timestampColor) {
    ++_use;
    // The strings are moved from here, so the code below must read them from _line.
    _line = {std::move(message), messageColor, std::move(timestamp), timestampColor};
    if (_logText) {
        _logText->setText(_line.message);
        _logText->setColor(messageColor);
    }
    if (_timestampText) {
        _timestampText->setText(_line.timestamp);
        _timestampText->setColor(timestampColor);
    }
}

}  // namespace AppCore
