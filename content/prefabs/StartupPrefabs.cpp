// The first scene: the initializer, and the loading screen and event system it makes.
#include <string>
#include <vector>

#include "content/Library.h"
#include "content/Prefabs.h"
#include "content/Records.h"
#include "content/UiParts.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/scenes/DefaultLoadingCanvas.h"
#include "framework/services/Initializer.h"
#include "game/presentation/ColorSchemeManager.h"

namespace Vantora::Content {

namespace {

// Text, size and place of one line on the loading screen. The colour is left out on purpose of the
// record: AddLabel takes it as an argument, since the title's colour comes from the theme.
struct Label {
    std::string text;
    float fontSize = 0;
    RectPlacement placement;

    template <typename V>
    void Fields(V& v) {
        v("text", text);
        v("fontSize", fontSize, 4, 400);
        v("placement", placement);
    }
};

struct Bar {
    RectPlacement placement;
    float cornerRadius = 0;
    // Opacity of the empty part of the bar, from 0 for invisible to 1 for solid. Only the track
    // uses it; the fill keeps the full ink colour.
    float trackAlpha = 0;

    template <typename V>
    void Fields(V& v) {
        v("placement", placement);
        v("cornerRadius", cornerRadius, 0, 500);
        v("trackAlpha", trackAlpha, 0, 1);
    }
};

// startup.json "loadingCanvas": how the screen looks; its colours come from the level theme.
struct LoadingLook {
    int32_t sortingOrder = 0;
    Label title, caption;
    Bar bar;

