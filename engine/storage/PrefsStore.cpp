/*
 * Answers typed reads of stored values, nests write batches and routes the static PlayerPrefs
 * calls to one current store. A typed getter goes through Read to the virtual Find, so a concrete
 * store supplies only untyped lookups and writes. The pointer to the current store is shared by
 * PlayerPrefs and PrefsBatch, and it must be set before either has any effect on saved data.
 * Batches are counted per store, and only the outermost pair reaches BeginWrites and CommitWrites.
 */
#include "engine/storage/PrefsStore.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"

namespace Engine {

namespace {
PrefsStore* g_current = nullptr;

const char* TypeName(const PrefsValue& value) {
    // The cases follow the order of the alternatives in PrefsValue, so reordering the variant
    // means changing them too.
    switch (value.index()) {
        case 0:
            return "an int";
        case 1:
            return "a float";
        default:
            return "a text";
    }
}

// No conversion takes place: a key saved as the int 3 and read as a float answers the default, not
// 3.0. An absent key gives the default silently, a mismatched one also warns.
template <typename T, typename D>
T Read(const PrefsStore& store, std::string_view key, D&& defaultValue) {
    auto value = store.Find(key);
    if (value) {
        if (auto* typed = std::get_if<T>(&*value)) return std::move(*typed);
        store.WarnAboutValue(key, std::string("is saved as ") + TypeName(*value) + " where " +
                                      TypeName(PrefsValue(T{})) + " is read; it reads as the default");
    }
    return T(std::forward<D>(defaultValue));
}

PrefsStore* CurrentOrLog() {
    if (!g_current) Debug::LogError("PlayerPrefs: no prefs store is set; the operation is skipped");
    return g_current;
}
}  // namespace

// The SQLite store writes these words into its type column and compares against them on reading,
// so changing one makes values already saved read as absent.
const char* PrefsTypeName(const PrefsValue& value) {
    switch (value.index()) {
        case 0:
            return "int";
        case 1:
            return "float";
        default:
            return "string";
    }
}

PrefsStore::~PrefsStore() {
    // Only the current store clears the pointer; destroying another one, such as a store wrapped
    // by a cache, leaves it alone.
    if (g_current == this) g_current = nullptr;
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    return Read<int32_t>(*this, key, defaultValue);
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    return Read<float>(*this, key, defaultValue);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Read<std::string>(*this, key, defaultValue);
}

void PrefsStore::BeginBatch() {
    if (_batchDepth++ == 0) BeginWrites();
}

bool PrefsStore::EndBatch() {
    if (_batchDepth == 0) {
        Debug::LogError("prefs: a batch ended that never began");
        return false;
    }
    // With two batches open, the first end lowers the depth to 1 and answers true without writing;
    // the second reaches 0 and answers what CommitWrites says.
    return --_batchDepth > 0 || CommitWrites();
}

PrefsBatch::PrefsBatch() : _store(PrefsStore::Current()) {
    if (_store) _store->BeginBatch();
}

PrefsBatch::~PrefsBatch() {
    // The store may have gone (a test tearing down); a batch outliving it ends with nothing.
    if (_store && _store == PrefsStore::Current()) _store->EndBatch();
}

void PrefsStore::WarnAboutValue(std::string_view key, std::string_view problem) const {
    // The insertion fails for a key already warned about, so a later, different problem with that
    // key is not logged either.
    if (!_warnedKeys.emplace(key).second) return;
    Debug::LogWarning("prefs: the saved \"" + std::string(key) + "\" " + std::string(problem));
}

bool PrefsStore::Storable(std::string_view key, const PrefsValue& value) {
    const auto* f = std::get_if<float>(&value);
    if (!f || std::isfinite(*f)) return true;
    char text[32];
    // to_chars writes no terminating zero, so the text is cut at the returned end.
    const auto end = std::to_chars(text, text + sizeof text, *f).ptr;
    Debug::LogError("prefs: refused to store " + std::string(text, end) + " under \"" + std::string(key) +
                    "\": not a finite number; the old value is kept");
    return false;
}

PrefsStore* PrefsStore::Current() {
    return g_current;
}
void PrefsStore::SetCurrent(PrefsStore* store) {
    g_current = store;
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    auto* store = CurrentOrLog();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    if (auto* store = CurrentOrLog()) store->SetInt(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    auto* store = CurrentOrLog();
    return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (auto* store = CurrentOrLog()) store->SetFloat(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto* store = CurrentOrLog();
    return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (auto* store = CurrentOrLog()) store->SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    auto* store = CurrentOrLog();
    return store && store->HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (auto* store = CurrentOrLog()) store->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    if (auto* store = CurrentOrLog()) store->DeleteAll();
}

void PlayerPrefs::Save() {
    if (auto* store = CurrentOrLog()) store->Save();
}

void PlayerPrefs::WarnAboutValue(std::string_view key, std::string_view problem) {
    // Bypasses CurrentOrLog so that the warning is still logged without a store, though then on
    // every call.
    if (g_current)
        g_current->WarnAboutValue(key, problem);
    else
        Debug::LogWarning("prefs: the saved \"" + std::string(key) + "\" " + std::string(problem));
}

}  // namespace Engine
