/*
 * Checks that a captured frame's size and pixel buffer agree, then encodes it to disk with
 * stb_image_write, logging whichever step fails.
 */
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"

// Header-only, compiled here with internal linkage so no other copy of stb can clash with it.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace Engine {

bool WritePng(const std::string& path, const FrameCapture& image) {
    // Widened before multiplying, so a large image cannot overflow int: 1920 by 1080 expects
    // 8294400 bytes.
    size_t expected = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        Debug::LogError("Screenshot: no image to write to " + path);
        return false;
    }
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    // With an error code this does not throw; a folder that could not be made shows up as a failed
    // write below.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        Debug::LogError("Screenshot: could not write " + path);
        return false;
    }
    return true;
}

}  // namespace Engine
