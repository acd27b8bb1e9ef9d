/*
 * Forwards each level to the engine log's call of the same severity, passing the text on
 * unchanged.
 */
#include "framework/logging/DefaultLogger.h"

#include "engine/core/Log.h"

namespace AppCore {

void DefaultLogger::Message(std::string_view text) {
    Engine::Debug::Log(text);
}
void DefaultLogger::Warning(std::string_view text) {
    Engine::Debug::LogWarning(text);
}
void DefaultLogger::Error(std::string_view text) {
    Engine::Debug::LogError(text);
}

}  // namespace AppCore
