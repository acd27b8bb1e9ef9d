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

struct RectDef {
    Engine::Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Engine::Vector2 position;
    Engine::Vector2 size{100, 100};
    bool stretch = false;

    template <typename V>
    void Fields(V& v) {
        v.Optional("stretch", stretch);
        v.Optional("anchorMin", anchorMin, -1, 2);
        v.Optional("anchorMax", anchorMax, -1, 2);
        v.Optional("anchor", anchorMin, -1, 2);
        if (v.node().Has("anchor")) anchorMax = anchorMin;
        v.Optional("pivot", pivot, -1, 2);
        v.Optional("position", position, -10000, 10000);
        v.Optional("size", size, -10000, 10000);
        if (stretch) {
            anchorMin = {0, 0};
            anchorMax = {1, 1};
            if (!v.node().Has("size")) size = {0, 0};
        }
    }
};

struct ImageDef {
    std::string sprite;
    Engine::Color color = Engine::Color::white();
    Engine::ImageType type = Engine::ImageType::Simple;
    Engine::FillMethod fillMethod = Engine::FillMethod::Horizontal;
    float fillAmount = 1;
    int32_t fillOrigin = 0;
    float cornerRadius = 24;
    bool raycastTarget = false;

    template <typename V>
    void Fields(V& v) {
        v.Optional("sprite", sprite);
        v.Optional("color", color);
        v.Optional("type", type);
        v.Optional("fillMethod", fillMethod);
        v.Optional("fillAmount", fillAmount, 0, 1);
        v.Optional("fillOrigin", fillOrigin, 0, 1);
        v.Optional("cornerRadius", cornerRadius, 0, 1000);
        v.Optional("raycastTarget", raycastTarget);
    }
};

struct TextDef {
    std::string text;
    std::string font = "bold";
    float size = 64;
    Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter;
    Engine::Color color = Engine::Color::white();
    bool wrap = false;

    template <typename V>
    void Fields(V& v) {
        v("text", text);
        v.Optional("font", font);
        v.Optional("size", size, 1, 512);
        v.Optional("alignment", alignment);
        v.Optional("color", color);
        v.Optional("wrap", wrap);
    }
};

struct GroupDef {
    float alpha = 1;
    bool interactable = true, blocksRaycasts = true;

    template <typename V>
    void Fields(V& v) {
        v.Optional("alpha", alpha, 0, 1);
        v.Optional("interactable", interactable);
        v.Optional("blocksRaycasts", blocksRaycasts);
    }
};

struct LayoutDef {
    bool column = false;
    float spacing = 0;
    Engine::Vector2 paddingX, paddingY;  // left, right / top, bottom
    Engine::TextAnchor childAlignment = Engine::TextAnchor::MiddleCenter;
    bool controlWidth = false, controlHeight = false, expandWidth = false, expandHeight = false;

    template <typename V>
    void Fields(V& v) {
        v("column", column);
        v.Optional("spacing", spacing, 0, 5000);
        v.Optional("paddingX", paddingX, 0, 5000);
        v.Optional("paddingY", paddingY, 0, 5000);
        v.Optional("childAlignment", childAlignment);
        v.Optional("controlWidth", controlWidth);
        v.Optional("controlHeight", controlHeight);
        v.Optional("expandWidth", expandWidth);
        v.Optional("expandHeight", expandHeight);
    }
};

struct LayoutElementDef {
    float preferredWidth = -1, preferredHeight = -1, flexibleWidth = 0, flexibleHeight = 0;

    template <typename V>
    void Fields(V& v) {
        v.Optional("preferredWidth", preferredWidth, -1, 10000);
        v.Optional("preferredHeight", preferredHeight, -1, 10000);
        v.Optional("flexibleWidth", flexibleWidth, 0, 100);
        v.Optional("flexibleHeight", flexibleHeight, 0, 100);
    }
};

// A component read once the whole canvas stands, so its references can name any object of it.
struct Pending {
    std::function<void(const ReadContext&)> read;
};

struct Build;

// A component that a node may carry, by the name used in the files.
struct ComponentKind {
    const char* name;
    std::function<void(Engine::GameObject*, const DataNode&, Build&)> add;
};

struct Build {
    const Library& library;
    std::map<std::string, std::shared_ptr<Engine::Font>> fonts;
    std::shared_ptr<Engine::UISprites> sprites;
    std::vector<Pending> pending;
    // Pools of floating texts, made once their ScoreText is read.
    std::vector<std::function<void(const ReadContext&)>> after;
};

