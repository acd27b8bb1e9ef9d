#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace Engine {

// One leaderboard entry: the best score of a local calendar day ("YYYY-MM-DD").
struct LeaderboardEntry {
    int64_t score = 0;
    std::string day;
};

// The local game services: sign-in, and leaderboards kept in `<data-dir>/leaderboard.sqlite3`
// (the best score per day; the best of all days is the overall best). Sign-in succeeds when the
// file can be used; a file that is not our database (damaged, or with another scores table, view,
// trigger or index) is moved aside and a fresh one started. A full or failing disk leaves the file
// where it is: the board is read as it stands and reports are kept again once the disk allows.
class GameServices {
public:
    static constexpr const char* FileName = "leaderboard.sqlite3";

    // In memory (tests).
    GameServices();
    explicit GameServices(const std::filesystem::path& dataDir);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    bool IsInitialized() const { return _signedIn; }
    // Starts sign-in; the answer comes through OnUserLoginSucceeded or OnUserLoginFailed.
    void Initialize();
    // Keeps the score when it beats the day's best. Ignored while signed out.
    void ReportScore(std::string_view leaderboard, int64_t score, std::string_view day);
    // Best first; ties by the earlier day.
    std::vector<LeaderboardEntry> Top(std::string_view leaderboard, int count) const;
    // The best of all days, 0 when there is none.
    int64_t Best(std::string_view leaderboard) const;
    // Asks for the leaderboard screen; raises OnShowLeaderboard for whoever draws it.
    void ShowLeaderboard(std::string_view leaderboard);

    Event<> OnUserLoginSucceeded;
    Event<> OnUserLoginFailed;
    Event<std::string> OnShowLeaderboard;

    static GameServices* Current();
    static void SetCurrent(GameServices* services);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    bool _signedIn = false;
};

}  // namespace Engine
