#pragma once

#include "framework/logging/ILogger.h"

namespace AppCore {

class ILogManager {
public:
    virtual ~ILogManager() = default;
    virtual ILogger& DefaultLogger() = 0;
    virtual ILogger& EditorLogger() = 0;
};

}  // namespace AppCore
