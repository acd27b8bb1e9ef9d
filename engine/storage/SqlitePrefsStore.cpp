#include "engine/storage/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/storage/MemoryPrefsStore.h"

namespace fs = std::filesystem;

namespace Engine {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
    "WITHOUT ROWID";
constexpr const char* kFind = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kEntries = "SELECT key, type, value FROM prefs ORDER BY key";

// Journals SQLite may keep beside the database. They travel with it when it is moved aside: one may
// hold the latest writes, and a stale one would otherwise be replayed into the fresh store. The shared
// memory index ("-shm") is rebuilt from the log, so it is simply removed.
constexpr const char* kJournals[] = {"-wal", "-journal"};

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty string_view may carry a null pointer, which SQLite would bind as NULL.
    sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                        SQLITE_UTF8);
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return {text, static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

// Reads the (type, value) pair at columns `column`, `column + 1`; none for an unknown type.
std::optional<PrefsValue> ColumnValue(sqlite3_stmt* statement, int column) {
    const std::string_view type = ColumnText(statement, column);
    if (type == "int") return PrefsValue(static_cast<int32_t>(sqlite3_column_int64(statement, column + 1)));
    if (type == "float") {
        // SQLite stores a NaN as NULL.
        if (sqlite3_column_type(statement, column + 1) == SQLITE_NULL) return PrefsValue(std::nanf(""));
        return PrefsValue(static_cast<float>(sqlite3_column_double(statement, column + 1)));
    }
    if (type == "string") return PrefsValue(std::string(ColumnText(statement, column + 1)));
    return std::nullopt;
}

// Leaves a statement ready for its next use.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

std::string Quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

std::string Timestamp(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Renames without ever replacing an existing file; answers 0 or an errno value.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // File systems without RENAME_NOREPLACE: check first (the data dir is ours alone).
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Moves `file` and its companions to the first free "<file>.corrupt-<stamp>[-n]"; answers the new path.
std::optional<fs::path> MoveAside(const fs::path& file, std::chrono::system_clock::time_point now,
                                  std::string& error) {
    fs::path base = file;
    base += ".corrupt-" + Timestamp(now);
    for (int n = 0; n < 1000; ++n) {
        fs::path target = base;
        if (n > 0) target += "-" + std::to_string(n);
        const int result = RenameNoReplace(file, target);
        if (result == EEXIST) continue;
        if (result != 0) {
            error = std::strerror(result);
            return std::nullopt;
        }
        std::error_code ec;
        for (const char* suffix : kJournals) {
            fs::path from = file;
            from += suffix;
            fs::path to = target;
            to += suffix;
            // An empty journal holds nothing (SQLite leaves one behind after reading the file).
            const bool empty = fs::is_regular_file(from, ec) && fs::file_size(from, ec) == 0;
            if (fs::exists(fs::symlink_status(from, ec)) && (empty || RenameNoReplace(from, to) != 0))
                fs::remove(from, ec);
        }
        fs::path index = file;
        index += "-shm";
        fs::remove(index, ec);
        return target;
    }
    error = "every name is taken";
    return std::nullopt;
}

// Runs a query and reads the first column of its first row as text ("" when there is no row).
int Query(sqlite3* db, const char* sql, std::string& result) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    result = rc == SQLITE_ROW ? std::string(ColumnText(statement, 0)) : std::string();
    sqlite3_finalize(statement);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool MeansNotADatabase(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

struct SqlitePrefsStore::Impl {
    fs::path path;
    sqlite3* db = nullptr;
    sqlite3_stmt* find = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* entries = nullptr;

    ~Impl() {
        for (sqlite3_stmt* statement : {find, upsert, remove, removeAll, entries})
            sqlite3_finalize(statement);
        sqlite3_close(db);
    }

    struct Failure {
        std::string error;
        // The file is there but is not a database we can use: it is moved aside, never overwritten.
        bool unusable = false;
    };

    // Opens the file as a prefs database, or answers none and fills `failure`.
    static std::unique_ptr<Impl> Open(const fs::path& file, Failure& failure) {
        std::error_code ec;
        const auto status = fs::status(file, ec);
        if (fs::exists(status) && !fs::is_regular_file(status)) {
            failure = {"not a regular file", true};
            return nullptr;
        }

        auto impl = std::make_unique<Impl>();
        impl->path = file;
        int rc =
            sqlite3_open_v2(file.c_str(), &impl->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            failure = {impl->db ? sqlite3_errmsg(impl->db) : sqlite3_errstr(rc), MeansNotADatabase(rc)};
            return nullptr;
        }
        sqlite3_extended_result_codes(impl->db, 1);
        sqlite3_busy_timeout(impl->db, 2000);
        // Closing would checkpoint a write-ahead log into the file and delete the log; until the file
        // is known to be ours, both stay as they are.
        sqlite3_db_config(impl->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        // Only reads until the file is known to be ours, so a file that is moved aside keeps its bytes.
        // quick_check reads every page: a truncated or damaged file is found now, not on some later read.
        std::string verdict;
        rc = Query(impl->db, "PRAGMA quick_check", verdict);
        if (rc != SQLITE_OK || verdict != "ok") {
            failure = {rc == SQLITE_OK ? verdict : sqlite3_errmsg(impl->db),
                       rc == SQLITE_OK || MeansNotADatabase(rc)};
            return nullptr;
        }
        std::string columns;
        rc = Query(impl->db, "SELECT group_concat(name, ',') FROM pragma_table_info('prefs')", columns);
        if (rc != SQLITE_OK || !(columns.empty() || columns == "key,type,value")) {
            // A database whose prefs table has another shape: not ours to change.
            failure = {
                rc == SQLITE_OK ? "its prefs table has the columns " + columns : sqlite3_errmsg(impl->db),
                rc == SQLITE_OK || MeansNotADatabase(rc)};
            return nullptr;
        }

        // WAL with synchronous=NORMAL: each commit reaches the OS at once, so a killed process loses
        // nothing; a power cut may roll back the last commits but never corrupts the file.
        for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kCreateTable}) {
            rc = sqlite3_exec(impl->db, sql, nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) {
                failure = {sqlite3_errmsg(impl->db), MeansNotADatabase(rc)};
                return nullptr;
            }
        }

        const std::pair<const char*, sqlite3_stmt**> statements[] = {
            {kFind, &impl->find},           {kUpsert, &impl->upsert},   {kDelete, &impl->remove},
            {kDeleteAll, &impl->removeAll}, {kEntries, &impl->entries},
        };
        for (const auto& [sql, statement] : statements) {
            rc = sqlite3_prepare_v3(impl->db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
            if (rc != SQLITE_OK) {
                failure = {sqlite3_errmsg(impl->db), MeansNotADatabase(rc)};
                return nullptr;
            }
        }
        sqlite3_db_config(impl->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return impl;
    }

    // Runs a statement without results.
    bool Run(sqlite3_stmt* statement) const {
        ResetOnExit reset{statement};
        return sqlite3_step(statement) == SQLITE_DONE;
    }

    void LogFailure(std::string_view what) const {
        Debug::LogError("prefs: cannot " + std::string(what) + " in " + Quoted(path) + ": " +
                        sqlite3_errmsg(db));
    }
};

std::unique_ptr<PrefsStore> SqlitePrefsStore::Open(const fs::path& file,
                                                   std::chrono::system_clock::time_point now) {
    auto inMemory = [&](const std::string& why) -> std::unique_ptr<PrefsStore> {
        Debug::LogError("prefs: cannot open " + Quoted(file) + " (" + why +
                        "); using an in-memory store, nothing will be saved this run");
        return std::make_unique<MemoryPrefsStore>();
    };

    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) return inMemory("cannot create its folder: " + ec.message());

    Impl::Failure failure;
    auto impl = Impl::Open(file, failure);
    if (!impl && failure.unusable) {
        std::string moveError;
        const auto moved = MoveAside(file, now, moveError);
        if (!moved) return inMemory(failure.error + "; cannot move it aside: " + moveError);
        Debug::LogWarning("prefs: " + Quoted(file) + " could not be opened as a database (" + failure.error +
                          "); moved it to " + Quoted(*moved) + " and started a fresh store");
        impl = Impl::Open(file, failure);
    }
    if (!impl) return inMemory(failure.error);
    return std::unique_ptr<PrefsStore>(new SqlitePrefsStore(std::move(impl)));
}

std::unique_ptr<PrefsStore> SqlitePrefsStore::OpenInDirectory(const fs::path& dataDir) {
    return Open(dataDir / FileName);
}

SqlitePrefsStore::SqlitePrefsStore(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
SqlitePrefsStore::~SqlitePrefsStore() = default;

const fs::path& SqlitePrefsStore::path() const {
    return _impl->path;
}

std::optional<PrefsValue> SqlitePrefsStore::Find(std::string_view key) const {
    sqlite3_stmt* statement = _impl->find;
    ResetOnExit reset{statement};
    BindText(statement, 1, key);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return ColumnValue(statement, 0);
    if (rc != SQLITE_DONE) _impl->LogFailure("read \"" + std::string(key) + "\"");
    return std::nullopt;
}

void SqlitePrefsStore::Set(std::string_view key, const PrefsValue& value) {
    sqlite3_stmt* statement = _impl->upsert;
    BindText(statement, 1, key);
    BindText(statement, 2, PrefsTypeName(value));
    if (const auto* i = std::get_if<int32_t>(&value))
        sqlite3_bind_int64(statement, 3, *i);
    else if (const auto* f = std::get_if<float>(&value))
        sqlite3_bind_double(statement, 3, *f);
    else
        BindText(statement, 3, std::get<std::string>(value));
    if (!_impl->Run(statement)) _impl->LogFailure("write \"" + std::string(key) + "\"");
}

void SqlitePrefsStore::DeleteKey(std::string_view key) {
    BindText(_impl->remove, 1, key);
    if (!_impl->Run(_impl->remove)) _impl->LogFailure("delete \"" + std::string(key) + "\"");
}

void SqlitePrefsStore::DeleteAll() {
    if (!_impl->Run(_impl->removeAll)) _impl->LogFailure("delete every key");
}

std::vector<PrefsEntry> SqlitePrefsStore::Entries() const {
    std::vector<PrefsEntry> entries;
    sqlite3_stmt* statement = _impl->entries;
    ResetOnExit reset{statement};
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (auto value = ColumnValue(statement, 1))
            entries.push_back({std::string(ColumnText(statement, 0)), std::move(*value)});
    }
    if (rc != SQLITE_DONE) _impl->LogFailure("list the keys");
    return entries;
}

}  // namespace Engine
