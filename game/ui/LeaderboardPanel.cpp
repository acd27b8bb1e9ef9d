/*
 * Fills the page's fixed rows from the local leaderboard and opens the page when the leaderboards
 * are asked for. The event refreshes the rows before it requests the page, so the page comes up
 * with current scores.
 */
#include "game/ui/LeaderboardPanel.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/services/LeaderboardsManager.h"
#include "game/ui/UIController.h"

namespace Vantora {

namespace {

// The page reads the local leaderboard; other game services draw their own screen.
LeaderboardsManager* Local() {
    // Casting the address gives null for another implementation where casting the reference would
    // throw.
    return dynamic_cast<LeaderboardsManager*>(&LeaderboardsManager::Instance.Get());
}

}  // namespace

void LeaderboardPanel::Start() {
    if (LeaderboardsManager* board = Local())
        board->OnLeaderboardsOpened.Subscribe(
            [this] {
                Refresh();
                UIController::Instance->SetPage(PageType::Leaderboards);
            },
            this);
    Refresh();
}

void LeaderboardPanel::OnDestroy() {
    if (LeaderboardsManager* board = Local()) board->OnLeaderboardsOpened.UnsubscribeOwner(this);
}

void LeaderboardPanel::Refresh() {
    // Stays empty without a local leaderboard, which hides the rows and shows _empty.
    std::vector<LeaderboardLine> top;
    if (LeaderboardsManager* board = Local()) top = board->Top();
    for (size_t i = 0; i < _rows.size(); ++i) {
        Row& row = _rows[i];
        // With 5 rows and 3 lines, rows 0 to 2 are filled and 3 and 4 hidden; lines beyond the
        // last row are not shown.
        const bool filled = i < top.size();
        if (row.Root) row.Root->SetActive(filled);
        if (!filled) continue;
        if (row.Score) row.Score->setText(std::to_string(top[i].score));
        if (row.Day) row.Day->setText(top[i].day);
    }
    if (_empty) _empty->SetActive(top.empty());
}

}  // namespace Vantora
