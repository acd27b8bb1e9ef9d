#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/storage/SqlitePrefsStore.h"

namespace VantoraTest {

// A prefs file in a fresh folder under /tmp, removed with the folder at the end.
struct TempPrefsFile {
    TempPrefsFile() {
        char pattern[] = "/tmp/vantora-saved-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        dir = pattern;
        path = dir / Engine::SqlitePrefsStore::FileName;
    }
    ~TempPrefsFile() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    std::filesystem::path path;
};

// One row of a prefs file as another program may have written it.
struct SavedRow {
    const char* key;
    const char* type;
    const char* value;  // an SQL literal, so the value keeps SQLite's own type: 1e999, NULL, 'text'
};

// Makes the store's own file at `file`, then puts the rows in with plain SQL, as a hand-edited or
// hostile save would hold them.
inline void WriteSavedRows(const std::filesystem::path& file, const std::vector<SavedRow>& rows) {
    { Engine::SqlitePrefsStore::Open(file); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    for (const auto& row : rows) {
        const std::string sql = std::string("INSERT OR REPLACE INTO prefs VALUES('") + row.key + "', '" +
                                row.type + "', " + row.value + ")";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    sqlite3_close(db);
}

}  // namespace VantoraTest
