#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

// One named parameter of a platform call: a whole number or a text.
struct EventParam {
    std::string name;
    std::variant<int64_t, std::string> value;
};

// One call to a platform service, as the local services make it visible.
struct EventRecord {
    EventRecord(std::string service, std::string name, std::vector<EventParam> params = {},
                std::string token = {})
        : service(std::move(service)),
          name(std::move(name)),
          params(std::move(params)),
          token(std::move(token)) {}

    std::string service;  // "analytics", "attribution", "advertising", "leaderboard", "share"
    std::string name;
    std::vector<EventParam> params;
    std::string token;  // the attribution service's code of the event; empty elsewhere
};

// Where the local platform services write what they were asked to do: every record is appended to
// `<data-dir>/analytics.jsonl` as one JSON line (time, service, name, params, and the token when there is
// one) with a single write, so a killed process keeps every line written before it; at 10 MB the file moves
// to analytics.1.jsonl and a new one starts. The records since the last Take are also kept for automation and
// tests. Nothing leaves the machine.
class EventJournal {
public:
    static constexpr const char* FileName = "analytics.jsonl";
    static constexpr uintmax_t kRotateBytes = 10u * 1024 * 1024;

    // In memory only.
    EventJournal();
    // Appends to `dataDir / FileName`, creating missing folders, after cutting off a torn last line.
    // Only a regular file is written: anything else there (a FIFO, a device) is left alone and the
    // records are kept in memory only. When the disk refuses a line (full, failing) it says so once
    // and keeps the lines in memory, writing them once the disk takes writes again.
    explicit EventJournal(const std::filesystem::path& dataDir, uintmax_t rotateBytes = kRotateBytes);
    ~EventJournal();
    EventJournal(const EventJournal&) = delete;
    EventJournal& operator=(const EventJournal&) = delete;

    void Record(EventRecord record);
    // The records since the last call, oldest first.
    std::vector<EventRecord> Take();
    // The file written to; empty in memory.
    const std::filesystem::path& path() const;

    // The journal the local services write to; nullptr when none is set (they then record nothing).
    static EventJournal* Current();
    static void SetCurrent(EventJournal* journal);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
