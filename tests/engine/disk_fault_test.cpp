// Saves, scores and the event journal on a disk that fills up, in a folder that is small, and beside
// files that are not what they should be.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/EventJournal.h"
#include "engine/platform/GameServices.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/SqlitePrefsStore.h"

namespace {

namespace fs = std::filesystem;
using namespace Engine;

// Reads all bytes unchanged, newlines included. A file that cannot be opened gives an empty
// string, so callers that look at the last character need a file they know has content.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A 200 KB tmpfs of its own, so it can be filled without touching the machine's disk.
class SmallDisk : public ::testing::Test {
protected:
    // Mounting needs rights that many machines withhold, so a refused mount skips the test instead
    // of failing it. On that path the folder is removed here, because TearDown has no mount to
    // undo.
    void SetUp() override {
        char pattern[] = "/tmp/vantora-disk-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _dir = pattern;
        if (mount("tmpfs", _dir.c_str(), "tmpfs", 0, "size=200k") != 0) {
            // The reason is copied before the folder is removed, since that call can overwrite
            // errno.
            const std::string why = std::strerror(errno);
            fs::remove(_dir);
            _dir.clear();
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << why << "); needs root and mount rights";
        }
    }
    // GoogleTest runs this even after SetUp has skipped, and an empty path tells it there is
    // nothing to undo. The order matters otherwise: the folder is a mount point until umount, and
    // only then can it be removed, empty again because its files went with the tmpfs.
    void TearDown() override {
        if (_dir.empty()) return;
        umount(_dir.c_str());
        fs::remove(_dir);
    }
    const fs::path& dir() const { return _dir; }

    // Writes a filler file until the disk refuses another byte.
    void Fill() {
        std::FILE* file = std::fopen((_dir / "filler").c_str(), "ab");
        ASSERT_NE(file, nullptr);
        const std::string block(4096, 'f');
        // Both calls are checked because fwrite may only fill the stream's own buffer. It is the
        // flush that meets the full disk and ends the loop.
        while (std::fwrite(block.data(), 1, block.size(), file) == block.size() && std::fflush(file) == 0) {
        }
        // Once a whole block has been refused, single bytes are still offered to use up what
        // little may be left. Their failures are expected and ignored.
        for (int i = 0; i < 64; ++i) std::fwrite("f", 1, 1, file), std::fflush(file);
        std::fclose(file);
    }
    void Free() { fs::remove(_dir / "filler"); }

    // Counts the files that were put aside as damaged, recognised by ".corrupt-" in their names.
    // Zero means that the original file was left where it was.
    int Corrupt() const {
        int moved = 0;
        for (const auto& entry : fs::directory_iterator(_dir))
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) ++moved;
        return moved;
    }

private:
    // Empty while no tmpfs is mounted; TearDown relies on that.
    fs::path _dir;
};

// Counts whatever is not a plain message, so errors count along with warnings. Only lines logged
// during the capture's lifetime are seen, which is why tests create it after their healthy setup.
int Warnings(const LogCapture& log) {
    int count = 0;
    for (const auto& entry : log.entries()) count += entry.level != LogLevel::Message;
    return count;
}

// Follows one save through a fault: written while there is room, opened on a full disk, changed
// while writes are refused, then written out again once there is space. The final reopening proves
// what reached the file.
TEST_F(SmallDisk, ASaveOnAFullDiskLoadsStaysAndIsSavedOnceSpaceReturns) {
    const fs::path file = dir() / "prefs.sqlite3";
    {
        auto store = SqlitePrefsStore::Open(file);
        store->SetInt("Level_d_int", 7);
        store->SetFloat("PlayerScore_d_int", 115);
    }
    Fill();
    LogCapture log;
    auto store = SqlitePrefsStore::Open(file);
    // Open returns the general store type. A null cast would mean that it had fallen back to some
    // other kind of store, without the saved values.
    auto* sqlite = dynamic_cast<SqlitePrefsStore*>(store.get());
    ASSERT_NE(sqlite, nullptr) << "a full disk is no reason to start from nothing";
    EXPECT_EQ(store->GetInt("Level_d_int"), 7);
    EXPECT_EQ(store->GetFloat("PlayerScore_d_int"), 115);
    EXPECT_EQ(Corrupt(), 0) << "a healthy file is never moved aside";
    EXPECT_FALSE(sqlite->saving());
    EXPECT_NE(store->SaveProblem().find("Progress is not being saved"), std::string::npos);

    // Play on: the changes are read back this run, each refused write stays silent after the first.
    for (int i = 0; i < 200; ++i) EXPECT_FALSE(store->SetFloat("PlayerScore_d_int", 116.0f + i));
    // A refused write still changes the value held in the running store, which the next line reads
    // back as 8 although the file still has 7.
    EXPECT_FALSE(store->SetInt("Level_d_int", 8));
    EXPECT_EQ(store->GetInt("Level_d_int"), 8);
    EXPECT_EQ(Warnings(log), 1) << "one warning per fault, not one per write";

    Free();
    // This key was not among the refused ones, yet its success has to carry the held back level
    // and score to the file too, as the reopened store shows.
    EXPECT_TRUE(store->SetInt("Sound_d_int", 1)) << "saving resumes when space returns";
    EXPECT_TRUE(sqlite->saving());
    EXPECT_EQ(store->SaveProblem(), "");
    EXPECT_TRUE(log.Contains("again"));
    // Closed first, so that the values below come from the file and not from this store's memory.
    store.reset();
    auto reopened = SqlitePrefsStore::Open(file);
    EXPECT_EQ(reopened->GetInt("Level_d_int"), 8) << "what the fault held back is saved too";
    // The last of the 200 refused writes: 116 + 199 = 315.
    EXPECT_EQ(reopened->GetFloat("PlayerScore_d_int"), 315);
    EXPECT_EQ(reopened->GetInt("Sound_d_int"), 1);
}

