/*
 * Keeps one best score per leaderboard and day in an SQLite table and hands back ranked lists and
 * overall bests. Initialize must run first: it opens the database through Impl::Open, which
 * decides between using the file, reading it only, moving it aside or failing sign-in. Reports
 * then go through Reopen and an upsert, while Top and Best query the same connection, whichever
 * way it was opened. Sign-ins, accepted report calls and requests to show a board are also noted
 * in the current EventJournal, if one is set. Results reach the rest of the game through events,
 * raised synchronously.
 */
#include "engine/platform/GameServices.h"

#include <sqlite3.h>

#include <chrono>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/EventJournal.h"
#include "engine/storage/internal/MoveAside.h"

namespace Engine {

namespace {

GameServices* g_current = nullptr;

// The table as this service makes it; a file whose scores table differs, or that keeps a view,
// trigger or index on it, is not ours (a trigger could quietly drop every score).
constexpr const char* kTable =
    "scores(leaderboard TEXT NOT NULL, day TEXT NOT NULL, "
    "score INTEGER NOT NULL, PRIMARY KEY(leaderboard, day)) WITHOUT ROWID";
// The log is folded into the file every few pages and cut back after, so a small folder keeps saving.
constexpr const char* kPragmas =
    "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=4; "
    "PRAGMA journal_size_limit=16384";
// The two-argument MAX keeps the higher score whatever the order of reports: with 120 stored, a
// report of 90 leaves 120 and one of 150 replaces it.
constexpr const char* kReport =
    "INSERT INTO scores(leaderboard, day, score) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(leaderboard, day) DO UPDATE SET score = MAX(score, excluded.score)";
// Days written as YYYY-MM-DD sort as text in calendar order, so the tie goes to the earlier date.
constexpr const char* kTop =
    "SELECT score, day FROM scores WHERE leaderboard = ?1 ORDER BY score DESC, day ASC LIMIT ?2";
// An aggregate without GROUP BY yields one row even when nothing matches, holding NULL; Best has
// to test for that.
constexpr const char* kBest = "SELECT MAX(score) FROM scores WHERE leaderboard = ?1";

void Note(const char* name, std::vector<EventParam> params = {}) {
    if (EventJournal* journal = EventJournal::Current())
        journal->Record({"leaderboard", name, std::move(params)});
}

// A prepared statement that finalises itself.
class Statement {
public:
    // A null connection or a failed prepare leaves the statement null, so callers test it before
    // binding or stepping.
    Statement(sqlite3* db, const char* sql) {
        if (db) sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return _stmt != nullptr; }
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view may die before Step. Parameters
    // count from 1, result columns from 0.
    void Bind(int index, std::string_view text) {
        sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, int64_t value) { sqlite3_bind_int64(_stmt, index, value); }
    int Step() { return sqlite3_step(_stmt); }
    int64_t Int(int column) const { return sqlite3_column_int64(_stmt, column); }
    bool IsNull(int column) const { return sqlite3_column_type(_stmt, column) == SQLITE_NULL; }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
        return text ? text : "";
    }

private:
    sqlite3_stmt* _stmt = nullptr;
};

}  // namespace

struct GameServices::Impl {
    std::filesystem::path file;  // empty: in memory
    sqlite3* db = nullptr;
    // Opened for reading only after a disk fault: reports try to open it for writing again.
    bool writable = true;
    // A report was not kept; said once, until one is kept again.
    bool failing = false;

    // Unusable means the file itself is wrong and may be moved aside; Fault means the disk, a lock
    // or the like, and the file must stay where it is.
    enum class Trouble { None, Unusable, Fault };

