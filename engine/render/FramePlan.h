#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Overlay.h"

namespace Engine {

// What one frame draws, worked out without any graphics API: the render module fills it (culled and
// batched) and a backend draws it. Pointers are valid until the next frame is planned.

// One instance of a batched mesh, laid out as the GPU reads it.
struct InstanceData {
    float model[16];     // column-major local-to-world
    float color[4];      // tint
    float textureST[4];  // uv scale xy, offset zw
};

// Instances of one mesh with one material.
struct MeshBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    uint32_t firstInstance = 0, instanceCount = 0;
};

// A vertex as the GPU reads it; also the world-space geometry built on the CPU each frame (skinned
// meshes, lines and particles). No normal: lit faces take theirs from their own slope.
struct DynamicVertex {
    Vector3 position;
    Color color;
    Vector2 uv;
};

struct DynamicDraw {
    const Material* material = nullptr;
    uint32_t firstIndex = 0, indexCount = 0;
    Color color = Color::white();
    Vector4 textureST{1, 1, 0, 0};
    bool cullBackFaces = false;
    float depth = 0;  // along the view, for back-to-front blending
};

// One camera's view. Its batches and draws come opaque first, then blended (draws back to front).
struct CameraPass {
    Matrix4x4 view;  // OpenGL eye space
    Matrix4x4 projection;
    Vector3 position;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor;
    uint32_t firstBatch = 0, batchCount = 0;
    uint32_t firstDraw = 0, drawCount = 0;
};

struct FrameLighting {
    Vector3 direction = Vector3::forward();  // the way the light travels
    Color color = Color::black();            // colour times intensity; black without a light
    Color ambient;
    bool fog = false;
    Color fogColor;
    float fogStart = 0, fogEnd = 1;
};

struct FramePlan {
    int width = 0, height = 0;
    FrameLighting lighting;
    std::vector<CameraPass> passes;
    std::vector<MeshBatch> batches;
    std::vector<InstanceData> instances;
    std::vector<DynamicVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DynamicDraw> draws;
    OverlayList overlay;

    void Clear();
};

}  // namespace Engine
