#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// Handle of one subscription; unsubscribing twice is harmless.
using EventHandle = uint64_t;

// A multicast callback. Raising walks a snapshot of the handlers, so handlers added during a
// raise wait for the next one and handlers removed during a raise are not called.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // `owner` lets a component drop all of its handlers at once.
    EventHandle Subscribe(Handler handler, const void* owner = nullptr) {
        auto entry = std::make_shared<Entry>(Entry{++_nextHandle, owner, std::move(handler), true});
        _entries.push_back(entry);
        return entry->handle;
    }
    void Unsubscribe(EventHandle handle) {
        Remove([handle](const Entry& e) { return e.handle == handle; });
    }
    void UnsubscribeOwner(const void* owner) {
        if (owner) Remove([owner](const Entry& e) { return e.owner == owner; });
    }
    void Clear() {
        Remove([](const Entry&) { return true; });
    }
    bool HasListeners() const { return !_entries.empty(); }
    size_t ListenerCount() const { return _entries.size(); }

    void Invoke(Args... args) const {
        if (_entries.empty()) return;
        auto snapshot = _entries;
        for (const auto& e : snapshot)
            if (e->live) e->handler(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        EventHandle handle;
        const void* owner;
        Handler handler;
        bool live;
    };
    template <typename Pred>
    void Remove(Pred pred) {
        for (auto it = _entries.begin(); it != _entries.end();) {
            if (pred(**it)) {
                (*it)->live = false;
                it = _entries.erase(it);
            } else {
                ++it;
            }
        }
    }
    std::vector<std::shared_ptr<Entry>> _entries;
    EventHandle _nextHandle = 0;
};

}  // namespace Engine