template <typename T>
ComponentKind Kind(const char* name) {
    return {name, [](Engine::GameObject* go, const DataNode& node, Build& build) {
                T* component = go->AddComponent<T>();
                if constexpr (Record<T>) {
                    build.pending.push_back({[component, node](const ReadContext& context) {
                        ReadFields(node, *component, context);
                    }});
                } else {
                    if (!node.IsObject() || !node.Keys().empty()) node.Fail("takes no fields: write {}");
                }
            }};
}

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
             if (!node.IsObject() || !node.Keys().empty())
                 node.Fail("takes no fields: write {} (the store link is in platform.json)");
             auto* share = go->AddComponent<ShareButton>();
             const Library* library = &build.library;
             build.pending.push_back({[share, library](const ReadContext& context) {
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

const std::set<std::string> kNodeKeys = {
    "name",     "rect",   "image",      "text",     "group", "button",       "layout",      "layoutElement",
    "safeArea", "active", "components", "children", "pool",  "poolTemplate", "perCharacter"};

Engine::GameObject* BuildNode(const DataNode& node, Engine::Transform* parent, Build& build);

// The pool of floating texts beside a ScoreText; the template is a node tree of its own.
void AddScoreTextPool(Engine::GameObject* go, const DataNode& node, Build& build) {
    if (!node.Has("poolTemplate")) node.Fail("pool", "needs a poolTemplate node beside it");
    DataNode templateNode = node.Field("poolTemplate");
    DataNode poolNode = node.Field("pool");
    Build* b = &build;
    build.after.push_back([go, templateNode, poolNode, b](const ReadContext&) {
        auto* scoreText = go->GetComponent<ScoreText>();
        if (!scoreText) poolNode.Fail("needs a ScoreText on the same node");
        const Library& library = b->library;
        auto fonts = b->fonts;
        auto sprites = b->sprites;
        Engine::Prefab prefab("AnimatedScoreText",
                              [&library, fonts, sprites, templateNode](Engine::Transform* parent) {
                                  Build local{library, fonts, sprites, {}, {}};
                                  Engine::GameObject* root = BuildNode(templateNode, parent, local);
                                  ReadContext context = library.Context(root);
                                  for (const Pending& p : local.pending) p.read(context);
                                  return root;
                              });
        AppCore::Pool* pool = MakePool(library, poolNode, prefab, go->name() + "Pool");
        // Its copies are drawn where the counter is.
        pool->transform()->SetParent(go->transform(), false);
        scoreText->_animatedScoreTextPool.Reset(pool);
    });
}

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
        Build local{build.library, build.fonts, build.sprites, {}, {}};
        Engine::GameObject* item = BuildNode(templateNode, go->transform(), local);
        const Library* library = &build.library;
        build.pending.push_back({[item, templateNode, character, library,
                                  reads = std::move(local.pending)](const ReadContext&) {
            ReadContext context = library->Context(item);
            for (const Pending& p : reads) p.read(context);
            RenameForCharacter(item->transform(), character.name);
            if (auto* button = item->GetComponent<CharacterSkinButton>()) {
                Engine::GameObject* offerGo = context.Resolve(std::string("/SkinOffer_") + character.name);
                auto* offer = offerGo ? offerGo->GetComponent<CharacterSkinOffer>() : nullptr;
                if (!offer) templateNode.Fail("needs the SkinsShop prefab built before the UI");
                button->_character = character.value;
                button->_offer.Reset(offer);
            }
        }});
    }
}

Engine::GameObject* BuildNode(const DataNode& node, Engine::Transform* parent, Build& build) {
    if (!node.IsObject()) node.Fail("must be an object");
    for (const std::string& key : node.Keys())
        if (!kNodeKeys.count(key)) node.Fail(key, "is not a field of a UI node");
    const std::string name = node.Field("name").Text();
    if (name.empty()) node.Fail("name", "must not be empty");
    auto* go = Engine::GameObject::Create(name, parent);
    const Library& library = build.library;

    RectDef rectDef;
    if (node.Has("rect")) library.Read(node.Field("rect"), rectDef);
    auto* rect = go->AddComponent<Engine::RectTransform>();
    rect->setAnchors(rectDef.anchorMin, rectDef.anchorMax);
    rect->setPivot(rectDef.pivot);
    rect->setAnchoredPosition(rectDef.position);
    rect->setSizeDelta(rectDef.size);

    if (node.Has("group")) {
        GroupDef g;
        library.Read(node.Field("group"), g);
        auto* group = go->AddComponent<Engine::CanvasGroup>();
        group->setAlpha(g.alpha);
        group->setInteractable(g.interactable);
        group->setBlocksRaycasts(g.blocksRaycasts);
    }
    if (node.Has("safeArea") && node.Field("safeArea").Boolean()) go->AddComponent<Engine::SafeArea>();
    if (node.Has("image") && node.Has("text"))
        node.Fail("image", "a node draws an image or a text, not both");
    if (node.Has("image")) {
        ImageDef d;
        library.Read(node.Field("image"), d);
        auto* image = go->AddComponent<Engine::Image>();
        if (!d.sprite.empty()) {
            Engine::SpriteShape shape;
            if (!Engine::ParseName(d.sprite, shape))
                node.Field("image").Fail("sprite", "names no drawn shape");
            image->setSprite(build.sprites->Get(shape));
        }
        image->setColor(d.color);
        image->setType(d.type);
        image->setFillMethod(d.fillMethod);
        image->setFillAmount(d.fillAmount);
        image->setFillOrigin(d.fillOrigin);
        image->setCornerRadius(d.cornerRadius);
        image->setRaycastTarget(d.raycastTarget);
        go->AddComponent<ThemedGraphic>()->sprites = build.sprites;
    }
    if (node.Has("text")) {
        TextDef d;
        library.Read(node.Field("text"), d);
        auto font = build.fonts.find(d.font);
        if (font == build.fonts.end()) node.Field("text").Fail("font", "names no font of ui.json");
        auto* text = go->AddComponent<Engine::Text>();
        text->setText(d.text);
        text->setFont(font->second);
        text->setFontSize(d.size);
        text->setAlignment(d.alignment);
        text->setColor(d.color);
        text->setWrap(d.wrap);
        go->AddComponent<ThemedGraphic>();
    }
    if (node.Has("button") && node.Field("button").Boolean()) go->AddComponent<Engine::Button>();
    if (node.Has("layout")) {
        LayoutDef d;
        library.Read(node.Field("layout"), d);
        Engine::LayoutGroup* layout =
            d.column ? static_cast<Engine::LayoutGroup*>(go->AddComponent<Engine::VerticalLayoutGroup>())
                     : go->AddComponent<Engine::HorizontalLayoutGroup>();
        layout->spacing = d.spacing;
        layout->padding = {d.paddingX.x, d.paddingX.y, d.paddingY.x, d.paddingY.y};
        layout->childAlignment = d.childAlignment;
        layout->childControlWidth = d.controlWidth;
        layout->childControlHeight = d.controlHeight;
        layout->childForceExpandWidth = d.expandWidth;
        layout->childForceExpandHeight = d.expandHeight;
    }
    if (node.Has("layoutElement")) {
        LayoutElementDef d;
        library.Read(node.Field("layoutElement"), d);
        auto* element = go->AddComponent<Engine::LayoutElement>();
        element->preferredWidth = d.preferredWidth;
        element->preferredHeight = d.preferredHeight;
        element->flexibleWidth = d.flexibleWidth;
        element->flexibleHeight = d.flexibleHeight;
    }
    if (node.Has("components")) {
        const DataNode components = node.Field("components");
        for (const std::string& key : components.Keys()) {
            const ComponentKind* kind = nullptr;
            for (const ComponentKind& k : Kinds())
                if (key == k.name) kind = &k;
            if (!kind) components.Fail(key, "is not a UI component");
            kind->add(go, components.Field(key), build);
        }
    }
    if (node.Has("pool")) AddScoreTextPool(go, node, build);
    if (node.Has("children"))
        for (const DataNode& child : node.Field("children").Elements())
            BuildNode(child, go->transform(), build);
    if (node.Has("perCharacter")) AddPerCharacter(go, node.Field("perCharacter"), build);
    if (node.Has("active") && !node.Field("active").Boolean()) go->SetActive(false);
    return go;
}

}  // namespace

Engine::GameObject* BuildUI(const Library& library, Engine::Transform* parent) {
    BuildHold hold;
    const DataNode& ui = library.File("ui.json");
    Build build{library, {}, Engine::UISprites::Bake(), {}, {}};
    const DataNode fonts = ui.Field("fonts");
    for (const std::string& key : fonts.Keys()) {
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
        Engine::GameObject* layer = BuildNode(child, root->transform(), build);
        // A layer named in "pageLayer" holds the pages of every file listed in "pageFiles".
        if (layer->name() == ui.Field("pageLayer").Text())
            for (const DataNode& file : ui.Field("pageFiles").Elements())
                for (const DataNode& page : library.File(file.Text()).Field("pages").Elements())
                    BuildNode(page, layer->transform(), build);
    }

    ReadContext context = library.Context(root);
    for (const Pending& p : build.pending) p.read(context);
    for (const auto& step : build.after) step(context);
    if (auto* blocker = root->GetComponentInChildren<PanelRaycastBlocker>(true)) {
        blocker->_successSprite = build.sprites->Get(Engine::SpriteShape::Check);
        blocker->_failSprite = build.sprites->Get(Engine::SpriteShape::Close);
    }
    return root;
}

}  // namespace Vantora::Content
