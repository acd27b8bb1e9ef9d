#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderModule.h"

namespace Engine {

class Window;

// Draws with OpenGL 3.3 core into the window's context: flat-shaded meshes lit by one directional
// light plus ambient, linear fog, instanced batches, then blended particles, and overlays on top.
// Frames are drawn straight into the window; while frames are kept (setKeepsFrames), each is read
// back before it is shown, for screenshots. A frame is handed to the rasteriser when drawn and
// shown at the start of the next one, so the next frame's simulation runs while it is rasterised.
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

    // Shows the frame drawn last, if it is not shown yet (the next frame shows it otherwise).
    void Present();
    // Counts the fragment shader runs of each frame where the driver can (pipeline statistics);
    // false when it cannot. Broken down, each draw is counted on its own, by mesh or material name.
    bool CountFragments(bool on, bool brokenDown = false);
    // What the draws of one name (a mesh's, or a material's for CPU-made geometry) cost a counted
    // frame, most fragments first; broken down only.
    struct CountedDraws {
        std::string name;
        double fragments, triangles;
    };
    std::vector<CountedDraws> fragmentBreakdown() const;
    // Fragment shader runs of the latest frame whose count has come back, or -1. Counts come back a
    // frame or two late so the count never waits for the rasteriser.
    long long countedFragments() const;
    // The mean time in milliseconds of `frames` empty frames: a clear, one window-sized quad and
    // the swap, through the same window and GL state as the game's frames.
    double MeasureEmptyFrame(int frames);

protected:
    void Draw(const FramePlan& plan) override;

private:
    struct Gpu;
    Window& _window;
    std::unique_ptr<Gpu> _gpu;
    bool _swapPending = false;
};

}  // namespace Engine