    ~Impl() { Close(); }
    // Statements must be finalised before this runs: sqlite3_close refuses a connection that still
    // has some.
    void Close() {
        if (db) sqlite3_close(db);
        db = nullptr;
    }
    // Reads the message from the open connection, so it must be called before Close. The mask
    // drops the extended part of the code: 267 (SQLITE_CORRUPT_VTAB) & 0xff is 11, SQLITE_CORRUPT,
    // hence Unusable.
    Trouble Fail(int rc, std::string& error) const {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        const int primary = rc & 0xff;
        return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Trouble::Unusable : Trouble::Fault;
    }
    // Every schema entry on or under the name scores must be our table.
    Trouble CheckShape(std::string& error) const {
        // SQLite stores the statement's text without IF NOT EXISTS, and it is compared letter by
        // letter. Even a changed space in kTable would make existing files count as foreign and be
        // moved aside.
        const std::string ours = std::string("CREATE TABLE ") + kTable;
        Statement shape(db,
                        "SELECT type, name, sql FROM sqlite_master WHERE name = 'scores' COLLATE NOCASE "
                        "OR tbl_name = 'scores' COLLATE NOCASE");
        if (!shape) return Fail(SQLITE_ERROR, error);
        int rc;
        while ((rc = shape.Step()) == SQLITE_ROW) {
            if (shape.Text(0) == "table" && shape.Text(1) == "scores" && shape.Text(2) == ours) continue;
            error = "it holds the " + shape.Text(0) + " \"" + shape.Text(1) + "\" where the scores are kept";
            return Trouble::Unusable;
        }
        // A new file has no matching entries and passes; TryOpen creates the table afterwards.
        return rc == SQLITE_DONE ? Trouble::None : Fail(rc, error);
    }
    // Opens the file and makes sure it holds our table; `error` says why not.
    Trouble TryOpen(std::string& error, bool forWriting = true) {
        Close();
        std::error_code ec;
        const auto status = std::filesystem::status(file, ec);
        if (!file.empty() && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
            error = "not a regular file";
            return Trouble::Unusable;
        }
        const std::string name = file.empty() ? ":memory:" : file.string();
        // With immutable=1 SQLite takes no locks and needs no log or shared-memory file beside the
        // database, so reading works where nothing can be written.
        int rc = forWriting
                     ? sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
                     : sqlite3_open_v2(("file:" + name + "?immutable=1").c_str(), &db,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, error);
        // From here on result codes carry extra detail in their upper bits, which Fail masks off.
        sqlite3_extended_result_codes(db, 1);
        // Waits up to a second for another connection's lock before reporting busy, which counts
        // as a Fault.
        sqlite3_busy_timeout(db, 1000);
        {
            // Reads every page: a damaged file is found now, not on some later report.
            Statement check(db, "PRAGMA quick_check");
            if (!check) return Fail(sqlite3_errcode(db), error);
            rc = check.Step();
            if (rc != SQLITE_ROW) return Fail(rc, error);
            if (check.Text(0) != "ok") {
                error = check.Text(0);
                return Trouble::Unusable;
            }
        }
        if (const Trouble trouble = CheckShape(error); trouble != Trouble::None) return trouble;
        if (!forWriting) return Trouble::None;
        // As the prefs store: a kill loses nothing committed, a power cut at worst the last reports.
        const std::string create = std::string("CREATE TABLE IF NOT EXISTS ") + kTable;
        for (const char* sql : {kPragmas, create.c_str()}) {
            rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) return Fail(rc, error);
        }
        return Trouble::None;
    }
    bool Open() {
        if (db) return true;
        std::string error;
        Trouble trouble = TryOpen(error);
        if (trouble == Trouble::None) return true;
        if (trouble == Trouble::Fault && !file.empty()) {
            // A full or failing disk: the day's scores are still shown, and kept again once it allows.
            std::string readError;
            if (TryOpen(readError, false) == Trouble::None) {
                writable = false;
                Warn("cannot write " + file.string() + " (" + error +
                     "); the board is shown but new scores "
                     "are not kept until the disk takes writes again");
                return true;
            }
            // With db null again, a later Initialize starts over from the first attempt.
            Close();
            Debug::LogError("Leaderboard: " + file.string() + " cannot be used now (" + error +
                            "); it is left as it is and sign-in fails");
            return false;
        }
        Close();
        if (file.empty()) {
            Debug::LogError("Leaderboard: " + error);
            return false;
        }
        std::string moveError;
        auto moved = StorageDetail::MoveAside(file, std::chrono::system_clock::now(), moveError);
        if (!moved) {
            Debug::LogError("Leaderboard: " + file.string() + " cannot be used (" + error +
                            ") nor moved aside (" + moveError + "); sign-in fails");
            return false;
        }
        Debug::LogWarning("Leaderboard: " + file.string() + " could not be used (" + error + "); moved to " +
                          moved->string() + ", starting a new one");
        // Tried once more only, now with the old file out of the way, so a folder that keeps
        // failing cannot cause a loop.
        trouble = TryOpen(error);
        if (trouble == Trouble::None) return true;
        Close();
        Debug::LogError("Leaderboard: " + error + "; sign-in fails");
        return false;
    }
    // Once per fault.
    void Warn(const std::string& text) {
        if (!failing) Debug::LogWarning("Leaderboard: " + text);
        failing = true;
    }
    // Before a report: a board opened for reading after a fault tries to take writes again.
    void Reopen() {
        if (writable) return;
        // TryOpen begins with Close, so the reading connection is taken out first. It is closed
        // only once the new one works; otherwise it is put back and the board stays readable.
        sqlite3* reading = std::exchange(db, nullptr);
        std::string error;
        if (TryOpen(error) == Trouble::None) {
            sqlite3_close(reading);
            writable = true;
            return;
        }
        Close();
        db = reading;
    }
};

