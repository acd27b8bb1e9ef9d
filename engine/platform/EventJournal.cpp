/*
 * Turns each record into one JSON line appended to a file, and holds the same record in memory
 * until Take collects it. Record builds the line and Impl::Append writes it, rotating the file
 * first when it would grow too large. A failure on the way goes through Fail, which closes the
 * descriptor; a negative fd then makes Record skip the file and use the memory list alone.
 */
#include "engine/platform/EventJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"

namespace Engine {

namespace {

EventJournal* g_current = nullptr;
// Once 20000 records wait, Record drops the older 10000 before adding the new one, so 10001
// remain.
constexpr size_t kKeptRecords = 10000;

std::string UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // strftime has no milliseconds, so they come from the same clock reading: a count ending in
    // 5007 ms leaves 7, printed as ".007".
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03dZ", text, static_cast<int>(millis));
    return out;
}

nlohmann::ordered_json Params(const std::vector<EventParam>& params) {
    // Starts as an object so that an empty list gives {} and not null. A repeated name keeps its
    // last value.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const EventParam& p : params) std::visit([&](const auto& v) { out[p.name] = v; }, p.value);
    return out;
}

}  // namespace

struct EventJournal::Impl {
    std::filesystem::path path;
    uintmax_t rotateBytes = kRotateBytes;
    int fd = -1;
    uintmax_t size = 0;
    bool failed = false;
    std::vector<EventRecord> pending;

    void Open() {
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            Fail(std::string("cannot open ") + path.string() + ": " + std::strerror(errno));
            return;
        }
        // An existing file's length counts towards the limit, so rotation also works across
        // restarts.
        struct stat st {};
        size = ::fstat(fd, &st) == 0 ? static_cast<uintmax_t>(st.st_size) : 0;
    }
    void Close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    void Fail(const std::string& why) {
        Close();
        // The flag is not reset, so only the first failure is logged.
        if (!failed) Debug::LogError("Analytics: " + why + "; events are kept in memory only");
        failed = true;
    }
    void Rotate() {
        Close();
        std::filesystem::path old = path;
        // Turns analytics.jsonl into analytics.1.jsonl. The rename replaces an earlier file of
        // that name, so one old file is kept at most.
        old.replace_extension(".1.jsonl");
        std::error_code error;
        std::filesystem::rename(path, old, error);
        if (error) {
            Fail("cannot move " + path.string() + " aside: " + error.message());
            return;
        }
        Open();
    }
    // One write per line: the kernel has the whole line or none of it when the process dies.
    void Append(const std::string& line) {
        if (fd < 0) return;
        // With a limit of 100, a size of 90 and a line of 20, 110 is too much and the file rotates
        // first. The size > 0 test lets a line longer than the limit go into an empty file instead
        // of rotating for nothing.
        if (size > 0 && size + line.size() > rotateBytes) Rotate();
        // Rotate may have failed and left no open file.
        if (fd < 0) return;
        size_t done = 0;
        // A write may take fewer bytes than asked; the loop sends the rest, and repeats a call
        // that a signal interrupted.
        while (done < line.size()) {
            ssize_t n = ::write(fd, line.data() + done, line.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                Fail(std::string("cannot write ") + path.string() + ": " + std::strerror(errno));
                return;
            }
            done += static_cast<size_t>(n);
        }
        size += line.size();
    }
};

EventJournal::EventJournal() : _impl(std::make_unique<Impl>()) {}

EventJournal::EventJournal(const std::filesystem::path& dataDir, uintmax_t rotateBytes)
    : _impl(std::make_unique<Impl>()) {
    _impl->path = dataDir / FileName;
    _impl->rotateBytes = rotateBytes;
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    _impl->Open();
}

EventJournal::~EventJournal() {
    if (g_current == this) g_current = nullptr;
    _impl->Close();
}

void EventJournal::Record(EventRecord record) {
    if (!_impl->path.empty() && _impl->fd >= 0) {
        // In reading order: when, who, what, with what.
        nlohmann::ordered_json line = {{"time", UtcNow()},
                                       {"service", record.service},
                                       {"name", record.name},
                                       {"params", Params(record.params)}};
        if (!record.token.empty()) line["token"] = record.token;
        _impl->Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
    }
    // Nobody may ever take them in a long session: keep the newest, dropping the older half at
    // once rather than shifting the list on every record.
    if (_impl->pending.size() >= 2 * kKeptRecords)
        _impl->pending.erase(_impl->pending.begin(), _impl->pending.begin() + kKeptRecords);
    _impl->pending.push_back(std::move(record));
}

std::vector<EventRecord> EventJournal::Take() {
    // Leaves an empty list behind, so no record is handed out twice.
    return std::exchange(_impl->pending, {});
}

const std::filesystem::path& EventJournal::path() const {
    return _impl->path;
}

EventJournal* EventJournal::Current() {
    return g_current;
}

void EventJournal::SetCurrent(EventJournal* journal) {
    g_current = journal;
}

}  // namespace Engine
