#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

namespace AppCore {

// Finds pools by the type key of their template.
class IPoolsManager {
public:
    virtual ~IPoolsManager() = default;

    virtual std::vector<std::string> AvailableTypeStrings() const = 0;
    // Get, Get<T> and GetTemplate throw std::out_of_range for a key that has no pool.
    virtual Engine::GameObject* Get(std::string_view typeAsString) = 0;
    template <typename T>
    T* Get(std::string_view typeAsString) {
        Engine::GameObject* item = Get(typeAsString);
        return item ? item->GetComponent<T>() : nullptr;
    }
    // Keyed by the value's text form, `ToString(type)` (the enumerations' own).
    template <typename T, typename Type,
              typename = std::enable_if_t<!std::is_convertible_v<const Type&, std::string_view>>>
    T* Get(const Type& type) {
        return Get<T>(std::string_view(ToString(type)));
    }
    virtual const Engine::Prefab& GetTemplate(std::string_view typeAsString) = 0;
    // Remove and Return answer false when the item's key or pool cannot be found.
    virtual bool Remove(Engine::GameObject* item) = 0;
    virtual void RemoveAll() = 0;
    virtual bool Return(Engine::GameObject* item) = 0;
    virtual void ReturnAll() = 0;
};

}  // namespace AppCore
