#include "engine/platform/EventJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <deque>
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
    // What is wrong now, said once; empty while writing works.
    std::string fault;
    // The file is no place for the journal (a FIFO, a device): records stay in memory this run.
    bool refused = false;
    // Lines the disk did not take yet, oldest first; written before the next line once it does.
    std::deque<std::string> backlog;
    std::vector<EventRecord> pending;

    void Open() {
        // Non-blocking, so a FIFO in its place cannot hold the start; only a regular file is kept.
        fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
        if (fd < 0) {
            Fail(std::string("cannot open ") + path.string() + ": " + std::strerror(errno));
            return;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            Close();
            refused = true;
            Fail(path.string() + " is not a regular file");
            return;
        }
        ::fcntl(fd, F_SETFL, O_APPEND);
        size = static_cast<uintmax_t>(st.st_size);
        CutTornLine();
    }
    // A line cut short by a full disk or a crash would swallow the next record: it is dropped.
    void CutTornLine() {
        if (size == 0) return;
        char last = '\n';
        if (::pread(fd, &last, 1, static_cast<off_t>(size - 1)) != 1 || last == '\n') return;
        uintmax_t keep = size - 1;
        char chunk[4096];
        while (keep > 0) {
            const uintmax_t from = keep > sizeof chunk ? keep - sizeof chunk : 0;
            const ssize_t n = ::pread(fd, chunk, keep - from, static_cast<off_t>(from));
            if (n <= 0) return;
            const void* newline = memrchr(chunk, '\n', static_cast<size_t>(n));
            if (newline) {
                keep = from + static_cast<uintmax_t>(static_cast<const char*>(newline) - chunk) + 1;
                break;
            }
            keep = from;
        }
        if (::ftruncate(fd, static_cast<off_t>(keep)) != 0) return;
        Debug::LogWarning("Analytics: dropped a torn last line (" + std::to_string(size - keep) +
                          " bytes) from " + path.string());
        size = keep;
    }
    void Close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    void Fail(const std::string& why) {
        if (fault.empty())
            Debug::LogError("Analytics: " + why +
                            (refused ? "; events are kept in memory only"
                                     : "; events are kept in memory until the disk takes writes again"));
        fault = why;
    }
    void Rotate() {
        Close();
        std::filesystem::path old = path;
        old.replace_extension(".1.jsonl");
        std::error_code error;
        std::filesystem::rename(path, old, error);
        if (error) {
            refused = true;
            Fail("cannot move " + path.string() + " aside: " + error.message());
            return;
        }
        Open();
    }
    // One write per line: the kernel has the whole line or none of it when the process dies. A line
    // the disk takes only in part is cut off again, so the file holds whole lines only.
    bool Write(const std::string& line) {
        if (size > 0 && size + line.size() > rotateBytes) Rotate();
        if (fd < 0) return false;
        size_t done = 0;
        while (done < line.size()) {
            ssize_t n = ::write(fd, line.data() + done, line.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                const int error = n < 0 ? errno : ENOSPC;
                // Should the cut fail too, the next start cuts the torn line off.
                if (done > 0 && ::ftruncate(fd, static_cast<off_t>(size)) != 0) size += done;
                Fail(std::string("cannot write ") + path.string() + ": " + std::strerror(error));
                return false;
            }
            done += static_cast<size_t>(n);
        }
        size += line.size();
        return true;
    }
    void Append(std::string line) {
        if (refused) return;
        if (backlog.size() >= kKeptRecords) backlog.pop_front();
        backlog.push_back(std::move(line));
        if (fd < 0) Open();
        while (fd >= 0 && !backlog.empty() && Write(backlog.front())) backlog.pop_front();
        if (backlog.empty() && !fault.empty()) {
            Debug::Log("Analytics: writing " + path.string() + " again");
            fault.clear();
        }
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
    if (!_impl->path.empty() && !_impl->refused) {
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
