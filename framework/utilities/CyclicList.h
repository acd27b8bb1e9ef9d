#pragma once

#include <span>
#include <stdexcept>
#include <vector>

#include "framework/utilities/ListExtensions.h"

namespace AppCore {

// Hands out every element once per cycle, then starts a new cycle.
template <typename T>
class CyclicList {
public:
    // Throws std::invalid_argument for fewer than two elements.
    explicit CyclicList(std::span<const T> elements) : _entireList(elements.begin(), elements.end()) {
        if (_entireList.size() < 2) throw std::invalid_argument("Received list contains <2 elements.");
    }
    explicit CyclicList(const std::vector<T>& elements) : CyclicList(std::span<const T>(elements)) {}

    int Count() const { return static_cast<int>(_entireList.size()); }
    int CountLeft() const { return static_cast<int>(_elementsLeft.size()); }

    // `random` is named the other way round from what it does, and is kept so: true takes the last
    // element left, false a uniformly random one of those left.
    // shuffleIfEmpty: a new cycle starts shuffled instead of in order.
    T Get(bool random, bool shuffleIfEmpty) {
        if (_elementsLeft.empty()) {
            _elementsLeft = _entireList;
            if (shuffleIfEmpty) ListExtensions::Shuffle(_elementsLeft);
        }
        return random ? ListExtensions::GetLastAndRemove(_elementsLeft)
                      : ListExtensions::GetRandomAndRemove(_elementsLeft);
    }

    void Add(const T& element) {
        _entireList.push_back(element);
        _elementsLeft.push_back(element);
    }
    void RemoveFromElementsLeft(const T& element) { RemoveFirst(_elementsLeft, element); }
    // Keeps at least two elements: throws std::logic_error instead of going below.
    void RemoveFromEntireList(const T& element) {
        if (_entireList.size() <= 2) throw std::logic_error("Can't remove elements from list.");
        RemoveFirst(_entireList, element);
    }
    void RemoveImmediately(const T& element) {
        RemoveFromElementsLeft(element);
        RemoveFromEntireList(element);
    }

private:
    static void RemoveFirst(std::vector<T>& list, const T& element) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (*it == element) {
                list.erase(it);
                return;
            }
        }
    }

    std::vector<T> _entireList;
    std::vector<T> _elementsLeft;
};

}  // namespace AppCore