TEST_F(SmallDisk, ADiskThatFillsMidRunWarnsOnceAndABatchStaysWhole) {
    const fs::path file = dir() / "prefs.sqlite3";
    auto store = SqlitePrefsStore::Open(file);
    auto* sqlite = dynamic_cast<SqlitePrefsStore*>(store.get());
    ASSERT_NE(sqlite, nullptr);
    store->SetFloat("PlayerScore_d_int", 1000);
    LogCapture log;
    Fill();
    // Big enough that the log needs new pages the disk does not have.
    for (int i = 0; i < 5; ++i) store->SetString("Filler" + std::to_string(i), std::string(3000, 'x'));
    // The two writes form one purchase, the score falling from 1000 to 940 and the characters
    // gained for it. The batch has to reach the file completely or not at all.
    store->BeginBatch();
    store->SetFloat("PlayerScore_d_int", 940);
    store->SetString("OpenedCharacters", "0,3");
    EXPECT_FALSE(store->EndBatch());
    EXPECT_FALSE(sqlite->saving());
    EXPECT_EQ(Warnings(log), 1);
    EXPECT_EQ(store->GetFloat("PlayerScore_d_int"), 940);

    // Another process sees the file as it was: the purchase is not half there.
    {
        // A separate read-only connection sees just what has been committed, whereas `store` would
        // answer with the values it holds in memory.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs WHERE key = 'OpenedCharacters'", -1, &statement,
                           nullptr);
        ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(statement, 0), 0);
        // The statement has to be finalized first, because sqlite3_close refuses to close a
        // connection that still has one open.
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }
    Free();
    // One ordinary write after the space returns is enough to bring both halves of the refused
    // batch into the file.
    EXPECT_TRUE(store->SetInt("Level_d_int", 1));
    store.reset();
    auto reopened = SqlitePrefsStore::Open(file);
    EXPECT_EQ(reopened->GetFloat("PlayerScore_d_int"), 940);
    EXPECT_EQ(reopened->GetString("OpenedCharacters"), "0,3");
}

// The prefs store, the leaderboard and the journal share the folder: none may crowd the others out.
TEST_F(SmallDisk, ASmallFolderKeepsSavingWithItsLogsBounded) {
    // Declared outside the block so that warnings logged while the store and the services close
    // are counted as well.
    LogCapture log;
    {
        auto store = SqlitePrefsStore::OpenInDirectory(dir());
        GameServices services(dir());
        services.Initialize();
        ASSERT_TRUE(services.IsInitialized());
        int refused = 0;
        for (int i = 0; i < 3000; ++i) {
            refused += !store->SetFloat("PlayerScore_d_int", static_cast<float>(i));
            if (i % 10 == 0) {
                store->BeginBatch();
                store->SetInt("Level_d_int", i);
                store->SetInt("ThemeIndex_d_int", i % 7);
                refused += !store->EndBatch();
                // The days cycle through 01 to 09: i = 0 gives 1, 10 gives 2, 80 gives 9 and 90
                // gives 1 again. Scores rise all the while, so later reports replace lower ones
                // for the same day.
                services.ReportScore("Score", i, "2027-01-0" + std::to_string(1 + i % 9));
            }
        }
        EXPECT_EQ(refused, 0);
        uintmax_t total = 0;
        // Measured while the databases are still open, so their side files count towards the
        // total.
        for (const auto& entry : fs::directory_iterator(dir())) total += entry.file_size();
        EXPECT_LT(total, 200u * 1024) << "the write-ahead logs are checkpointed and cut back";
        // Scores are reported at multiples of ten, and the last one below 3000 is 2990.
        EXPECT_EQ(services.Best("Score"), 2990);
    }
    // The text after << is evaluated only when the check fails, and then there is at least one
    // entry, so front() is not called on an empty list.
    EXPECT_EQ(Warnings(log), 0) << log.entries().front().text;
}

