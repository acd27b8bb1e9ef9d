#include "engine/storage/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/MemoryPrefsStore.h"
#include "engine/storage/internal/MoveAside.h"

namespace fs = std::filesystem;

namespace Engine {

namespace {

// The table as this store makes it; a file whose prefs table differs in any way is not ours.
constexpr const char* kTable =
    "prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
constexpr const char* kFind = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kEntries = "SELECT key, type, value FROM prefs ORDER BY key";

// The write-ahead log is folded into the file after this many pages and cut back to this size.
constexpr int kCheckpointPages = 4;
constexpr int kJournalBytes = 16 * 1024;
// A saved text longer than this is not a value the game wrote: it reads as absent.
constexpr int kMaxTextBytes = 1024 * 1024;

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

std::string NumberText(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return {text, end};
}

// What a column holds, for a warning.
std::string Described(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return "the integer " + std::to_string(sqlite3_column_int64(statement, column));
        case SQLITE_FLOAT:
            return "the number " + NumberText(sqlite3_column_double(statement, column));
        case SQLITE_NULL:
            return "empty (NULL)";
        case SQLITE_BLOB:
            return "a blob of " + std::to_string(sqlite3_column_bytes(statement, column)) + " bytes";
        default: {
            std::string text(ColumnText(statement, column).substr(0, 40));
            return "the text \"" + text + "\"";
        }
    }
}

// Every saved value leaves the file through here. It must fit the type it was saved as: an int
// within 32 bits, a finite float within 32-bit range, a text. Anything else answers none and says
// why in `problem` (empty for a value that is fine).
std::optional<PrefsValue> ColumnValue(sqlite3_stmt* statement, int column, std::string& problem) {
    const std::string_view type = ColumnText(statement, column);
    const int value = column + 1;
    const int storage = sqlite3_column_type(statement, value);
    if (type == "int") {
        if (storage == SQLITE_INTEGER) {
            const int64_t number = sqlite3_column_int64(statement, value);
            if (number >= std::numeric_limits<int32_t>::min() &&
                number <= std::numeric_limits<int32_t>::max())
                return PrefsValue(static_cast<int32_t>(number));
            problem = "is " + std::to_string(number) + ", beyond a 32-bit int";
        } else {
            problem = "is " + Described(statement, value) + " where an int is expected";
        }
    } else if (type == "float") {
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
            const double number = sqlite3_column_double(statement, value);
            if (std::fabs(number) <= std::numeric_limits<float>::max())
                return PrefsValue(static_cast<float>(number));
            problem = "is " + NumberText(number) +
                      (std::isfinite(number) ? ", beyond a 32-bit float" : ", not a finite number");
        } else if (storage == SQLITE_NULL) {
            problem = "is empty (NULL), as a NaN is saved";
        } else {
            problem = "is " + Described(statement, value) + " where a float is expected";
        }
    } else if (type == "string") {
        const int bytes = sqlite3_column_bytes(statement, value);
        if (bytes <= kMaxTextBytes) return PrefsValue(std::string(ColumnText(statement, value)));
        problem = "is a text of " + std::to_string(bytes) + " bytes, more than the " +
                  std::to_string(kMaxTextBytes) + " a saved value may hold";
    } else {
        problem = "has the unknown type \"" + std::string(type.substr(0, 40)) + "\"";
    }
    problem += "; it reads as absent";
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

// The file or its folder cannot be written (it may still be read).
bool MeansReadOnly(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

// Looks at everything the file keeps under or on the name prefs, reading only. Answers an SQLite
// error code; `problem` stays empty when all of it is the table this store makes, and `found` tells
// whether that table is there. An index or trigger of someone else's would change what writes do.
int CheckSchema(sqlite3* db, bool& found, std::string& problem) {
    const std::string ours = std::string("CREATE TABLE ") + kTable;
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db,
                                "SELECT type, name, sql FROM sqlite_master "
                                "WHERE name = 'prefs' COLLATE NOCASE OR tbl_name = 'prefs' COLLATE NOCASE",
                                -1, &statement, nullptr);
    found = false;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            const std::string type(ColumnText(statement, 0));
            const std::string name(ColumnText(statement, 1));
            const std::string sql(ColumnText(statement, 2));
            if (type == "table" && name == "prefs" && sql == ours)
                found = true;
            else if (problem.empty() && type == "table" && name == "prefs")
                problem = "its prefs table is not the store's: " + sql.substr(0, 200);
            else if (problem.empty()) {
                problem = "it holds the ";
                problem += type;
                problem += " \"";
                problem += name;
                problem += "\" where the store keeps its prefs table";
            }
        }
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A "file:" URI for `path`, so that query parameters can be given.
std::string FileUri(const fs::path& path, const char* parameters) {
    std::string uri = "file:";
    for (char c : fs::absolute(path).string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?" + parameters;
}

// What a batch or a disk fault holds back from the file: every key with its new value (none: deleted),
// applied after deleting every key when `clearAll`.
struct Pending {
    bool clearAll = false;
    std::map<std::string, std::optional<PrefsValue>, std::less<>> keys;

    bool empty() const { return !clearAll && keys.empty(); }
    void Add(const Pending& later) {
        if (later.clearAll) {
            clearAll = true;
            keys.clear();
        }
        for (const auto& [key, value] : later.keys) keys[key] = value;
    }
    // The answer held here for `key`, or none when the file has it.
    std::optional<std::optional<PrefsValue>> Lookup(std::string_view key) const {
        const auto it = keys.find(key);
        if (it != keys.end()) return it->second;
        if (clearAll) return std::optional<PrefsValue>();
        return std::nullopt;
    }
};

// What kind of trouble an SQLite code means.
enum class FailureKind {
    // The file is there but is not a database we can use: it is moved aside, never overwritten.
    Unusable,
    // The file or its folder may not be written (it may still be read).
    ReadOnly,
    // The disk is full or failing: the file stays as it is and saving is tried again later.
    Fault,
};

FailureKind KindOf(int rc) {
    if (MeansNotADatabase(rc)) return FailureKind::Unusable;
    if (MeansReadOnly(rc)) return FailureKind::ReadOnly;
    return FailureKind::Fault;
}

struct Failure {
    std::string error;
    FailureKind kind = FailureKind::Fault;
};

// A saved text far longer than any the game writes would be read whole by every lookup that passes
// it (SQLite compares whole rows of a table without row ids): such rows move to a table of their
// own, bytes kept, with a warning naming the key, and read as absent from then on.
int SetOversizedAside(sqlite3* db) {
    const std::string oversized = "length(CAST(value AS BLOB)) > " + std::to_string(kMaxTextBytes);
    sqlite3_stmt* statement = nullptr;
    int rc =
        sqlite3_prepare_v2(db, ("SELECT key FROM prefs WHERE " + oversized).c_str(), -1, &statement, nullptr);
    std::vector<std::string> keys;
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) keys.emplace_back(ColumnText(statement, 0));
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_OK) return rc;
    if (keys.empty()) return SQLITE_OK;
    const std::string move =
        "BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS prefs_oversized(key TEXT, type TEXT, value); "
        "INSERT INTO prefs_oversized SELECT key, type, value FROM prefs WHERE " +
        oversized + "; DELETE FROM prefs WHERE " + oversized + "; COMMIT";
    rc = sqlite3_exec(db, move.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return rc;
    }
    for (const std::string& key : keys)
        Debug::LogWarning(
            "prefs: the saved \"" + key.substr(0, 80) + "\" is a text longer than the " +
            std::to_string(kMaxTextBytes) +
            " bytes a saved value may hold; it is set aside in prefs_oversized and reads as absent");
    return SQLITE_OK;
}

