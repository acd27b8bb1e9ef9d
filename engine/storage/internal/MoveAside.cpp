#include "engine/storage/internal/MoveAside.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace Engine::StorageDetail {

namespace fs = std::filesystem;

namespace {

// Journals SQLite may keep beside the database. They travel with it when it is moved aside: one may
// hold the latest writes, and a stale one would otherwise be replayed into the fresh store. The shared
// memory index ("-shm") is rebuilt from the log, so it is simply removed.
constexpr const char* kJournals[] = {"-wal", "-journal"};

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

}  // namespace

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

}  // namespace Engine::StorageDetail
