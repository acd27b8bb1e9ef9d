#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content/FieldCopy.h"
#include "content/FieldReader.h"
#include "engine/core/Color.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

namespace Engine {
class Material;
class Prefab;
class Mesh;
class MeshRenderer;
class GameObject;
class Transform;
}  // namespace Engine
namespace AppCore {
class Pool;
}

// Value records that several prefabs read the same way.
namespace Vantora::Content {

// Where an object sits in its parent.
struct Placement {
    Engine::Vector3 position;
    Engine::Vector3 eulerAngles;

    template <typename V>
    void Fields(V& v) {
        v("position", position, -1e5, 1e5);
        v.Optional("eulerAngles", eulerAngles, -3600, 3600);
    }
    void ApplyLocal(Engine::Transform* transform) const;
};

enum class ColliderShape { Sphere, Box, Capsule };
inline constexpr Engine::EnumName<ColliderShape> kColliderShapeNames[] = {
    {"sphere", ColliderShape::Sphere}, {"box", ColliderShape::Box}, {"capsule", ColliderShape::Capsule}};
inline std::span<const Engine::EnumName<ColliderShape>> EnumNames(ColliderShape) {
    return kColliderShapeNames;
}

// A collider as the data gives it: "shape" names the engine's collider and the other keys are that
// collider's own fields, read straight into a free-standing one (what the data leaves out keeps the
// engine's default). Read once, so bad data stops the start; every object that needs it gets a copy.
// Copies of this record share the one collider, which nothing changes after reading.
class ColliderPrototype {
public:
    template <typename V>
    void Fields(V& v) {
        ColliderShape shape{};
        v("shape", shape);
        switch (shape) {
            case ColliderShape::Sphere:
                Read<Engine::SphereCollider>(v);
                break;
            case ColliderShape::Box:
                Read<Engine::BoxCollider>(v);
                break;
            case ColliderShape::Capsule:
                Read<Engine::CapsuleCollider>(v);
                break;
        }
    }
    // A copy of the collider on `go`. Whether it is a trigger is the prefab's wiring, not data: the
    // components that listen for it depend on it.
    Engine::Collider* AddTo(Engine::GameObject* go, bool trigger) const;

private:
    template <typename T, typename V>
    void Read(V& v) {
        auto collider = std::make_shared<T>();
        collider->Fields(v);
        _collider = std::move(collider);
        _addCopy = [](Engine::Collider& prototype, Engine::GameObject* go) -> Engine::Collider* {
            auto* copy = go->AddComponent<T>();
            CopyFields(static_cast<T&>(prototype), *copy);
            return copy;
        };
    }

    std::shared_ptr<Engine::Collider> _collider;
    Engine::Collider* (*_addCopy)(Engine::Collider&, Engine::GameObject*) = nullptr;
};

// A particle effect: one system per colour (the first on the effect's object, the others as its
// children with the same settings), and child effects. Nothing plays by itself: the game starts
// every effect.
struct ParticleEffect {
    std::string name;
    Engine::Vector3 position;
    Engine::Vector3 eulerAngles;
    Engine::ParticleSystem::MainModule main;
    Engine::ParticleSystem::EmissionModule emission;
    Engine::ParticleSystem::ShapeModule shape;
    Engine::ParticleSystem::ColorOverLifetimeModule colorOverLifetime;
    Engine::ParticleSystem::SizeOverLifetimeModule sizeOverLifetime;
    std::vector<Engine::Color> colors;
    std::vector<ParticleEffect> children;

    template <typename V>
    void Fields(V& v) {
        v("name", name);
        v.Check(!name.empty(), "name", "must not be empty");
        v.Optional("position", position, -1e4, 1e4);
        v.Optional("eulerAngles", eulerAngles, -3600, 3600);
        v("main", main);
        v.Optional("emission", emission);
        v.Optional("shape", shape);
        v.Optional("colorOverLifetime", colorOverLifetime);
        v.Optional("sizeOverLifetime", sizeOverLifetime);
        v("colors", colors);
        v.Check(!colors.empty(), "colors", "must list at least one colour");
        v.Optional("children", children);
    }
    // The first system, on the effect's own object.
    Engine::ParticleSystem* Build(Engine::Transform* parent) const;
};

// A pool named `name` (a root object) of copies of `templatePrefab`, its count from `node`
// ({"_initialCount": N}).
AppCore::Pool* MakePool(const class Library& library, const DataNode& node,
                        const Engine::Prefab& templatePrefab, const std::string& name);
// A pool of `templatePrefab` on a new child `name` of `parent`, on `layer`, read from `node`: for a
// structure's own pieces.
AppCore::Pool* ChildPool(const class Library& library, const DataNode& node, Engine::Prefab templatePrefab,
                         const std::string& name, Engine::Transform* parent, int layer = 0);

// Holds back Awake and OnEnable while a tree is built and its fields are read. When reading fails
// the hold stays: the half-built tree must not wake, and the start stops anyway.
class BuildHold {
public:
    BuildHold();
    ~BuildHold();
    BuildHold(const BuildHold&) = delete;
    BuildHold& operator=(const BuildHold&) = delete;

private:
    int _exceptions;
};

// The material of materials.json that `node`'s `field` names; a clear error when there is none.
std::shared_ptr<Engine::Material> NeedMaterial(const class Library& library, const DataNode& node,
                                               const char* field);

// The physics layer `name`; 0, with an error in the log, when physics.json does not name it.
int LayerNamed(const char* name);

// A child object of a procedural model, on `layer`.
Engine::GameObject* Child(const std::string& name, Engine::Transform* parent, int layer = 0);
// `mesh` drawn with `material` on `go`.
Engine::MeshRenderer* AddModel(Engine::GameObject* go, const std::shared_ptr<Engine::Mesh>& mesh,
                               const std::shared_ptr<Engine::Material>& material);

}  // namespace Vantora::Content
