#pragma once

#include "engine/scene/GameObject.h"

namespace AppCore {

// A pool of copies of one template: hands items out and takes them back.
class IPool {
public:
    virtual ~IPool() = default;

    virtual Engine::GameObject* Get() = 0;
    // The T on the item that Get() hands out; nullptr when it has none (the item is still handed out).
    template <typename T>
    T* Get() {
        Engine::GameObject* item = Get();
        return item ? item->GetComponent<T>() : nullptr;
    }
    virtual bool Return(Engine::GameObject* item) = 0;
    virtual void ReturnAll() = 0;
    virtual bool Remove(Engine::GameObject* item) = 0;
    virtual void RemoveAll() = 0;
};

}  // namespace AppCore
