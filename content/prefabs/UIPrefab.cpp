// The game's canvas: every page, panel and control, built from the node trees of the ui*.json files.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/Library.h"
#include "content/Prefabs.h"
#include "content/Records.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/EaseNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINames.h"
#include "framework/pools/Pool.h"
#include "framework/ui/CrossPlatformHapticsButton.h"
#include "framework/ui/DraggableUIElement.h"
#include "framework/ui/ObjectToggleButton.h"
#include "game/flow/CrossPanel.h"
#include "game/flow/MainMenu.h"
#include "game/player/Character.h"
#include "game/player/PlayerMovement.h"
#include "game/presentation/SafeAreaHelper.h"
#include "game/presentation/UIThemeElement.h"
#include "game/shop/CharacterSkinOffer.h"
#include "game/ui/AnimatedPopup.h"
#include "game/ui/AnimatedScoreText.h"
#include "game/ui/CharacterSkinButton.h"
#include "game/ui/CoinFlight.h"
#include "game/ui/DailyRewardBadge.h"
#include "game/ui/DailyRewardController.h"
#include "game/ui/DoubleCoinsButton.h"
#include "game/ui/FinishScoreText.h"
#include "game/ui/LeadeboardsButton.h"
#include "game/ui/LeaderboardPanel.h"
#include "game/ui/LevelText.h"
#include "game/ui/MenuFocus.h"
#include "game/ui/Page.h"
#include "game/ui/PageKeys.h"
#include "game/ui/PanelRaycastBlocker.h"
#include "game/ui/PausePanel.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/QuitPrompt.h"
#include "game/ui/ReviveOption.h"
#include "game/ui/ScoreText.h"
#include "game/ui/ShareButton.h"
#include "game/ui/ShopConfirmation.h"
#include "game/ui/TapButton.h"
#include "game/ui/ThemedGraphic.h"
#include "game/ui/Toast.h"
#include "game/ui/Toggle.h"
#include "game/ui/TutorialUIAnimation.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIControlBinding.h"
#include "game/ui/UIController.h"
#include "game/ui/UIDesktopSettingRow.h"
#include "game/ui/UIPageButton.h"
#include "game/ui/UIPanel.h"
#include "game/ui/UISettingButton.h"
#include "game/ui/UISettings.h"
#include "game/ui/UIVolumeSlider.h"

namespace Vantora::Content {

namespace {

// A component read once the whole canvas stands, so its references can name any object of it.
struct Pending {
    // Holds the component as a raw pointer and its data node as a copy, so the object must still
    // exist when the read runs, while the node handed to the builder may be gone by then. The
    // context passed in decides where references start; each closure then puts in its own object
    // as self.
    std::function<void(const ReadContext&)> read;
};

// Declared ahead because the signature of ComponentKind::add takes a Build, while Build is defined
// after it.
struct Build;

// A component that a node may carry, by the name used in the files.
struct ComponentKind {
    // Compared as a std::string with the key in the file, so the spelling and case must match
    // exactly.
    const char* name;
    // Attaches the component at once and leaves the reading of its fields to a queued step, so the
    // component can already be found on its object while the rest of the tree is still being
    // built.
    std::function<void(Engine::GameObject*, const DataNode&, Build&)> add;
};

// The state of one walk over a node tree. BuildNode and its helpers add objects straight away and
// append work to pending and after; whoever made the Build runs those queues when the tree is
// complete. A subtree whose references start at its own root gets a Build of its own, which keeps
// its reads apart from those of the canvas.
struct Build {
    const Library& library;
    // Keyed by the names under "fonts" in ui.json. BuildUI fills it before the first node is
    // built, because image, text and layout fields are read during the walk and not afterwards.
    std::map<std::string, std::shared_ptr<Engine::Font>> fonts;
    std::shared_ptr<Engine::UISprites> sprites;
    std::vector<Pending> pending;
    // Pools of floating texts, made once their ScoreText is read.
    std::vector<std::function<void(const ReadContext&)>> after;

