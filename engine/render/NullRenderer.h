#pragma once

#include "engine/render/RenderModule.h"

namespace Engine {

// The headless renderer: plans like the GPU one (cameras, culling, batching, stats) and draws
// nothing, so it plans on demand: a run that never reads a plan pays for none. The screen size is
// whatever it is told.
class NullRenderer final : public RenderModule {
public:
    explicit NullRenderer(World* world = World::Current(), int width = 540, int height = 960);

    int screenWidth() const override { return _width; }
    int screenHeight() const override { return _height; }
    void setScreenSize(int width, int height);
    // Nothing is drawn, so there is nothing to capture.
    bool CaptureFrame(FrameCapture& out) override;

protected:
    void Draw(const FramePlan&) override {}

private:
    int _width, _height;
};

}  // namespace Engine
