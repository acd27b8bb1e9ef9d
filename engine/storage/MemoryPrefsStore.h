#pragma once

#include <map>

#include "engine/storage/PrefsStore.h"

namespace Engine {

// Keeps the values in memory only: for tests, and the fallback when no file can be opened.
class MemoryPrefsStore final : public PrefsStore {
public:
    std::optional<PrefsValue> Find(std::string_view key) const override;
    bool Set(std::string_view key, const PrefsValue& value) override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    std::vector<PrefsEntry> Entries() const override;

private:
    std::map<std::string, PrefsValue, std::less<>> _values;
};

}  // namespace Engine
