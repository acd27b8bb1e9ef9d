// The UI prefab reads a node straight into the canvas components, expands a template into its
// copies, and lets a theme element left without _graphic dress its own object.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/Character.h"
#include "game/presentation/UIThemeElement.h"
#include "game/ui/LeaderboardPanel.h"
#include "tests/content/ContentTest.h"

using namespace Vantora;
using Json = nlohmann::ordered_json;

namespace {

Json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return Json::parse(in, nullptr, true, /*ignore_comments=*/true);
}

// The first object in `j` that has `key`, depth first.
const Json* FindWithKey(const Json& j, const std::string& key) {
    if (j.is_object() && j.contains(key)) return &j;
    if (!j.is_structured()) return nullptr;
    for (const Json& element : j)
        if (const Json* found = FindWithKey(element, key)) return found;
    return nullptr;
}

Engine::Transform* Find(const std::string& name) {
    Engine::GameObject* go = Engine::GameObject::Find(name);
    return go ? go->transform() : nullptr;
}

TEST(UIPrefab, TheLeaderboardRowsAreCopiesOfOneTemplate) {
    const Json page = ReadJson(VantoraTest::kDataDir + "/ui_leaderboards.json");
    const Json* rowsNode = FindWithKey(page, "repeat");
    ASSERT_NE(rowsNode, nullptr);
    const Json& repeat = (*rowsNode)["repeat"];
    const int count = repeat["count"].get<int>();
    const std::string rankText =
        FindWithKey(repeat["node"], "text")->at("text").at("text").get<std::string>();

    VantoraTest::ContentWorld scene;
    scene.BuildMain();
    Engine::Transform* rows = VantoraTest::FindDeep(VantoraTest::FindDeep(Find("UI"), "Leaderboards"),
                                                    (*rowsNode)["name"].get<std::string>());
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->childCount(), count);
    auto* panel = Find("UI")->gameObject()->GetComponentInChildren<LeaderboardPanel>(true);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->_rows.size(), static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i + 1);
        Engine::Transform* row = rows->GetChild(i);
        EXPECT_EQ(row->gameObject()->name(), "Row" + n);
        // "<N>" in a string of the template becomes the copy's number.
        std::string rank = rankText;
        rank.replace(rank.find("<N>"), 3, n);
        EXPECT_EQ(row->Find("Rank")->gameObject()->GetComponent<Engine::Text>()->text(), rank);
        // The panel lists one row per child, each naming that child's texts.
        EXPECT_EQ(panel->_rows[i].Root.get(), row->gameObject());
        EXPECT_EQ(panel->_rows[i].Score.get(),
                  row->Find("Score")->gameObject()->GetComponent<Engine::Text>());
        EXPECT_EQ(panel->_rows[i].Day.get(), row->Find("Day")->gameObject()->GetComponent<Engine::Text>());
    }
}

TEST(UIPrefab, AThemeElementWithoutAGraphicDressesItsOwnObject) {
    VantoraTest::ContentWorld scene;
    scene.BuildMain();
    int own = 0, elements = 0;
    for (auto* element :
         Find("UI")->gameObject()->GetComponentsInChildren<ColorScheme::UIThemeElement>(true)) {
        ASSERT_NE(element->_graphic.get(), nullptr) << element->gameObject()->name();
        auto* graphic = dynamic_cast<Engine::Component*>(element->_graphic.get());
        ASSERT_NE(graphic, nullptr);
        if (graphic->gameObject() == element->gameObject()) ++own;
        ++elements;
    }
    // The data names no graphic on a node's own object, so each of these came from the default;
    // only the shop items' buttons name another (their body), one per character.
    EXPECT_EQ(own + static_cast<int>(EnumNames(Character{}).size()), elements);
}

// A setting the data leaves out keeps the engine component's own default.
TEST(UIPrefab, WhatANodeLeavesOutKeepsTheEnginesDefault) {
    VantoraTest::ScratchData data;
    std::string imageName, textName;
    data.Edit("ui_leaderboards.json", [&](Json& page) {
        Json* background = const_cast<Json*>(FindWithKey(page, "image"));
        imageName = (*background)["name"].get<std::string>();
        (*background)["image"].erase("raycastTarget");
        Json* title = const_cast<Json*>(FindWithKey(page, "text"));
        textName = (*title)["name"].get<std::string>();
        (*title)["text"].erase("size");
        (*title)["text"].erase("alignment");
    });
    VantoraTest::ContentWorld scene(data.dir());
    scene.BuildMain();
    auto* probe = Engine::GameObject::Create("Probe");
    const auto* freshImage = probe->AddComponent<Engine::Image>();
    const auto* freshText = probe->AddComponent<Engine::Text>();
    Engine::Transform* page = VantoraTest::FindDeep(Find("UI"), "Leaderboards");
    ASSERT_NE(page, nullptr);
    auto* image = VantoraTest::FindDeep(page, imageName)->gameObject()->GetComponent<Engine::Image>();
    auto* text = VantoraTest::FindDeep(page, textName)->gameObject()->GetComponent<Engine::Text>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(image->raycastTarget(), freshImage->raycastTarget());
    EXPECT_EQ(text->fontSize(), freshText->fontSize());
    EXPECT_EQ(text->alignment(), freshText->alignment());
    EXPECT_EQ(text->raycastTarget(), freshText->raycastTarget());
}

}  // namespace