    template <typename V>
    void Fields(V& v) {
        v("sortingOrder", sortingOrder, -1000, 1000);
        v("title", title);
        v("caption", caption);
        v("bar", bar);
    }
};

// The theme the next level will be drawn in, by day or night as saved.
struct LoadingColors {
    // These values remain when no saved theme is found, giving a dark background with white ink,
    // so the screen stays readable without one.
    Engine::Color background{0.2f, 0.2f, 0.25f, 1}, ink = Engine::Color::white();
};

// Reads the theme table straight from themes.json and asks for the saved theme through a static
// call, so the loading screen needs no ColorSchemeManager object to exist yet.
LoadingColors ThemeColors(const Library& library) {
    std::vector<ColorScheme::LevelThemeData> themes;
    ReadContext context = library.Context(nullptr);
    ReadValue(library.File("themes.json").Field("colorSchemeManager").Field("_levelDatas"), themes, context);
    LoadingColors colors;
    if (const ColorScheme::LevelThemeData* theme = ColorScheme::ColorSchemeManager::SavedLevelTheme(themes)) {
        // Each gradient is sampled at its start, position 0, because the screen needs one flat
        // colour from each: the sky's for the background and the obstacles' for the ink.
        colors.background = theme->Gradient().Evaluate(0);
        colors.ink = theme->ObstaclesGradient().Evaluate(0);
    }
    // A gradient key may be partly transparent. Forcing alpha to 1 keeps the background covering
    // what lies behind it and the ink solid.
    colors.background.a = 1;
    colors.ink.a = 1;
    return colors;
}

Engine::Text* AddLabel(const std::string& name, Engine::Transform* parent, const Label& label,
                       const std::shared_ptr<Engine::Font>& font, Engine::Color color) {
    auto* text = AddRect(name, parent, label.placement)->gameObject()->AddComponent<Engine::Text>();
    text->setFont(font);
    text->setText(label.text);
    text->setFontSize(label.fontSize);
    text->setAlignment(Engine::TextAnchor::MiddleCenter);
    text->setColor(color);
    return text;
}

}  // namespace

// The initializer of the first scene, with the framework services it makes in the order
// scenes.json lists them and the platform-service starters it waits for (startup.json).
Engine::GameObject* BuildInitializer(const Library& library, Engine::Transform* parent) {
    const DataNode& file = library.File("startup.json");
    AppCore::CoreServicesSettings core;
    // The services go in as templates, not as objects, and in the order of the list. The
    // Initializer makes them from these later, so keeping the order here is what keeps their order
    // of creation.
    for (const std::string& service : library.Services()) core.services.push_back(library.Template(service));
    core.loadingCanvas = library.Template("LoadingCanvas");
    core.eventSystem = library.Template("EventSystem");

    BuildHold hold;
    auto* go = Engine::GameObject::Create("Initializer", parent);
    std::vector<std::string> starters;
    ReadContext context = library.Context(go);
    ReadValue(file.Field("starters"), starters, context);
    // The same list is read twice, once as names and once as nodes. Both have the same order, so
    // entries[i] is the place in the file where starters[i] stands and an error can point at it.
    std::vector<DataNode> entries = file.Field("starters").Elements();
    for (size_t i = 0; i < starters.size(); ++i) {
        // The name is checked before it is used, so a misspelt starter is reported with its text
        // and position in startup.json.
        if (!FindPrefab(starters[i])) entries[i].Fail("names \"" + starters[i] + "\", which is not a prefab");
        library.Instantiate(starters[i], go->transform());
    }
    // `core` is moved into the component and must not be used after this line.
    library.Read(file.Field("initializer"), *go->AddComponent<AppCore::Initializer>(std::move(core)), go);
    return go;
}

// "LoadingCanvas": the theme's sky behind the game's name and a bar that fills as the scene loads.
Engine::GameObject* BuildLoadingCanvas(const Library& library, Engine::Transform* parent) {
    const DataNode& node = library.File("startup.json").Field("loadingCanvas");
    LoadingLook look;
    library.Read(node.Field("look"), look);
    std::shared_ptr<Engine::Font> font = LoadFont(node.Field("font"));
    LoadingColors colors = ThemeColors(library);
    // One rounded sprite serves both the track and the fill, so their outlines match as long as
    // both also get the same corner radius.
    std::shared_ptr<Engine::Sprite> panel = Engine::UISprites::Bake()->Get(Engine::SpriteShape::RoundedPanel);

    BuildHold hold;
    auto* go = Engine::GameObject::Create("LoadingCanvas", parent);
    go->AddComponent<Engine::Canvas>()->setSortingOrder(look.sortingOrder);
    go->AddComponent<Engine::CanvasGroup>();

    // The background is added first and the labels and bar after it, because later siblings are
    // drawn on top of earlier ones.
    auto* background =
        AddStretchedRect("Background", go->transform())->gameObject()->AddComponent<Engine::Image>();
    background->setColor(colors.background);
    AddLabel("Title", go->transform(), look.title, font, colors.ink);
    Engine::Color caption{};
    caption.a = 0.75f;
    AddLabel("Caption", go->transform(), look.caption, font, caption);

    Engine::RectTransform* bar = AddRect("Bar", go->transform(), look.bar.placement);
    auto* track = bar->gameObject()->AddComponent<Engine::Image>();
    // The track is the ink colour with only its alpha replaced. With white ink and a trackAlpha of
    // 0.2 it is a faint white strip under a solid white fill.
    Engine::Color trackColor = colors.ink;
    trackColor.a = look.bar.trackAlpha;
    track->setColor(trackColor);
    track->setSprite(panel);
    track->setCornerRadius(look.bar.cornerRadius);
    // The fill is a child stretched over the whole track, so the bar's placement is given once and
    // the fill follows it.
    auto* fill = AddStretchedRect("Fill", bar->transform())->gameObject()->AddComponent<Engine::Image>();
    fill->setColor(colors.ink);
    fill->setSprite(panel);
    fill->setCornerRadius(look.bar.cornerRadius);
    // The fill keeps its full width and is revealed from one side by its amount: 0 shows nothing,
    // 0.25 a quarter of the bar, 1 all of it. It starts at 0 so the bar is empty when the screen
    // first appears.
    fill->setType(Engine::ImageType::Filled);
    fill->setFillMethod(Engine::FillMethod::Horizontal);
    fill->setFillAmount(0);

    library.Read(node.Field("screen"), *go->AddComponent<AppCore::DefaultLoadingCanvas>(), go);
    return go;
}

// "EventSystem": routes the pointer to every canvas for the whole run.
Engine::GameObject* BuildEventSystem(const Library&, Engine::Transform* parent) {
    auto* go = Engine::GameObject::Create("EventSystem", parent);
    go->AddComponent<Engine::EventSystem>();
    return go;
}

}  // namespace Vantora::Content
