#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine::StorageDetail {

// Moves an SQLite `file` that cannot be used, and its journals, to the first free
// "<file>.corrupt-<YYYYMMDD-HHMMSS>[-n]" (UTC `now`), never replacing a file; answers the new path,
// or nothing with `error` set.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::chrono::system_clock::time_point now, std::string& error);

}  // namespace Engine::StorageDetail
