#pragma once

#include "framework/logging/ILogger.h"

namespace AppCore {

class ILogManager {
public:
    virtual ~ILogManager() = default;
    virtual ILogger& DefaultLogger() = 0;
    virtual ILogger& EditorLogger() = 0;
};

// Answers while no log service is registered: there is nowhere to write, so lines are dropped.
class NullLogManager final : public ILogManager {
public:
    ILogger& DefaultLogger() override { return _logger; }
    ILogger& EditorLogger() override { return _logger; }

private:
    class SilentLogger final : public ILogger {
    public:
        void Message(std::string_view) override {}
        void Warning(std::string_view) override {}
        void Error(std::string_view) override {}
    };
    SilentLogger _logger;
};

}  // namespace AppCore
