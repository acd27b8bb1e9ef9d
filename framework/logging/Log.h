#pragma once

#include <string_view>

namespace AppCore {

// What framework and game code call. Goes to the editor-only logger, so it writes nothing.
class Log {
public:
    static void Message(std::string_view message);
    static void Warning(std::string_view warning);
    static void Error(std::string_view error);
};

}  // namespace AppCore
