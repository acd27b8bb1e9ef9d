#include "framework/logging/Log.h"

#include "framework/logging/LogManager.h"

namespace AppCore {

// Before the log service exists (or after it is gone) there is nowhere to write; the call is dropped.
void Log::Message(std::string_view message) {
    if (LogManager::Instance) LogManager::Instance->EditorLogger().Message(message);
}

void Log::Warning(std::string_view warning) {
    if (LogManager::Instance) LogManager::Instance->EditorLogger().Warning(warning);
}

void Log::Error(std::string_view error) {
    if (LogManager::Instance) LogManager::Instance->EditorLogger().Error(error);
}

}  // namespace AppCore