GameServices::GameServices() : _impl(std::make_unique<Impl>()) {}

// Nothing is opened until Initialize. A folder that cannot be created shows up there, as a failed
// open.
GameServices::GameServices(const std::filesystem::path& dataDir) : _impl(std::make_unique<Impl>()) {
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    _impl->file = dataDir / FileName;
}

GameServices::~GameServices() {
    if (g_current == this) g_current = nullptr;
}

void GameServices::Initialize() {
    // Set before the events go out, so a listener can report scores straight away.
    _signedIn = _impl->Open();
    Note("sign_in", {{"result", std::string(_signedIn ? "succeeded" : "failed")}});
    if (_signedIn)
        OnUserLoginSucceeded.Invoke();
    else
        OnUserLoginFailed.Invoke();
}

void GameServices::ReportScore(std::string_view leaderboard, int64_t score, std::string_view day) {
    if (!_signedIn) return;
    // Noted before the write is tried, so the journal also holds reports the database did not
    // keep.
    Note("report", {{"leaderboard", std::string(leaderboard)}, {"score", score}});
    _impl->Reopen();
    if (!_impl->writable) return;
    Statement report(_impl->db, kReport);
    if (!report) return;
    report.Bind(1, leaderboard);
    report.Bind(2, day);
    report.Bind(3, score);
    // A score below the day's best also ends in SQLITE_DONE, so it counts as kept.
    if (report.Step() != SQLITE_DONE) {
        _impl->Warn(std::string("scores are not kept until the disk takes writes again: ") +
                    sqlite3_errmsg(_impl->db));
        return;
    }
    if (_impl->failing) Debug::Log("Leaderboard: scores are kept again");
    _impl->failing = false;
}

std::vector<LeaderboardEntry> GameServices::Top(std::string_view leaderboard, int count) const {
    std::vector<LeaderboardEntry> entries;
    Statement top(_impl->db, kTop);
    // SQLite reads a negative LIMIT as no limit, so a count of -1 would otherwise return the whole
    // board. Before sign-in the connection is null and the list is empty.
    if (!top || count <= 0) return entries;
    top.Bind(1, leaderboard);
    top.Bind(2, static_cast<int64_t>(count));
    while (top.Step() == SQLITE_ROW) entries.push_back({top.Int(0), top.Text(1)});
    return entries;
}

int64_t GameServices::Best(std::string_view leaderboard) const {
    Statement best(_impl->db, kBest);
    if (!best) return 0;
    best.Bind(1, leaderboard);
    if (best.Step() != SQLITE_ROW || best.IsNull(0)) return 0;
    return best.Int(0);
}

void GameServices::ShowLeaderboard(std::string_view leaderboard) {
    Note("show", {{"leaderboard", std::string(leaderboard)}});
    OnShowLeaderboard.Invoke(std::string(leaderboard));
}

GameServices* GameServices::Current() {
    return g_current;
}

// The pointer is not owned; the destructor clears it only if it still points to the service being
// destroyed.
void GameServices::SetCurrent(GameServices* services) {
    g_current = services;
}

}  // namespace Engine
