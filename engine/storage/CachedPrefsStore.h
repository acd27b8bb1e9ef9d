#pragma once

#include <map>
#include <memory>

#include "engine/storage/PrefsStore.h"

namespace Engine {

// Answers a key read before from memory, in front of a slower store (the SQLite file is read
// every frame for settings such as the night mode). Writes go straight through and forget the read
// of their key (every read for DeleteAll), so answers are the store's as long as nobody else writes
// to it.
class CachedPrefsStore final : public PrefsStore {
public:
    explicit CachedPrefsStore(std::unique_ptr<PrefsStore> store);

    std::optional<PrefsValue> Find(std::string_view key) const override;
    bool Set(std::string_view key, const PrefsValue& value) override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    std::vector<PrefsEntry> Entries() const override;
    void Save() override;
    std::string SaveProblem() const override;

protected:
    void BeginWrites() override;
    bool CommitWrites() override;

private:
    void Forget(std::string_view key);

    std::unique_ptr<PrefsStore> _store;
    mutable std::map<std::string, std::optional<PrefsValue>, std::less<>> _read;
};

}  // namespace Engine
