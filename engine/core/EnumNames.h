#pragma once

#include <span>
#include <string_view>

namespace Engine {

// The names of an enum's values, for scene data and automation. An enum opts in with a function
// found beside it by argument lookup:
//   inline std::span<const Engine::EnumName<Kind>> EnumNames(Kind) { return kKindNames; }
template <typename E>
struct EnumName {
    const char* name;
    E value;
};

// The name of `value`, or nullptr when the list has none.
template <typename E>
const char* NameOf(E value) {
    for (const EnumName<E>& entry : EnumNames(value))
        if (entry.value == value) return entry.name;
    return nullptr;
}

// False, leaving `value` alone, when no entry has that name.
template <typename E>
bool ParseName(std::string_view name, E& value) {
    for (const EnumName<E>& entry : EnumNames(E{}))
        if (name == entry.name) {
            value = entry.value;
            return true;
        }
    return false;
}

}  // namespace Engine