    // For the fields of `self`'s components, references starting at `root`.
    ReadContext Context(Engine::GameObject* root, Engine::GameObject* self) const {
        // The context borrows the font map and the sprites of this Build through plain pointers,
        // so it must not be used after the Build is gone.
        ReadContext context = library.Context(root);
        context.self = self;
        context.fonts = &fonts;
        context.sprites = sprites.get();
        return context;
    }
};

// Makes the table entry for a component type. With a Record type the fields are read later,
// through the pending queue; a type without fields has nothing to queue, so its node is checked on
// the spot.
template <typename T>
ComponentKind Kind(const char* name) {
    return {name, [](Engine::GameObject* go, const DataNode& node, Build& build) {
                T* component = go->AddComponent<T>();
                if constexpr (Record<T>) {
                    build.pending.push_back({[component, node](const ReadContext& canvas) {
                        ReadContext context = canvas;
                        // Only self is replaced. The root stays the one the caller chose: the
                        // canvas for ordinary nodes, the copy's root for per-character items and
                        // pooled texts.
                        context.self = component->gameObject();
                        ReadFields(node, *component, context);
                    }});
                } else {
                    // An empty object passes; a number, a string or an object with even one key
                    // fails, so a field written for a component that reads none is reported and
                    // not silently dropped.
                    if (!node.IsObject() || !node.Keys().empty()) node.Fail("takes no fields: write {}");
                }
            }};
}

// The table is built on the first call and stays for the life of the program, so the pointers to
// its entries that the lookups keep remain valid. A new component can be used in the files only
// after it gets an entry here.
const std::vector<ComponentKind>& Kinds() {
    static const std::vector<ComponentKind> kinds = {
        Kind<UIController>("UIController"),
        Kind<Page>("Page"),
        Kind<PageKeys>("PageKeys"),
        Kind<UIPanel>("UIPanel"),
        Kind<AnimatedPopup>("AnimatedPopup"),
        Kind<PanelRaycastBlocker>("PanelRaycastBlocker"),
        Kind<ShopConfirmation>("ShopConfirmation"),
        Kind<CharacterSkinButton>("CharacterSkinButton"),
        Kind<DailyRewardController>("DailyRewardController"),
        Kind<AppCore::UIElement>("UIElement"),
        Kind<UIButton>("UIButton"),
        Kind<TapButton>("TapButton"),
        Kind<UIPageButton>("UIPageButton"),
        Kind<UIControlBinding>("UIControlBinding"),
        Kind<Toggle>("Toggle"),
        Kind<UISettingButton>("UISettingButton"),
        Kind<UISettings>("UISettings"),
        Kind<UIDesktopSettingRow>("UIDesktopSettingRow"),
        Kind<UIVolumeSlider>("UIVolumeSlider"),
        Kind<QuitPrompt>("QuitPrompt"),
        Kind<Toast>("Toast"),
        Kind<MenuFocus>("MenuFocus"),
        Kind<PausePanel>("PausePanel"),
        Kind<ScoreText>("ScoreText"),
        Kind<FinishScoreText>("FinishScoreText"),
        Kind<LevelText>("LevelText"),
        Kind<LevelCompletedText>("LevelCompletedText"),
        Kind<ProgressBar>("ProgressBar"),
        Kind<TextScaleAnimation>("TextScaleAnimation"),
        Kind<TutorialUIAnimation>("TutorialUIAnimation"),
        Kind<MainMenu>("MainMenu"),
        Kind<CrossPanel>("CrossPanel"),
        Kind<ColorScheme::UIThemeElement>("UIThemeElement"),
        Kind<AnimatedScoreText>("AnimatedScoreText"),
        Kind<ReviveOption>("ReviveOption"),
        Kind<DoubleCoinsButton>("DoubleCoinsButton"),
        Kind<CoinFlight>("CoinFlight"),
        // The store link is a deployment value: it comes from platform.json, not from the page.
        {"ShareButton",
         [](Engine::GameObject* go, const DataNode& node, Build& build) {
             // The node serves only to ask for the component. Its fields come from the "share"
             // object of platform.json, read when the pending queue runs.
             if (!node.IsObject() || !node.Keys().empty())
                 node.Fail("takes no fields: write {} (the store link is in platform.json)");
             auto* share = go->AddComponent<ShareButton>();
             // The closure takes the address of the library itself, not of the Build, so it
             // depends only on the library still being there.
             const Library* library = &build.library;
             build.pending.push_back({[share, library](const ReadContext& canvas) {
                 ReadContext context = canvas;
                 context.self = share->gameObject();
                 ReadFields(library->File("platform.json").Field("share"), *share, context);
             }});
         }},
        Kind<LeadeboardsButton>("LeadeboardsButton"),
        Kind<LeaderboardPanel>("LeaderboardPanel"),
        Kind<DailyRewardBadge>("DailyRewardBadge"),
        Kind<AppCore::CrossPlatformHapticsButton>("CrossPlatformHapticsButton"),
        Kind<AppCore::ObjectToggleButton>("ObjectToggleButton"),
        Kind<AppCore::DraggableUIElement>("DraggableUIElement"),
        Kind<Game::SafeAreaHelper>("SafeAreaHelper"),
    };
    return kinds;
}

// BuildNode refuses any key outside this set, which turns a misspelled field into an error. A new
// node field needs both an entry here and the code in BuildNode that reads it.
const std::set<std::string> kNodeKeys = {"name",           "rect",          "image",    "text",
                                         "group",          "button",        "safeArea", "horizontalLayout",
                                         "verticalLayout", "layoutElement", "active",   "components",
                                         "children",       "repeat",        "pool",     "poolTemplate",
                                         "perCharacter"};

// Declared ahead because the recursion runs through the helpers below: pools, per-character copies
// and repeats call BuildNode, and BuildNode calls them.
Engine::GameObject* BuildNode(const DataNode& node, Engine::Transform* parent, Build& build);

// Copies of one template a node may have; far more than a page could show.
constexpr int64_t kMaxRepeats = 1000;

// The pool of floating texts beside a ScoreText; the template is a node tree of its own.
void AddScoreTextPool(Engine::GameObject* go, const DataNode& node, Build& build) {
    // The missing template is reported during the walk; the rest waits in the after queue, which
    // BuildUI runs when every pending read is done.
    if (!node.Has("poolTemplate")) node.Fail("pool", "needs a poolTemplate node beside it");
    DataNode templateNode = node.Field("poolTemplate");
    DataNode poolNode = node.Field("pool");
    // The step runs later through this pointer, so the Build must stay in place until its after
    // queue has run. BuildUI keeps it as a local for that whole time.
    Build* b = &build;
    build.after.push_back([go, templateNode, poolNode, b](const ReadContext&) {
        auto* scoreText = go->GetComponent<ScoreText>();
        if (!scoreText) poolNode.Fail("needs a ScoreText on the same node");
        const Library& library = b->library;
        // The fonts and sprites are copied for the prefab's builder, which may be called again
        // after the Build has ended. The shared pointers keep the assets alive for as long as the
        // builder exists.
        auto fonts = b->fonts;
        auto sprites = b->sprites;
        Engine::Prefab prefab("AnimatedScoreText",
                              [&library, fonts, sprites, templateNode](Engine::Transform* parent) {
                                  // Each copy is built with fresh queues and its reads run at
                                  // once, before the copy is returned. References therefore start
                                  // at the copy's own root, and no state passes from one copy to
                                  // the next.
                                  Build local{library, fonts, sprites, {}, {}};
                                  Engine::GameObject* root = BuildNode(templateNode, parent, local);
                                  ReadContext context = local.Context(root, nullptr);
                                  for (const Pending& p : local.pending) p.read(context);
                                  return root;
                              });
        // The pool is named after its node: on a node called "Score" it becomes "ScorePool".
        AppCore::Pool* pool = MakePool(library, poolNode, prefab, go->name() + "Pool");
        // Its copies are drawn where the counter is.
        pool->transform()->SetParent(go->transform(), false);
        scoreText->_animatedScoreTextPool.Reset(pool);
    });
}

// Renames the object and then everything below it. All occurrences in a name are replaced, so for
// a character X "<Character>_<Character>" becomes "X_X". The search starts again from the front
// after each replacement, so a character's name must not contain the placeholder itself.
void RenameForCharacter(Engine::Transform* at, const std::string& character) {
    static const std::string placeholder = "<Character>";
    std::string name = at->gameObject()->name();
    for (size_t i = name.find(placeholder); i != std::string::npos; i = name.find(placeholder))
        name.replace(i, placeholder.size(), character);
    at->gameObject()->setName(name);
    for (int i = 0; i < at->childCount(); ++i) RenameForCharacter(at->GetChild(i), character);
}

// One copy of the template per character, in character order. "<Character>" in a name of the copy
// becomes the character's name; references inside a copy are relative to its root, and it is read
// with the rest of the canvas so it may also name objects outside. A shop item finds its character's
// offer of the "SkinsShop" prefab.
void AddPerCharacter(Engine::GameObject* go, const DataNode& templateNode, Build& build) {
    for (const Engine::EnumName<Character>& character : EnumNames(Character{})) {
        // A separate Build collects the reads of this one item, so they can later run with the
        // item as their root. Put into the shared queue directly, they would start from the
        // canvas.
        Build local{build.library, build.fonts, build.sprites, {}, {}};
        Engine::GameObject* item = BuildNode(templateNode, go->transform(), local);
        // The collected reads move into a single entry of the outer queue, so they outlive the
        // local Build. Fonts and sprites come from the context passed in at that time, not from
        // the local one.
        build.pending.push_back({[item, templateNode, character,
                                  reads = std::move(local.pending)](const ReadContext& canvas) {
            ReadContext context = canvas;
            // Every item has objects with the same names at this point, so the root is what makes
            // a reference find the object of its own copy.
            context.root = item;
            for (const Pending& p : reads) p.read(context);
            // Renaming comes after the reads because references in the template are written with
            // the names as built, placeholder included. Done earlier, a reference to
            // "<Character>Icon" would look for a name that is gone.
            RenameForCharacter(item->transform(), character.name);
            // Only the root of the copy is looked at, so a CharacterSkinButton deeper in the
            // template gets no character or offer here. A template without one on its root is
            // accepted.
            if (auto* button = item->GetComponent<CharacterSkinButton>()) {
                Engine::GameObject* offerGo = context.Resolve(std::string("/SkinOffer_") + character.name);
                auto* offer = offerGo ? offerGo->GetComponent<CharacterSkinOffer>() : nullptr;
                // A missing object and an object without a CharacterSkinOffer end in the same
                // failure, so there must be an offer for each character, not just for those on
                // sale.
                if (!offer) templateNode.Fail("needs the SkinsShop prefab built before the UI");
                // Set after the fields are read, so these two values replace whatever the read
                // left in them.
                button->_character = character.value;
                button->_offer.Reset(offer);
            }
        }});
    }
}

// {"count": N, "node": {...}}: N children built from one template, after the listed ones. In the
// strings of copy i (its names, texts and references), "<N>" stands for i, counted from 1.
void AddRepeats(Engine::GameObject* go, const DataNode& repeat, Build& build) {
    // Checked by hand because a repeat is not a UI node and does not pass through the key check of
    // BuildNode.
    for (const std::string& key : repeat.Keys())
        if (key != "count" && key != "node") repeat.Fail(key, "is not a field of a repeat");
    const DataNode countNode = repeat.Field("count");
    const int64_t count = countNode.Integer();
    // Zero is refused as well as negative numbers: a node without copies is written by leaving
    // "repeat" out. Both 1 and 1000 are accepted.
    if (count < 1 || count > kMaxRepeats)
        countNode.Fail("must lie in [1, " + std::to_string(kMaxRepeats) + "]");
    const DataNode templateNode = repeat.Field("node");
    // With a count of 3, a template named "Row<N>" gives the children "Row1", "Row2" and "Row3".
    // They share the caller's Build, so their components are read together with the rest of its
    // tree and their references start at its root, not at the copy.
    for (int64_t i = 1; i <= count; ++i)
        BuildNode(templateNode.Replaced("<N>", std::to_string(i)), go->transform(), build);
}

// Builds one node and everything below it, and returns the new object. The fields of the canvas's
// own parts are read during the call; the components under "components" are only attached, and
// their fields wait in the Build's pending queue.
Engine::GameObject* BuildNode(const DataNode& node, Engine::Transform* parent, Build& build) {
    if (!node.IsObject()) node.Fail("must be an object");
    // The keys are checked before anything is created, so an unknown field fails before this node
    // has an object.
    for (const std::string& key : node.Keys())
        if (!kNodeKeys.count(key)) node.Fail(key, "is not a field of a UI node");
    const std::string name = node.Field("name").Text();
    if (name.empty()) node.Fail("name", "must not be empty");
    auto* go = Engine::GameObject::Create(name, parent);

    // The canvas's own components, read straight into their fields.
    const ReadContext context = build.Context(go, go);
    // Added to every node, with or without a "rect" field; a node that leaves the field out keeps
    // the defaults.
    auto* rect = go->AddComponent<Engine::RectTransform>();
    if (node.Has("rect")) ReadFields(node.Field("rect"), *rect, context);
    if (node.Has("group")) ReadFields(node.Field("group"), *go->AddComponent<Engine::CanvasGroup>(), context);
    // The value counts, not just the key: "safeArea": false is the same as leaving it out.
    // "button" works the same way.
    if (node.Has("safeArea") && node.Field("safeArea").Boolean()) go->AddComponent<Engine::SafeArea>();
    if (node.Has("image") && node.Has("text"))
        node.Fail("image", "a node draws an image or a text, not both");
    if (node.Has("image")) {
        ReadFields(node.Field("image"), *go->AddComponent<Engine::Image>(), context);
        // Image nodes hand the shared sprite set to their ThemedGraphic; text nodes get the
        // component without it.
        go->AddComponent<ThemedGraphic>()->sprites = build.sprites;
    }
    if (node.Has("text")) {
        ReadFields(node.Field("text"), *go->AddComponent<Engine::Text>(), context);
        go->AddComponent<ThemedGraphic>();
    }
    if (node.Has("button") && node.Field("button").Boolean()) go->AddComponent<Engine::Button>();
    if (node.Has("horizontalLayout") && node.Has("verticalLayout"))
        node.Fail("horizontalLayout", "a node lays out a row or a column, not both");
    if (node.Has("horizontalLayout"))
        ReadFields(node.Field("horizontalLayout"), *go->AddComponent<Engine::HorizontalLayoutGroup>(),
                   context);
    if (node.Has("verticalLayout"))
        ReadFields(node.Field("verticalLayout"), *go->AddComponent<Engine::VerticalLayoutGroup>(), context);
    if (node.Has("layoutElement"))
        ReadFields(node.Field("layoutElement"), *go->AddComponent<Engine::LayoutElement>(), context);
    if (node.Has("components")) {
        const DataNode components = node.Field("components");
        // Components are attached, and their reads queued, in the order in which Keys() returns
        // the names. An unknown name stops the build and is reported under its own key.
        for (const std::string& key : components.Keys()) {
            const ComponentKind* kind = nullptr;
            for (const ComponentKind& k : Kinds())
                if (key == k.name) kind = &k;
            if (!kind) components.Fail(key, "is not a UI component");
            kind->add(go, components.Field(key), build);
        }
    }
    if (node.Has("pool")) AddScoreTextPool(go, node, build);
    // The order of these steps sets the order of the siblings: listed children first, then the
    // repeated copies, then the per-character ones.
    if (node.Has("children"))
        for (const DataNode& child : node.Field("children").Elements())
            BuildNode(child, go->transform(), build);
    if (node.Has("repeat")) AddRepeats(go, node.Field("repeat"), build);
    if (node.Has("perCharacter")) AddPerCharacter(go, node.Field("perCharacter"), build);
    // Switched off last, when the whole subtree has been created. Only an explicit false does
    // this. The queued reads still reach the components of an inactive node, since they hold
    // pointers and do not search for them.
    if (node.Has("active") && !node.Field("active").Boolean()) go->SetActive(false);
    return go;
}

}  // namespace

// Works in phases that must keep their order: load the fonts, build every object, run the pending
// reads, then run the after steps. A reference can name an object from a page built later than its
// own because no component is read until all pages stand.
Engine::GameObject* BuildUI(const Library& library, Engine::Transform* parent) {
    BuildHold hold;
    const DataNode& ui = library.File("ui.json");
    // The sprites are baked once and shared by the whole canvas, including the pooled texts made
    // later.
    Build build{library, {}, Engine::UISprites::Bake(), {}, {}};
    const DataNode fonts = ui.Field("fonts");
    for (const std::string& key : fonts.Keys()) {
        // A font that cannot be loaded stops the build here, under its key, before any node can
        // ask for it.
        auto font = Engine::Font::Load(fonts.Field(key).Text());
        if (!font) fonts.Fail(key, "is not a font that can be read");
        build.fonts[key] = font;
    }

    auto* root = Engine::GameObject::Create("UI", parent);
    root->AddComponent<Engine::RectTransform>();
    root->AddComponent<Engine::Canvas>();
    root->AddComponent<Engine::EventSystem>();
    // The canvas's own node gives its components and its children; the pages come from their files.
    const DataNode canvas = ui.Field("canvas");
    // The root is created above and not by BuildNode, so its components are attached here with the
    // same lookup. Of the canvas node only "components" and "children" are used; other node fields
    // such as "rect" or "image" have no effect on it.
    if (canvas.Has("components")) {
        const DataNode components = canvas.Field("components");
        for (const std::string& key : components.Keys()) {
            const ComponentKind* kind = nullptr;
            for (const ComponentKind& k : Kinds())
                if (key == k.name) kind = &k;
            if (!kind) components.Fail(key, "is not a UI component");
            kind->add(root, components.Field(key), build);
        }
    }
    for (const DataNode& child : canvas.Field("children").Elements()) {
        // BuildNode has already added the layer's own children by the time it returns, so the
        // pages come after them, in the order of the files and of the pages within each file.
        Engine::GameObject* layer = BuildNode(child, root->transform(), build);
        // A layer named in "pageLayer" holds the pages of every file listed in "pageFiles".
        if (layer->name() == ui.Field("pageLayer").Text())
            for (const DataNode& file : ui.Field("pageFiles").Elements())
                for (const DataNode& page : library.File(file.Text()).Field("pages").Elements())
                    BuildNode(page, layer->transform(), build);
    }

    // Self is left null because each queued read fills in its own object; the root makes
    // references start at the canvas.
    ReadContext context = build.Context(root, nullptr);
    // The whole queue is finished before the after steps begin, so a pool is handed to its
    // ScoreText when that component already has its fields.
    for (const Pending& p : build.pending) p.read(context);
    for (const auto& step : build.after) step(context);
    // The two sprites come from the baked set, so they are assigned here, after the reads, and
    // replace any earlier value. Just the blocker returned by the search gets them, and a canvas
    // without one is accepted.
    if (auto* blocker = root->GetComponentInChildren<PanelRaycastBlocker>(true)) {
        blocker->_successSprite = build.sprites->Get(Engine::SpriteShape::Check);
        blocker->_failSprite = build.sprites->Get(Engine::SpriteShape::Close);
    }
    return root;
}

}  // namespace Vantora::Content
