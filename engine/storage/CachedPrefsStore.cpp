/*
 * Puts a read-through memory in front of another store. Find asks the wrapped store once per key
 * and keeps the answer, while each write or delete empties that memory before passing the call on,
 * and Entries goes past it.
 */
#include "engine/storage/CachedPrefsStore.h"

namespace Engine {

CachedPrefsStore::CachedPrefsStore(std::unique_ptr<PrefsStore> store) : _store(std::move(store)) {}

std::optional<PrefsValue> CachedPrefsStore::Find(std::string_view key) const {
    auto known = _read.find(key);
    // An absent key is remembered too, as an empty optional, so asking for it again does not reach
    // the store.
    if (known == _read.end()) known = _read.emplace(std::string(key), _store->Find(key)).first;
    return known->second;
}

// Everything read is forgotten, not just the key: the store decides what a write touches.
bool CachedPrefsStore::Set(std::string_view key, const PrefsValue& value) {
    _read.clear();
    return _store->Set(key, value);
}

bool CachedPrefsStore::DeleteKey(std::string_view key) {
    _read.clear();
    return _store->DeleteKey(key);
}

bool CachedPrefsStore::DeleteAll() {
    _read.clear();
    return _store->DeleteAll();
}

std::vector<PrefsEntry> CachedPrefsStore::Entries() const {
    return _store->Entries();
}

void CachedPrefsStore::Save() {
    _store->Save();
}

}  // namespace Engine
