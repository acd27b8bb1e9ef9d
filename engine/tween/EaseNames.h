/*
 * Pairs each Ease with its spelling in text and offers the table through an EnumNames overload.
 * Nothing ties the table to the enum, so a new Ease needs its own row here. Changing a string
 * changes which text in existing data matches.
 */
#pragma once

#include <span>

#include "engine/core/EnumNames.h"
#include "engine/tween/Ease.h"

namespace Engine {

// Eases by name, for scene data.
inline constexpr EnumName<Ease> kEaseNames[] = {
    {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},         {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},   {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
};
// The argument's value is ignored; its type alone selects this overload. The span views a constant
// with static storage, so it stays valid after the call.
inline std::span<const EnumName<Ease>> EnumNames(Ease) {
    return kEaseNames;
}

}  // namespace Engine
