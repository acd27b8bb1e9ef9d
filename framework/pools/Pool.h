#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "framework/pools/IPool.h"

namespace AppCore {

// Owns every copy of one template, keeps them as its children and switches them between handed-out
// and idle. Idle items are reused most recently returned first.
class Pool : public Engine::Component, public IPool {
public:
    // A new root object named `name` holding a pool that has made `initialCount` idle items.
    static Pool* Create(const Engine::Prefab& templatePrefab, int initialCount, const std::string& name);

    // Fills the pool when the component wakes, so a pool placed in a scene is ready at load.
    void Awake() override;

    const Engine::Prefab& Template() const { return _template; }
    // Scene data; set before the component wakes.
    void setTemplate(Engine::Prefab templatePrefab) { _template = std::move(templatePrefab); }
    void setInitialCount(int initialCount) { _initialCount = initialCount; }
    // The template is set by the pool's builder.
    template <typename V>
    void Fields(V& v) {
        v("_initialCount", _initialCount, 0, 1000);
    }

    // Makes idle items until the pool holds `_initialCount`; handed-out items count too.
    void InitializeItems();

    using IPool::Get;
    // The last returned idle item, or a new one; nullptr only when no copy can be made.
    Engine::GameObject* Get() override;
    // False for an item that is not handed out by this pool.
    bool Return(Engine::GameObject* item) override;
    void ReturnAll() override;
    // Takes every handed-out item back without switching them all off in one frame: they stay as
    // they are until Get hands them out again (still switched on, which costs nothing) or, at most
    // `perFrame` a frame, they are switched off. With no limit (0) this is ReturnAll. Callers treat
    // them as returned at once.
    void RetireAll(int perFrame);
    // Switches retired items off; called every frame.
    void Update() override;
    size_t RetiredCount() const { return _retiredItemsList.size(); }
    // Destroys one of this pool's items (at the end of the frame), returning it first if handed out.
    bool Remove(Engine::GameObject* item) override;
    void RemoveAll() override;
    // Items made so far, handed out or idle.
    size_t AllItemsCount() const { return _allItemsList.size(); }

private:
    using ItemRef = Engine::Ref<Engine::GameObject>;

    Engine::GameObject* GetTemplateInstance(bool activeAfterAdding);
    bool ReturnEntry(const ItemRef& item);
    void SwitchOff(const ItemRef& item);
    bool RemoveEntry(const ItemRef& item);

    Engine::Prefab _template;
    int _initialCount = 0;
    int _retiredPerFrame = 0;

    // Items mostly go back oldest first, so the lists are erased from near their front.
    std::deque<ItemRef> _allItemsList;
    std::deque<ItemRef> _activeItemsList;
    std::vector<ItemRef> _inactiveItemsList;  // a stack: the last entry goes out first
    std::vector<ItemRef> _retiredItemsList;   // returned but still switched on; handed out first
};

}  // namespace AppCore