TEST_F(SmallDisk, TheJournalKeepsWholeLinesAndCatchesUpWhenSpaceReturns) {
    EventJournal journal(dir());
    // Written while there is room, which gives the file one whole line for the later check on its
    // last character.
    journal.Record({"analytics", "first"});
    LogCapture log;
    Fill();
    for (int i = 0; i < 100; ++i) journal.Record({"analytics", "during", {{"i", int64_t{i}}}});
    EXPECT_EQ(Warnings(log), 1) << "one line for the fault, not one per record";
    const std::string full = ReadFile(dir() / EventJournal::FileName);
    EXPECT_EQ(full.back(), '\n') << "no torn line is left behind";
    Free();
    // The refused records are not retried by a timer here; the next record after space returns is
    // what brings them along. Number 99 is the last of the hundred, so finding it shows that the
    // end of the backlog arrived.
    journal.Record({"analytics", "after"});
    const std::string after = ReadFile(dir() / EventJournal::FileName);
    EXPECT_NE(after.find("\"after\""), std::string::npos) << "the journal writes again";
    EXPECT_NE(after.find("\"i\":99"), std::string::npos) << "what the disk refused follows";
    EXPECT_TRUE(log.Contains("again"));
}

TEST_F(SmallDisk, AScoreBoardOnAFullDiskIsShownNotMovedAside) {
    {
        GameServices services(dir());
        services.Initialize();
        services.ReportScore("Score", 420, "2027-01-03");
    }
    // The first services object is gone by now, so the second one has to open an existing board
    // with no room to write.
    Fill();
    GameServices services(dir());
    services.Initialize();
    EXPECT_TRUE(services.IsInitialized());
    EXPECT_EQ(services.Best("Score"), 420) << "the day's scores are still there";
    EXPECT_EQ(Corrupt(), 0);
    Free();
    services.ReportScore("Score", 500, "2027-01-04");
    EXPECT_EQ(services.Best("Score"), 500) << "kept again once space returns";
}

// ---------------------------------------------------------------------------------------------
// Files that are not what the game keeps there.

struct HostileFile {
    // Also becomes the last part of the test's name, where GoogleTest allows only letters, digits
    // and underscores.
    const char* name;
    // Plants the odd file in an otherwise empty folder before the engine looks at it.
    std::function<void(const fs::path& dir)> make;
    // What the game made of it, in a few words.
    std::function<std::string(const fs::path& dir)> run;
    // Has to equal the text that `run` returns, word for word.
    const char* outcome;
};

// Opening creates the file if it is not there. The function returns void because ASSERT_EQ leaves
// by a plain return.
void MakeDatabase(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

// The one table layout here that the board is expected to keep. BoardWithOurTable uses it as it
// is, and the trigger case adds to it, so that there the trigger alone is what is wrong.
constexpr const char* kScoresTable =
    "CREATE TABLE scores(leaderboard TEXT NOT NULL, day TEXT NOT NULL, score INTEGER NOT NULL, "
    "PRIMARY KEY(leaderboard, day)) WITHOUT ROWID;";

// Records one event, then describes two things: whether the journal still holds it in memory and,
// for a real file, how many complete JSON lines are on disk.
std::string JournalOutcome(const fs::path& dir) {
    EventJournal journal(dir);
    journal.Record({"analytics", "started"});
    const fs::path file = dir / EventJournal::FileName;
    std::string outcome = journal.Take().size() == 1 ? "kept in memory" : "lost";
    // symlink_status does not follow links, so a link to a device is not taken for a regular file.
    // The test also keeps away from a FIFO, where opening for reading would wait for a writer.
    if (fs::is_regular_file(fs::symlink_status(file))) {
        std::ifstream in(file);
        int whole = 0;
        // accept answers true or false without throwing, so a torn line simply does not count. For
        // the torn journal the expected two are the first line and the new record, which must not
        // have been glued to the fragment.
        for (std::string line; std::getline(in, line);) whole += nlohmann::json::accept(line);
        outcome += ", " + std::to_string(whole) + " whole lines";
    }
    return outcome;
}

// Reports a score of 5 and then asks for the best, so a board that opens but loses its rows gives
// a different text from one that works.
std::string BoardOutcome(const fs::path& dir) {
    GameServices services(dir);
    services.Initialize();
    if (!services.IsInitialized()) return "signed out";
    services.ReportScore("Score", 5, "2027-01-04");
    std::string moved = "kept in place";
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind("leaderboard.sqlite3.corrupt-", 0) == 0)
            moved = "moved aside";
    return moved + ", best " + std::to_string(services.Best("Score"));
}

