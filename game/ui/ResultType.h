/*
 * Gives success, failure and unknown results fixed integer values.
 */
#pragma once

#include <cstdint>

namespace Vantora {

enum class ResultType : int32_t { Success = 0, Fail = 1, Unknown = 2 };

}  // namespace Vantora
