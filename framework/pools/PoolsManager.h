#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "framework/pools/IPoolsManager.h"
#include "framework/pools/Pool.h"

namespace AppCore {

// Builds one pool per template when it wakes and finds them by the template's ITypedElement key.
// Its own object must have no children; the pools are separate root objects.
class PoolsManager : public Engine::Component, public IPoolsManager {
public:
    void Awake() override;

    // Scene data; set before the component wakes.
    void setObjectsForPooling(std::vector<Engine::Prefab> objectsForPooling) {
        _objectsForPooling = std::move(objectsForPooling);
    }
    void setInitialCountPerType(int initialCountPerType) { _initialCountPerType = initialCountPerType; }

    std::vector<std::string> AvailableTypeStrings() const override;
    using IPoolsManager::Get;
    Engine::GameObject* Get(std::string_view typeAsString) override;
    const Engine::Prefab& GetTemplate(std::string_view typeAsString) override;
    bool Remove(Engine::GameObject* item) override;
    void RemoveAll() override;
    bool Return(Engine::GameObject* item) override;
    void ReturnAll() override;

private:
    Pool& PoolFor(std::string_view typeAsString) const;
    Pool* FindPoolOf(Engine::GameObject* item) const;

    std::vector<Engine::Prefab> _objectsForPooling;
    int _initialCountPerType = 4;
    std::map<std::string, Engine::Ref<Pool>, std::less<>> _pools;
};

}  // namespace AppCore
