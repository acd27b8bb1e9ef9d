/*
 * Funnels messages through Debug::Write, which passes them to the installed hook or else prints
 * them to standard error. LogCapture swaps in a recording hook and puts the previous one back when
 * destroyed, so nested captures must end in reverse order.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace Engine {

namespace {
Debug::Hook g_hook;
LogLevel g_minimum = LogLevel::Message;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        default:
            return "";
    }
}
}  // namespace

void Debug::Write(LogLevel level, std::string_view message) {
    // A hook comes before the level filter, so it also receives messages below g_minimum.
    if (g_hook) {
        g_hook(level, message);
        return;
    }
    if (level < g_minimum) return;
    // A string_view need not be null-terminated, so the precision limits what is printed.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}

void Debug::Log(std::string_view message) {
    Write(LogLevel::Message, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}

Debug::Hook Debug::SetHook(Hook hook) {
    Hook previous = std::move(g_hook);
    g_hook = std::move(hook);
    return previous;
}

void Debug::SetMinimumLevel(LogLevel level) {
    g_minimum = level;
}

LogCapture::LogCapture() {
    // The hook captures this, so the object must stay at one address while installed.
    _previous = Debug::SetHook([this](LogLevel level, std::string_view text) {
        _entries.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Debug::SetHook(std::move(_previous));
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& e : _entries)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace Engine