// One open database with its statements.
struct Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* find = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* entries = nullptr;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        for (sqlite3_stmt* statement : {find, upsert, remove, removeAll, entries})
            sqlite3_finalize(statement);
        sqlite3_close(db);
    }

    // Fills `failure` from an SQLite code; answers false.
    bool Fail(Failure& failure, int rc) const {
        failure = {db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), KindOf(rc)};
        return false;
    }

    // Opens the file as a prefs database for writing, or answers none and fills `failure`.
    static std::unique_ptr<Connection> OpenWritable(const fs::path& file, Failure& failure) {
        std::error_code ec;
        const auto status = fs::status(file, ec);
        if (fs::exists(status) && !fs::is_regular_file(status)) {
            failure = {"not a regular file", FailureKind::Unusable};
            return nullptr;
        }
        auto connection = std::make_unique<Connection>();
        int rc = sqlite3_open_v2(file.c_str(), &connection->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
        if (rc != SQLITE_OK) {
            connection->Fail(failure, rc);
            return nullptr;
        }
        // SQLite quietly opens a file it may not write for reading only.
        if (sqlite3_db_readonly(connection->db, "main") == 1) {
            failure = {"the file may not be written", FailureKind::ReadOnly};
            return nullptr;
        }
        if (!connection->Prepare(failure, true)) return nullptr;
        return connection;
    }

    // Opens an existing prefs database for reading only, or answers none and fills `failure`.
    static std::unique_ptr<Connection> OpenReadOnly(const fs::path& file, Failure& failure) {
        auto connection = std::make_unique<Connection>();
        int rc = sqlite3_open_v2(file.c_str(), &connection->db, SQLITE_OPEN_READONLY, nullptr);
        if (rc == SQLITE_OK && connection->Prepare(failure, false)) return connection;
        if (rc != SQLITE_OK) connection->Fail(failure, rc);
        if (failure.kind == FailureKind::Unusable) return nullptr;
        // A WAL file needs its shared-memory index, which a read-only or full folder cannot hold when
        // it was cleaned up on the last close (and then there is no log to replay either): read the
        // file as it stands.
        connection = std::make_unique<Connection>();
        rc = sqlite3_open_v2(FileUri(file, "immutable=1").c_str(), &connection->db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK) {
            connection->Fail(failure, rc);
            return nullptr;
        }
        if (!connection->Prepare(failure, false)) return nullptr;
        return connection;
    }

    // Checks the file and makes it ready. Until the file is known to be ours nothing is written, so a
    // file that is moved aside keeps its bytes.
    bool Prepare(Failure& failure, bool writable) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 2000);
        // Closing would checkpoint a write-ahead log into the file and delete the log; until the file
        // is known to be ours, both stay as they are.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        // quick_check reads every page: a truncated or damaged file is found now, not on some later read.
        std::string verdict;
        int rc = Query(db, "PRAGMA quick_check", verdict);
        if (rc != SQLITE_OK) return Fail(failure, rc);
        if (verdict != "ok") {
            failure = {verdict, FailureKind::Unusable};
            return false;
        }
        bool found = false;
        std::string problem;
        rc = CheckSchema(db, found, problem);
        if (rc != SQLITE_OK) return Fail(failure, rc);
        if (!problem.empty()) {
            failure = {problem, FailureKind::Unusable};
            return false;
        }
        if (!found && !writable) {
            failure = {"it holds no prefs table", FailureKind::Fault};
            return false;
        }

        if (writable) {
            // WAL with synchronous=NORMAL: each commit reaches the OS at once, so a killed process
            // loses nothing; a power cut may roll back the last commits but never corrupts the file.
            // The log is folded back into the file every few pages and cut back after, so a save
            // needs little room beside it.
            const std::string create = std::string("CREATE TABLE IF NOT EXISTS ") + kTable;
            const std::string checkpoint = "PRAGMA wal_autocheckpoint=" + std::to_string(kCheckpointPages);
            const std::string limit = "PRAGMA journal_size_limit=" + std::to_string(kJournalBytes);
            for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
                                    checkpoint.c_str(), limit.c_str(), create.c_str()}) {
                rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
                if (rc != SQLITE_OK) return Fail(failure, rc);
            }
            rc = SetOversizedAside(db);
            if (rc != SQLITE_OK) return Fail(failure, rc);
        }

        const std::pair<const char*, sqlite3_stmt**> statements[] = {
            {kFind, &find},           {kUpsert, &upsert},   {kDelete, &remove},
            {kDeleteAll, &removeAll}, {kEntries, &entries},
        };
        for (const auto& [sql, statement] : statements) {
            rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
            if (rc != SQLITE_OK) return Fail(failure, rc);
        }
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return true;
    }

    // Runs a statement without results; answers the SQLite code.
    static int Run(sqlite3_stmt* statement) {
        ResetOnExit reset{statement};
        return sqlite3_step(statement);
    }

    // Writes every change in one transaction: all of them reach the file or none. Answers the code.
    int Write(const Pending& changes) {
        int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK && changes.clearAll && (rc = Run(removeAll)) == SQLITE_DONE) rc = SQLITE_OK;
        for (auto it = changes.keys.begin(); rc == SQLITE_OK && it != changes.keys.end(); ++it) {
            const auto& [key, value] = *it;
            sqlite3_stmt* statement = value ? upsert : remove;
            BindText(statement, 1, key);
            if (value) {
                BindText(statement, 2, PrefsTypeName(*value));
                if (const auto* i = std::get_if<int32_t>(&*value))
                    sqlite3_bind_int64(statement, 3, *i);
                else if (const auto* f = std::get_if<float>(&*value))
                    sqlite3_bind_double(statement, 3, *f);
                else
                    BindText(statement, 3, std::get<std::string>(*value));
            }
            rc = Run(statement);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK && !sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return rc;
    }
};

}  // namespace

