/*
 * Turns the colour scheme node of a data file into a plain ColorSchemeData, and that into a live
 * manager component. LoadColorScheme walks the node top down: each UI theme is read as two
 * variants of component entries, each level theme as four gradients. Faults are reported through
 * Fail on the node that holds the field. Building is a separate step that checks nothing, so it
 * counts on data that came through the loader.
 */
#include "app/ThemeBuilder.h"

#include <string>
#include <utility>

#include "engine/scene/GameObject.h"
#include "game/presentation/ColorSchemeManager.h"

namespace Vantora::App {

namespace {

using ColorScheme::UIComponentData;
using ColorScheme::UIComponentType;

Engine::Gradient LoadGradient(const DataNode& node, const std::string& key) {
    DataNode g = node.Object(key);
    std::vector<Engine::GradientColorKey> colorKeys;
    for (const DataNode& k : g.Array("colorKeys"))
        colorKeys.push_back({k.Color("color"), k.Float("time", 0, 1)});
    std::vector<Engine::GradientAlphaKey> alphaKeys;
    for (const DataNode& k : g.Array("alphaKeys"))
        alphaKeys.push_back({k.Float("alpha", 0, 1), k.Float("time", 0, 1)});
    // An empty array passes the loops above without a fault, so emptiness needs its own check for
    // each list.
    if (colorKeys.empty()) g.Fail("colorKeys", "needs at least one key");
    if (alphaKeys.empty()) g.Fail("alphaKeys", "needs at least one key");
    return Engine::Gradient(std::move(colorKeys), std::move(alphaKeys));
}

ColorScheme::LevelThemeData LoadLevelTheme(const DataNode& node) {
    ColorScheme::LevelThemeData d;
    d._gradientDayTheme = LoadGradient(node, "_gradientDayTheme");
    d._gradientNightTheme = LoadGradient(node, "_gradientNightTheme");
    d._obstaclesGradientDayTheme = LoadGradient(node, "_obstaclesGradientDayTheme");
    d._obstaclesGradientNightTheme = LoadGradient(node, "_obstaclesGradientNightTheme");
    return d;
}

// A missing sprite becomes an empty string, so callers need no separate flag for it.
std::string OptionalSprite(const DataNode& node) {
    return node.Has("_sprite") ? node.String("_sprite") : "";
}

UIComponentData LoadComponentData(const DataNode& node) {
    UIComponentType type;
    // The type has no value until the parse succeeds, so the code below relies on Fail not
    // returning.
    if (!ParseUIComponentType(node.String("_uiComponentType").c_str(), type))
        node.Fail("_uiComponentType", "is not a UI component type");
    std::vector<std::string> additiveSprites;
    std::vector<Engine::Color> additiveColors;
    if (node.Has("_additive")) {
        for (const DataNode& graphic : node.Array("_additive")) {
            // Both lists grow once per graphic, even when it has no sprite, so index i means the
            // same graphic in each.
            additiveSprites.push_back(OptionalSprite(graphic));
            additiveColors.push_back(graphic.Color("_color"));
        }
    }
    return UIComponentData(type, OptionalSprite(node), node.Color("_mainColor"), std::move(additiveSprites),
                           std::move(additiveColors));
}

// A type left out would show its component transparent; a second entry would never be read.
std::vector<UIComponentData> LoadVariant(const DataNode& node, const std::string& key) {
    std::vector<UIComponentData> entries;
    std::vector<bool> seen(ColorScheme::UIComponentTypeEnd, false);
    for (const DataNode& entry : node.Array(key)) {
        entries.push_back(LoadComponentData(entry));
        const auto index = static_cast<size_t>(entries.back().UIComponentType());
        // The index is the enum's number: a second entry of type number 3 finds seen[3] already
        // true and fails on that entry.
        if (seen[index]) entry.Fail("_uiComponentType", "appears twice in the variant");
        seen[index] = true;
    }
    for (int32_t i = 0; i < ColorScheme::UIComponentTypeEnd; ++i) {
        const auto type = static_cast<UIComponentType>(i);
        // Unused types may be absent, yet an entry for one is still accepted. Entries stay in file
        // order, not enum order.
        if (IsUsed(type) && !seen[static_cast<size_t>(i)])
            node.Fail(key, std::string("has no entry for ") + ToString(type));
    }
    return entries;
}

ColorScheme::ThemeData LoadUITheme(const DataNode& node) {
    ColorScheme::ThemeData d;
    d._themeName = node.String("_themeName");
    d._data = LoadVariant(node, "_data");
    d._dataNightMode = LoadVariant(node, "_dataNightMode");
    return d;
}

}  // namespace

ColorSchemeData LoadColorScheme(const DataNode& file) {
    ColorSchemeData d;
    DataNode node = file.Object("colorSchemeManager");
    d.order = node.Int("_order");
    for (const DataNode& theme : node.Array("_themeDatas")) d.themeDatas.push_back(LoadUITheme(theme));
    for (const DataNode& theme : node.Array("_levelDatas")) d.levelDatas.push_back(LoadLevelTheme(theme));
    // Checked after both loops, so a fault inside an entry is reported before an empty list.
    if (d.themeDatas.empty()) node.Fail("_themeDatas", "needs at least one theme");
    if (d.levelDatas.empty()) node.Fail("_levelDatas", "needs at least one theme");
    return d;
}

ColorScheme::ColorSchemeManager* BuildColorSchemeManager(const ColorSchemeData& d) {
    auto* manager =
        Engine::GameObject::Create("ColorSchemeManager")->AddComponent<ColorScheme::ColorSchemeManager>();
    // The fields are filled only after AddComponent returns, so code that runs during that call
    // can't see them yet.
    manager->_order = d.order;
    manager->_themeDatas = d.themeDatas;
    manager->_levelDatas = d.levelDatas;
    return manager;
}

}  // namespace Vantora::App
