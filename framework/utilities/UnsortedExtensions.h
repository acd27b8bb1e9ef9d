#pragma once

#include <concepts>
#include <type_traits>

namespace AppCore::UnsortedExtensions {

constexpr int ToInt(bool value) {
    return value ? 1 : 0;
}
constexpr bool ToBool(int value) {
    return value != 0;
}

// True when every bit set in valToCheck is set in val.
template <std::integral T>
constexpr bool HasFlag(T val, std::type_identity_t<T> valToCheck) {
    return (val & valToCheck) == valToCheck;
}

// C++ cannot list an enumeration's members, so an enumeration that is counted declares how many it
// has by specialising this with `static constexpr int value` (HapticType.h does).
template <typename E>
struct EnumElementsCount;

template <typename E>
constexpr int GetEnumElementsCount() {
    static_assert(std::is_enum_v<E>, "counts the members of an enumeration");
    return EnumElementsCount<E>::value;
}
template <typename E>
constexpr int GetEnumElementsCount(E) {
    return GetEnumElementsCount<E>();
}

}  // namespace AppCore::UnsortedExtensions
