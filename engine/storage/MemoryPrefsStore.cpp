#include "engine/storage/MemoryPrefsStore.h"

namespace Engine {

std::optional<PrefsValue> MemoryPrefsStore::Find(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

void MemoryPrefsStore::Set(std::string_view key, const PrefsValue& value) {
    auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), value);
    else
        it->second = value;
}

void MemoryPrefsStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it != _values.end()) _values.erase(it);
}

void MemoryPrefsStore::DeleteAll() {
    _values.clear();
}

std::vector<PrefsEntry> MemoryPrefsStore::Entries() const {
    std::vector<PrefsEntry> entries;
    entries.reserve(_values.size());
    for (const auto& [key, value] : _values) entries.push_back({key, value});
    return entries;
}

}  // namespace Engine