class HostileFiles : public ::testing::TestWithParam<HostileFile> {};

// The log capture starts after the file is planted, so it holds only what the engine says about
// it. A run that blocked on a FIFO would not return at all, so getting here is part of the check.
TEST_P(HostileFiles, AreLeftAloneOrMovedAsideAndNothingHangs) {
    char pattern[] = "/tmp/vantora-hostile-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    GetParam().make(dir);
    LogCapture log;
    EXPECT_EQ(GetParam().run(dir), GetParam().outcome);
    EXPECT_LE(Warnings(log), 2) << "said once";
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, HostileFiles,
    ::testing::Values(
        HostileFile{"JournalIsAFifo",
                    [](const fs::path& dir) { mkfifo((dir / EventJournal::FileName).c_str(), 0644); },
                    JournalOutcome, "kept in memory"},
        HostileFile{
            "JournalLinksToADevice",
            [](const fs::path& dir) { fs::create_symlink("/dev/null", dir / EventJournal::FileName); },
            JournalOutcome, "kept in memory"},
        HostileFile{"JournalEndsInATornLine",
                    [](const fs::path& dir) {
                        // The temporary stream is closed at the end of this statement, so the
                        // bytes are in the file before the journal opens it. The second record
                        // stops inside a key, with no closing newline.
                        std::ofstream(dir / EventJournal::FileName)
                            << "{\"name\":\"a\"}\n{\"name\":\"b\",\"par";
                    },
                    JournalOutcome, "kept in memory, 2 whole lines"},
        HostileFile{"BoardWithADeleteTrigger",
                    [](const fs::path& dir) {
                        // With this trigger each inserted score would be deleted at once. A best
                        // of 5 is therefore only possible on a fresh board.
                        MakeDatabase(
                            dir / GameServices::FileName,
                            (std::string(kScoresTable) +
                             "CREATE TRIGGER drop_all AFTER INSERT ON scores BEGIN DELETE FROM scores; END;")
                                .c_str());
                    },
                    BoardOutcome, "moved aside, best 5"},
        HostileFile{"BoardWithAViewNamedScores",
                    [](const fs::path& dir) {
                        // The view offers the right column names, so reading from it works, but
                        // SQLite refuses inserts into a plain view. Checking names alone would
                        // accept it.
                        MakeDatabase(
                            dir / GameServices::FileName,
                            "CREATE TABLE other(x); CREATE VIEW scores AS SELECT x AS leaderboard, x AS "
                            "day, x AS score FROM other;");
                    },
                    BoardOutcome, "moved aside, best 5"},
        HostileFile{"BoardWithAnotherScoresTable",
                    [](const fs::path& dir) {
                        // Nearly the right table: it has the three expected columns, but also an
                        // extra one, and no primary key.
                        MakeDatabase(
                            dir / GameServices::FileName,
                            "CREATE TABLE scores(leaderboard TEXT, day TEXT, score INTEGER, extra);");
                    },
                    BoardOutcome, "moved aside, best 5"},
        HostileFile{"BoardWithOurTable",
                    [](const fs::path& dir) { MakeDatabase(dir / GameServices::FileName, kScoresTable); },
                    BoardOutcome, "kept in place, best 5"},
        HostileFile{"BoardIsAFifo",
                    [](const fs::path& dir) { mkfifo((dir / GameServices::FileName).c_str(), 0644); },
                    BoardOutcome, "moved aside, best 5"},
        HostileFile{"PrefsIsAFifo",
                    [](const fs::path& dir) { mkfifo((dir / SqlitePrefsStore::FileName).c_str(), 0644); },
                    [](const fs::path& dir) {
                        // Both conditions are needed: the cast shows that it is still a store on
                        // disk, and the write shows that the file behind it can be saved to.
                        auto store = SqlitePrefsStore::OpenInDirectory(dir);
                        return std::string(dynamic_cast<SqlitePrefsStore*>(store.get()) &&
                                                   store->SetInt("Level_d_int", 2)
                                               ? "moved aside, saving"
                                               : "not saving");
                    },
                    "moved aside, saving"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
