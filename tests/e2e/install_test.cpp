#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a shell command and answers its exit code (-1 when it did not exit).
int Shell(const std::string& command) {
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Installed : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("vantora-install-" + std::to_string(std::random_device{}()));
        prefix = root / "prefix";
        fs::create_directories(root / "xdg");
        std::string install = Quote(VANTORA_CMAKE) + " --install " + Quote(VANTORA_BUILD_DIR) +
                              " --component vantora --prefix " + Quote(prefix.string()) + " >" +
                              Quote((root / "install.log").string()) + " 2>&1";
        ASSERT_EQ(Shell(install), 0) << Read(root / "install.log");
    }
    void TearDown() override { fs::remove_all(root); }

    // The installed game from /, with nothing pointing it at the source tree; stderr goes to `err`.
    int Play(const std::string& environment = "") {
        std::string command =
            "cd / && env -u VANTORA_SCENE_DATA XDG_DATA_HOME=" + Quote((root / "xdg").string()) + " " +
            environment + " " + Quote((prefix / "bin/vantora").string()) + " --headless --frames 120 2>" +
            Quote((root / "err").string());
        return Shell(command);
    }
    std::string Errors() { return Read(root / "err"); }

    fs::path root, prefix;
};

}  // namespace

TEST_F(Installed, PlaysFromItsOwnDataAndSavesUnderXdgDataHome) {
    for (const char* file : {"bin/vantora", "share/vantora/scene.json", "share/applications/vantora.desktop",
                             "share/icons/hicolor/scalable/apps/vantora.svg"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    EXPECT_NE(Read(prefix / "share/applications/vantora.desktop").find("Exec=vantora"), std::string::npos);

    ASSERT_EQ(Play(), 0) << Errors();
    EXPECT_TRUE(fs::is_directory(root / "xdg/vantora")) << "saved data goes to $XDG_DATA_HOME/vantora";

    // A broken installed copy must be the one that fails: the source tree's data is intact.
    fs::path scene = prefix / "share/vantora/scene.json";
    std::ofstream(scene) << "{ broken";
    EXPECT_EQ(Play(), 1);
    EXPECT_NE(Errors().find(scene.string() + ": not valid JSON"), std::string::npos) << Errors();

    // The override still wins over the installed copy.
    EXPECT_EQ(Play("VANTORA_SCENE_DATA=" + Quote(VANTORA_SOURCE_DATA_DIR)), 0) << Errors();
}
