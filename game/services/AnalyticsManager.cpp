#include "game/services/AnalyticsManager.h"

#include <string>

#include "engine/platform/EventJournal.h"

namespace Vantora {

namespace {

void Send(const char* service, const char* name, std::vector<Engine::EventParam> params) {
    if (Engine::EventJournal* journal = Engine::EventJournal::Current())
        journal->Record({service, name, std::move(params)});
}

// An attribution event: made from its token, with callback parameters.
void Track(const std::string& token, const char* name, const char* parameter, std::string value) {
    if (Engine::EventJournal* journal = Engine::EventJournal::Current())
        journal->Record({"attribution", name, {{parameter, std::move(value)}}, token});
}

// The level written out for the events; the wide type keeps the highest level from wrapping.
int64_t Number(int32_t level, int32_t add) {
    return static_cast<int64_t>(level) + add;
}

}  // namespace

void AnalyticsManager::Awake() {
    Instance.Claim(*this, AppCore::DuplicateRemoval::Component);
}

void AnalyticsManager::SendLevelStartedEvent(int32_t level) {
    Send("analytics", "level_start", {{"level", Number(level, 1)}});
    Track(_tokens.levelStarted, "level_started", "level_number", std::to_string(Number(level, 1)));
}

// The state machine has already raised the saved level: it is the completed level counted from 1.
void AnalyticsManager::SendLevelCompletedEvent(int32_t level) {
    Send("analytics", "level_end",
         {{"level", Number(level, 0)}, {"successfully_finished", std::string("true")}});
    Track(_tokens.levelCompleted, "level_completed", "level_number", std::to_string(Number(level, 0)));
}

void AnalyticsManager::SendLevelFailedEvent(int32_t level) {
    Send("analytics", "level_end",
         {{"level", Number(level, 1)}, {"successfully_finished", std::string("false")}});
    Track(_tokens.levelFailed, "level_failed", "level_number", std::to_string(Number(level, 1)));
}

void AnalyticsManager::SendStorePageOpenedEvent() {
    SendPageOpened("store_page");
}

void AnalyticsManager::SendLeaderboardsPageOpenedEvent() {
    SendPageOpened("leaderboards_page");
}

void AnalyticsManager::SendShareResultPageOpenedEvent() {
    SendPageOpened("share_result_page");
}

void AnalyticsManager::SendPageOpened(const char* page) {
    Send("analytics", "player_action", {{"opened_page", std::string(page)}});
    Track(_tokens.pageOpened, "page_opened", "opened_page", page);
}

}  // namespace Vantora
