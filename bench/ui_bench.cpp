// UI canvas costs. Budgets: laying out and building the draw list of a busy page (about 60
// elements, 20 of them texts) under 0.3 ms a frame; baking the text atlases at start under 100 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Overlay.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

using namespace Engine;

namespace {

// The paths where the fonts-dejavu-core package installs them. The benchmarks that draw or bake
// text need both files and skip with an error when either fails to load.
const char* const kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Text sizes a page uses, in canvas units; at full scale they are pixel sizes too.
const std::vector<int> kTextSizes = {36, 48, 64, 96, 120};

// Makes one object under parent and places it. Anchors are fractions of the parent, and size is
// added to the span between them: with equal anchors it is the size itself, while on stretched
// anchors a negative value is an inset. The ribbon's {-40, 180} is thus 40 units narrower than the
// page and 180 high.
RectTransform* Rect(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 position, Vector2 size) {
    auto* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rect->setAnchors(anchorMin, anchorMax);
    rect->setAnchoredPosition(position);
    rect->setSizeDelta(size);
    return rect;
}

// Adds the image to the rect's own object rather than to a child, and returns it so that the
// caller can go on to set a fill or a corner radius.
Image* AddImage(RectTransform* rect, const UISprites& sprites, SpriteShape shape, Color color) {
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->setSprite(sprites.Get(shape));
    image->setColor(color);
    return image;
}

// Works like AddImage, with the font shared between the texts. The size is in canvas units, not in
// pixels.
Text* AddText(RectTransform* rect, const std::shared_ptr<Font>& font, const std::string& s, float size,
              TextAnchor alignment) {
    auto* text = rect->gameObject()->AddComponent<Text>();
    text->setFont(font);
    text->setText(s);
    text->setFontSize(size);
    text->setAlignment(alignment);
    return text;
}

// A shop-like page: a ribbon, a close button and three texts at the top, eight rows (panel, icon,
// name, price, coin) in a column, a dial, a progress bar, four icon buttons and a hint; 60
// elements, 20 of them texts.
int BuildBusyPage(Canvas* canvas, const std::shared_ptr<Font>& bold, const std::shared_ptr<Font>& regular,
                  const UISprites& sprites) {
    // Both totals are kept by hand and count images and texts only, so List and Bar, which draw
    // nothing themselves, are left out. Whoever adds a drawn element must raise them too, as the
    // elements counter of the benchmark comes from here. The sum is 1 + 3 + 3 + 8 * 5 + 4 + 4 * 2
    // + 1 = 60.
    int elements = 0, texts = 0;
    Transform* root = canvas->transform();
    // Anchored to all four corners with no size of its own, so the page follows the canvas at
    // every screen height.
    RectTransform* page = Rect("Page", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    page->gameObject()->AddComponent<CanvasGroup>();
    AddImage(page, sprites, SpriteShape::RoundedPanel, Color(0.15f, 0.2f, 0.35f));
    ++elements;
    AddImage(Rect("Ribbon", page->transform(), {0, 1}, {1, 1}, {0, -130}, {-40, 180}), sprites,
             SpriteShape::RoundedPanel, Color(0.9f, 0.4f, 0.3f));
    RectTransform* close = Rect("CloseButton", page->transform(), {1, 1}, {1, 1}, {-90, -90}, {110, 110});
    AddImage(close, sprites, SpriteShape::Circle, Color(0.8f, 0.2f, 0.2f));
    close->gameObject()->AddComponent<Button>();
    AddImage(Rect("Icon", close->transform(), {0, 0}, {1, 1}, {0, 0}, {-40, -40}), sprites,
             SpriteShape::Close, Color::white());
    // The ribbon, the close button's disc and the cross on it.
    elements += 3;
    const char* header[] = {"SHOP", "Coins: 1250", "Level 12"};
    for (int i = 0; i < 3; ++i) {
        // The lines sit at -80, -190 and -300 from the top edge, 110 apart and 100 high, which
        // leaves a gap of 10 between them.
        AddText(Rect("Header", page->transform(), {0, 1}, {1, 1}, {0, -80.0f - 110 * i}, {-80, 100}),
                i == 0 ? bold : regular, header[i], i == 0 ? 96 : 48, TextAnchor::MiddleCenter);
        ++elements, ++texts;
    }
    // High enough for all rows: 8 * 118 for the rows, 7 * 16 for the gaps and 20 for the padding
    // make 1076 of the 1100 units.
    RectTransform* list = Rect("List", page->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {960, 1100});
    auto* column = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->spacing = 16;
    column->padding = {10, 10, 10, 10};
    column->childForceExpandWidth = true;
    for (int i = 0; i < 8; ++i) {
        // The row has no size of its own, as the column sets it: the width by forced expansion,
        // the height from preferredHeight below. Its children are anchored to the row and follow
        // along.
        RectTransform* row =
            Rect("Skin_" + std::to_string(i), list->transform(), {0, 1}, {0, 1}, {0, 0}, {0, 0});
        row->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 118;
        AddImage(row, sprites, SpriteShape::RoundedPanel, Color(0.25f, 0.3f, 0.5f));
        row->gameObject()->AddComponent<Button>();
        AddImage(Rect("Icon", row->transform(), {0, 0.5f}, {0, 0.5f}, {70, 0}, {90, 90}), sprites,
                 SpriteShape::Trophy, Color::white());
        AddText(Rect("Name", row->transform(), {0, 0}, {1, 1}, {150, 0}, {-300, 0}), bold,
                "Skin number " + std::to_string(i + 1), 48, TextAnchor::MiddleLeft);
        AddText(Rect("Price", row->transform(), {1, 0}, {1, 1}, {-120, 0}, {200, 0}), regular,
                std::to_string(250 * (i + 1)), 48, TextAnchor::MiddleRight);
        AddImage(Rect("Coin", row->transform(), {1, 0.5f}, {1, 0.5f}, {-60, 0}, {60, 60}), sprites,
                 SpriteShape::Coin, Color(1, 0.8f, 0.2f));
        // The panel, icon, name, price and coin; the name and the price are the two texts.
        elements += 5, texts += 2;
    }
    RectTransform* dial = Rect("Dial", page->transform(), {0.5f, 0}, {0.5f, 0}, {0, 420}, {180, 180});
    AddImage(dial, sprites, SpriteShape::Circle, Color(1, 1, 1, 0.2f));
    Image* fill = AddImage(Rect("Fill", dial->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}), sprites,
                           SpriteShape::Circle, Color(1, 0.8f, 0.2f));
    // The dial shows 0.7 of a full turn and the progress bar further down 0.4 of its length, so
    // the page also holds partly filled shapes, one round and one straight, over a faint full
    // shape of the same size.
    fill->setType(ImageType::Filled);
    fill->setFillMethod(FillMethod::Radial360);
    fill->setFillAmount(0.7f);
    RectTransform* progress = Rect("ProgressBar", page->transform(), {0, 0}, {1, 0}, {0, 300}, {-200, 30});
    // Half of the bar's height of 30, which makes its ends round.
    AddImage(progress, sprites, SpriteShape::RoundedPanel, Color(1, 1, 1, 0.2f))->setCornerRadius(15);
    Image* done = AddImage(Rect("Fill", progress->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}), sprites,
                           SpriteShape::RoundedPanel, Color(0.3f, 0.9f, 0.4f));
    done->setType(ImageType::Filled);
    done->setFillAmount(0.4f);
    // The dial and the progress bar, each with its fill.
    elements += 4;
    RectTransform* bar = Rect("Bar", page->transform(), {0, 0}, {1, 0}, {0, 150}, {-100, 160});
    // Four buttons of 150 and three gaps of 30 take 690 units, and the row centres them in the
    // bar.
    auto* row = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 30;
    row->childAlignment = TextAnchor::MiddleCenter;
    const SpriteShape icons[] = {SpriteShape::Pause, SpriteShape::Gear, SpriteShape::SpeakerOn,
                                 SpriteShape::Share};
    for (SpriteShape shape : icons) {
        // As in the list, the size is left at zero for the layout group, which reads it from the
        // LayoutElement.
        RectTransform* button = Rect("Button", bar->transform(), {0, 1}, {0, 1}, {0, 0}, {0, 0});
        auto* element = button->gameObject()->AddComponent<LayoutElement>();
        element->preferredWidth = element->preferredHeight = 150;
        AddImage(button, sprites, SpriteShape::Circle, Color(0.3f, 0.7f, 0.5f));
        button->gameObject()->AddComponent<Button>();
        AddImage(Rect("Icon", button->transform(), {0, 0}, {1, 1}, {0, 0}, {-50, -50}), sprites, shape,
                 Color::white());
        elements += 2;
    }
    AddText(Rect("Hint", page->transform(), {0, 0}, {1, 0}, {0, 40}, {-100, 60}), regular,
            "Tap a skin to buy it", 36, TextAnchor::MiddleCenter);
    ++elements, ++texts;
    // Gives the count of texts a use, since only the elements are returned.
    benchmark::DoNotOptimize(texts);
    return elements;
}

