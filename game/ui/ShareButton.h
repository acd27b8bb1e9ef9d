#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace Engine {
class Button;
enum class ShareResult;
}  // namespace Engine

namespace Vantora {

// On the result pages: shares a brag about the level's score with a link to the game's store page.
class ShareButton final : public Engine::Behaviour {
public:
    // Scene data (deployment values)
    std::string _storeLink{};
    std::string _applicationIdentifier;

    template <typename V>
    void Fields(V& v) {
        v("_storeLink", _storeLink);
        v("_applicationIdentifier", _applicationIdentifier);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShareScore();
    void OnShareActionFinished(Engine::ShareResult result, const std::string& shareTarget);

    // The text for a level score.
    std::string ShareText(float levelScore) const;

private:
    Engine::Ref<Engine::Button> _button;
};

}  // namespace Vantora