struct SqlitePrefsStore::Impl {
    fs::path path;
    // None when a disk fault left nothing that could be read.
    std::unique_ptr<Connection> connection;
    // The connection may write; false when it was opened for reading only.
    bool writable = true;
    // Opened read-only, or found so on a write (and said once then): every change is refused.
    bool readOnly = false;
    // The disk refused a write (full, failing) or the file could only be read because of it: changes
    // are kept in `unsaved`, read back from there and written with the next change that gets through.
    bool faulted = false;
    std::string fault;
    Pending unsaved;
    // The open batch's changes, written when it ends.
    bool batchOpen = false;
    Pending batch;
    // A read failed and was said; said again only after a read worked.
    mutable bool readFailing = false;

    // What reads see before the file: the batch, then what a fault kept back.
    std::optional<std::optional<PrefsValue>> Held(std::string_view key) const {
        if (auto held = batch.Lookup(key)) return held;
        return unsaved.Lookup(key);
    }

    // Takes a change: into the batch while one is open, else to the file.
    bool Change(const Pending& change) {
        if (readOnly) return false;
        if (batchOpen) {
            batch.Add(change);
            return true;
        }
        return Commit(change);
    }

    // Writes `change`, with anything a fault kept back before it, in one transaction.
    bool Commit(const Pending& change) {
        Pending all = unsaved;
        all.Add(change);
        if (all.empty()) return true;
        Failure failure;
        if (!writable || !connection) {
            // Opened for reading after a fault: the disk may take writes again.
            if (auto reopened = Connection::OpenWritable(path, failure)) {
                connection = std::move(reopened);
                writable = true;
            }
        }
        if (writable && connection) {
            const int rc = connection->Write(all);
            if (rc == SQLITE_OK) {
                if (faulted) Debug::Log("prefs: saving to " + Quoted(path) + " again");
                faulted = false;
                fault.clear();
                unsaved = {};
                return true;
            }
            failure = {sqlite3_errmsg(connection->db), KindOf(rc)};
            if (failure.kind == FailureKind::ReadOnly && !faulted) {
                readOnly = true;
                WarnNotSaved(failure.error);
                return false;
            }
        }
        unsaved = std::move(all);
        WarnFault(failure.error);
        return false;
    }

