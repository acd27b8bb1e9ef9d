#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

// A stored value keeps its type: reading it under another type answers the caller's default.
using PrefsValue = std::variant<int32_t, float, std::string>;

// "int", "float" or "string".
const char* PrefsTypeName(const PrefsValue& value);

struct PrefsEntry {
    std::string key;
    PrefsValue value;
};

// The persistent key-value store of 32-bit ints, finite 32-bit floats and strings by key.
// Writing a key replaces its value and its type. Writes answer whether the change was kept: a
// non-finite float is refused (with an error) and a read-only store keeps nothing.
// All access happens on the main thread.
class PrefsStore {
public:
    virtual ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    virtual std::optional<PrefsValue> Find(std::string_view key) const = 0;
    virtual bool Set(std::string_view key, const PrefsValue& value) = 0;
    virtual bool DeleteKey(std::string_view key) = 0;
    virtual bool DeleteAll() = 0;
    // Every key with its value, ordered by key (byte-wise).
    virtual std::vector<PrefsEntry> Entries() const = 0;
    // Writes anything still pending. The SQLite store commits every write at once, so there is none.
    virtual void Save() {}

    // Holds every write until the matching EndBatch, which keeps all of them at once or none: one
    // player action (a purchase, a win) is never saved halfway. Batches nest; the outermost one
    // commits. Reads inside a batch see its writes. Answers whether the batch was saved.
    void BeginBatch();
    bool EndBatch();
    bool InBatch() const { return _batchDepth > 0; }

    // Empty while saving works; otherwise what keeps progress from being saved, for the player.
    virtual std::string SaveProblem() const { return {}; }

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    bool SetInt(std::string_view key, int32_t value) { return Set(key, PrefsValue(value)); }
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    bool SetFloat(std::string_view key, float value) { return Set(key, PrefsValue(value)); }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool SetString(std::string_view key, std::string_view value) {
        return Set(key, PrefsValue(std::string(value)));
    }
    bool HasKey(std::string_view key) const { return Find(key).has_value(); }

    // Logs a warning about the value saved under `key` (`problem` says what is wrong with it and what
    // is used instead), once per key for this store: a bad value is read again and again.
    void WarnAboutValue(std::string_view key, std::string_view problem) const;

    // The store the game uses, set by the app at start-up (not owned). Destroying it clears it.
    static PrefsStore* Current();
    static void SetCurrent(PrefsStore* store);

protected:
    PrefsStore() = default;
    // The outermost batch begins and ends; stores that commit each write on their own override these.
    virtual void BeginWrites() {}
    virtual bool CommitWrites() { return true; }
    // False, with an error naming the key, for a value no store keeps (a float that is not finite).
    static bool Storable(std::string_view key, const PrefsValue& value);

private:
    mutable std::set<std::string, std::less<>> _warnedKeys;
    int _batchDepth = 0;
};

// A batch on the current store for the scope's lifetime (nothing without a current store):
//     Engine::PrefsBatch batch;  // the coins and the skin are saved together
class PrefsBatch {
public:
    PrefsBatch();
    ~PrefsBatch();
    PrefsBatch(const PrefsBatch&) = delete;
    PrefsBatch& operator=(const PrefsBatch&) = delete;

private:
    PrefsStore* _store;
};

// Static face over PrefsStore::Current(), so game code reads PlayerPrefs::GetInt("Level_d_int", 0).
// Without a current store each call logs an error and reads answer the default.
class PlayerPrefs {
public:
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetInt(std::string_view key, int32_t value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
    static void WarnAboutValue(std::string_view key, std::string_view problem);
};

}  // namespace Engine
