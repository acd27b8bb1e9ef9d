#pragma once

#include <memory>

#include "engine/render/RenderModule.h"

namespace Engine {

class Window;

// Draws with OpenGL 3.3 core into the window's context: flat-shaded meshes lit by one directional
// light plus ambient, linear fog, instanced batches, then blended particles, and overlays on top.
// Frames are drawn straight into the window; while frames are kept (setKeepsFrames), each is read
// back before it is shown, for screenshots.
class GlRenderer final : public RenderModule {
public:
    // The window (and its context) must outlive the renderer.
    explicit GlRenderer(Window& window, World* world = World::Current());
    ~GlRenderer() override;

    int screenWidth() const override;
    int screenHeight() const override;
    bool CaptureFrame(FrameCapture& out) override;
    // False when the shaders did not build (logged); nothing is drawn then.
    bool ready() const;

protected:
    void Draw(const FramePlan& plan) override;

private:
    struct Gpu;
    Window& _window;
    std::unique_ptr<Gpu> _gpu;
};

}  // namespace Engine
