/*
 * Stands in for a drawing renderer without a display: it stores a screen size and refuses
 * captures.
 */
#include "engine/render/NullRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Engine {

// Sizes of 0 or less become 1, so neither side drops below one pixel.
NullRenderer::NullRenderer(World* world, int width, int height)
    : RenderModule(world, true), _width(std::max(1, width)), _height(std::max(1, height)) {}

void NullRenderer::setScreenSize(int width, int height) {
    _width = std::max(1, width);
    _height = std::max(1, height);
}

bool NullRenderer::CaptureFrame(FrameCapture&) {
    Debug::LogError("Screenshot: the headless renderer draws nothing; run with a display (or Xvfb)");
    return false;
}

}  // namespace Engine
