#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Behaviour.h"

namespace Vantora::App {

// While the on-screen log is shown (F3), the spheres the structures test their space with: the
// blocking spheres of pickups and rings, the clearing spheres of trees, and the magnet's reach.
class DebugView final : public Engine::Behaviour {
public:
    // logview.json "debugDrawing".
    struct Colors {
        Engine::Color blocking, clearing, magnet;

        template <typename V>
        void Fields(V& v) {
            v("blocking", blocking);
            v("clearing", clearing);
            v("magnet", magnet);
        }
    };
    Colors colors;

    void LateUpdate() override;
};

}  // namespace Vantora::App
