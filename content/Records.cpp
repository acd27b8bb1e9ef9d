/*
 * Turns records read from scene data into engine objects: colliders, particle effects, pools and
 * models. The pool helpers create the object first and then read the data straight into its
 * component. BuildHold brackets such work by holding back activation in the current world until
 * the fields are in.
 */
#include "content/Records.h"

#include <exception>
#include <stdexcept>

#include "content/Library.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "framework/pools/Pool.h"

namespace Vantora::Content {

void Placement::ApplyLocal(Engine::Transform* transform) const {
    transform->setLocalPosition(position);
    transform->setLocalEulerAngles(eulerAngles);
}

// The stored collider serves as a prototype and each call adds a copy of it. Adding before reading
// is a mistake in the calling code, not in the data, hence logic_error.
Engine::Collider* ColliderPrototype::AddTo(Engine::GameObject* go, bool trigger) const {
    if (!_collider) throw std::logic_error("a collider was added before its data was read");
    Engine::Collider* collider = _addCopy(*_collider, go);
    collider->setIsTrigger(trigger);
    return collider;
}

// Makes one particle system per color. The first sits on the root and the others on children:
// "Dust" with three colors gives "Dust", "Dust_1" and "Dust_2". Without colors the root and child
// effects are still built, but the result is nullptr.
Engine::ParticleSystem* ParticleEffect::Build(Engine::Transform* parent) const {
    auto* go = Engine::GameObject::Create(name, parent);
    go->transform()->setLocalPosition(position);
    go->transform()->setLocalEulerAngles(eulerAngles);
    Engine::ParticleSystem* first = nullptr;
    for (size_t i = 0; i < colors.size(); ++i) {
        Engine::GameObject* holder =
            i == 0 ? go : Engine::GameObject::Create(name + "_" + std::to_string(i), go->transform());
        auto* ps = holder->AddComponent<Engine::ParticleSystem>();
        // The shared settings are copied first, since this assignment would overwrite the color
        // and playOnAwake set after it.
        ps->main() = main;
        ps->main().startColor = colors[i];
        ps->main().playOnAwake = false;
        ps->emission() = emission;
        ps->shape() = shape;
        ps->colorOverLifetime() = colorOverLifetime;
        ps->sizeOverLifetime() = sizeOverLifetime;
        if (!first) first = ps;
    }
    // Child effects hang under the root, and their own results are dropped; only this effect's
    // first system is returned.
    for (const ParticleEffect& child : children) child.Build(go->transform());
    return first;
}

AppCore::Pool* MakePool(const Library& library, const DataNode& node, const Engine::Prefab& templatePrefab,
                        const std::string& name) {
    // The count goes in before the pool wakes and fills itself.
    BuildHold hold;
    // Created with a count of 0; the read below then fills in the pool's fields while the hold is
    // still in force.
    AppCore::Pool* pool = AppCore::Pool::Create(templatePrefab, 0, name);
    library.Read(node, *pool, pool->gameObject());
    return pool;
}

// Remembers how many exceptions are already in flight, so that a hold opened during unwinding can
// still tell a new failure from an old one.
BuildHold::BuildHold() : _exceptions(std::uncaught_exceptions()) {
    Engine::World::Current()->HoldActivation();
}

BuildHold::~BuildHold() {
    // Equal counts mean a normal exit. If an exception is leaving the scope, say 0 at the start
    // and 1 now, the release is skipped, so this destructor does not set half-read objects going.
    if (std::uncaught_exceptions() == _exceptions) Engine::World::Current()->ReleaseActivation();
}

// Turns the nullptr of an unknown material into a failure that names the field, so callers need no
// null check.
std::shared_ptr<Engine::Material> NeedMaterial(const Library& library, const DataNode& node,
                                               const char* field) {
    std::shared_ptr<Engine::Material> material = library.Material(node.Field(field).Text());
    if (!material) node.Fail(field, "must name a material of materials.json");
    return material;
}

// Depends on ApplyPhysicsLayers having named the layers first. An unknown name is logged and
// answered with 0, so the result can be passed to setLayer.
int LayerNamed(const char* name) {
    int layer = Engine::LayerMask::NameToLayer(name);
    if (layer >= 0) return layer;
    Engine::Debug::LogError(std::string("Vantora: no physics layer named \"") + name +
                            "\"; objects go on layer 0");
    return 0;
}

// Unlike MakePool, this opens no BuildHold, so holding activation is up to the caller.
AppCore::Pool* ChildPool(const Library& library, const DataNode& node, Engine::Prefab templatePrefab,
                         const std::string& name, Engine::Transform* parent, int layer) {
    auto* go = Child(name, parent, layer);
    auto* pool = go->AddComponent<AppCore::Pool>();
    pool->setTemplate(std::move(templatePrefab));
    library.Read(node, *pool, go);
    return pool;
}

Engine::GameObject* Child(const std::string& name, Engine::Transform* parent, int layer) {
    auto* go = Engine::GameObject::Create(name, parent);
    go->setLayer(layer);
    return go;
}

Engine::MeshRenderer* AddModel(Engine::GameObject* go, const std::shared_ptr<Engine::Mesh>& mesh,
                               const std::shared_ptr<Engine::Material>& material) {
    return go->AddComponent<Engine::MeshRenderer>(mesh, material);
}

}  // namespace Vantora::Content
