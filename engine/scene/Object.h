#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace Engine {

class Prefab;
class Transform;
class GameObject;

// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

// Base of every scene object and component: an id, a name, and a life token for weak handles.
class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t GetInstanceID() const { return _id; }
    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }

    // Takes effect at the end of the current frame (at once when no frame is running).
    static void Destroy(Object* object);
    static void DestroyImmediate(Object* object);
    // Runs the prefab's builder under `parent` and activates the result.
    static GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

    const std::shared_ptr<LifeToken>& lifeToken() const { return _token; }

protected:
    explicit Object(std::string name);

private:
    friend class WorldState;
    uint64_t _id;
    std::string _name;
    std::shared_ptr<LifeToken> _token;
};

// A weak handle: reads as none once the object is destroyed. Works for interfaces too.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* ptr) { Reset(ptr); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _token(other.token()), _ptr(other.getUnchecked()) {}

    T* get() const { return _token && _token->alive ? _ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    void Reset(T* ptr = nullptr) {
        _ptr = ptr;
        _token.reset();
        if (!ptr) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            _token = static_cast<const Object*>(ptr)->lifeToken();
        } else if (auto* obj = dynamic_cast<const Object*>(ptr)) {
            _token = obj->lifeToken();
        } else {
            _ptr = nullptr;
        }
    }

    const std::shared_ptr<LifeToken>& token() const { return _token; }
    T* getUnchecked() const { return _ptr; }

private:
    std::shared_ptr<LifeToken> _token;
    T* _ptr = nullptr;
};

}  // namespace Engine
