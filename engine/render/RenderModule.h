#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/FramePlan.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/World.h"

namespace Engine {

// Counts of the last frame, over all cameras.
struct RenderStats {
    int cameras = 0;
    int meshRenderers = 0;  // enabled, active, with a mesh
    int culled = 0;         // mesh renderers a camera left out (outside its view or layers)
    int drawn = 0;          // mesh renderer instances drawn
    int batches = 0;        // instanced draws
    int dynamicDraws = 0;   // skinned meshes, lines and particle systems drawn
    int particles = 0;
    int triangles = 0;
};

// A frame read back: top row first, RGBA8.
struct FrameCapture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// Writes a PNG, making missing folders; false (and a log line) on failure.
bool WritePng(const std::string& path, const FrameCapture& image);

// Draws the scene in the render phase of the player loop: finds the cameras, the light and the
// renderers of the active objects, culls them by their bounds and batches mesh renderers by mesh
// and material. What it finds and counts is the same with or without a GPU; a backend (GlRenderer,
// NullRenderer) draws the plan. A backend that draws nothing may plan on demand: nothing until the
// plan, the stats or a renderer's visibility is first read (then the last frame is planned), and
// every frame from then on. The newest living module is the current one.
class RenderModule : public EngineModule {
public:
    ~RenderModule() override;
    RenderModule(const RenderModule&) = delete;
    RenderModule& operator=(const RenderModule&) = delete;

    static RenderModule* current();
    // Whether `module` is a living module (overlays that outlive theirs check before leaving it).
    static bool IsLive(const RenderModule* module);

    void Render() final;
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    // The last frame kept; false (and a log line) when there is none or there are no pixels.
    virtual bool CaptureFrame(FrameCapture& out) = 0;
    bool Screenshot(const std::string& path);
    // While set, every frame drawn is kept for CaptureFrame and Screenshot. Keeping costs a read-back
    // per frame, so it is off by default: set it before the frame to capture.
    void setKeepsFrames(bool keep) { _keepsFrames = keep; }
    bool keepsFrames() const { return _keepsFrames; }

    RenderSettingsValues& settings() { return _settings; }
    const RenderStats& stats() const {
        PlanIfPending();
        return _stats;
    }
    const FramePlan& lastPlan() const {
        PlanIfPending();
        return *_plan;
    }
    // Frames rendered so far.
    long long frameCount() const { return _frameCount; }

    // Overlays draw after every camera, by their order and then in the order added.
    void AddOverlay(ScreenOverlay* overlay);
    void RemoveOverlay(ScreenOverlay* overlay);
    // In drawing order: the last one is on top.
    const std::vector<ScreenOverlay*>& overlays() const { return _overlays; }
    // Debug shapes asked for since the last frame drawn (DebugDraw), under every overlay.
    size_t debugSphereCount() const { return _debugSpheres.size(); }

protected:
    // Joins `world`'s player loop (if any) until destroyed; destroy it before the world.
    explicit RenderModule(World* world, bool planOnDemand = false);
    virtual void Draw(const FramePlan& plan) = 0;

private:
    friend class Renderer;
    friend class Camera;
    friend class Light;
    friend class DebugDraw;
    // Cameras, lights and renderers join every module of the current world while they are enabled
    // on active objects, so a frame visits only them; a new module takes in those already enabled.
    static void Join(Component* member);
    static void Leave(Component* member);
    bool Serves(const World* world) const { return !_world || _world == world; }
    struct Planner;
    void Plan();
    void PlanIfPending() const;
    void DrawOverlays();
    void DrawDebugShapes(OverlayList& list) const;
    struct DebugSphere {
        Vector3 centre;
        float radius;
        Color color;
    };
    // Those of the frame being made, and those of the frame drawn last.
    std::vector<DebugSphere> _debugSpheres, _debugDrawn;
    Color _debugColor = Color::white();
    World* _world;
    RenderModule* _previous;
    RenderSettingsValues _settings;
    RenderStats _stats;
    std::unique_ptr<FramePlan> _plan;
    std::unique_ptr<Planner> _planner;
    long long _frameCount = 0;
    bool _planEveryFrame;
    bool _planPending = false;  // a frame was rendered and not planned yet
    bool _keepsFrames = false;
    std::vector<ScreenOverlay*> _overlays;
    std::vector<Component*> _members;
    std::unordered_map<const Component*, size_t> _memberSlots;
};

}  // namespace Engine
