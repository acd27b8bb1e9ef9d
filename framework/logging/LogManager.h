#pragma once

#include "engine/scene/Component.h"
#include "framework/logging/DefaultLogger.h"
#include "framework/logging/EditorOnlyLogger.h"
#include "framework/logging/ILogManager.h"
#include "framework/services/ServiceInstance.h"

namespace AppCore {

// Owns the framework's two loggers. The first of all services; lives for the whole run.
class LogManager final : public Engine::Component, public ILogManager {
public:
    static inline ServiceInstance<ILogManager, NullLogManager> Instance;

    void Awake() override;

    ILogger& DefaultLogger() override { return _defaultLogger; }
    ILogger& EditorLogger() override { return _editorLogger; }

private:
    AppCore::DefaultLogger _defaultLogger;
    EditorOnlyLogger _editorLogger;
};

}  // namespace AppCore
