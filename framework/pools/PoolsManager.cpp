/*
 * Routes pool requests to the right pool by type key. Awake makes the pools and files them under
 * the key read from a throwaway copy of each template. Requests by key go through PoolFor, which
 * throws when there is no pool, while requests by item go through FindPoolOf, whose null becomes a
 * plain false. The map is empty until Awake has run, so lookups must come after it.
 */
#include "framework/pools/PoolsManager.h"

#include <optional>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/pools/ITypedElement.h"

namespace AppCore {

namespace {

// A template is a builder, so its key is read from a copy made under an inactive holder: the copy
// never wakes and is gone before this returns.
std::optional<std::string> ReadTypeKey(const Engine::Prefab& templatePrefab) {
    Engine::GameObject* holder = Engine::GameObject::Create("TypeKeyProbe");
    if (!holder) return std::nullopt;
    holder->SetActive(false);
    std::optional<std::string> key;
    if (Engine::GameObject* copy = templatePrefab.Instantiate(holder->transform()))
        if (auto* typed = copy->GetComponent<ITypedElement>()) key = typed->TypeAsString();
    // Takes the copy down with its holder at once, so no probe object is left in the scene. The
    // key is a string of its own and outlives the copy.
    Engine::Object::DestroyImmediate(holder);
    return key;
}

}  // namespace

void PoolsManager::Awake() {
    // Stops before a pool is made, so the map stays empty and PoolFor throws for every key.
    if (transform()->childCount() > 0) {
        setEnabled(false);
        Engine::Debug::LogError("Remove all children from this game object: " + gameObject()->name());
        return;
    }
    _pools.clear();
    for (size_t i = 0; i < _objectsForPooling.size(); ++i) {
        const Engine::Prefab& entry = _objectsForPooling[i];
        if (!entry.valid()) {
            Engine::Debug::LogError("Empty template in the objects for pooling at index " +
                                    std::to_string(i));
            continue;
        }
        if (_pools.count(entry.name()) != 0) {
            Engine::Debug::LogError("Duplicate scene object detected in the objects for pooling: '" +
                                    entry.name() + "'");
            continue;
        }
        Pool* pool = Pool::Create(entry, _initialCountPerType, "Pool");
        std::optional<std::string> key = ReadTypeKey(entry);
        // The tests run left to right, so the key is read only when there is one. emplace leaves
        // an existing entry alone: of two templates with the same key, the first keeps it.
        if (!pool || !key || !_pools.emplace(*key, pool).second) {
            // The pool stays in the scene, unregistered.
            Engine::Debug::LogError("No type found on the template: '" + entry.name() + "'");
        }
    }
}

std::vector<std::string> PoolsManager::AvailableTypeStrings() const {
    std::vector<std::string> keys;
    keys.reserve(_pools.size());
    for (const auto& [key, pool] : _pools) keys.push_back(key);
    return keys;
}

Pool& PoolsManager::PoolFor(std::string_view typeAsString) const {
    // The map's std::less<> comparator lets a string_view be looked up without building a string.
    auto it = _pools.find(typeAsString);
    if (it == _pools.end() || !it->second)
        throw std::out_of_range("No pool for the type '" + std::string(typeAsString) + "'");
    return *it->second;
}

Engine::GameObject* PoolsManager::Get(std::string_view typeAsString) {
    return PoolFor(typeAsString).Get();
}

const Engine::Prefab& PoolsManager::GetTemplate(std::string_view typeAsString) {
    return PoolFor(typeAsString).Template();
}

// Null for a null item, one without an ITypedElement, or a key with no live pool. The key only
// picks the pool; whether the item really belongs to it is left to the pool's own check.
Pool* PoolsManager::FindPoolOf(Engine::GameObject* item) const {
    auto* typed = item ? item->GetComponent<ITypedElement>() : nullptr;
    if (!typed) return nullptr;
    auto it = _pools.find(typed->TypeAsString());
    return it == _pools.end() ? nullptr : it->second.get();
}

bool PoolsManager::Remove(Engine::GameObject* item) {
    Pool* pool = FindPoolOf(item);
    return pool ? pool->Remove(item) : false;
}

void PoolsManager::RemoveAll() {
    for (const auto& [key, pool] : _pools)
        if (pool) pool->RemoveAll();
}

bool PoolsManager::Return(Engine::GameObject* item) {
    Pool* pool = FindPoolOf(item);
    return pool ? pool->Return(item) : false;
}

void PoolsManager::ReturnAll() {
    for (const auto& [key, pool] : _pools)
        if (pool) pool->ReturnAll();
}

}  // namespace AppCore
