/*
 * Checks that saved preferences and JSON records read back exactly as written, and that damaged or
 * unwritable storage is handled without losing data. One parameterised fixture puts the memory,
 * SQLite and cached SQLite stores through the same contract. The SQLite tests then build a save on
 * disk in a TempDir, open it, and compare the store, the files left behind and the log lines. Log
 * lines are counted by a LogCapture created after the setup, so that only the step under test is
 * measured. Permission checks run in a child process that reports through its exit code, and the
 * last parts cover the process-wide current store and the JSON field visitor.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/CachedPrefsStore.h"
#include "engine/storage/JsonUtility.h"
#include "engine/storage/MemoryPrefsStore.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/SqlitePrefsStore.h"
#include "tests/engine/SavedRows.h"

namespace {

namespace fs = std::filesystem;
using namespace Engine;
using VantoraTest::SavedRow;
using VantoraTest::WriteSavedRows;

// A fresh folder under /tmp, removed with everything in it at the end of the test.
class TempDir {
public:
    // A failed mkdtemp throws before the object exists, so the destructor does not run and
    // remove_all is never given an empty path.
    TempDir() {
        // mkdtemp overwrites the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal. The returned pointer refers to this same array, which is why
        // the path is copied into _path before the constructor ends.
        char pattern[] = "/tmp/vantora-storage-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) throw std::runtime_error("mkdtemp failed");
        _path = made;
    }
    ~TempDir() {
        // The error_code form of remove_all reports failure through ec instead of throwing,
        // because an exception leaving a destructor would end the whole test run.
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    const fs::path& path() const { return _path; }

private:
    fs::path _path;
};

// Returns the bytes unchanged, NULs included. A file that cannot be opened reads as an empty
// string, so a comparison with non-empty text also proves that the file exists.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces whatever the file held. The parent folder must exist already, and the bytes are flushed
// when the stream closes on return.
void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every path directly inside `dir` whose name starts with `prefix`, sorted.
std::vector<std::string> NamesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 can match only at the very start, which makes this a prefix test
        // that does not search the rest of the name.
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    // directory_iterator gives entries in no fixed order, so sorting is what lets callers compare
    // the result with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// Opening a store answers with an in-memory one when no file can be used, so a non-null pointer
// alone does not prove that data reaches the disk. Tests call this before they trust anything
// about the file. Callers dereference their pointer for it, so that pointer must not be null.
bool IsSqlite(const PrefsStore& store) {
    return dynamic_cast<const SqlitePrefsStore*>(&store) != nullptr;
}

// 2024-03-05 06:07:08 UTC.
const auto kMoveTime = std::chrono::system_clock::from_time_t(1709618828);
// The name a file gets when it is moved aside at kMoveTime: the date and time in UTC, zero-padded,
// after the original file name. It must change together with kMoveTime.
const std::string kMovedName = "prefs.sqlite3.corrupt-20240305-060708";

// ---------------------------------------------------------------------------------------------
// The store contract, run on both implementations.

struct StoreKind {
    // Becomes the last part of the generated test name, so it has to be unique within the suite
    // and made of letters and digits.
    const char* name;
    // Makes the store under test. The folder is fresh for each test, and the memory kind ignores
    // it.
    std::function<std::unique_ptr<PrefsStore>(const fs::path& dir)> open;
};

// Gives each contract test an empty folder and a newly opened store, so no test sees keys left by
// another. The tests speak only to the PrefsStore interface, which lets a further implementation
// join by adding one StoreKind.
class PrefsStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        _store = GetParam().open(_dir.path());
        // A fatal failure in SetUp makes the test body be skipped, so store() is never called on a
        // null pointer.
        ASSERT_TRUE(_store);
    }
    PrefsStore& store() { return *_store; }

    // Declared before _store because members are destroyed in reverse order: the store closes its
    // database first, and only then is the folder deleted.
    TempDir _dir;
    std::unique_ptr<PrefsStore> _store;
};

// A getter called without a default falls back to the zero value of its type, and asking for a key
// must not create it, which the empty Entries at the end confirms.
TEST_P(PrefsStoreContract, AbsentKeysAnswerTheDefault) {
    EXPECT_FALSE(store().HasKey("Level_d_int"));
    EXPECT_EQ(store().GetInt("Level_d_int"), 0);
    EXPECT_EQ(store().GetInt("Level_d_int", 7), 7);
    EXPECT_EQ(store().GetFloat("PlayerScore_d_int", 2.5f), 2.5f);
    EXPECT_EQ(store().GetString("OpenedCharacters", "0"), "0");
    EXPECT_EQ(store().GetString("OpenedCharacters"), "");
    EXPECT_TRUE(store().Entries().empty());
}

TEST_P(PrefsStoreContract, EveryTypeReadsBackExactly) {
    // The smallest and largest float magnitudes, plus a third, which has no exact binary form.
    // Every float fits exactly in the 8-byte real that SQLite stores, so plain equality is the
    // right check and no tolerance is needed.
    const float tiny = std::numeric_limits<float>::denorm_min();
    const float huge = std::numeric_limits<float>::max();
    EXPECT_TRUE(store().SetInt("max", std::numeric_limits<int32_t>::max()));
    store().SetInt("min", std::numeric_limits<int32_t>::min());
    store().SetFloat("third", 1.0f / 3.0f);
    store().SetFloat("tiny", tiny);
    EXPECT_TRUE(store().SetFloat("huge", -huge));
    // The explicit length 8 counts two letters, two 2-byte UTF-8 characters, a NUL and the final
    // e. Without it the string would end at the NUL after 6 bytes.
    store().SetString("text", std::string("Gr\xc3\xbc\xc3\x9f\0e", 8));
    // A default string_view has a null data pointer, and SQLite binds a null text pointer as NULL.
    // The store must still save an empty string here and not a missing value.
    store().SetString("empty", std::string_view{});

    EXPECT_EQ(store().GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store().GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store().GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(store().GetFloat("tiny"), tiny);
    EXPECT_EQ(store().GetFloat("huge"), -huge);
    EXPECT_EQ(store().GetString("text"), std::string("Gr\xc3\xbc\xc3\x9f\0e", 8));
    EXPECT_TRUE(store().HasKey("empty"));
    // The non-empty default separates the two outcomes: a stored empty string gives "", while an
    // absent key would give "default".
    EXPECT_EQ(store().GetString("empty", "default"), "");
}

// A float that is not a number cannot be saved (SQLite keeps a NaN as NULL): every store refuses it
// alike, so a balance gone bad never replaces the last good one.
TEST_P(PrefsStoreContract, NonFiniteFloatsAreRefusedAndTheOldValueStays) {
    // The good value that each refused write below must leave in place.
    ASSERT_TRUE(store().SetFloat("PlayerScore_d_int", 12.5f));
    for (float bad :
         {std::nanf(""), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        // Created anew on each pass, so the count below covers one bad value only.
        LogCapture log;
        EXPECT_FALSE(store().SetFloat("PlayerScore_d_int", bad)) << bad;
        // The general Set must refuse as SetFloat does, and since this key has no earlier value, a
        // refusal must not leave an empty entry behind.
        EXPECT_FALSE(store().Set("Fresh", PrefsValue(bad))) << bad;
        EXPECT_EQ(store().GetFloat("PlayerScore_d_int"), 12.5f) << bad;
        EXPECT_FALSE(store().HasKey("Fresh")) << bad;
        // One error for SetFloat and one for Set; the reads in between add nothing.
        ASSERT_EQ(log.entries().size(), 2u) << bad;
        EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
        EXPECT_TRUE(log.Contains("\"PlayerScore_d_int\"")) << "the error names the key";
    }
}

TEST_P(PrefsStoreContract, ReadingUnderAnotherTypeAnswersTheDefault) {
    store().SetFloat("PlayerScore_d_int", 12.5f);
    EXPECT_EQ(store().GetInt("PlayerScore_d_int", -1), -1);
    EXPECT_EQ(store().GetString("PlayerScore_d_int", "none"), "none");
    EXPECT_EQ(store().GetFloat("PlayerScore_d_int", -1.0f), 12.5f);
    // Text that looks like a number is not parsed: the string "5" read as an int gives the default
    // -1.
    store().SetString("s", "5");
    EXPECT_EQ(store().GetInt("s", -1), -1);
    // Numbers are not converted either, so an int 5 read as a float gives -1.0 and not 5.0.
    store().SetInt("i", 5);
    EXPECT_EQ(store().GetFloat("i", -1.0f), -1.0f);
}

// A key has one value and one type at a time. After an int, a string and a float were written to
// "k", a single entry remains and it is the float; an entry per type would leave three.
TEST_P(PrefsStoreContract, WritingReplacesValueAndType) {
    store().SetInt("k", 1);
    store().SetInt("k", 2);
    EXPECT_EQ(store().GetInt("k"), 2);
    store().SetString("k", "two");
    EXPECT_EQ(store().GetInt("k", -1), -1);
    EXPECT_EQ(store().GetString("k"), "two");
    store().SetFloat("k", 2.0f);
    ASSERT_EQ(store().Entries().size(), 1u);
    EXPECT_EQ(store().Entries()[0].value, PrefsValue(2.0f));
}

TEST_P(PrefsStoreContract, DeleteKeyAndDeleteAll) {
    store().SetInt("a", 1);
    store().SetFloat("b", 2.0f);
    store().SetString("c", "3");
    store().DeleteKey("b");
    // Deleting a key that was never set must do no harm to the others.
    store().DeleteKey("absent");
    EXPECT_TRUE(store().HasKey("a"));
    EXPECT_FALSE(store().HasKey("b"));
    EXPECT_EQ(store().GetFloat("b", -1.0f), -1.0f);
    EXPECT_TRUE(store().HasKey("c"));
    store().DeleteAll();
    EXPECT_FALSE(store().HasKey("a"));
    EXPECT_FALSE(store().HasKey("c"));
    EXPECT_TRUE(store().Entries().empty());
    store().SetInt("a", 4);  // still usable after DeleteAll
    EXPECT_EQ(store().GetInt("a"), 4);
}

TEST_P(PrefsStoreContract, EntriesListEveryKeyWithItsTypeInKeyOrder) {
    // Written in the order O, L, P and expected back as L, O, P, so an implementation that lists
    // by insertion order fails.
    store().SetString("OpenedCharacters", "0,2");
    store().SetInt("Level_d_int", 3);
    store().SetFloat("PlayerScore_d_int", 40.5f);
    const auto entries = store().Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "Level_d_int");
    EXPECT_EQ(entries[0].value, PrefsValue(int32_t{3}));
    EXPECT_STREQ(PrefsTypeName(entries[0].value), "int");
    EXPECT_EQ(entries[1].key, "OpenedCharacters");
    EXPECT_EQ(entries[1].value, PrefsValue(std::string("0,2")));
    EXPECT_STREQ(PrefsTypeName(entries[1].value), "string");
    EXPECT_EQ(entries[2].key, "PlayerScore_d_int");
    EXPECT_EQ(entries[2].value, PrefsValue(40.5f));
    EXPECT_STREQ(PrefsTypeName(entries[2].value), "float");
}

// Keys and values that look like SQL are data, nothing else.
const std::vector<std::string> kAwkwardKeys = {
    "it's", "\"quoted\"", "Robert'); DROP TABLE prefs;--", "%_*", "?1", "",
    " ",    "k\xc3\xa9y", std::string("nul\0key", 7),
};

// Each key gets its own number, 100 for the first up to 108 for the ninth, so two keys that were
// confused with each other would show. None of the numbers equals the default -1.
TEST_P(PrefsStoreContract, AwkwardKeysAreStoredLiterally) {
    for (size_t i = 0; i < kAwkwardKeys.size(); ++i) store().SetInt(kAwkwardKeys[i], int32_t(i) + 100);
    store().SetString("sql", "'); DELETE FROM prefs; --");
    for (size_t i = 0; i < kAwkwardKeys.size(); ++i)
        EXPECT_EQ(store().GetInt(kAwkwardKeys[i], -1), int32_t(i) + 100) << '[' << kAwkwardKeys[i] << ']';
    EXPECT_EQ(store().GetString("sql"), "'); DELETE FROM prefs; --");
    EXPECT_FALSE(store().HasKey("nul"));  // the key is not cut at its NUL
    EXPECT_FALSE(store().HasKey("%"));    // no pattern matching
    // Nine awkward keys plus "sql" make ten entries.
    EXPECT_EQ(store().Entries().size(), kAwkwardKeys.size() + 1);
    // Removes exactly one row, leaving nine. If the key text had been run as SQL, the table would
    // be gone, and if it had been cut or matched loosely, the count would differ.
    store().DeleteKey("Robert'); DROP TABLE prefs;--");
    EXPECT_EQ(store().Entries().size(), kAwkwardKeys.size());
}

// Runs every contract test once per kind. The cached kind takes ownership of the SQLite store it
// wraps, so destroying the wrapper also closes the file.
INSTANTIATE_TEST_SUITE_P(Stores, PrefsStoreContract,
                         ::testing::Values(StoreKind{"Memory",
                                                     [](const fs::path&) -> std::unique_ptr<PrefsStore> {
                                                         return std::make_unique<MemoryPrefsStore>();
                                                     }},
                                           StoreKind{"Sqlite",
                                                     [](const fs::path& dir) {
                                                         return SqlitePrefsStore::OpenInDirectory(dir);
                                                     }},
                                           StoreKind{"CachedSqlite",
                                                     [](const fs::path& dir) -> std::unique_ptr<PrefsStore> {
                                                         return std::make_unique<CachedPrefsStore>(
                                                             SqlitePrefsStore::OpenInDirectory(dir));
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The SQLite file.

TEST(SqlitePrefsStore, ValuesSurviveClosingAndReopening) {
    TempDir dir;
    const fs::path data = dir.path() / "nested" / "data";  // folders are created
    {
        // The block ends this store's life before the file is read, since closing the last
        // connection is what makes SQLite copy its write-ahead log into the main file.
        auto store = SqlitePrefsStore::OpenInDirectory(data);
        ASSERT_TRUE(IsSqlite(*store));
        store->SetInt("Level_d_int", 12);
        store->SetFloat("PlayerScore_d_int", 0.75f);
        store->SetString("OpenedCharacters", "0,3,7");
        // Joining std::string values keeps the NUL inside the last key, so its value is checked
        // past the NUL as well.
        for (const auto& key : kAwkwardKeys) store->SetString(key, "v:" + key);
        store->SetInt("deleted", 1);
        store->DeleteKey("deleted");
    }
    ASSERT_TRUE(fs::is_regular_file(data / "prefs.sqlite3"));
    const std::string header = ReadFile(data / "prefs.sqlite3").substr(0, 20);
    // An SQLite file starts with 15 characters of text and a NUL. The length 16 is given so that
    // the NUL takes part in the comparison.
    EXPECT_EQ(header.substr(0, 16), std::string("SQLite format 3\0", 16));
    // Byte 18 of the SQLite header is the write version: 1 for a rollback journal, 2 for a
    // write-ahead log. The mode is stored in the file, so it can be checked after closing.
    EXPECT_EQ(header[18], 2) << "WAL journal";

    auto store = SqlitePrefsStore::OpenInDirectory(data);
    ASSERT_TRUE(IsSqlite(*store));
    EXPECT_EQ(store->GetInt("Level_d_int"), 12);
    EXPECT_EQ(store->GetFloat("PlayerScore_d_int"), 0.75f);
    EXPECT_EQ(store->GetInt("PlayerScore_d_int", -1), -1);  // the type survives too
    EXPECT_EQ(store->GetString("OpenedCharacters"), "0,3,7");
    for (const auto& key : kAwkwardKeys) EXPECT_EQ(store->GetString(key), "v:" + key);
    EXPECT_FALSE(store->HasKey("deleted"));
    // Three named values and nine awkward keys make twelve; "deleted" must not come back.
    EXPECT_EQ(store->Entries().size(), 3 + kAwkwardKeys.size());
}

TEST(SqlitePrefsStore, EachWriteIsCommittedAtOnce) {
    TempDir dir;
    auto writer = SqlitePrefsStore::OpenInDirectory(dir.path());
    auto reader = SqlitePrefsStore::OpenInDirectory(dir.path());  // a second connection sees only commits
    ASSERT_TRUE(IsSqlite(*writer) && IsSqlite(*reader));
    writer->SetInt("Level_d_int", 4);
    EXPECT_EQ(reader->GetInt("Level_d_int"), 4);
    // Changes the type as well as the value, so the reader must take both from the file and not
    // from what it read a moment ago.
    writer->SetString("Level_d_int", "four");
    EXPECT_EQ(reader->GetString("Level_d_int"), "four");
    writer->DeleteAll();
    EXPECT_FALSE(reader->HasKey("Level_d_int"));
}

TEST(SqlitePrefsStore, SavedValuesThatDoNotFitTheirTypeReadAsAbsentWithOneWarning) {
    // Each row is a key, a saved type and an SQL literal, so '12abc' carries its own quotes. The
    // values would turn into believable wrong ones if merely cast: 4294967297 is 2^32 + 1 and
    // would become 1, and -2147483649 would wrap to 2147483647. 1e999 overflows to infinity in
    // SQLite, while 1e300 is a valid double that no float can hold.
    const std::vector<SavedRow> bad = {
        {"Int63", "int", "9223372036854775807"},
        {"Int33", "int", "4294967297"},
        {"BelowInt", "int", "-2147483649"},
        {"IntText", "int", "'12abc'"},
        {"IntReal", "int", "5.5"},
        {"IntNull", "int", "NULL"},
        {"FloatNaN", "float", "NULL"},
        {"FloatInf", "float", "1e999"},
        {"FloatMinusInf", "float", "-1e999"},
        {"FloatBeyond", "float", "1e300"},
        {"FloatText", "float", "'1.5'"},
        {"FloatBlob", "float", "x'00ff'"},
        {"UnknownType", "bool", "1"},
    };
    std::vector<SavedRow> rows = bad;
    // Two rows at the edge of what is accepted: the largest int, and a whole number saved under
    // "float", which must read as 40.0 even though SQLite holds it as an integer.
    rows.push_back({"IntMax", "int", "2147483647"});
    rows.push_back({"FloatFromInteger", "float", "40"});
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite3";
    WriteSavedRows(file, rows);

    auto store = SqlitePrefsStore::Open(file);
    ASSERT_TRUE(IsSqlite(*store));
    // Starts after the store is open, so the loop counts only warnings caused by reads.
    LogCapture log;
    for (const auto& row : bad) {
        // Clearing per key lets the count of one cover the three reads that follow: HasKey, GetInt
        // and GetFloat touch the same bad row but may report it once.
        log.Clear();
        EXPECT_FALSE(store->HasKey(row.key)) << row.key;
        EXPECT_EQ(store->GetInt(row.key, -7), -7) << row.key;
        EXPECT_EQ(store->GetFloat(row.key, -7.0f), -7.0f) << row.key;
        ASSERT_EQ(log.entries().size(), 1u) << row.key << ": one warning, not one per read";
        EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
        EXPECT_TRUE(log.Contains(std::string("\"") + row.key + "\"")) << log.entries()[0].text;
    }
    EXPECT_EQ(store->GetInt("IntMax"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store->GetFloat("FloatFromInteger"), 40.0f);

    // Entries walks over the bad rows again, and an empty log afterwards shows that the store
    // remembers which keys it has already reported.
    log.Clear();
    const auto entries = store->Entries();
    ASSERT_EQ(entries.size(), 2u) << "only the values that fit are listed";
    EXPECT_EQ(entries[0].key, "FloatFromInteger");
    EXPECT_EQ(entries[1].key, "IntMax");
    EXPECT_TRUE(log.entries().empty()) << "each key was reported already";

    // A good value written over a bad one reads back.
    EXPECT_TRUE(store->SetInt("Int63", 3));
    EXPECT_EQ(store->GetInt("Int63"), 3);
}

TEST(CachedPrefsStore, ReadsComeFromMemoryUntilTheirKeyIsWritten) {
    TempDir dir;
    auto file = SqlitePrefsStore::OpenInDirectory(dir.path());
    // Moving the unique_ptr hands over ownership but leaves the store where it is, so this pointer
    // stays valid for as long as `cached` lives. It lets the test change the file behind the
    // cache's back.
    PrefsStore* underneath = file.get();
    CachedPrefsStore cached(std::move(file));
    underneath->SetInt("NightMode_d_int", 1);
    EXPECT_EQ(cached.GetInt("NightMode_d_int"), 1);
    EXPECT_EQ(cached.GetInt("Absent", 7), 7);
    // Both changes bypass the cache. The old answers 1 and 7 that follow prove that the file was
    // not asked again.
    underneath->SetInt("NightMode_d_int", 0);
    underneath->SetInt("Absent", 3);
    EXPECT_EQ(cached.GetInt("NightMode_d_int"), 1) << "answered from memory";
    EXPECT_EQ(cached.GetInt("Absent", 7), 7) << "an absent key is remembered too";

    cached.SetString("Other", "x");
    EXPECT_EQ(cached.GetInt("NightMode_d_int"), 1) << "a write keeps the reads of other keys";
    // The file holds 3 for this key by now. A delete that dropped the remembered absence without
    // reaching the file would make the next read answer 3 instead of 7.
    cached.DeleteKey("Absent");
    EXPECT_EQ(cached.GetInt("Absent", 7), 7) << "a delete forgets its key";
    // The cache already answers 1 while the file holds 0. The write must reach the file even
    // though it looks like no change from the cache's side.
    cached.SetInt("NightMode_d_int", 1);
    EXPECT_EQ(cached.GetInt("NightMode_d_int"), 1);
    EXPECT_EQ(underneath->GetInt("NightMode_d_int"), 1) << "written through at once";
    cached.DeleteKey("NightMode_d_int");
    EXPECT_FALSE(cached.HasKey("NightMode_d_int"));
    EXPECT_FALSE(underneath->HasKey("NightMode_d_int"));
    cached.DeleteAll();
    EXPECT_FALSE(cached.HasKey("Other"));
    EXPECT_TRUE(underneath->Entries().empty());
}

// Makes a store file with a few pages of data, closed cleanly.
std::string MakeValidStoreBytes(const fs::path& file) {
    {
        // The inner block closes the store before the file is read, so that the returned bytes
        // hold all rows and no part of them is left in a separate log. The 300 values alone take
        // 30,000 bytes, which leaves plenty of content beyond the header to cut or damage. The
        // file itself stays on disk, and callers overwrite it.
        auto store = SqlitePrefsStore::Open(file);
        for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'x'));
    }
    return ReadFile(file);
}

// A database in SQLite's default (rollback) journal mode, so any switch to WAL would show in its bytes.
void MakeDatabase(const fs::path& file, const char* sql) {
    // Uses SQLite directly, so the store has no part in what is created and the table can have any
    // shape. The function returns void because ASSERT macros need that.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

struct BadFile {
    const char* name;
    // Leaves something at `file` that cannot serve as a store. The folder around it exists
    // already.
    std::function<void(const fs::path& file)> make;
};

class UnusableStoreFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(UnusableStoreFile, IsMovedAsideAndAFreshStoreIsUsed) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite3";
    // Runs before the log is captured, because some makers open a real store themselves.
    GetParam().make(file);
    const bool wasDirectory = fs::is_directory(file);
    // Taken before the open, as this is the only record of what the moved file has to contain.
    const std::string original = wasDirectory ? "" : ReadFile(file);

    LogCapture log;
    auto store = SqlitePrefsStore::Open(file, kMoveTime);
    ASSERT_TRUE(IsSqlite(*store));

    // Reported once, as a warning that names both places.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.Contains(kMovedName));

    const fs::path moved = dir.path() / kMovedName;
    if (wasDirectory) {
        // A directory is moved whole, so what was inside it must be found under the new name.
        EXPECT_TRUE(fs::is_regular_file(moved / "inside.txt"));
    } else {
        const std::string kept = ReadFile(moved);
        EXPECT_EQ(kept.size(), original.size());
        EXPECT_TRUE(kept == original) << "the moved file's bytes differ from the original";
    }
    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("Level_d_int", 2);
    // Closes the first connection, so the value read next comes from a newly opened store and
    // shows that the replacement file is itself valid.
    store.reset();
    EXPECT_EQ(SqlitePrefsStore::Open(file)->GetInt("Level_d_int"), 2);
    // The second open must accept the fresh file. Had it been moved aside as well, a second name
    // with the current time would be listed here.
    EXPECT_EQ(NamesStartingWith(dir.path(), "prefs.sqlite3.corrupt-"), std::vector<std::string>{kMovedName});
}

// The cases go from bytes that are no database at all to sound databases that cannot hold
// preferences. A view offers the right columns but SQLite refuses inserts into it; a table without
// a primary key could hold one key twice; and the trigger case has a well-formed table whose every
// insert is aborted. The shape has to be checked at opening, before a first write fails.
INSTANTIATE_TEST_SUITE_P(
    Files, UnusableStoreFile,
    ::testing::Values(
        BadFile{"GarbageBytes",
                [](const fs::path& file) {
                    std::string bytes;
                    // A fixed formula gives the same bytes on every run, starting 0, 138, 25,
                    // which cannot be taken for the SQLite header text.
                    for (int i = 0; i < 5000; ++i) bytes.push_back(char((i * 7919) % 251));
                    WriteFile(file, bytes);
                }},
        BadFile{"TextFile", [](const fs::path& file) { WriteFile(file, "level=3\ncoins=40\n"); }},
        BadFile{"TruncatedHeader",
                [](const fs::path& file) { WriteFile(file, MakeValidStoreBytes(file).substr(0, 60)); }},
        BadFile{"TruncatedToHalf",
                [](const fs::path& file) {
                    // Read completely before WriteFile truncates the same path.
                    const std::string bytes = MakeValidStoreBytes(file);
                    WriteFile(file, bytes.substr(0, bytes.size() / 2));
                }},
        BadFile{"DamagedPages",
                [](const fs::path& file) {
                    std::string bytes = MakeValidStoreBytes(file);
                    // Flips all bits of one byte in every 997, starting at offset 4096. The header
                    // at the front stays intact, so the file still looks like a database and the
                    // damage has to be found further in.
                    for (size_t i = 4096; i < bytes.size(); i += 997) bytes[i] = char(~bytes[i]);
                    WriteFile(file, bytes);
                }},
        BadFile{"DirectoryInTheWay",
                [](const fs::path& file) {
                    fs::create_directory(file);
                    WriteFile(file / "inside.txt", "keep me");
                }},
        BadFile{"DatabaseOfAnotherShape",
                [](const fs::path& file) { MakeDatabase(file, "CREATE TABLE prefs(name TEXT, data BLOB)"); }},
        BadFile{"TableWithoutPrimaryKey",
                [](const fs::path& file) {
                    MakeDatabase(file,
                                 "CREATE TABLE prefs(key TEXT, type TEXT, value);"
                                 "INSERT INTO prefs VALUES('Level_d_int', 'int', 5)");
                }},
        BadFile{"ViewNamedPrefs",
                [](const fs::path& file) {
                    MakeDatabase(file,
                                 "CREATE TABLE saves(key TEXT, type TEXT, value);"
                                 "INSERT INTO saves VALUES('Level_d_int', 'int', 5);"
                                 "CREATE VIEW prefs AS SELECT key, type, value FROM saves");
                }},
        BadFile{"TriggerOnPrefs",
                [](const fs::path& file) {
                    MakeDatabase(
                        file,
                        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
                        "WITHOUT ROWID;"
                        "CREATE TRIGGER keep BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END");
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePrefsStore, MovingAsideNeverOverwritesAnEarlierCopy) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite3";
    // Takes the plain name and the first numbered one, so the third file must go to "-2". Both
    // earlier copies must keep their contents, since each may be a player's only save.
    WriteFile(dir.path() / kMovedName, "first");
    WriteFile(dir.path() / (kMovedName + "-1"), "second");
    WriteFile(file, "third, not a database either");

    LogCapture log;
    auto store = SqlitePrefsStore::Open(file, kMoveTime);
    EXPECT_TRUE(IsSqlite(*store));
    EXPECT_EQ(ReadFile(dir.path() / kMovedName), "first");
    EXPECT_EQ(ReadFile(dir.path() / (kMovedName + "-1")), "second");
    EXPECT_EQ(ReadFile(dir.path() / (kMovedName + "-2")), "third, not a database either");
    EXPECT_TRUE(log.Contains(kMovedName + "-2"));
}

TEST(SqlitePrefsStore, AStaleJournalTravelsWithTheMovedFile) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite3";
    WriteFile(file, "not a database");
    // SQLite finds a log by its name beside the database. Left where it is, this one would belong
    // to the fresh file; moved under the matching new name, it stays with the file it came from.
    WriteFile(dir.path() / "prefs.sqlite3-wal", "stale log");
    LogCapture log;
    auto store = SqlitePrefsStore::Open(file, kMoveTime);
    ASSERT_TRUE(IsSqlite(*store));
    EXPECT_EQ(ReadFile(dir.path() / (kMovedName + "-wal")), "stale log");
    store->SetInt("a", 1);
    EXPECT_EQ(store->GetInt("a"), 1);
}

// Formats a time as in the moved file's name, for example 20240305-060708. All parts are
// zero-padded and run from year to second, so comparing two stamps as strings gives their order in
// time.
std::string UtcStamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

TEST(SqlitePrefsStore, MovedNameUsesTheCurrentUtcTimeByDefault) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite3";
    WriteFile(file, "not a database");
    LogCapture log;
    // The clock is read before and after the open because the exact second cannot be known. The
    // stamp in the name must lie between the two, both ends included, even if a second passes in
    // between.
    const std::string before = UtcStamp(std::chrono::system_clock::now());
    SqlitePrefsStore::Open(file);
    const std::string after = UtcStamp(std::chrono::system_clock::now());
    const auto names = NamesStartingWith(dir.path(), "prefs.sqlite3.corrupt-");
    ASSERT_EQ(names.size(), 1u);
    const std::string stamp = names[0].substr(std::string("prefs.sqlite3.corrupt-").size());
    // String order equals time order only for equal lengths, so this comes before the comparison.
    // It also rejects a name with a number added at the end.
    ASSERT_EQ(stamp.size(), before.size()) << names[0];
    EXPECT_TRUE(before <= stamp && stamp <= after) << before << " <= " << stamp << " <= " << after;
}

TEST(SqlitePrefsStore, WithoutAUsableFolderFallsBackToMemoryWithAnError) {
    TempDir dir;
    // A regular file as the parent makes creating the folder fail for every user, root included,
    // where permission bits would not stop root.
    WriteFile(dir.path() / "blocker", "a file where the data folder should be");
    LogCapture log;
    auto store = SqlitePrefsStore::OpenInDirectory(dir.path() / "blocker" / "data");
    ASSERT_TRUE(store);
    EXPECT_NE(dynamic_cast<MemoryPrefsStore*>(store.get()), nullptr);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains("in-memory"));
    store->SetInt("Level_d_int", 3);
    EXPECT_EQ(store->GetInt("Level_d_int"), 3);
    // The file in the way belongs to someone else, so it must be neither moved aside nor changed.
    EXPECT_EQ(ReadFile(dir.path() / "blocker"), "a file where the data folder should be");
}

// ---------------------------------------------------------------------------------------------
// A data folder that cannot be written.
//
// Root may write through any permission bits, so as root the checks run in a child process that has
// dropped to the unprivileged user "nobody"; the folder and its files are then truly read-only to it.

struct ReadOnlySave {
    const char* name;
    // Leaves a save with Level_d_int 7 in `dir`.
    std::function<void(const fs::path& dir)> make;
};

class ReadOnlyFolder : public ::testing::TestWithParam<ReadOnlySave> {};

// Runs `check` as a user who cannot write `dir`; its failures come back as the child's message.
void ExpectAsUnprivileged(const fs::path& dir, const std::function<std::string()>& check) {
    // Collects the paths before any permission changes. Only direct children are listed, so `dir`
    // should hold plain files and no deeper tree.
    std::vector<fs::path> paths = {dir};
    for (const auto& entry : fs::directory_iterator(dir)) paths.push_back(entry.path());
    // mkdtemp makes the parent with access for its owner only. The child may run as another user
    // and needs execute permission there to reach `dir` at all.
    fs::permissions(dir.parent_path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    for (const auto& path : paths) {
        const bool folder = fs::is_directory(path);
        // Folders keep their execute bits, without which their files could not be opened. No one
        // keeps a write bit, so the check also holds when the tests run as an ordinary user who
        // owns the folder.
        fs::permissions(path,
                        folder ? fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec
                               : fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    // In this style the child starts the test program afresh and runs the test again up to the
    // EXPECT_EXIT, instead of continuing from a bare fork. The code before it must therefore be
    // repeatable.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The group is dropped before the user, since a process that has given up root may no longer
    // change its group. Exit code 0 means no failures, 1 means the check found some, and 3 means
    // root could not be dropped. The empty pattern accepts any output, so the exit code decides.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
                std::fprintf(stderr, "cannot drop root to check a read-only folder");
                std::exit(3);
            }
            const std::string failures = check();
            std::fprintf(stderr, "%s", failures.c_str());
            std::exit(failures.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // Deleting a file needs write permission on its folder, so without this TempDir could not
    // clean up for an ordinary user.
    fs::permissions(dir, fs::perms::owner_all);
}

TEST_P(ReadOnlyFolder, TheSaveLoadsAndNothingPretendsToSave) {
    TempDir temp;
    const fs::path dir = temp.path() / "data";
    fs::create_directories(dir);
    GetParam().make(dir);
    const fs::path file = dir / "prefs.sqlite3";
    const std::string before = ReadFile(file);

    // The lambda runs in the child, where a failed EXPECT would not reach the parent's results.
    // Problems are therefore gathered as text and returned.
    ExpectAsUnprivileged(dir, [&] {
        std::string failures;
        auto fail = [&](const std::string& what) { failures += what + "\n"; };
        LogCapture log;
        auto store = SqlitePrefsStore::Open(file);
        auto* sqlite = dynamic_cast<SqlitePrefsStore*>(store.get());
        // All returns in the lambda must have the same deduced type, so the literal is wrapped to
        // match `failures`.
        if (!sqlite) return std::string("not opened as a file store");
        if (!sqlite->readOnly()) fail("not marked read-only");
        if (store->GetInt("Level_d_int") != 7)
            fail("the saved level reads " + std::to_string(store->GetInt("Level_d_int")));
        if (store->SetInt("Level_d_int", 8)) fail("a write answered success");
        if (store->SetString("OpenedCharacters", "0,1") || store->DeleteKey("Level_d_int") ||
            store->DeleteAll())
            fail("a change answered success");
        // Read again after the refused changes: neither the 8 nor the deletes may show, not even
        // for the rest of the session.
        if (store->GetInt("Level_d_int") != 7) fail("a refused write changed the level");
        if (log.entries().size() != 1 || log.entries()[0].level != LogLevel::Warning ||
            !log.Contains("progress will not be saved"))
            fail("expected one warning that progress will not be saved, got " +
                 std::to_string(log.entries().size()) + " log lines");
        // Compares the main file byte for byte, which would also reveal a change of journal mode
        // made just by opening it.
        if (ReadFile(file) != before) fail("the file changed");
        return failures;
    });
}

// The three saves differ in what SQLite finds beside the main file. A database in write-ahead mode
// normally needs its index file created next to it, which this folder forbids, so each case has to
// be readable without creating anything.
INSTANTIATE_TEST_SUITE_P(
    Saves, ReadOnlyFolder,
    ::testing::Values(
        ReadOnlySave{
            "ClosedCleanly",  // WAL mode, no log or index left beside it
            [](const fs::path& dir) { SqlitePrefsStore::OpenInDirectory(dir)->SetInt("Level_d_int", 7); }},
        ReadOnlySave{"LeftOverLogAndIndex",  // copied while the game ran: the level is only in the log
                     [](const fs::path& dir) {
                         // Declared before the store, so the store closes before its folder is
                         // removed. The store must still be open during the copy, because closing
                         // it would merge the log and delete both side files.
                         TempDir live;
                         auto store = SqlitePrefsStore::OpenInDirectory(live.path());
                         store->SetInt("Level_d_int", 7);
                         for (const char* suffix : {"", "-wal", "-shm"})
                             fs::copy_file(live.path() / (std::string("prefs.sqlite3") + suffix),
                                           dir / (std::string("prefs.sqlite3") + suffix));
                     }},
        ReadOnlySave{"RollbackJournalFile",  // made by another tool, never switched to WAL
                     [](const fs::path& dir) {
                         MakeDatabase(
                             dir / "prefs.sqlite3",
                             "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
                             "WITHOUT ROWID; INSERT INTO prefs VALUES('Level_d_int', 'int', 7)");
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePrefsStore, AReadOnlyFolderWithoutASaveFallsBackToMemory) {
    TempDir temp;
    const fs::path dir = temp.path() / "data";
    fs::create_directories(dir);
    // The folder can be listed but holds no save, so there is nothing to open read-only and no
    // file can be created. The store must still work and must say that nothing is kept.
    ExpectAsUnprivileged(dir, [&] {
        LogCapture log;
        auto store = SqlitePrefsStore::OpenInDirectory(dir);
        if (!dynamic_cast<MemoryPrefsStore*>(store.get())) return std::string("not an in-memory store");
        if (!log.Contains("nothing will be saved")) return std::string("the player is not told");
        return std::string();
    });
}

// ---------------------------------------------------------------------------------------------
// The current store and the static face.

TEST(PlayerPrefs, ForwardsToTheCurrentStore) {
    MemoryPrefsStore store;
    // Registers a plain pointer without handing over ownership: the store lives on this test's
    // stack.
    PrefsStore::SetCurrent(&store);
    PlayerPrefs::SetInt("Level_d_int", 5);
    PlayerPrefs::SetFloat("PlayerScore_d_int", 1.5f);
    PlayerPrefs::SetString("OpenedCharacters", "0,1");
    EXPECT_EQ(store.GetInt("Level_d_int"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("Level_d_int", 0), 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("PlayerScore_d_int"), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("OpenedCharacters", "0"), "0,1");
    EXPECT_TRUE(PlayerPrefs::HasKey("Level_d_int"));
    PlayerPrefs::DeleteKey("Level_d_int");
    EXPECT_FALSE(store.HasKey("Level_d_int"));
    PlayerPrefs::Save();
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(store.Entries().empty());
    // The current store is shared by the whole process, so it is cleared for the tests that
    // follow.
    PrefsStore::SetCurrent(nullptr);
}

TEST(PlayerPrefs, DestroyingTheCurrentStoreClearsIt) {
    {
        MemoryPrefsStore store;
        PrefsStore::SetCurrent(&store);
        EXPECT_EQ(PrefsStore::Current(), &store);
    }
    // Destroying a store that is current must unregister it, otherwise the static calls would go
    // on using a dead object.
    EXPECT_EQ(PrefsStore::Current(), nullptr);
}

TEST(PlayerPrefs, WithoutAStoreReadsAnswerTheDefaultAndAnErrorIsLogged) {
    PrefsStore::SetCurrent(nullptr);
    LogCapture log;
    // With no store the write has nowhere to go: the call must return normally, and the read after
    // it gives the default 9 and not 5.
    PlayerPrefs::SetInt("Level_d_int", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("Level_d_int", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetString("OpenedCharacters", "0"), "0");
    EXPECT_FALSE(PlayerPrefs::HasKey("Level_d_int"));
    ASSERT_FALSE(log.entries().empty());
    EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
}

// ---------------------------------------------------------------------------------------------
// JSON records.

struct Item {
    int id = 0;
    std::string label;
    // One function serves both directions: ToJson reads the members through it and FromJson fills
    // them, so the names and the order are stated once. The names are the keys in saved text, and
    // renaming one makes older text lose that field.
    void Fields(JsonFields& f) {
        f("id", id);
        f("label", label);
    }
    bool operator==(const Item&) const = default;
};

// Has a field of each supported kind, including a nested record and a list of records. The default
// comparison checks all members, so a field left out of Fields makes the round trip fail.
struct Progress {
    std::string name;
    int level = 0;
    float speed = 0.0f;
    bool sound = false;
    std::vector<int> opened;
    std::vector<float> weights;
    std::vector<std::string> tags;
    Item best;
    std::vector<Item> items;
    void Fields(JsonFields& f) {
        f("name", name);
        f("level", level);
        f("speed", speed);
        f("sound", sound);
        f("opened", opened);
        f("weights", weights);
        f("tags", tags);
        f("best", best);
        f("items", items);
    }
    bool operator==(const Progress&) const = default;
};

Progress FullSave() {
    // The values fill the members by position, so they must follow the order of declaration. They
    // are picked to be awkward: quotes, a newline and a backslash to escape, an empty tag, a
    // negative int, and 3e38, which is close to the float limit.
    return {"Ann \"the ace\" \xc3\xa9\n",
            -3,
            0.1f,
            true,
            {0, 2, 7},
            {0.5f, -1e-3f, 3e38f},
            {"a", "", "\\"},
            {9, "gold"},
            {{1, "one"}, {2, "two"}}};
}

TEST(JsonUtility, WritesFieldsInTheirOrderCompactly) {
    const Progress save = FullSave();
    // Floats are written with the fewest digits that read back to the same float, so 0.1f gives
    // 0.1 and not 0.10000000149. Non-ASCII text stays as UTF-8, while quotes, newlines and
    // backslashes are escaped.
    EXPECT_EQ(JsonUtility::ToJson(save),
              R"({"name":"Ann \"the ace\" é\n","level":-3,"speed":0.1,"sound":true,"opened":[0,2,7],)"
              R"("weights":[0.5,-0.001,3e+38],"tags":["a","","\\"],"best":{"id":9,"label":"gold"},)"
              R"("items":[{"id":1,"label":"one"},{"id":2,"label":"two"}]})");
    // Searching for the whole line with its breaks, its two-space indent and the space after the
    // colon checks the pretty form without fixing the complete text.
    EXPECT_NE(JsonUtility::ToJson(save, true).find("\n  \"level\": -3,\n"), std::string::npos);
}

TEST(JsonUtility, RoundTripsEveryFieldKind) {
    const Progress save = FullSave();
    for (bool pretty : {false, true}) {
        Progress back;
        ASSERT_TRUE(JsonUtility::FromJsonOverwrite(JsonUtility::ToJson(save, pretty), back));
        EXPECT_EQ(back, save);
        EXPECT_EQ(JsonUtility::FromJson<Progress>(JsonUtility::ToJson(save, pretty)), save);
    }
}

TEST(JsonUtility, NonFiniteFloatsBecomeNullAndReadBackAsNaN) {
    Progress save;
    // JSON has no way to write infinity or NaN, so both become null. The kind is lost: this
    // infinity comes back as NaN.
    save.speed = std::numeric_limits<float>::infinity();
    save.weights = {std::nanf(""), 1.0f};
    const std::string text = JsonUtility::ToJson(save);
    EXPECT_NE(text.find(R"("speed":null)"), std::string::npos) << text;
    const Progress back = JsonUtility::FromJson<Progress>(text);
    // NaN is not equal to itself, so the whole-record comparison used elsewhere would fail here
    // and the fields are checked one by one.
    EXPECT_TRUE(std::isnan(back.speed));
    ASSERT_EQ(back.weights.size(), 2u);
    EXPECT_TRUE(std::isnan(back.weights[0]));
    EXPECT_EQ(back.weights[1], 1.0f);
}

TEST(JsonUtility, OverwriteKeepsMissingFieldsAndIgnoresUnknownMembers) {
    Progress save = FullSave();
    // The nested unknown member must be skipped whole. "best" gives only a label, so its id stays
    // 9, and "items" shrinks from two elements to one.
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(
        R"({"level": 8, "unknown": [1, {"x": 2}], "best": {"label": "silver"}, "items": [{"label": "uno"}]})",
        save));
    Progress expected = FullSave();
    expected.level = 8;
    expected.best.label = "silver";  // id kept
    expected.items = {{1, "uno"}};   // the list takes the text's length; element 0 keeps its id
    EXPECT_EQ(save, expected);
}

struct BadText {
    const char* text;
    const char* error;  // a fragment of the error
};

TEST(JsonUtility, MalformedTextLeavesTheRecordUnchanged) {
    // The cases cover text that does not parse, a top level that is no object, and a wrong type at
    // each depth. 3000000000 is above the int limit of 2147483647 and is refused, not wrapped. In
    // the last case the level and the first item are valid and come before the fault, so it proves
    // that nothing is applied until the whole text has been accepted.
    const BadText cases[] = {
        {"", "parse error"},
        {"{\"level\": 3", "parse error"},
        {"{\"level\": 3} trailing", "parse error"},
        {"[1, 2]", "expected an object"},
        {"null", "expected an object"},
        {R"({"level": "3"})", "level: expected an integer"},
        {R"({"level": 1.5})", "level: expected an integer"},
        {R"({"level": 3000000000})", "level: expected an integer"},
        {R"({"speed": "fast"})", "speed: expected a number"},
        {R"({"sound": 1})", "sound: expected a boolean"},
        {R"({"name": null})", "name: expected a string"},
        {R"({"opened": [1, "2"]})", "opened[1]: expected an integer"},
        {R"({"tags": "a"})", "tags: expected an array"},
        {R"({"best": 5})", "best: expected an object"},
        {R"({"best": {"id": "x"}})", "best.id: expected an integer"},
        {R"({"items": [{"id": 1}, 2]})", "items[1]: expected an object"},
        {R"({"level": 4, "items": [{"id": 1}, {"label": 2}]})", "items[1].label: expected a string"},
    };
    for (const auto& c : cases) {
        Progress save = FullSave();
        std::string error;
        // The error pointer is optional; with it the caller learns the path to the fault, such as
        // items[1].label.
        EXPECT_FALSE(JsonUtility::FromJsonOverwrite(c.text, save, &error)) << c.text;
        EXPECT_EQ(save, FullSave()) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(JsonUtility, FromJsonGivesADefaultRecordForEmptyOrMalformedText) {
    LogCapture log;
    // Empty text counts as nothing saved yet, so it gives the default record without a warning.
    // Text that is present but broken gives the same record and one warning.
    EXPECT_EQ(JsonUtility::FromJson<Progress>(""), Progress{});
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(JsonUtility::FromJson<Progress>("{oops"), Progress{});
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
}

}  // namespace
