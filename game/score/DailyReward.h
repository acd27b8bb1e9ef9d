#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/time/Calendar.h"

namespace Vantora {

// Coins once per local calendar day, more for every day in a row: the streak's day picks the
// reward, the last one holding from then on; a missed day starts again at day 1. The last day
// collected and the streak are saved under DailyWordTimer_d_string. A clock moved back pays
// nothing until it passes the last day collected again; nor does a clock outside the years
// kFirstYear..kLastYear, whose days could not be saved.
class DailyReward final : public Engine::Behaviour {
public:
    static constexpr int32_t kFirstYear = 1970;
    static constexpr int32_t kLastYear = 9999;

    // Scene data
    std::vector<int32_t> _rewards;  // coins on streak day 1, 2, ...

    template <typename V>
    void Fields(V& v) {
        v("_rewards", _rewards, 0, 1000000);
        v.Check(!_rewards.empty(), "_rewards", "needs at least one day");
    }

    // A reward is waiting to be collected today.
    bool IsRewardWaiting() const;
    // The streak day the waiting reward is for (1-based), 0 when none waits.
    int32_t WaitingDay() const;
    // The coins waiting, 0 when none.
    int32_t WaitingCoins() const;
    // Pays the waiting reward into the balance and answers it; 0 when none waits.
    int32_t Collect();

    // (coins, streak day) after a collection.
    Engine::Event<int32_t, int32_t> OnRewardCollected;
    // What today is; the machine's local calendar unless a test sets it.
    std::function<Engine::CalendarDay()> today = Engine::CalendarDay::LocalToday;

private:
    int32_t CoinsForDay(int32_t day) const;
    mutable std::string _warnedState;
    mutable bool _warnedClock = false;
};

}  // namespace Vantora
