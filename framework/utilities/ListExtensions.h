#pragma once

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace AppCore::ListExtensions {

// 0, 1, ..., count - 1.
std::vector<int> ToArrayOfIndexes(int count);

// Throws std::out_of_range for an index outside the list (an empty list has none).
template <typename T>
T GetAndRemove(std::vector<T>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        throw std::out_of_range("Index " + std::to_string(index) + " is outside a list of " +
                                std::to_string(list.size()));
    T element = std::move(list[static_cast<size_t>(index)]);
    list.erase(list.begin() + index);
    return element;
}

template <typename T>
T GetLastAndRemove(std::vector<T>& list) {
    return GetAndRemove(list, static_cast<int>(list.size()) - 1);
}

template <typename T>
T GetRandomAndRemove(std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("No element to take from an empty list");
    return GetAndRemove(list, Engine::Random::Range(0, static_cast<int>(list.size())));
}

// Moves a uniformly random element of those not yet placed to the end of the placed ones, until
// all are placed. Done in place: the front of the list is the placed part, the rest keeps its order.
template <typename T>
void Shuffle(std::vector<T>& list) {
    for (size_t placed = 0; placed < list.size(); ++placed) {
        int pick = Engine::Random::Range(0, static_cast<int>(list.size() - placed));
        auto first = list.begin() + static_cast<std::ptrdiff_t>(placed);
        std::rotate(first, first + pick, first + pick + 1);
    }
}

// origin + offset wrapped into 0 ... size - 1 (for an origin in that range). Throws
// std::invalid_argument for an empty collection.
template <typename Collection>
int GetCyclicIndexWithOffset(const Collection& collection, int origin, int offset) {
    int n = static_cast<int>(std::size(collection));
    if (n <= 0) throw std::invalid_argument("An empty collection has no cyclic index");
    int i = origin + offset % n;
    if (i < 0) i += n;
    return i % n;
}

}  // namespace AppCore::ListExtensions