// Layout and draw list of a busy page, per frame; the argument is the screen height (9:16).
void BM_UiBusyPageLayoutAndDrawList(benchmark::State& state) {
    Debug::SetMinimumLevel(LogLevel::Error);
    auto bold = Font::Load(kBold), regular = Font::Load(kRegular);
    // Checked before the world and the page are built, because a page without its texts would give
    // a time that looks good but means nothing.
    if (!bold || !regular) {
        state.SkipWithError("fonts-dejavu-core is missing");
        return;
    }
    int height = static_cast<int>(state.range(0));
    World world;
    // Multiplies before dividing, so the integer width is exact: 960 gives 540 and 1920 gives
    // 1080.
    NullRenderer renderer(&world, height * 9 / 16, height);
    auto sprites = UISprites::Bake();
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    int elements = BuildBusyPage(canvas, bold, regular, *sprites);
    OverlayList list;
    canvas->DrawOverlay(list);  // the first frame rasterises the glyphs
    for (auto _ : state) {
        // Without this each pass would add its page to those before it. It also means that after
        // the loop the list holds one frame, the one that the vertices and draws counters
        // describe.
        list.Clear();
        canvas->DrawOverlay(list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["elements"] = elements;
    state.counters["vertices"] = static_cast<double>(list.vertices().size());
    state.counters["draws"] = static_cast<double>(list.draws().size());
}
BENCHMARK(BM_UiBusyPageLayoutAndDrawList)->Arg(960)->Arg(1920)->Unit(benchmark::kMicrosecond);

// What start-up does for texts: load both fonts and rasterise printable ASCII at the page's text
// sizes for the screen's scale (the argument: 1 at 1080x1920, 0.5 at 540x960, in hundredths).
void BM_UiTextAtlasBake(benchmark::State& state) {
    float scale = static_cast<float>(state.range(0)) / 100.0f;
    std::vector<int> pixelSizes;
    // Adding 0.5 before the cast rounds to the nearest pixel. At an argument of 50 the sizes
    // become 18, 24, 32, 48 and 60.
    for (int size : kTextSizes) pixelSizes.push_back(static_cast<int>(size * scale + 0.5f));
    int glyphs = 0;
    for (auto _ : state) {
        auto bold = Font::Load(kBold), regular = Font::Load(kRegular);
        if (!bold || !regular) {
            state.SkipWithError("fonts-dejavu-core is missing");
            return;
        }
        bold->Prebake(pixelSizes);
        regular->Prebake(pixelSizes);
        // Assigned, not added up, so the counter shows one pass and does not depend on the number
        // of iterations.
        glyphs = bold->glyphCount() + regular->glyphCount();
    }
    state.counters["glyphs"] = glyphs;
}
BENCHMARK(BM_UiTextAtlasBake)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// The page benchmark bakes its sprites once before its timed loop, so their cost shows only here.
// The result is a temporary, so its destruction is timed along with the baking.
void BM_UiSpritesBake(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(UISprites::Bake());
}
BENCHMARK(BM_UiSpritesBake)->Unit(benchmark::kMillisecond);

}  // namespace
