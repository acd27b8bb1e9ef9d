/*
 * Exercises a service slot that hands calls to a null object until a real service claims it. A
 * component claims the slot in Awake, and two static settings decide how a refused duplicate
 * removes itself and whether the holder outlives its scene. A plain object holds the slot through
 * a scope guard instead. In both cases the first claim wins and later ones are refused. The slot
 * is shared by all tests here, so a claim left behind would turn away the next test's first
 * service.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "framework/services/ServiceInstance.h"

using namespace Engine;
using AppCore::DuplicateRemoval;
using AppCore::InstanceLifetime;

namespace {

class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

class NullGreeter final : public IGreeter {
public:
    std::string Greet() const override { return {}; }
};

AppCore::ServiceInstance<IGreeter, NullGreeter> g_greeter;

// A component service; how a second one removes itself and whether it outlives its scene are set
// before it is added.
class Greeter final : public Behaviour, public IGreeter {
public:
    // Static because Awake runs inside AddComponent: a value set on the returned instance would
    // come too late for the claim.
    static inline DuplicateRemoval removal = DuplicateRemoval::Component;
    static inline InstanceLifetime lifetime = InstanceLifetime::WholeRun;

    void Awake() override { claimed = g_greeter.Claim(*this, removal, lifetime); }
    std::string Greet() const override { return "hello from " + gameObject()->name(); }

    bool claimed = false;
};

class PlainGreeter final : public IGreeter {
public:
    explicit PlainGreeter(std::string name) : _name(std::move(name)) {}
    std::string Greet() const override { return "hello from " + _name; }

private:
    std::string _name;
};

class ServiceInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Greeter::removal = DuplicateRemoval::Component;
        Greeter::lifetime = InstanceLifetime::WholeRun;
    }
    World world;
};

TEST_F(ServiceInstanceTest, AnswersNullUntilTheRealOneRegistersAndAgainOnceItIsGone) {
    EXPECT_FALSE(g_greeter.Exists());
    EXPECT_EQ(g_greeter->Greet(), "");

    GameObject* object = GameObject::Create("first");
    object->AddComponent<Greeter>();
    EXPECT_TRUE(g_greeter.Exists());
    EXPECT_EQ(g_greeter->Greet(), "hello from first");

    Object::DestroyImmediate(object);
    EXPECT_FALSE(g_greeter.Exists()) << "a destroyed service must not stay reachable";
    EXPECT_EQ(g_greeter->Greet(), "");

    GameObject::Create("later")->AddComponent<Greeter>();
    EXPECT_EQ(g_greeter->Greet(), "hello from later") << "a new one may take the place of one that is gone";
}

TEST_F(ServiceInstanceTest, SecondInstanceRemovesItselfAndTheFirstStays) {
    struct Case {
        DuplicateRemoval removal;
        bool objectStays;
    };
    // No frame runs between adding the second component and the checks, so even the frame-end
    // removal must already read as gone through a Ref.
    for (Case c : {Case{DuplicateRemoval::Component, true}, Case{DuplicateRemoval::SceneObject, false},
                   Case{DuplicateRemoval::SceneObjectAtFrameEnd, false}}) {
        Greeter::removal = c.removal;
        GameObject* firstObject = GameObject::Create("first");
        Greeter* first = firstObject->AddComponent<Greeter>();
        // Refs rather than raw pointers, since the refused component, and in two cases its object,
        // is gone by the time it is checked.
        Ref<GameObject> secondObject = GameObject::Create("second");
        Ref<Greeter> second = secondObject->AddComponent<Greeter>();

        EXPECT_TRUE(first->claimed);
        EXPECT_FALSE(second) << static_cast<int>(c.removal);
        EXPECT_EQ(static_cast<bool>(secondObject), c.objectStays) << static_cast<int>(c.removal);
        EXPECT_EQ(&g_greeter.Get(), first);
        Object::DestroyImmediate(firstObject);
        // Only the Component case leaves the second object standing; it is cleared so the next
        // round starts without it.
        if (secondObject) Object::DestroyImmediate(secondObject.get());
    }
}

TEST_F(ServiceInstanceTest, LifetimeDecidesWhetherTheInstanceOutlivesItsScene) {
    for (InstanceLifetime lifetime : {InstanceLifetime::WholeRun, InstanceLifetime::Scene}) {
        Greeter::lifetime = lifetime;
        Ref<Greeter> greeter;
        // Registered again in each round because the lambda captures that round's greeter by
        // reference.
        Engine::SceneManager::RegisterScene(
            "A", [&](Scene&) { greeter = GameObject::Create("scene A")->AddComponent<Greeter>(); });
        Engine::SceneManager::RegisterScene("B", [](Scene&) {});
        Engine::SceneManager::LoadScene("A", LoadSceneMode::Single);
        Engine::SceneManager::LoadScene("B", LoadSceneMode::Single);

        const bool wholeRun = lifetime == InstanceLifetime::WholeRun;
        EXPECT_EQ(static_cast<bool>(greeter), wholeRun);
        EXPECT_EQ(g_greeter.Exists(), wholeRun);
        // The WholeRun instance is still holding the slot here; left alive, it would make the
        // claim in the following Scene round fail.
        if (greeter) Object::DestroyImmediate(greeter->gameObject());
    }
}

TEST_F(ServiceInstanceTest, ScopedServiceHoldsAPlainServiceAndTheFirstStays) {
    // Both live outside the inner block, so they outlast the registrations that refer to them.
    PlainGreeter platform("platform");
    PlainGreeter other("other");
    {
        AppCore::ScopedService registration(g_greeter, platform);
        AppCore::ScopedService refused(g_greeter, other);
        EXPECT_TRUE(registration.Registered());
        EXPECT_FALSE(refused.Registered());
        EXPECT_EQ(g_greeter->Greet(), "hello from platform");

        GameObject* object = GameObject::Create("component");
        EXPECT_FALSE(object->AddComponent<Greeter>()->claimed) << "the registered service stays";
    }
    EXPECT_FALSE(g_greeter.Exists())
        << "the refused registration must not unregister the first on its way out";
}

}  // namespace
