/*
 * Keeps preferences in a map ordered by key, so Entries returns copies sorted by key. Set refuses
 * a pair that Storable rejects, while the deletes answer true even when there was nothing to
 * remove.
 */
#include "engine/storage/MemoryPrefsStore.h"

namespace Engine {

std::optional<PrefsValue> MemoryPrefsStore::Find(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

bool MemoryPrefsStore::Set(std::string_view key, const PrefsValue& value) {
    if (!Storable(key, value)) return false;
    // The map compares string_view keys directly, so a key string is built only when a new entry
    // is inserted.
    auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), value);
    else
        it->second = value;
    return true;
}

bool MemoryPrefsStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it != _values.end()) _values.erase(it);
    return true;
}

bool MemoryPrefsStore::DeleteAll() {
    _values.clear();
    return true;
}

std::vector<PrefsEntry> MemoryPrefsStore::Entries() const {
    std::vector<PrefsEntry> entries;
    entries.reserve(_values.size());
    for (const auto& [key, value] : _values) entries.push_back({key, value});
    return entries;
}

}  // namespace Engine
