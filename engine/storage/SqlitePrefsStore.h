#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/storage/PrefsStore.h"

namespace Engine {

// The prefs store kept in one SQLite file (WAL journal). Every write, or every batch, is committed at
// once, so a killed process loses nothing that was written before.
class SqlitePrefsStore final : public PrefsStore {
public:
    static constexpr const char* FileName = "prefs.sqlite3";

    // Opens or creates the store at `file`, creating missing folders. A file that cannot be used as a
    // database is moved aside to `<file>.corrupt-<YYYYMMDD-HHMMSS>` (UTC time `now`; "-1", "-2"...
    // added when that name is taken), reported with a warning, and a fresh store is used; so is a
    // database whose prefs table is not the one this store makes. A file that may be read but not
    // written is opened read-only, with one warning that nothing will be saved. A full or failing
    // disk never moves the file: what can be read is loaded and saving resumes when the disk allows.
    // When no file store can be opened at all, logs an error and answers an in-memory store.
    static std::unique_ptr<PrefsStore> Open(
        const std::filesystem::path& file,
        std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
    // Open(dataDir / FileName).
    static std::unique_ptr<PrefsStore> OpenInDirectory(const std::filesystem::path& dataDir);

    ~SqlitePrefsStore() override;

    std::optional<PrefsValue> Find(std::string_view key) const override;
    bool Set(std::string_view key, const PrefsValue& value) override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    std::vector<PrefsEntry> Entries() const override;

    const std::filesystem::path& path() const;
    // True when the file could only be read: every change answers false and nothing is saved.
    bool readOnly() const;
    // False while changes are not reaching the file: read-only, or a full or failing disk. After a
    // disk fault the changes are still read back this run, and saved with the first write the disk
    // takes again; until then each change answers false.
    bool saving() const;
    std::string SaveProblem() const override;

protected:
    void BeginWrites() override;
    bool CommitWrites() override;

private:
    struct Impl;
    explicit SqlitePrefsStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
