/*
 * Keeps the best score of each leaderboard and day in a SQLite table and answers top lists and
 * overall bests from it. Initialize comes first, as it opens the database: until it succeeds
 * ReportScore does nothing, Top is empty and Best is 0. Queries run through Statement, which
 * prepares, binds and steps, and finalises when it leaves scope. Sign-in results, reports and
 * requests for the leaderboard screen are also noted in the current EventJournal.
 */
#include "engine/platform/GameServices.h"

#include <sqlite3.h>

#include <chrono>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/EventJournal.h"
#include "engine/storage/internal/MoveAside.h"

namespace Engine {

namespace {

GameServices* g_current = nullptr;

// The key allows one row per leaderboard and day, which the ON CONFLICT clause of kReport relies
// on.
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS scores(leaderboard TEXT NOT NULL, day TEXT NOT NULL, "
    "score INTEGER NOT NULL, PRIMARY KEY(leaderboard, day)) WITHOUT ROWID";
// Reads no rows: preparing it fails when a column is missing, which exposes a foreign "scores"
// table that CREATE TABLE IF NOT EXISTS would leave as it is.
constexpr const char* kShape = "SELECT leaderboard, day, score FROM scores LIMIT 0";
// With 50 stored for the day, a report of 30 leaves MAX(50, 30) = 50 and a report of 70 raises it
// to 70.
constexpr const char* kReport =
    "INSERT INTO scores(leaderboard, day, score) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(leaderboard, day) DO UPDATE SET score = MAX(score, excluded.score)";
constexpr const char* kTop =
    "SELECT score, day FROM scores WHERE leaderboard = ?1 ORDER BY score DESC, day ASC LIMIT ?2";
constexpr const char* kBest = "SELECT MAX(score) FROM scores WHERE leaderboard = ?1";

void Note(const char* name, std::vector<EventParam> params = {}) {
    if (EventJournal* journal = EventJournal::Current())
        journal->Record({"leaderboard", name, std::move(params)});
}

// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        // A null db or a failed prepare leaves _stmt null, which callers detect through operator
        // bool.
        if (db) sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return _stmt != nullptr; }
    void Bind(int index, std::string_view text) {
        // The length is passed because a string_view need not end in a zero, and SQLITE_TRANSIENT
        // makes SQLite copy the text, so the view may go away before Step.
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

    ~Impl() { Close(); }
    void Close() {
        // Statements must be finalised before this, since sqlite3_close refuses to close a
        // connection that still has one.
        if (db) sqlite3_close(db);
        db = nullptr;
    }
    // Opens the file and makes sure it holds our table; answers an error, "" when usable.
    std::string TryOpen() {
        const std::string name = file.empty() ? ":memory:" : file.string();
        // SQLite usually hands back a handle even when opening fails. It carries the error text
        // and still has to be closed, which Open does.
        if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK)
            return db ? sqlite3_errmsg(db) : "out of memory";
        // Waits up to a second for a lock held by another connection before giving up.
        sqlite3_busy_timeout(db, 1000);
        // As the prefs store: a kill loses nothing committed, a power cut at worst the last reports.
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        char* message = nullptr;
        if (sqlite3_exec(db, kCreate, nullptr, nullptr, &message) != SQLITE_OK) {
            // Copied before the free below, which releases SQLite's own text.
            std::string error = message ? message : "cannot create the scores table";
            sqlite3_free(message);
            return error;
        }
        if (!Statement(db, kShape)) return "the scores table is not ours";
        return {};
    }
    // Tries at most twice: when the first attempt fails, the file is moved aside and a new one is
    // created in its place. An already open database is kept, so a repeated Initialize does not
    // reopen it.
    bool Open() {
        if (db) return true;
        std::string error = TryOpen();
        if (error.empty()) return true;
        // Releases the failed handle before the file is moved and before the second TryOpen
        // overwrites db.
        Close();
        // An in-memory database has no file to move aside, so its first failure is final.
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
        error = TryOpen();
        if (error.empty()) return true;
        Close();
        Debug::LogError("Leaderboard: " + error + "; sign-in fails");
        return false;
    }
};

GameServices::GameServices() : _impl(std::make_unique<Impl>()) {}

GameServices::GameServices(const std::filesystem::path& dataDir) : _impl(std::make_unique<Impl>()) {
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    // Only the path is set here; the file is opened by Initialize.
    _impl->file = dataDir / FileName;
}

GameServices::~GameServices() {
    if (g_current == this) g_current = nullptr;
}

void GameServices::Initialize() {
    _signedIn = _impl->Open();
    Note("sign_in", {{"result", std::string(_signedIn ? "succeeded" : "failed")}});
    if (_signedIn)
        OnUserLoginSucceeded.Invoke();
    else
        OnUserLoginFailed.Invoke();
}

void GameServices::ReportScore(std::string_view leaderboard, int64_t score, std::string_view day) {
    if (!_signedIn) return;
    Note("report", {{"leaderboard", std::string(leaderboard)}, {"score", score}});
    Statement report(_impl->db, kReport);
    if (!report) return;
    report.Bind(1, leaderboard);
    report.Bind(2, day);
    report.Bind(3, score);
    // An insert returns no rows, so success is SQLITE_DONE and not SQLITE_ROW.
    if (report.Step() != SQLITE_DONE)
        Debug::LogError(std::string("Leaderboard: score not kept: ") + sqlite3_errmsg(_impl->db));
}

std::vector<LeaderboardEntry> GameServices::Top(std::string_view leaderboard, int count) const {
    std::vector<LeaderboardEntry> entries;
    Statement top(_impl->db, kTop);
    // SQLite reads a negative LIMIT as no limit, so a count below zero must not reach the query.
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
    // MAX without GROUP BY yields one row even when no score matches; its value is then NULL, so
    // the row alone does not prove there is a score.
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

void GameServices::SetCurrent(GameServices* services) {
    g_current = services;
}

}  // namespace Engine
