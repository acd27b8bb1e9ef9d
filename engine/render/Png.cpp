#include <cerrno>
#include <cstdio>
#include <cstring>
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
    size_t expected = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        Debug::LogError("Screenshot: no image to write to " + path);
        return false;
    }
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // Encoded in memory and written here, so a write the disk refuses (full, failing) is an error
    // rather than a success with a cut-off file.
    int length = 0;
    unsigned char* png =
        stbi_write_png_to_mem(image.rgba.data(), image.width * 4, image.width, image.height, 4, &length);
    if (!png) {
        Debug::LogError("Screenshot: could not encode " + path);
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool written =
        file && std::fwrite(png, 1, static_cast<size_t>(length), file) == static_cast<size_t>(length);
    if (file) written = std::fflush(file) == 0 && written;
    const int error = errno;
    if (file) written = std::fclose(file) == 0 && written;
    STBIW_FREE(png);
    if (!written) {
        Debug::LogError("Screenshot: could not write " + path + ": " + std::strerror(error));
        return false;
    }
    return true;
}

}  // namespace Engine
