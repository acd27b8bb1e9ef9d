#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace AppCore {

// A value that announces every assignment, also one that leaves it unchanged.
template <typename T>
class TrackedValue {
public:
    TrackedValue() = default;
    // The starting value, as scene data sets it; not announced.
    explicit TrackedValue(T value) : _value(std::move(value)) {}
    // Listeners belong to one holder; copying one would share them.
    TrackedValue(const TrackedValue&) = delete;
    TrackedValue& operator=(const TrackedValue&) = delete;

    const T& Value() const { return _value; }
    // Sets the starting value without announcing it (scene data read after construction).
    void Reset(T value) { _value = std::move(value); }
    void setValue(T value) {
        _value = std::move(value);
        OnValueChanged.Invoke(_value);
    }

    Engine::Event<const T&> OnValueChanged;

private:
    T _value{};
};

using TrackedInt = TrackedValue<int32_t>;
using TrackedFloat = TrackedValue<float>;
using TrackedDouble = TrackedValue<double>;
using TrackedString = TrackedValue<std::string>;
using TrackedColor = TrackedValue<Engine::Color>;
using TrackedVector2 = TrackedValue<Engine::Vector2>;
using TrackedVector3 = TrackedValue<Engine::Vector3>;
using TrackedVector4 = TrackedValue<Engine::Vector4>;

}  // namespace AppCore
