#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

namespace Vantora {

// The leaderboard page: the best days of the "Score" leaderboard, one row each. It opens when the
// leaderboard screen is asked for and fills its rows then.
class LeaderboardPanel final : public Engine::Behaviour {
public:
    // One row of the page.
    struct Row {
        Engine::Ref<Engine::GameObject> Root;
        Engine::Ref<Engine::Text> Score;
        Engine::Ref<Engine::Text> Day;

        template <typename V>
        void Fields(V& v) {
            v("Root", Root);
            v("Score", Score);
            v("Day", Day);
        }
    };

    // Scene data
    std::vector<Row> _rows;
    // Shown while no score has been reported.
    Engine::Ref<Engine::GameObject> _empty;

    template <typename V>
    void Fields(V& v) {
        v("_rows", _rows);
        v("_empty", _empty);
        v.Check(!_rows.empty(), "_rows", "needs at least one row");
    }

    void Start() override;
    void OnDestroy() override;

    // Fills the rows from the leaderboard now.
    void Refresh();
};

}  // namespace Vantora
