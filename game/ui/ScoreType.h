/*
 * Defines the two kinds of score and the name table that ties each to its text.
 */
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/EnumNames.h"

namespace Vantora {

enum class ScoreType : int32_t { Distance = 0, Level = 1 };

inline constexpr Engine::EnumName<ScoreType> kScoreTypeNames[] = {{"Distance", ScoreType::Distance},
                                                                  {"Level", ScoreType::Level}};
// The argument's value is unused; its type selects this overload.
inline std::span<const Engine::EnumName<ScoreType>> EnumNames(ScoreType) {
    return kScoreTypeNames;
}

}  // namespace Vantora
