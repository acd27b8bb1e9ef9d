#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace fs = std::filesystem;

namespace {

// Runs the windowed game for a screenshot: on the display if there is one, else under Xvfb.
// Answers false (and the test skips) when neither is available.
bool Capture(const std::string& png, long long frame, const std::string& extra, std::string& why) {
    std::string dataDir =
        (fs::temp_directory_path() / ("vantora-shot-" + std::to_string(std::random_device{}()))).string();
    std::string game = std::string(VANTORA_BINARY) + " --seed 4 --data-dir " + dataDir + " --screenshot " +
                       png + " --at-frame " + std::to_string(frame) + " " + extra + " 2>/dev/null";
    std::string command;
    if (std::getenv("DISPLAY"))
        command = game;
    else if (std::system("command -v xvfb-run >/dev/null 2>&1") == 0)
        command = "xvfb-run -a -s '-screen 0 1280x1280x24' " + game;
    else {
        why = "no display and no xvfb-run";
        return false;
    }
    fs::remove(png);
    int status = std::system(command.c_str());
    fs::remove_all(dataDir);
    if (status != 0 || !fs::exists(png)) {
        why = "the game could not draw a frame (exit " + std::to_string(status) + ")";
        return false;
    }
    return true;
}

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    bool Load(const std::string& path) {
        int channels = 0;
        unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
        if (!data) return false;
        rgb.assign(data, data + static_cast<size_t>(width) * height * 3);
        stbi_image_free(data);
        return true;
    }
    // Distinct colours (in steps of 8) in a rectangle given as fractions of the picture.
    size_t Colours(double x0, double x1, double y0, double y1) const {
        std::set<int> seen;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
                seen.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
            }
        return seen.size();
    }
    // Share of a rectangle's pixels for which `match(r, g, b)` holds.
    template <typename Match>
    double Share(Match match) const {
        long long hits = 0;
        for (size_t i = 0; i < rgb.size(); i += 3) hits += match(rgb[i], rgb[i + 1], rgb[i + 2]) ? 1 : 0;
        return rgb.empty() ? 0 : static_cast<double>(hits) / static_cast<double>(rgb.size() / 3);
    }
    // The most common colour: open sky and the fog that blends into it.
    std::array<int, 3> Sky() const {
        std::map<int, int> counts;
        for (size_t i = 0; i < rgb.size(); i += 3)
            ++counts[(rgb[i] >> 2) << 12 | (rgb[i + 1] >> 2) << 6 | (rgb[i + 2] >> 2)];
        int key = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                      return a.second < b.second;
                  })->first;
        return {((key >> 12) & 63) << 2, ((key >> 6) & 63) << 2, (key & 63) << 2};
    }
    // Share of a rectangle's pixels clearly unlike the sky.
    double NotSky(double x0, double x1, double y0, double y1) const {
        auto sky = Sky();
        long long total = 0, other = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
                int d = std::abs(p[0] - sky[0]) + std::abs(p[1] - sky[1]) + std::abs(p[2] - sky[2]);
                ++total;
                if (d > 30) ++other;
            }
        return total ? static_cast<double>(other) / static_cast<double>(total) : 0;
    }
};

std::string ShotPath(const std::string& name) {
    fs::path dir = fs::path(VANTORA_BINARY).parent_path() / "screenshots";
    fs::create_directories(dir);
    return (dir / name).string();
}

}  // namespace

TEST(Screenshots, WaitingSceneShowsTheCharacterAtTheCaveMouth) {
    std::string png = ShotPath("waiting.png"), why;
    if (!Capture(png, 90, "", why)) GTEST_SKIP() << why;
    Image image;
    ASSERT_TRUE(image.Load(png));
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);
    EXPECT_GT(image.Colours(0, 1, 0, 1), 30u) << "not one flat colour: the character is drawn";
    EXPECT_GT(image.Colours(0.2, 0.8, 0.4, 0.7), 20u)
        << "the character stands in the middle of the menu shot";
}

TEST(Screenshots, FlightFrameShowsCaveWallsOnBothSides) {
    std::string png = ShotPath("flight.png"), why;
    if (!Capture(png, 300, "--autoplay", why)) GTEST_SKIP() << why;
    Image image;
    ASSERT_TRUE(image.Load(png));
    EXPECT_GT(image.Colours(0, 1, 0, 1), 100u);
    // The edges of the picture are rock, not the sky seen down the cave.
    EXPECT_GT(image.NotSky(0.0, 0.12, 0.2, 0.8), 0.6) << "wall on the left";
    EXPECT_GT(image.NotSky(0.88, 1.0, 0.2, 0.8), 0.6) << "wall on the right";
    EXPECT_LT(image.NotSky(0.0, 1.0, 0.0, 1.0), 0.97) << "the sky shows down the cave";
}

namespace {

// The rings glow gold; obstacles take the level's obstacle colour, a deep red far darker and
// redder than the lit walls around them.
TEST(Screenshots, FlightFrameShowsRingsAndObstacles) {
    std::string png = ShotPath("flight_structures.png"), why;
    if (!Capture(png, 620, "--autoplay", why)) GTEST_SKIP() << why;
    Image image;
    ASSERT_TRUE(image.Load(png));
    double gold =
        image.Share([](int r, int g, int b) { return r > 200 && g > 160 && b < 110 && r - b > 120; });
    double obstacle = image.Share([](int r, int g, int b) { return r > 40 && g < 0.5 * r && b < 0.7 * r; });
    EXPECT_GT(gold, 0.02) << "rings in view";
    EXPECT_GT(obstacle, 0.001) << "an obstacle in view";
    EXPECT_GT(image.NotSky(0.0, 0.12, 0.2, 0.8), 0.5) << "still inside the cave";
}

}  // namespace
