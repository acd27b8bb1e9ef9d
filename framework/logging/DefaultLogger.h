#pragma once

#include "framework/logging/ILogger.h"

namespace AppCore {

// Writes to the engine's log at the matching level.
class DefaultLogger final : public ILogger {
public:
    void Message(std::string_view text) override;
    void Warning(std::string_view text) override;
    void Error(std::string_view text) override;
};

}  // namespace AppCore
