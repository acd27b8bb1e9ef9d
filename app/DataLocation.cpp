#include "app/DataLocation.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Vantora::App {

namespace fs = std::filesystem;

namespace {

bool IsWithin(const fs::path& path, const fs::path& dir) {
    std::error_code pathError, dirError;
    fs::path canonicalPath = fs::weakly_canonical(path, pathError);
    fs::path canonicalDir = fs::weakly_canonical(dir, dirError);
    if (pathError || dirError) return false;
    fs::path relative = canonicalPath.lexically_relative(canonicalDir);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::string SceneDataDir() {
    if (const char* dir = std::getenv("VANTORA_SCENE_DATA"); dir && *dir) return dir;
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    // Without /proc the program cannot know where it lies; the source tree is the only known place.
    if (error) return VANTORA_SOURCE_DATA_DIR;
    // Builds, tests and benchmarks read the data being edited, not a stale installed copy.
    if (IsWithin(program, VANTORA_BUILD_DIR)) return VANTORA_SOURCE_DATA_DIR;
    return (program.parent_path() / VANTORA_DATA_FROM_BINDIR).lexically_normal().string();
}

}  // namespace Vantora::App
