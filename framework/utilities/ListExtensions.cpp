/*
 * Builds the list of indexes by counting up from 0.
 */
#include "framework/utilities/ListExtensions.h"

#include <numeric>

namespace AppCore::ListExtensions {

std::vector<int> ToArrayOfIndexes(int count) {
    // A negative count gives an empty list; cast directly, it would become a huge size.
    std::vector<int> indexes(static_cast<size_t>(std::max(count, 0)));
    std::iota(indexes.begin(), indexes.end(), 0);
    return indexes;
}

}  // namespace AppCore::ListExtensions
