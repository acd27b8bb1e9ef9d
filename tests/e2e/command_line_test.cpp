/*
 * Checks the command line from two sides. The refusals run the built game through a shell and
 * judge what a user would meet: the exit code and the printed text. The accepted cases call
 * ParseCommandLine in this process, where the filled Options can be compared field by field. That
 * call wants writable argv pointers, so those tests keep their words in a vector of strings that
 * must outlive the call and stay unchanged while the pointers are in use.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "game/flow/GameManager.h"

namespace {

struct GameRun {
    int exitCode = -1;
    std::string output;  // standard error and standard output together
};

// Runs the game binary with `arguments` (already quoted for the shell).
GameRun RunGame(const std::string& arguments) {
    // The redirection stands last so that it covers the whole command: popen gives a single pipe,
    // and both streams have to arrive through it.
    const std::string command = std::string(VANTORA_BINARY) + " --headless " + arguments + " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    // With no pipe the run keeps exit code -1 and empty output, which a caller expecting 2 reports
    // as a failure.
    if (!pipe) return run;
    char buffer[256];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    // pclose waits for the command to end, so the output is read to its end first; closing early
    // could cut the command off while it still writes.
    const int status = pclose(pipe);
    // Exit codes lie between 0 and 255, so -1 cannot be mistaken for one.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace

TEST(CommandLine, RefusesOutOfRangeAndEmptyValuesWithOneReadableLine) {
    struct Case {
        const char* arguments;
        const char* fragment;
    };
    const Case cases[] = {
        {"--frames 99999999999999999999", "--frames"},  // once read as 2^63-1: a run without end
        {"--frames 1000000001", "1000000000"},
        {"--frames -1", "--frames"},
        {"--at-frame 99999999999999999999 --screenshot x.png", "--at-frame"},
        {"--data-dir ''", "--data-dir: must not be empty"},  // once the home folder, silently
        {"--data-dir=", "--data-dir"},
        {"--level 10000", "9999"},
        {"--ads maybe", "--ads"},
        {"--autoplay robot", "--autoplay"},
    };
    for (const auto& c : cases) {
        const GameRun run = RunGame(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments << ": " << run.output;
        EXPECT_NE(run.output.find(c.fragment), std::string::npos) << c.arguments << ": " << run.output;
        // An assertion, because on empty output the next check would pass by accident: find gives
        // npos, and size() - 1 wraps round to the same value.
        ASSERT_FALSE(run.output.empty()) << c.arguments;
        // The first line break must also be the last character, which proves one finished line.
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1)
            << c.arguments << ": one line: " << run.output;
        EXPECT_LT(run.output.size(), 160u) << c.arguments << ": " << run.output;
    }
}

TEST(CommandLine, AcceptsTheLargestValuesItStates) {
    const std::string frames = std::to_string(Vantora::App::MaxFrames);
    const std::string level = std::to_string(Vantora::GameManager::MaxLevel);
    std::vector<std::string> words = {"vantora", "--frames",   frames,  "--level",
                                      level,     "--data-dir", "/tmp/x"};
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    Vantora::App::Options options;
    EXPECT_EQ(Vantora::App::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options),
              std::nullopt);
    EXPECT_EQ(options.frames, Vantora::App::MaxFrames);
    EXPECT_EQ(options.level, Vantora::GameManager::MaxLevel);
    EXPECT_EQ(options.dataDir, "/tmp/x");
    EXPECT_EQ(options.ads, "ready") << "advertisements ready and watched unless told otherwise";
}

TEST(CommandLine, AutoplayTakesAnOptionalModelAndWindowSizesAHeadlessRun) {
    using Vantora::App::AutopilotModel;
    struct Case {
        std::vector<std::string> words;
        AutopilotModel model;
        int width, height;
    };
    // In the second case the word after --autoplay is another option and must not be taken for a
    // model. Cases without --window expect 540x960.
    const Case cases[] = {
        {{"--autoplay"}, AutopilotModel::Perfect, 540, 960},
        {{"--autoplay", "--frames", "5"}, AutopilotModel::Perfect, 540, 960},
        {{"--autoplay", "human", "--window", "1280x720"}, AutopilotModel::Human, 1280, 720},
        {{"--window", "720x960", "--autoplay=perfect"}, AutopilotModel::Perfect, 720, 960},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = {"vantora", "--headless"};
        words.insert(words.end(), c.words.begin(), c.words.end());
        std::vector<char*> argv;
        for (auto& word : words) argv.push_back(word.data());
        Vantora::App::Options options;
        ASSERT_EQ(Vantora::App::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options),
                  std::nullopt)
            << c.words[0];
        EXPECT_TRUE(options.autoplay);
        EXPECT_EQ(options.autoplayModel, c.model) << c.words.size();
        EXPECT_EQ(options.windowWidth, c.width);
        EXPECT_EQ(options.windowHeight, c.height);
    }
}
