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

// A write touches its own key only, so the other answers stay: a value that is costly to read (a
// huge text refused under a number key) is read once, not after every write.
bool CachedPrefsStore::Set(std::string_view key, const PrefsValue& value) {
    Forget(key);
    return _store->Set(key, value);
}

bool CachedPrefsStore::DeleteKey(std::string_view key) {
    Forget(key);
    return _store->DeleteKey(key);
}

void CachedPrefsStore::Forget(std::string_view key) {
    const auto known = _read.find(key);
    if (known != _read.end()) _read.erase(known);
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

std::string CachedPrefsStore::SaveProblem() const {
    return _store->SaveProblem();
}

void CachedPrefsStore::BeginWrites() {
    _store->BeginBatch();
}

bool CachedPrefsStore::CommitWrites() {
    const bool saved = _store->EndBatch();
    // The store may have taken back what the batch wrote.
    if (!saved) _read.clear();
    return saved;
}

}  // namespace Engine
