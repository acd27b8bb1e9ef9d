#include "framework/pools/Pool.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Log.h"
#include "framework/pools/IPoolable.h"
#include "framework/pools/PoolableElement.h"

namespace AppCore {

namespace {

// Entries are matched by their object's life token, so an item destroyed by other code still finds
// its own entry.
template <typename List>
bool Erase(List& list, const Engine::Ref<Engine::GameObject>& item) {
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& entry) { return entry.token() == item.token(); });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// The same for the idle stack, where a just-returned item sits on top; an item is on one list once.
bool EraseFromTop(std::vector<Engine::Ref<Engine::GameObject>>& list,
                  const Engine::Ref<Engine::GameObject>& item) {
    auto it = std::find_if(list.rbegin(), list.rend(),
                           [&](const auto& entry) { return entry.token() == item.token(); });
    if (it == list.rend()) return false;
    list.erase(std::next(it).base());
    return true;
}

IPoolable* PoolableOf(Engine::GameObject* item) {
    return item ? item->GetComponent<IPoolable>() : nullptr;
}

}  // namespace

Pool* Pool::Create(const Engine::Prefab& templatePrefab, int initialCount, const std::string& name) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    if (!go) return nullptr;
    Pool* pool = go->AddComponent<Pool>();
    pool->_template = templatePrefab;
    pool->_initialCount = initialCount;
    pool->InitializeItems();
    return pool;
}

void Pool::Awake() {
    InitializeItems();
}

void Pool::InitializeItems() {
    int missing = _initialCount - static_cast<int>(_allItemsList.size());
    for (int i = 0; i < missing; ++i)
        if (!GetTemplateInstance(false)) break;
}

Engine::GameObject* Pool::GetTemplateInstance(bool activeAfterAdding) {
    Engine::GameObject* copy = _template.valid() ? _template.Instantiate(transform()) : nullptr;
    if (!copy) {
        Engine::Debug::LogError("Pool '" + gameObject()->name() + "' cannot copy its template '" +
                                _template.name() + "'");
        return nullptr;
    }
    copy->setName("Pooled_" + _template.name() + "_" + std::to_string(_allItemsList.size()));
    copy->AddComponent<PoolableElement>()->Pool = this;

    ItemRef item(copy);
    _allItemsList.push_back(item);
    if (activeAfterAdding)
        _activeItemsList.push_back(item);
    else
        _inactiveItemsList.push_back(item);
    if (copy->activeSelf() != activeAfterAdding) copy->SetActive(activeAfterAdding);
    return item.get();
}

Engine::GameObject* Pool::Get() {
    ItemRef item;
    while (!_retiredItemsList.empty() && !_retiredItemsList.back()) _retiredItemsList.pop_back();
    if (!_retiredItemsList.empty()) {
        // Still switched on: it is handed out as it is.
        item = std::move(_retiredItemsList.back());
        _retiredItemsList.pop_back();
        _activeItemsList.push_back(item);
    } else if (_inactiveItemsList.empty() || !_inactiveItemsList.back()) {
        // A destroyed entry on top stays where it is; a fresh item takes its turn.
        item = GetTemplateInstance(true);
    } else {
        item = std::move(_inactiveItemsList.back());
        _inactiveItemsList.pop_back();
        _activeItemsList.push_back(item);
        item->SetActive(true);
    }
    if (IPoolable* poolable = PoolableOf(item.get())) poolable->_OnActivated();
    return item.get();
}

bool Pool::Return(Engine::GameObject* item) {
    return item ? ReturnEntry(ItemRef(item)) : false;
}

bool Pool::ReturnEntry(const ItemRef& item) {
    if (!item) return false;
    // A retired item returned again is switched off now; it was already returned.
    if (EraseFromTop(_retiredItemsList, item)) {
        SwitchOff(item);
        return false;
    }
    if (!Erase(_activeItemsList, item)) return false;
    SwitchOff(item);
    return true;
}

void Pool::SwitchOff(const ItemRef& item) {
    _inactiveItemsList.push_back(item);
    item->SetActive(false);
    if (IPoolable* poolable = PoolableOf(item.get())) poolable->_OnDeactivated();
}

void Pool::RetireAll(int perFrame) {
    if (perFrame <= 0) {
        ReturnAll();
        return;
    }
    _retiredPerFrame = perFrame;
    // Handed out again newest first, as idle items are; the oldest are switched off first.
    for (ItemRef& item : _activeItemsList) _retiredItemsList.push_back(std::move(item));
    _activeItemsList.clear();
}

void Pool::Update() {
    if (_retiredItemsList.empty()) return;
    size_t count = std::min(_retiredItemsList.size(), static_cast<size_t>(std::max(1, _retiredPerFrame)));
    std::vector<ItemRef> oldest(
        std::make_move_iterator(_retiredItemsList.begin()),
        std::make_move_iterator(_retiredItemsList.begin() + static_cast<std::ptrdiff_t>(count)));
    _retiredItemsList.erase(_retiredItemsList.begin(),
                            _retiredItemsList.begin() + static_cast<std::ptrdiff_t>(count));
    for (const ItemRef& item : oldest)
        if (item) SwitchOff(item);
}

void Pool::ReturnAll() {
    std::vector<ItemRef> retired = std::move(_retiredItemsList);
    _retiredItemsList.clear();
    for (const ItemRef& item : retired)
        if (item) SwitchOff(item);
    // The whole active list at once: returning one by one would search it for every item. What the
    // callbacks return meanwhile is on the list being walked; what they take stays out.
    std::vector<ItemRef> returning(std::make_move_iterator(_activeItemsList.begin()),
                                   std::make_move_iterator(_activeItemsList.end()));
    _activeItemsList.clear();
    for (const ItemRef& item : returning)
        if (item) SwitchOff(item);
}

bool Pool::Remove(Engine::GameObject* item) {
    return item ? RemoveEntry(ItemRef(item)) : false;
}

bool Pool::RemoveEntry(const ItemRef& item) {
    if (!Erase(_allItemsList, item)) return false;
    bool returned = ReturnEntry(item);
    EraseFromTop(_inactiveItemsList, item);
    // An item destroyed by other code while handed out cannot be returned; drop its entry too.
    if (!returned) Erase(_activeItemsList, item);
    if (Engine::GameObject* go = item.get()) Engine::Object::Destroy(go);
    return true;
}

void Pool::RemoveAll() {
    std::vector<ItemRef> snapshot(_allItemsList.begin(), _allItemsList.end());
    for (const ItemRef& item : snapshot) RemoveEntry(item);
}

}  // namespace AppCore
