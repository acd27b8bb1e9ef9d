// Scene data files that are not files, too big, too deep, doubled or stray: each stops the start
// with one line naming the file (and the key), before anything is built from it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "ContentTest.h"
#include "content/DataNode.h"

namespace {

using Vantora::Content::DataNode;
using VantoraTest::ScratchData;
using VantoraTest::StartError;

// One case of the suite. The name becomes the last part of the test's name, so it must be unique
// and hold only letters, digits and underscores.
struct BadData {
    const char* name;
    // Spoils a fresh scratch copy of the data before the start is tried; leaving it alone gives
    // the case that must start.
    std::function<void(ScratchData&)> make;
    // The start's error, or "" for a start.
    std::string error;
};

// The count must not be negative: the cast would turn it into a huge size to reserve. Zero gives
// an empty string.
std::string Repeated(const std::string& piece, long count) {
    std::string text;
    text.reserve(piece.size() * static_cast<size_t>(count));
    for (long i = 0; i < count; ++i) text += piece;
    return text;
}

class DataFileLimits : public ::testing::TestWithParam<BadData> {};

// The expected error is looked for anywhere in the real one, so a case can give just the telling
// part, such as the file and the start of the reason.
TEST_P(DataFileLimits, StopTheStartNamingTheFile) {
    ScratchData data;
    GetParam().make(data);
    const std::string error = StartError(data.dir());
    // An empty expectation needs its own branch, because find("") succeeds in every string and
    // would let a failed start pass.
    if (GetParam().error.empty())
        EXPECT_EQ(error, "");
    else
        EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// As many brackets are closed as opened, so the text is well-formed JSON and only its depth can be
// refused.
const std::string kDeep = "{\"cavesGenerator\": " + Repeated("[", 50000) + Repeated("]", 50000) + "}";

INSTANTIATE_TEST_SUITE_P(
    Data, DataFileLimits,
    ::testing::Values(
        BadData{"Shipped", [](ScratchData&) {}, ""},
        BadData{"NestedFiftyThousandDeep", [](ScratchData& d) { d.Write("cave.json", kDeep); },
                "cave.json: is nested more than " + std::to_string(DataNode::kMaxDepth) + " deep"},
        BadData{"AListLongerThanAnyTheGameUses",
                [](ScratchData& d) {
                    // Each repeat adds one element and the closing "20" one more, so the list is
                    // exactly one over the limit: with a limit of 3 it would be 20,20,20,20.
                    d.Write("daily_reward.json", "{\"dailyReward\": {\"_rewards\": [" +
                                                     Repeated("20,", DataNode::kMaxListLength) + "20]}}");
                },
                "daily_reward.json: holds a list longer than " + std::to_string(DataNode::kMaxListLength)},
        BadData{"BeyondTheSizeCap",
                [](ScratchData& d) {
                    // The JSON text is 35 bytes long and the padding is the cap itself, hence the
                    // kMaxFileBytes + 35 expected below. Trailing spaces are legal in JSON, so
                    // size is the only thing wrong.
                    d.Write("daily_reward.json", "{\"dailyReward\": {\"_rewards\": [20]}}" +
                                                     std::string(DataNode::kMaxFileBytes, ' '));
                },
                "daily_reward.json: is " + std::to_string(DataNode::kMaxFileBytes + 35) +
                    " bytes, more than the " + std::to_string(DataNode::kMaxFileBytes)},
        BadData{"AFifo",
                [](ScratchData& d) {
                    // The name must be free first, since mkfifo fails on a path that exists.
                    // Opening a fifo to read normally waits for a writer, and here none comes, so
                    // the file's kind has to be found out before it is opened.
                    d.Remove("themes.json");
                    mkfifo((d.dir() + "/themes.json").c_str(), 0644);
                },
                "themes.json: cannot be read (not a regular file)"},
        BadData{"ALinkToAnEndlessDevice",
                [](ScratchData& d) {
                    d.Remove("themes.json");
                    // Reading /dev/zero never reaches an end, so a reader that went on until the
                    // end of the file would not come back.
                    std::filesystem::create_symlink("/dev/zero", d.dir() + "/themes.json");
                },
                "themes.json: cannot be read (not a regular file)"},
        BadData{"AKeyTwiceInOneObject",
                [](ScratchData& d) {
                    // Written as raw text, because setting the key twice through Edit would only
                    // replace the first value.
                    d.Write("daily_reward.json", "{\"dailyReward\": {\"_rewards\": [1], \"_rewards\": [2]}}");
                },
                "daily_reward.json: holds the key \"_rewards\" twice in one object"},
        BadData{"AStrayTopLevelKey",
                [](ScratchData& d) { d.Edit("camera.json", [](auto& json) { json["shotz"] = 1; }); },
                "camera.json: the key 'shotz' at the top level is not read by the game"},
        BadData{
            "ABadLineInTheOnScreenLog",
            [](ScratchData& d) { d.Edit("logview.json", [](auto& json) { json["line"]["height"] = -5; }); },
            "logview.json: field 'line.height' must lie in"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
