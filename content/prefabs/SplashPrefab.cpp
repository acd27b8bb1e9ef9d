// The splash scene: the game's mark drawn and animated on the screen, then the first scene.
#include <memory>
#include <string>

#include "content/Library.h"
#include "content/Prefabs.h"
#include "content/Records.h"
#include "content/UiParts.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/VideoPlayer.h"
#include "game/presentation/SplashMark.h"

namespace Vantora::Content {

namespace {

// splash.json "title".
struct SplashTitle {
    std::string text;
    // The default of 0 is below the allowed minimum of 4, so a usable size has to come from
    // splash.json.
    float fontSize = 0;
    Engine::Color color;
    RectPlacement placement;

    template <typename V>
    void Fields(V& v) {
        v("text", text);
        v("fontSize", fontSize, 4, 400);
        v("color", color);
        v("placement", placement);
    }
};

}  // namespace

// The title record and the font are read before the first object is made, so an error in either
// stops the build with nothing to clean up. The mark and the player are components on the root,
// while the title lives on a canvas of its own below it.
Engine::GameObject* BuildSplash(const Library& library, Engine::Transform* parent) {
    const DataNode& file = library.File("splash.json");
    SplashTitle title;
    library.Read(file.Field("title"), title);
    std::shared_ptr<Engine::Font> font = LoadFont(file.Field("font"));

    BuildHold hold;
    auto* go = Engine::GameObject::Create("Splash", parent);
    auto* canvas = Engine::GameObject::Create("SplashCanvas", go->transform());
    canvas->AddComponent<Engine::Canvas>();
    auto* name = AddRect("Title", canvas->transform(), title.placement)->gameObject();
    // The title starts fully transparent and stays so until something raises the group's alpha.
    // The group fades the text without touching the colour set below.
    name->AddComponent<Engine::CanvasGroup>()->setAlpha(0);
    auto* text = name->AddComponent<Engine::Text>();
    text->setFont(font);
    text->setText(title.text);
    text->setFontSize(title.fontSize);
    text->setAlignment(Engine::TextAnchor::MiddleCenter);
    text->setColor(title.color);

    library.Read(file.Field("mark"), *go->AddComponent<SplashMark>(), go);
    DataNode playerNode = file.Field("videoPlayer");
    auto* player = go->AddComponent<VideoPlayer>();
    library.Read(playerNode, *player, go);
    // The scene name is looked up while the splash is built. A wrong name then fails here,
    // pointing at the _sceneName field, and not later when the splash is over and the next scene
    // is due.
    if (library.SceneList(player->_sceneName).empty())
        playerNode.Fail("_sceneName", "names no scene of scenes.json");
    return go;
}

}  // namespace Vantora::Content
