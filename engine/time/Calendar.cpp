/*
 * Converts between calendar dates, day counts and text, resting on std::chrono for the calendar
 * rules. Parse hands out only dates that exist, while Serial and ToString take the fields as they
 * stand.
 */
#include "engine/time/Calendar.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace Engine {

namespace {

std::chrono::year_month_day Ymd(const CalendarDay& d) {
    return std::chrono::year{d.year} / std::chrono::month{static_cast<unsigned>(d.month)} /
           std::chrono::day{static_cast<unsigned>(d.day)};
}

// Checks for digits first because from_chars alone would accept a leading minus sign. A value too
// large for int32_t fails through the error code.
bool ReadNumber(std::string_view text, int32_t& out) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int64_t CalendarDay::Serial() const {
    return std::chrono::sys_days{Ymd(*this)}.time_since_epoch().count();
}

std::string CalendarDay::ToString() const {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::optional<CalendarDay> CalendarDay::Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    CalendarDay d;
    if (!ReadNumber(text.substr(0, 4), d.year) || !ReadNumber(text.substr(5, 2), d.month) ||
        !ReadNumber(text.substr(8, 2), d.day))
        return std::nullopt;
    // Ymd(d).ok() knows month lengths and leap years: 2024-02-29 passes, 2023-02-29 does not.
    if (d.month < 1 || d.month > 12 || d.day < 1 || !Ymd(d).ok()) return std::nullopt;
    return d;
}

CalendarDay CalendarDay::LocalToday() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace Engine
