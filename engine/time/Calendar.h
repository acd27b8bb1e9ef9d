#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A day of the calendar, as "YYYY-MM-DD".
struct CalendarDay {
    int32_t year = 1970;
    int32_t month = 1;  // 1..12
    int32_t day = 1;    // 1..31

    // Days since 1970-01-01: the difference of two is the days between them.
    int64_t Serial() const;
    std::string ToString() const;
    // Nothing for text that is not a real date in that form.
    static std::optional<CalendarDay> Parse(std::string_view text);
    // Today on this machine's local calendar.
    static CalendarDay LocalToday();

    bool operator==(const CalendarDay&) const = default;
};

}  // namespace Engine