    void WarnNotSaved(std::string_view why) const {
        Debug::LogWarning("prefs: " + Quoted(path) + " is read-only (" + std::string(why) +
                          "); the save is loaded, but progress will not be saved this run");
    }

    // Once per fault: the next write that gets through ends it.
    void WarnFault(std::string_view why) {
        if (faulted) return;
        faulted = true;
        fault = std::string(why);
        Debug::LogWarning("prefs: cannot write " + Quoted(path) + " (" + fault +
                          "); progress is not being saved until the disk takes writes again");
    }

    void LogReadFailure(std::string_view what) const {
        if (readFailing) return;
        readFailing = true;
        Debug::LogError("prefs: cannot " + std::string(what) + " in " + Quoted(path) + ": " +
                        sqlite3_errmsg(connection->db));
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

    auto impl = std::make_unique<Impl>();
    impl->path = file;
    Failure failure;
    impl->connection = Connection::OpenWritable(file, failure);
    if (!impl->connection && failure.kind != FailureKind::Unusable) {
        // A save in a place we may not write, or on a full or failing disk, is still the player's save.
        const Failure first = failure;
        const bool saved = fs::is_regular_file(file, ec) && fs::file_size(file, ec) > 0;
        if (saved) impl->connection = Connection::OpenReadOnly(file, failure);
        if (impl->connection || !saved) {
            impl->writable = false;
            if (first.kind == FailureKind::ReadOnly) {
                if (!impl->connection) return inMemory(first.error);
                impl->readOnly = true;
                impl->WarnNotSaved(first.error);
            } else {
                // Nothing saved yet: the game starts fresh and its progress is saved once the disk allows.
                impl->WarnFault(first.error);
            }
            return std::unique_ptr<PrefsStore>(new SqlitePrefsStore(std::move(impl)));
        }
        // A save that cannot be read now must not be written over later: it stays as it is.
        if (failure.kind != FailureKind::Unusable) return inMemory(first.error);
    }
    if (!impl->connection && failure.kind == FailureKind::Unusable) {
        std::string moveError;
        const auto moved = StorageDetail::MoveAside(file, now, moveError);
        if (!moved) return inMemory(failure.error + "; cannot move it aside: " + moveError);
        Debug::LogWarning("prefs: " + Quoted(file) + " is not a prefs store that can be used (" +
                          failure.error + "); moved it to " + Quoted(*moved) + " and started a fresh store");
        impl->connection = Connection::OpenWritable(file, failure);
    }
    if (!impl->connection) return inMemory(failure.error);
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

bool SqlitePrefsStore::readOnly() const {
    return _impl->readOnly;
}

bool SqlitePrefsStore::saving() const {
    return !_impl->readOnly && !_impl->faulted;
}

std::string SqlitePrefsStore::SaveProblem() const {
    if (_impl->readOnly) return "Progress is not being saved: the save folder is read-only";
    if (_impl->faulted) return "Progress is not being saved: " + _impl->fault;
    return {};
}

std::optional<PrefsValue> SqlitePrefsStore::Find(std::string_view key) const {
    if (auto held = _impl->Held(key)) return *held;
    if (!_impl->connection) return std::nullopt;
    sqlite3_stmt* statement = _impl->connection->find;
    ResetOnExit reset{statement};
    BindText(statement, 1, key);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) _impl->readFailing = false;
    if (rc == SQLITE_ROW) {
        std::string problem;
        auto value = ColumnValue(statement, 0, problem);
        if (!value) WarnAboutValue(key, problem);
        return value;
    }
    if (rc != SQLITE_DONE) _impl->LogReadFailure("read \"" + std::string(key) + "\"");
    return std::nullopt;
}

bool SqlitePrefsStore::Set(std::string_view key, const PrefsValue& value) {
    if (!Storable(key, value)) return false;
    Pending change;
    change.keys.emplace(std::string(key), value);
    return _impl->Change(change);
}

bool SqlitePrefsStore::DeleteKey(std::string_view key) {
    Pending change;
    change.keys.emplace(std::string(key), std::nullopt);
    return _impl->Change(change);
}

bool SqlitePrefsStore::DeleteAll() {
    Pending change;
    change.clearAll = true;
    return _impl->Change(change);
}

void SqlitePrefsStore::BeginWrites() {
    _impl->batchOpen = true;
}

bool SqlitePrefsStore::CommitWrites() {
    _impl->batchOpen = false;
    const Pending batch = std::exchange(_impl->batch, {});
    return _impl->Commit(batch);
}

std::vector<PrefsEntry> SqlitePrefsStore::Entries() const {
    std::map<std::string, PrefsValue, std::less<>> merged;
    bool cleared = _impl->unsaved.clearAll || _impl->batch.clearAll;
    if (_impl->connection && !cleared) {
        sqlite3_stmt* statement = _impl->connection->entries;
        ResetOnExit reset{statement};
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            const std::string_view key = ColumnText(statement, 0);
            std::string problem;
            if (auto value = ColumnValue(statement, 1, problem))
                merged.emplace(std::string(key), std::move(*value));
            else
                WarnAboutValue(key, problem);
        }
        if (rc != SQLITE_DONE) _impl->LogReadFailure("list the keys");
    }
    for (const Pending* held : {&_impl->unsaved, &_impl->batch}) {
        if (held->clearAll) merged.clear();
        for (const auto& [key, value] : held->keys) {
            if (value)
                merged.insert_or_assign(key, *value);
            else
                merged.erase(key);
        }
    }
    std::vector<PrefsEntry> entries;
    entries.reserve(merged.size());
    for (auto& [key, value] : merged) entries.push_back({key, std::move(value)});
    return entries;
}

}  // namespace Engine
