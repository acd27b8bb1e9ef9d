/*
 * Gives each scene object an id and a life token, and hands destruction and prefab building on to
 * the current world. The destructor clears the token, which is how a Ref sharing it starts to read
 * as none. A null object or no current world makes both destroy calls do nothing.
 */
#include "engine/scene/Object.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/World.h"
#include "engine/scene/internal/WorldState.h"

namespace Engine {

namespace {
// Incremented before use, so the first object gets 1.
uint64_t g_nextId = 0;
int g_nextTypeIndex = 0;
}  // namespace

int NextComponentTypeIndex() {
    return g_nextTypeIndex++;
}
int ComponentTypeCount() {
    return g_nextTypeIndex;
}

Object::Object(std::string name)
    : _id(++g_nextId), _name(std::move(name)), _token(std::make_shared<LifeToken>()) {}

Object::~Object() {
    _token->alive = false;
}

void Object::Destroy(Object* object) {
    if (WorldState* world = WorldState::Current(); object && world) world->Destroy(object);
}

void Object::DestroyImmediate(Object* object) {
    if (WorldState* world = WorldState::Current(); object && world) world->DestroyImmediate(object);
}

GameObject* Object::Instantiate(const Prefab& prefab, Transform* parent) {
    return prefab.Instantiate(parent);
}

GameObject* Prefab::Instantiate(Transform* parent) const {
    World* world = World::Current();
    if (!world || !_builder) return nullptr;
    world->HoldActivation();
    GameObject* go = _builder(parent);
    // Covers builders that ignore their parent argument; done before the release so the tree wakes
    // in its final place, with its local values kept.
    if (go && parent && go->transform()->parent() != parent) go->transform()->SetParent(parent, false);
    world->ReleaseActivation();
    return go;
}

}  // namespace Engine
