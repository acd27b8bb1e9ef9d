/*
 * Looks up LogManager::Instance on every call instead of keeping a logger, so a manager registered
 * later is picked up.
 */
#include "framework/logging/Log.h"

#include "framework/logging/LogManager.h"

namespace AppCore {

void Log::Message(std::string_view message) {
    LogManager::Instance->EditorLogger().Message(message);
}

void Log::Warning(std::string_view warning) {
    LogManager::Instance->EditorLogger().Warning(warning);
}

void Log::Error(std::string_view error) {
    LogManager::Instance->EditorLogger().Error(error);
}

}  // namespace AppCore
