#pragma once

#include "framework/logging/ILogger.h"

namespace AppCore {

// Stays silent: the framework's own diagnostics are for development and never reach a player's log.
class EditorOnlyLogger final : public ILogger {
public:
    void Message(std::string_view) override {}
    void Warning(std::string_view) override {}
    void Error(std::string_view) override {}
};

}  // namespace AppCore
