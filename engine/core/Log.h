#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Message, Warning, Error };

// The engine's log sink. Everything goes to standard error unless a capture hook is installed
// (tests use it to read what was logged).
class Debug {
public:
    using Hook = std::function<void(LogLevel, std::string_view)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink; an empty hook restores standard error. Returns the previous hook.
    static Hook SetHook(Hook hook);
    // Messages below this level are dropped (used to keep benchmarks quiet).
    static void SetMinimumLevel(LogLevel level);
};

// Installs a capturing hook for its lifetime; restores the previous sink after.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Entry {
        LogLevel level;
        std::string text;
    };
    const std::vector<Entry>& entries() const { return _entries; }
    bool Contains(std::string_view fragment) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<Entry> _entries;
    Debug::Hook _previous;
};

}  // namespace Engine
