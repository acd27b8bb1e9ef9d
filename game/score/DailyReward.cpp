#include "game/score/DailyReward.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PrefsStore.h"
#include "framework/data/DataManager.h"
#include "game/score/ScoreManager.h"

namespace Vantora {

namespace {

// Saved as "YYYY-MM-DD;streak".
struct Collected {
    Engine::CalendarDay day;
    int32_t streak = 1;
};

constexpr AppCore::PrefsKey kKey = AppCore::PrefsKey::DailyWordTimer_d_string;

AppCore::IPrefsManager& Prefs() {
    return AppCore::DataManager::Instance->DefaultPrefsManager();
}

bool InCalendar(const Engine::CalendarDay& day) {
    return day.year >= DailyReward::kFirstYear && day.year <= DailyReward::kLastYear;
}

// `warned` holds the last unreadable state warned about, so a badge asking every frame warns once.
std::optional<Collected> LastCollected(std::string& warned) {
    const std::string text = Prefs().GetString(kKey, "");
    if (text.empty()) return std::nullopt;
    const size_t split = text.find(';');
    auto day = Engine::CalendarDay::Parse(std::string_view(text).substr(0, split));
    int32_t streak = 1;
    bool streakOk = split != std::string::npos;
    if (streakOk) {
        const char* begin = text.data() + split + 1;
        const char* end = text.data() + text.size();
        auto [at, error] = std::from_chars(begin, end, streak);
        streakOk = error == std::errc() && at == end && streak >= 1;
    }
    // A streak is at most the days since the first year; a day outside the calendar we write is not ours.
    if (day && (!InCalendar(*day) || streak > day->Serial() + 1)) streakOk = false;
    if (!day || !streakOk) {
        if (warned != text)
            Engine::Debug::LogWarning("Vantora: daily reward state '" + text +
                                      "' is unreadable; the streak restarts");
        warned = text;
        return std::nullopt;
    }
    return Collected{*day, streak};
}

}  // namespace

int32_t DailyReward::WaitingDay() const {
    const Engine::CalendarDay now = today();
    // Such a day could not be saved and read back: nothing is paid until the clock is right.
    if (!InCalendar(now)) {
        if (!_warnedClock) {
            _warnedClock = true;
            Engine::Debug::LogWarning("Vantora: the date " + now.ToString() +
                                      " is outside the calendar; no daily reward until the clock is right");
        }
        return 0;
    }
    const auto last = LastCollected(_warnedState);
    if (!last) return 1;
    const int64_t days = now.Serial() - last->day.Serial();
    // Today was paid, or the clock went back past the last payment.
    if (days <= 0) return 0;
    if (days == 1)
        return static_cast<int32_t>(std::min<int64_t>(int64_t{last->streak} + 1, std::ssize(_rewards)));
    return 1;
}

bool DailyReward::IsRewardWaiting() const {
    // The emptiness test is needed because WaitingDay answers 1 without a saved state, even when
    // no rewards are set.
    return !_rewards.empty() && WaitingDay() > 0;
}

int32_t DailyReward::WaitingCoins() const {
    return CoinsForDay(WaitingDay());
}

int32_t DailyReward::CoinsForDay(int32_t day) const {
    if (day <= 0 || _rewards.empty()) return 0;
    // Days count from 1 and indexes from 0: with three rewards, day 2 reads index 1 and day 5 is
    // held at index 2.
    return _rewards[std::min<size_t>(static_cast<size_t>(day), _rewards.size()) - 1];
}

int32_t DailyReward::Collect() {
    if (_rewards.empty()) return 0;
    const int32_t day = WaitingDay();
    if (day == 0) return 0;
    const int32_t coins = CoinsForDay(day);
    {
        // The day and the coins are saved together: a crash pays the reward wholly or not at all.
        Engine::PrefsBatch batch;
        Prefs().SetString(kKey, today().ToString() + ";" + std::to_string(day));
        ScoreManager::Instance->AddPlayerScore(static_cast<float>(coins));
    }
    OnRewardCollected.Invoke(coins, day);
    return coins;
}

}  // namespace Vantora
