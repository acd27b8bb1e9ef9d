/*
 * Tests the object pool and the registry that keeps pools by type key. Templates built here give
 * items known components, and the tests then take, return, retire and remove items while watching
 * the pool's children, their active state and their callbacks. A pool keeps its items as children
 * and hands out the idle one returned last; the registry finds the right pool through the type
 * text that an item carries. Ref handles are used wherever an item may be destroyed, since a raw
 * pointer could not show that. The fixtures load an empty scene first, so that root objects can be
 * counted.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "framework/pools/IPoolable.h"
#include "framework/pools/ITypedElement.h"
#include "framework/pools/Pool.h"
#include "framework/pools/PoolableElement.h"
#include "framework/pools/PoolsManager.h"

using namespace Engine;
using AppCore::Pool;
using AppCore::PoolableElement;
using AppCore::PoolsManager;

namespace {

// Supplies the key under which the registry files a template and later finds the pool of an item.
class Typed : public Component, public AppCore::ITypedElement {
public:
    std::string type;
    std::string TypeAsString() const override { return type; }
};

// Carries no data; its only use is to be found by the component form of Get.
class Payload : public Component {};

enum class RockKind { Big };
// The text differs from the enumerator's own name, so a lookup by enumeration can only succeed by
// calling this function.
const char* ToString(RockKind) {
    return "BigRock";
}

// A template of one object; typed templates carry their key, "Payload" marks what Get<T> finds.
Prefab MakeTemplate(const std::string& name, const std::string& type = "", bool active = true) {
    return Prefab(name, [name, type, active](Transform* parent) {
        GameObject* go = GameObject::Create(name, parent);
        go->AddComponent<Payload>();
        if (!type.empty()) go->AddComponent<Typed>()->type = type;
        if (!active) go->SetActive(false);
        return go;
    });
}

// An IPoolable placed before the pool's own element, so it is the one the pool calls; it notes
// whether the item was already switched when told.
class PoolableProbe : public Component, public AppCore::IPoolable {
public:
    // Grows with each callback, so comparing the whole list also catches a callback that came
    // twice or should not have come.
    std::vector<std::string> calls;
    // Neither this nor Remove does any work: the probe only listens to the pool and is not used to
    // give items back.
    bool Return() override { return false; }
    bool Remove() override { return false; }
    void _OnActivated() override {
        calls.push_back(gameObject()->activeSelf() ? "activated while active" : "activated while idle");
    }
    void _OnDeactivated() override {
        calls.push_back(gameObject()->activeSelf() ? "deactivated while active" : "deactivated while idle");
    }
};

// The probe is part of the template, so it already exists when the pool completes a new item.
Prefab ProbedTemplate(const std::string& name) {
    return Prefab(name, [name](Transform* parent) {
        GameObject* go = GameObject::Create(name, parent);
        go->AddComponent<PoolableProbe>();
        return go;
    });
}

// The names come in child order, which for a newly filled pool is the order of creation.
std::vector<std::string> ChildNames(const GameObject* go) {
    std::vector<std::string> names;
    for (int i = 0; i < go->transform()->childCount(); ++i)
        names.push_back(go->transform()->GetChild(i)->gameObject()->name());
    return names;
}

// Reads each child's own switch, so the result does not depend on whether the pool object is
// active.
int ActiveChildren(const GameObject* go) {
    int active = 0;
    for (int i = 0; i < go->transform()->childCount(); ++i)
        active += go->transform()->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    return active;
}

// Matches the full name, so looking for "Pool" does not also find the registry object "Pools".
std::vector<GameObject*> RootsNamed(const std::string& name) {
    std::vector<GameObject*> found;
    for (GameObject* go : SceneManager::GetActiveScene()->GetRootGameObjects())
        if (go->name() == name) found.push_back(go);
    return found;
}

// Counts an item's hand-out and return callbacks; checks the item is already switched when told.
struct EventCounter {
    int activated = 0;
    int deactivated = 0;
    // Needs an item that came from a pool, since the element is used without a null check. The
    // callbacks keep the address of this counter, so it must not move or go away while the item
    // can still raise events.
    void Watch(GameObject* item) {
        auto* element = item->GetComponent<PoolableElement>();
        element->OnActivatedEvent.Subscribe([this, item] {
            EXPECT_TRUE(item->activeSelf()) << "activation happens before the callback";
            ++activated;
        });
        element->OnDeactivatedEvent.Subscribe([this, item] {
            EXPECT_FALSE(item->activeSelf());
            ++deactivated;
        });
    }
};

// Each test starts with an empty active scene, so pools made in it are the only roots with their
// name. The log capture is set up before the test body runs and therefore records errors from
// building a pool.
class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::RegisterScene("PoolTest", [](Scene&) {});
        SceneManager::LoadScene("PoolTest");
    }
    World world;
    LogCapture log;
};

}  // namespace

// The items are made at once by Create, numbered from 0 and switched off. Each has exactly one
// PoolableElement that points back to the pool, which is what lets an item return itself.
TEST_F(PoolTest, CreateMakesIdleNamedChildrenThatKnowTheirPool) {
    Pool* pool = Pool::Create(MakeTemplate("Rock"), 3, "RockPool");
    ASSERT_NE(pool, nullptr);
    GameObject* go = pool->gameObject();
    EXPECT_EQ(go->name(), "RockPool");
    EXPECT_EQ(go->transform()->parent(), nullptr);
    EXPECT_EQ(pool->Template().name(), "Rock");
    EXPECT_EQ(ChildNames(go), (std::vector<std::string>{"Pooled_Rock_0", "Pooled_Rock_1", "Pooled_Rock_2"}));
    EXPECT_EQ(ActiveChildren(go), 0);
    for (int i = 0; i < 3; ++i) {
        auto elements = go->transform()->GetChild(i)->gameObject()->GetComponents<PoolableElement>();
        ASSERT_EQ(elements.size(), 1u);
        EXPECT_EQ(elements[0]->Pool.get(), static_cast<AppCore::IPool*>(pool));
    }
}

TEST_F(PoolTest, APoolPlacedInASceneFillsItselfWhenItWakes) {
    // Holds back waking, so the template and the count are in place when the pool fills itself on
    // release. The child count of 0 shows that setting them does not fill it early.
    world.HoldActivation();
    GameObject* go = GameObject::Create("ScenePool");
    auto* pool = go->AddComponent<Pool>();
    pool->setTemplate(MakeTemplate("Tree"));
    pool->setInitialCount(2);
    EXPECT_EQ(go->transform()->childCount(), 0);
    world.ReleaseActivation();
    EXPECT_EQ(ChildNames(go), (std::vector<std::string>{"Pooled_Tree_0", "Pooled_Tree_1"}));
    EXPECT_EQ(ActiveChildren(go), 0);
}

TEST_F(PoolTest, GetOnAnEmptyIdleStackMakesAnActiveItemWithTheNextIndex) {
    Pool* pool = Pool::Create(ProbedTemplate("Rock"), 1, "RockPool");
    GameObject* first = pool->Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Pooled_Rock_0");

    // The only idle item is already out, so this one is made new. It takes index 1, the number of
    // items the pool has so far.
    GameObject* fresh = pool->Get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->name(), "Pooled_Rock_1");
    EXPECT_TRUE(fresh->activeSelf());
    EXPECT_EQ(fresh->transform()->parent(), pool->transform());
    auto* probe = fresh->GetComponent<PoolableProbe>();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"activated while active"}));
    EXPECT_EQ(fresh->GetComponents<PoolableElement>().size(), 1u);
    // A single call also shows that filling the pool told the item nothing: the callbacks belong
    // to handing out and returning, not to creation.
    EXPECT_EQ(first->GetComponent<PoolableProbe>()->calls,
              (std::vector<std::string>{"activated while active"}))
        << "an idle item is switched on before its callback too";
}

// The idle items form a stack: b was returned after a, so b goes out first.
TEST_F(PoolTest, ReturnedItemsComeBackMostRecentFirst) {
    Pool* pool = Pool::Create(MakeTemplate("Rock"), 0, "RockPool");
    GameObject* a = pool->Get();
    GameObject* b = pool->Get();
    ASSERT_TRUE(pool->Return(a));
    ASSERT_TRUE(pool->Return(b));
    EXPECT_EQ(pool->Get(), b);
    EXPECT_EQ(pool->Get(), a);
    EXPECT_EQ(pool->gameObject()->transform()->childCount(), 2) << "no item is made while idle ones are left";
}

TEST_F(PoolTest, ReturnAnswersFalseAndChangesNothingForItemsItCannotTakeBack) {
    Pool* pool = Pool::Create(MakeTemplate("Rock"), 1, "RockPool");
    Pool* other = Pool::Create(MakeTemplate("Tree"), 0, "TreePool");
    GameObject* item = pool->Get();
    GameObject* foreign = other->Get();
    GameObject* stranger = GameObject::Create("Stranger");
    // Attached after the item was handed out, so it counts only what the returns below cause.
    EventCounter counter;
    counter.Watch(item);

    EXPECT_TRUE(pool->Return(item));
    EXPECT_FALSE(item->activeSelf());
    EXPECT_FALSE(pool->Return(item)) << "already idle";
    EXPECT_EQ(counter.deactivated, 1) << "no second return callback";
    EXPECT_FALSE(pool->Return(nullptr));
    EXPECT_FALSE(pool->Return(foreign));
    EXPECT_TRUE(foreign->activeSelf());
    EXPECT_FALSE(pool->Return(stranger));
    EXPECT_TRUE(stranger->activeSelf());
    // With the idle stack still holding just this item, Get must give it back and not a foreign or
    // a second one.
    EXPECT_EQ(pool->Get(), item) << "the failed returns left the idle stack as it was";
}

TEST_F(PoolTest, RemoveDestroysIdleAndHandedOutItems) {
    Pool* pool = Pool::Create(MakeTemplate("Rock"), 2, "RockPool");
    // Takes the top of the idle stack, the second child, so the first child is the one left idle.
    GameObject* active = pool->Get();
    GameObject* idle = pool->gameObject()->transform()->GetChild(0)->gameObject();
    ASSERT_NE(active, idle);
    EventCounter activeEvents, idleEvents;
    activeEvents.Watch(active);
    idleEvents.Watch(idle);
    // Remove destroys at once when no frame is running, so these Refs can be checked straight
    // after each call.
    Ref<GameObject> activeRef(active), idleRef(idle);

    EXPECT_TRUE(pool->Remove(idle));
    EXPECT_EQ(idleEvents.deactivated, 0) << "an idle item is not returned again";
    EXPECT_FALSE(idleRef);
    // A handed-out item is first returned, which raises its callback once, and then destroyed, so
    // listeners can clean up as for a normal return.
    EXPECT_TRUE(pool->Remove(active));
    EXPECT_EQ(activeEvents.deactivated, 1);
    EXPECT_FALSE(activeRef);
    EXPECT_EQ(pool->gameObject()->transform()->childCount(), 0);

    GameObject* stranger = GameObject::Create("Stranger");
    EXPECT_FALSE(pool->Remove(stranger));
    EXPECT_FALSE(pool->Remove(nullptr));
    EXPECT_NE(GameObject::Find("Stranger"), nullptr);
}

// Removing during an Update must leave the object alive until the frame ends, because other code
// in that frame may still use it.
TEST_F(PoolTest, RemoveInsideAFrameDestroysAtItsEnd) {
    class Remover : public Component {
    public:
        Pool* pool = nullptr;
        Ref<GameObject> item;
        bool aliveAfterRemove = false;
        void Update() override {
            // Turns the component idle once the item has gone.
            if (!item) return;
            EXPECT_TRUE(pool->Remove(item.get()));
            aliveAfterRemove = static_cast<bool>(item);
        }
    };
    Pool* pool = Pool::Create(MakeTemplate("Rock"), 0, "RockPool");
    auto* remover = GameObject::Create("Remover")->AddComponent<Remover>();
    remover->pool = pool;
    remover->item = pool->Get();
    world.RunFrame();
    EXPECT_TRUE(remover->aliveAfterRemove);
    EXPECT_FALSE(remover->item);
}

// The number in a name is the pool's item count at that moment. After one of two items is removed
// the count is 1, so the next new item is also called Pooled_Rock_1.
TEST_F(PoolTest, NamesMayRepeatAfterARemoveButItemsStayDistinct) {
    Pool* pool = Pool::Create(MakeTemplate("Rock"), 2, "RockPool");
    GameObject* first = pool->gameObject()->transform()->GetChild(0)->gameObject();
    ASSERT_TRUE(pool->Remove(first));
    GameObject* kept = pool->Get();  // Pooled_Rock_1
    GameObject* fresh = pool->Get();
    EXPECT_EQ(kept->name(), "Pooled_Rock_1");
    EXPECT_EQ(fresh->name(), "Pooled_Rock_1");
    EXPECT_NE(kept, fresh);
    EXPECT_TRUE(pool->Return(fresh));
    EXPECT_TRUE(kept->activeSelf()) << "items are matched by identity, never by name";
}

// The initial count is a minimum for all items, idle or out. Three items already exceed 2, so
// nothing is added; raising it to 5 adds the two that are missing, and these stay idle.
TEST_F(PoolTest, InitializeItemsCountsHandedOutItemsTowardsTheInitialNumber) {
    Pool* pool = Pool::Create(MakeTemplate("Rock"), 2, "RockPool");
    pool->Get();
    pool->Get();
    pool->Get();
    pool->InitializeItems();
    EXPECT_EQ(pool->gameObject()->transform()->childCount(), 3);
    pool->setInitialCount(5);
    pool->InitializeItems();
    EXPECT_EQ(pool->gameObject()->transform()->childCount(), 5);
    EXPECT_EQ(ActiveChildren(pool->gameObject()), 3);
}

TEST_F(PoolTest, ReturnAllAndRemoveAllWalkEveryItemInOrder) {
    Pool* pool = Pool::Create(MakeTemplate("Rock"), 1, "RockPool");
    std::vector<std::string> returned;
    // The first item was made by Create and the other two by Get; the braces fix the order of the
    // calls, so the names run from 0 to 2.
    std::vector<GameObject*> items{pool->Get(), pool->Get(), pool->Get()};
    for (GameObject* item : items)
        item->GetComponent<PoolableElement>()->OnDeactivatedEvent.Subscribe(
            [&returned, item] { returned.push_back(item->name()); });

    pool->ReturnAll();
    EXPECT_EQ(returned, (std::vector<std::string>{"Pooled_Rock_0", "Pooled_Rock_1", "Pooled_Rock_2"}));
    EXPECT_EQ(ActiveChildren(pool->gameObject()), 0);

    // ReturnAll put the items back in order, so number 2 is on top of the stack and is the one
    // handed out here.
    pool->Get();
    returned.clear();
    pool->RemoveAll();
    EXPECT_EQ(returned, (std::vector<std::string>{"Pooled_Rock_2"}))
        << "only the handed-out item is returned";
    EXPECT_EQ(pool->gameObject()->transform()->childCount(), 0);
    EXPECT_EQ(pool->Get()->name(), "Pooled_Rock_0") << "an emptied pool starts counting again";
}

// Retiring counts items as returned straight away but leaves the switching off to later frames, at
// most two a frame here, so that a large return is spread out. An item taken again before its turn
// stays switched on.
TEST_F(PoolTest, RetiredItemsGoOutAgainAsTheyAreOrAreSwitchedOffAFewAFrame) {
    Pool* pool = Pool::Create(MakeTemplate("Rock"), 0, "RockPool");
    std::vector<GameObject*> items;
    for (int i = 0; i < 5; ++i) items.push_back(pool->Get());
    EventCounter events;
    for (GameObject* item : items) events.Watch(item);

    pool->RetireAll(2);
    EXPECT_EQ(ActiveChildren(pool->gameObject()), 5) << "nothing is switched off at once";
    EXPECT_EQ(pool->Get(), items[4]) << "the newest goes out again first";
    EXPECT_EQ(pool->gameObject()->transform()->childCount(), 5);
    // Going out again still raises the activation callback, even though the item was never
    // switched off.
    EXPECT_EQ(events.activated, 1);
    EXPECT_EQ(events.deactivated, 0);

    world.RunFrame();
    EXPECT_FALSE(items[0]->activeSelf());
    EXPECT_FALSE(items[1]->activeSelf()) << "the oldest two are switched off in a frame";
    EXPECT_TRUE(items[2]->activeSelf());
    // The item is retired, so returning it is refused as a repeat, yet the call brings its
    // switching off forward. That leaves only items[3] for the next frame.
    EXPECT_FALSE(pool->Return(items[2])) << "already returned";
    EXPECT_FALSE(items[2]->activeSelf()) << "but switched off now";
    world.RunFrame();
    EXPECT_FALSE(items[3]->activeSelf());
    EXPECT_TRUE(items[4]->activeSelf()) << "handed out again";
    EXPECT_EQ(pool->RetiredCount(), 0u);
    // Four items were switched off and each raised its callback once: two by the first frame, one
    // by the refused return and one by the second frame.
    EXPECT_EQ(events.deactivated, 4);

    // Without a limit it is ReturnAll; ReturnAll also switches off what is still retired.
    pool->RetireAll(0);
    EXPECT_EQ(ActiveChildren(pool->gameObject()), 0);
    // Retires three items under a limit that no frame gets to apply, so ReturnAll alone must
    // switch them off.
    for (int i = 0; i < 3; ++i) pool->Get();
    pool->RetireAll(5);
    pool->ReturnAll();
    EXPECT_EQ(ActiveChildren(pool->gameObject()), 0);
    EXPECT_EQ(pool->RetiredCount(), 0u);
}

// Return and Remove on the element give the pool's own answers, including false for a second
// return.
TEST_F(PoolTest, PoolableElementForwardsToItsPool) {
    Pool* pool = Pool::Create(MakeTemplate("Rock"), 0, "RockPool");
    GameObject* item = pool->Get();
    auto* element = item->GetComponent<PoolableElement>();
    EXPECT_TRUE(element->Return());
    EXPECT_FALSE(element->Return());
    Ref<GameObject> ref(item);
    EXPECT_TRUE(element->Remove());
    EXPECT_FALSE(ref);

    // Added by hand and never linked to a pool, so both calls have nothing to forward to and must
    // answer false instead of failing.
    PoolableElement* orphan = GameObject::Create("Orphan")->AddComponent<PoolableElement>();
    EXPECT_FALSE(orphan->Return());
    EXPECT_FALSE(orphan->Remove());
}

TEST_F(PoolTest, GetOfAComponentHandsTheItemOutEvenWithoutIt) {
    Pool* pool = Pool::Create(MakeTemplate("Rock"), 0, "RockPool");
    auto* payload = pool->Get<Payload>();
    ASSERT_NE(payload, nullptr);
    EXPECT_TRUE(payload->gameObject()->activeSelf());
    // The null answer only says that the component is absent. The item itself has still been
    // handed out, which is why two are active afterwards.
    EXPECT_EQ(pool->Get<Typed>(), nullptr);
    EXPECT_EQ(ActiveChildren(pool->gameObject()), 2);
}

// Covers both ways out of the pool: the first item waited idle, the second is made on demand from
// a template that switches itself off. The pool must switch on both.
TEST_F(PoolTest, AnInactiveTemplateStillComesOutActive) {
    Pool* pool = Pool::Create(MakeTemplate("Rock", "", false), 1, "RockPool");
    EXPECT_EQ(ActiveChildren(pool->gameObject()), 0);
    GameObject* idle = pool->Get();
    GameObject* fresh = pool->Get();
    EXPECT_TRUE(idle->activeSelf());
    EXPECT_TRUE(fresh->activeSelf());
    EXPECT_TRUE(fresh->activeInHierarchy());
}

// Items destroyed by other code leave stale entries behind.
TEST_F(PoolTest, AStaleTopEntryGivesAFreshItemAndStaysWhereItIs) {
    Pool* pool = Pool::Create(MakeTemplate("Rock"), 2, "RockPool");
    Ref<GameObject> below(pool->gameObject()->transform()->GetChild(0)->gameObject());
    Object::DestroyImmediate(pool->gameObject()->transform()->GetChild(1)->gameObject());

    GameObject* fresh = pool->Get();
    ASSERT_NE(fresh, nullptr);
    // Two entries, one of them stale, make the next number 2.
    EXPECT_EQ(fresh->name(), "Pooled_Rock_2") << "the stale entry still counts";
    EXPECT_TRUE(fresh->activeSelf());
    EXPECT_FALSE(below->activeSelf()) << "the item under the stale entry is not handed out";
    EXPECT_NE(pool->Get(), below.get()) << "the stale entry is still on top";
}

// One stale entry belongs to a handed-out item and the other to an idle one, so both kinds of
// bookkeeping are covered.
TEST_F(PoolTest, RemoveAllDropsTheEntriesOfItemsDestroyedByOtherCode) {
    Pool* pool = Pool::Create(MakeTemplate("Rock"), 1, "RockPool");
    GameObject* handedOut = pool->Get();
    GameObject* idle = pool->Get();
    pool->Return(idle);
    Object::DestroyImmediate(handedOut);
    Object::DestroyImmediate(idle);

    pool->ReturnAll();  // must not touch the destroyed item
    pool->RemoveAll();
    GameObject* next = pool->Get();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->name(), "Pooled_Rock_0") << "no entry is left behind";
    // One item is out, so a minimum of 2 should add exactly one. A leftover entry would count
    // towards it and leave the pool one short.
    pool->setInitialCount(2);
    pool->InitializeItems();
    EXPECT_EQ(pool->gameObject()->transform()->childCount(), 2);
}

// The pool object is still created, so callers get a usable pointer; the error names the pool, and
// later calls do nothing or answer null.
TEST_F(PoolTest, APoolWithoutATemplateReportsAndHandsOutNothing) {
    Pool* empty = Pool::Create(Prefab(), 2, "EmptyPool");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->gameObject()->transform()->childCount(), 0);
    EXPECT_TRUE(log.Contains("EmptyPool"));
    EXPECT_EQ(empty->Get(), nullptr);
    EXPECT_EQ(empty->Get<Payload>(), nullptr);
    empty->ReturnAll();
    empty->RemoveAll();
}

// The items are the pool's children, so they go with it, even the one that is handed out.
TEST_F(PoolTest, DestroyingThePoolDestroysItsItems) {
    Pool* pool = Pool::Create(MakeTemplate("Rock"), 2, "RockPool");
    Ref<GameObject> handedOut(pool->Get());
    Ref<GameObject> idle(pool->gameObject()->transform()->GetChild(1)->gameObject());
    Object::DestroyImmediate(pool->gameObject());
    EXPECT_FALSE(handedOut);
    EXPECT_FALSE(idle);
}

// ----- the registry -----

namespace {

class PoolsManagerTest : public PoolTest {
protected:
    // Sets everything while waking is held back, because the registry builds its pools when it
    // wakes and would otherwise miss the templates, the count and the child. A negative perType
    // leaves the default count in place.
    PoolsManager* Build(std::vector<Prefab> templates, int perType = -1, bool withChild = false) {
        world.HoldActivation();
        GameObject* go = GameObject::Create("Pools");
        if (withChild) GameObject::Create("Child", go->transform());
        auto* manager = go->AddComponent<PoolsManager>();
        manager->setObjectsForPooling(std::move(templates));
        if (perType >= 0) manager->setInitialCountPerType(perType);
        world.ReleaseActivation();
        return manager;
    }
};

}  // namespace

TEST_F(PoolsManagerTest, BuildsOnePoolPerTemplateKeyedByItsType) {
    PoolsManager* manager =
        Build({MakeTemplate("RockTemplate", "Rock"), MakeTemplate("BirdTemplate", "Bird")});
    // The keys come back in alphabetical order, not in the order of the templates.
    EXPECT_EQ(manager->AvailableTypeStrings(), (std::vector<std::string>{"Bird", "Rock"}));
    EXPECT_EQ(manager->transform()->childCount(), 0) << "pools are not the registry's children";
    auto pools = RootsNamed("Pool");
    ASSERT_EQ(pools.size(), 2u);
    for (GameObject* pool : pools)
        EXPECT_EQ(pool->transform()->childCount(), 4) << "four per type by default";
    // Reading the types must leave no helper object of this name at the root of the scene.
    EXPECT_TRUE(RootsNamed("TypeKeyProbe").empty());
    EXPECT_TRUE(log.entries().empty());

    GameObject* rock = manager->Get("Rock");
    ASSERT_NE(rock, nullptr);
    // Four items were made in advance, and number 3 was the last one put on the idle stack.
    EXPECT_EQ(rock->name(), "Pooled_RockTemplate_3");
    EXPECT_EQ(rock->transform()->parent()->gameObject()->name(), "Pool");
    EXPECT_NE(manager->Get<Payload>("Bird"), nullptr);
    EXPECT_EQ(manager->GetTemplate("Bird").name(), "BirdTemplate");
}

// With a count of 0 the pools start empty, so the items are made by Get and nothing else is in the
// pools. The caller never names a pool when giving an item back: the type text on the item
// decides.
TEST_F(PoolsManagerTest, ForwardsReturnsAndRemovesToThePoolOfTheItemsType) {
    PoolsManager* manager = Build({MakeTemplate("Rock", "Rock"), MakeTemplate("Bird", "Bird")}, 0);
    GameObject* rock = manager->Get("Rock");
    GameObject* bird = manager->Get("Bird");
    EXPECT_TRUE(manager->Return(rock));
    EXPECT_FALSE(manager->Return(rock));
    EXPECT_EQ(manager->Get("Rock"), rock);

    manager->ReturnAll();
    EXPECT_FALSE(rock->activeSelf());
    EXPECT_FALSE(bird->activeSelf());

    Ref<GameObject> birdRef(bird);
    // The bird is already idle from ReturnAll, and removing it must work all the same.
    EXPECT_TRUE(manager->Remove(bird));
    EXPECT_FALSE(birdRef);
    manager->RemoveAll();
    for (GameObject* pool : RootsNamed("Pool")) EXPECT_EQ(pool->transform()->childCount(), 0);
}

TEST_F(PoolsManagerTest, ReturnAndRemoveAnswerFalseForItemsWithoutARegisteredPool) {
    PoolsManager* manager = Build({MakeTemplate("Rock", "Rock")}, 0);
    GameObject* untyped = GameObject::Create("Untyped");
    GameObject* unknownType = GameObject::Create("Unknown");
    unknownType->AddComponent<Typed>()->type = "Missile";
    // Covers no item, an item without a type and one whose type has no pool. The cast gives the
    // list one common element type, without which the loop would not compile.
    for (GameObject* item : {static_cast<GameObject*>(nullptr), untyped, unknownType}) {
        EXPECT_FALSE(manager->Return(item));
        EXPECT_FALSE(manager->Remove(item));
    }
    EXPECT_NE(GameObject::Find("Unknown"), nullptr);
}

// Asking for an unknown key throws, unlike giving back an unknown item, which only answers false.
TEST_F(PoolsManagerTest, LookupsOfAnUnregisteredKeyThrow) {
    PoolsManager* manager = Build({MakeTemplate("Rock", "Rock")}, 0);
    EXPECT_THROW(manager->Get("Missile"), std::out_of_range);
    EXPECT_THROW(manager->Get<Payload>("Missile"), std::out_of_range);
    EXPECT_THROW(manager->GetTemplate("Missile"), std::out_of_range);
}

// The key comes from ToString. The template's name, "Big", is kept different from its type,
// "BigRock", and shows up only in the item's name.
TEST_F(PoolsManagerTest, GetByAnEnumerationUsesItsTextForm) {
    PoolsManager* manager = Build({MakeTemplate("Big", "BigRock")}, 0);
    auto* payload = manager->Get<Payload>(RockKind::Big);
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(payload->gameObject()->name(), "Pooled_Big_0");
}

// Each bad entry costs one error and the registry carries on with the rest. Of four templates only
// the first gets a key; the repeated one, the empty one and the untyped one each account for one
// of the three errors.
TEST_F(PoolsManagerTest, BadEntriesAreReportedAndSkipped) {
    PoolsManager* manager = Build(
        {MakeTemplate("Rock", "Rock"), MakeTemplate("Rock", "Rock"), Prefab(), MakeTemplate("Plain")}, 1);
    EXPECT_EQ(manager->AvailableTypeStrings(), (std::vector<std::string>{"Rock"}));
    EXPECT_TRUE(log.Contains("'Rock'")) << "the duplicate is named";
    EXPECT_TRUE(log.Contains("'Plain'")) << "the untyped template is named";
    EXPECT_EQ(log.entries().size(), 3u);
    for (const auto& entry : log.entries()) EXPECT_EQ(entry.level, LogLevel::Error);
    // The duplicate gets no pool; the untyped template keeps an unregistered one.
    EXPECT_EQ(RootsNamed("Pool").size(), 2u);
    EXPECT_TRUE(manager->enabled());
}

// Here the second template has its own name and clashes only by type. It still gets a pool, but
// one that no key leads to, whereas an exact repeat gets none.
TEST_F(PoolsManagerTest, SameTypeUnderAnotherNameLeavesAnUnregisteredPool) {
    PoolsManager* manager = Build({MakeTemplate("RockA", "Rock"), MakeTemplate("RockB", "Rock")}, 1);
    EXPECT_EQ(manager->AvailableTypeStrings(), (std::vector<std::string>{"Rock"}));
    EXPECT_EQ(manager->GetTemplate("Rock").name(), "RockA") << "the first keeps the key";
    EXPECT_TRUE(log.Contains("'RockB'"));
    EXPECT_EQ(RootsNamed("Pool").size(), 2u);
}

// The check for children comes before any building, so the one fault leaves no pools and no keys
// behind, and every lookup then throws as for an unknown key.
TEST_F(PoolsManagerTest, ARegistryWithChildrenDisablesItselfAndBuildsNothing) {
    PoolsManager* manager = Build({MakeTemplate("Rock", "Rock")}, 4, true);
    EXPECT_FALSE(manager->enabled());
    EXPECT_TRUE(log.Contains("Remove all children from this game object: Pools"));
    EXPECT_TRUE(manager->AvailableTypeStrings().empty());
    EXPECT_TRUE(RootsNamed("Pool").empty());
    EXPECT_THROW(manager->Get("Rock"), std::out_of_range);
}
