/*
 * Draws a FramePlan with OpenGL into the window's back buffer. Draw first shows the previous
 * frame, then uploads the shared instances and vertices, runs the camera passes and lays the
 * overlay on top, leaving the new swap pending. Meshes and textures are copied to the GPU on first
 * use, again when their version changes, and dropped once their owners are gone. Blending, depth
 * writes and polygon mode stay as the last draw left them, so each step sets what it relies on.
 * Queries can count fragment shader runs, and kept frames feed CaptureFrame. The window's context
 * must be current throughout.
 */
#include "engine/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"

namespace Engine {

namespace {

// Two programs from one source: opaque (no discard, so the rasteriser can reject hidden fragments
// before shading them) and blended. Instanced batches feed the model matrix, tint and uv placement
// per instance; other draws set them as constant attributes. Lit surfaces take each face's normal
// from the screen-space slope of the world position, so every triangle is flat whether or not its
// mesh shares vertices: shared vertices are shaded once, which matters on a software renderer where
// vertex work is single-threaded.
const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aTint;
layout(location = 9) in vec4 aTextureST;
uniform mat4 uViewProjection;
uniform vec4 uDepthRow;  // eye depth (distance along the view) as a dot with the world position
out vec4 vColor;
out vec2 vUv;
out vec3 vWorld;
out float vDepth;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vColor = aColor * aTint;
    vUv = aUv * aTextureST.xy + aTextureST.zw;
    vWorld = world.xyz;
    vDepth = dot(uDepthRow, world);
    gl_Position = uViewProjection * world;
}
)";

// The soft disc maps uv from 0..1 to -1..1 and fades by distance from the centre: full up to 0.5,
// half at 0.75, nothing at 1. Fog keeps the surface colour up to uFogStart and replaces it from
// uFogEnd on; with 10 and 50, a depth of 30 gives an even mix. BLENDED comes from the prefix that
// Build puts in front.
const char* kFragmentShader = R"(
in vec4 vColor;
in vec2 vUv;
in vec3 vWorld;
in float vDepth;
uniform int uLit;
uniform vec3 uViewer;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform sampler2D uTexture;
uniform int uTextureMode;  // 0 none, 1 texture, 2 soft disc
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uTextureMode == 1) c *= texture(uTexture, vUv);
    else if (uTextureMode == 2) c.a *= clamp((1.0 - length(vUv * 2.0 - 1.0)) * 2.0, 0.0, 1.0);
#if BLENDED
    if (c.a < 0.004) discard;
#endif
    if (uLit == 1) {
        vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
        if (dot(n, uViewer - vWorld) < 0.0) n = -n;  // the side facing the viewer
        c.rgb *= uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0);
    }
    if (uFog == 1) c.rgb = mix(uFogColor, c.rgb, clamp((uFogEnd - vDepth) / (uFogEnd - uFogStart), 0.0, 1.0));
#if BLENDED
    fragColor = c;
#else
    fragColor = vec4(c.rgb, 1.0);
#endif
}
)";

// These numbers must match the layout locations in the vertex shader and the order of the fields
// in InstanceData.
constexpr GLuint kInstanceAttribute = 4;  // 4..9: model columns, tint, uv placement
// Six groups of four floats: four matrix columns, one tint and one uv placement.
constexpr int kInstanceAttributes = 6;

// With a buffer bound, GL takes a byte offset where its signature asks for a pointer.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Returns 0 after logging when the source does not compile, so the caller can test the result as a
// flag.
GLuint Compile(GLenum type, const char* prefix, const char* source) {
    GLuint shader = glCreateShader(type);
    // The prefix goes first because the #version line has to come before any other code.
    const char* parts[] = {prefix, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Debug::LogError(std::string("GlRenderer: shader did not compile: ") + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Points the bound VAO's vertex attributes 0..3 at DynamicVertex data in the bound buffer.
void DynamicVertexLayout() {
    GLsizei stride = sizeof(DynamicVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(DynamicVertex, position)));
    // The vertex shader has no input at location 1, so the numbering skips from 0 to 2.
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(DynamicVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(DynamicVertex, uv)));
}

// Uploads `bytes` into a buffer, growing it when needed.
void Upload(GLenum target, GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    // An index buffer binding belongs to the bound vertex array, so the caller binds the right
    // array before uploading indices.
    glBindBuffer(target, buffer);
    // Doubling keeps a slowly growing frame from reallocating each time: with a capacity of 100, a
    // request for 120 allocates 200 and one for 500 allocates 500. The capacity never shrinks.
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

// Holds the GL objects behind the renderer and the bookkeeping that says when they are stale. Its
// constructor and destructor both call GL, so the context has to outlive it.
struct GlRenderer::Gpu {
    // The GPU copy of one mesh. The weak owner lets the mesh die while cached, and an indexCount
    // of 0 marks a copy with nothing to draw.
    struct MeshEntry {
        std::weak_ptr<const Mesh> owner;
        uint32_t version = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    // The GPU copy of one texture, kept current by version and released by Sweep in the same way
    // as a mesh.
    struct TextureEntry {
        std::weak_ptr<const Texture2D> owner;
        uint32_t version = 0;
        GLuint id = 0;
    };

    // A linked program with its uniform locations. GL ignores writes to location -1, so a uniform
    // that the linker dropped needs no special case.
    struct Program {
        GLuint id = 0;
        GLint uViewProjection = -1, uDepthRow = -1, uViewer = -1, uLit = -1, uLightDirection = -1,
              uLightColor = -1, uAmbient = -1, uTexture = -1, uTextureMode = -1, uFog = -1, uFogColor = -1,
              uFogStart = -1, uFogEnd = -1;
        bool Build(bool blended);
    };

    // Set at the end of the constructor; drawing, measuring, counting and capturing all give up
    // while it is false.
    bool ready = false;
    Program programs[2];  // opaque, blended
    // The program last bound through Use. Build binds programs directly, but it runs while this is
    // still null, so the first Use does bind.
    const Program* active = nullptr;

    GLuint instanceVbo = 0;
    // Capacities are in bytes and describe the storage that Upload last allocated for the buffer
    // beside them.
    size_t instanceCapacity = 0;
    GLuint dynamicVao = 0, dynamicVbo = 0, dynamicIbo = 0;
    size_t dynamicVertexCapacity = 0, dynamicIndexCapacity = 0;
    GLuint overlayVao = 0, overlayVbo = 0;
    size_t overlayCapacity = 0;

    // The last frame read back while frames are kept: bottom row first, as GL reads it.
    std::vector<uint8_t> kept;
    int keptWidth = 0, keptHeight = 0;
    // One white texel, bound when a draw has no texture of its own.
    GLuint whiteTexture = 0;

    // Fragment shader runs per frame, on a ring of queries read once their answer is in.
    static constexpr int kQueries = 4;
    // Made on the first successful CountFragments call; a first name of 0 means that none exist
    // yet.
    GLuint fragmentQueries[kQueries] = {};
    // Marks the slots that have been begun at least once, because a query that was never begun has
    // no result to read.
    bool queryIssued[kQueries] = {};
    // The ring slot of the current frame, shared by whole-frame queries and by the parts of a
    // broken-down frame.
    int nextQuery = 0;
    bool countingFragments = false;
    // Stays -1 until a first result has been read.
    long long lastFragments = -1;
    void BeginCount();
    void EndCount();

    // Broken down, each draw is counted on its own under its mesh's or material's name instead
    // of the frame as a whole; the frame's count is then their sum.
    struct CountedPart {
        GLuint query;
        std::string label;
        long long triangles;
    };
    bool breakingDown = false;
    // One list for each ring slot, emptied by ReadParts before the slot is filled again.
    std::vector<CountedPart> countedParts[kQueries];
    // Queries whose results have been read, ready for BeginPart to use again.
    std::vector<GLuint> spareQueries;
    // Sums over the broken-down frames read so far; fragmentBreakdown divides them by
    // brokenDownFrames.
    std::map<std::string, std::pair<long long, long long>> countsByLabel;  // fragments, triangles
    long long brokenDownFrames = 0;
    void BeginPart(const std::string& label, long long triangles);
    void EndPart();
    void ReadParts(int slot);

    // Keyed by the object's id, not its address, with the entry's version telling whether the copy
    // is current.
    std::unordered_map<uint64_t, MeshEntry> meshes;
    std::unordered_map<uint64_t, TextureEntry> textures;
    // Starts at 0, so the first Draw sweeps and sets it to 120; later sweeps come 120 draws apart.
    int framesToSweep = 0;

    Gpu();
    ~Gpu();
    const MeshEntry* MeshFor(const Mesh& mesh);
    GLuint TextureFor(const Texture2D& texture);
    // Skips the GL call when the program is already bound. A glUseProgram call made elsewhere
    // would leave `active` wrong, and uniforms would then go to another program.
    void Use(const Program& program) {
        if (active != &program) glUseProgram(program.id);
        active = &program;
    }
    void ApplyMaterial(const Material& material, bool cullBackFaces);
    void SetConstantInstance(Color tint, Vector4 textureST);
    void Sweep();

    // The parts of a frame, in drawing order.
    void BeginFrame(const FramePlan& plan);
    void UploadFrame(const FramePlan& plan);
    void BeginPass(const CameraPass& pass);
    void DrawBatches(const FramePlan& plan, const CameraPass& pass);
    void DrawDynamic(const FramePlan& plan, const CameraPass& pass);
    void DrawOverlay(const FramePlan& plan);
    void KeepFrame(int width, int height);
};

// Compiles both stages with the same prefix, links them and looks up the uniforms. A failure
// returns false and leaves the renderer not ready.
bool GlRenderer::Gpu::Program::Build(bool blended) {
    const char* prefix =
        blended ? "#version 330 core\n#define BLENDED 1\n" : "#version 330 core\n#define BLENDED 0\n";
    GLuint vs = Compile(GL_VERTEX_SHADER, prefix, kVertexShader);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, prefix, kFragmentShader);
    if (!vs || !fs) return false;
    id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    // Once attached, the shaders are only marked for deletion here; GL frees them together with
    // the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[2048] = {};
        glGetProgramInfoLog(id, sizeof log, nullptr, log);
        Debug::LogError(std::string("GlRenderer: shaders did not link: ") + log);
        return false;
    }
    auto at = [&](const char* name) { return glGetUniformLocation(id, name); };
    uViewProjection = at("uViewProjection");
    uDepthRow = at("uDepthRow");
    uViewer = at("uViewer");
    uLit = at("uLit");
    uLightDirection = at("uLightDirection");
    uLightColor = at("uLightColor");
    uAmbient = at("uAmbient");
    uTexture = at("uTexture");
    uTextureMode = at("uTextureMode");
    uFog = at("uFog");
    uFogColor = at("uFogColor");
    uFogStart = at("uFogStart");
    uFogEnd = at("uFogEnd");
    // Uniforms are written to the program in use, so it is bound first. The sampler stays on unit
    // 0, the unit that the drawing code activates.
    glUseProgram(id);
    glUniform1i(uTexture, 0);
    return true;
}

// Builds the programs first and stops if either fails. The other names then stay 0, which GL's
// delete calls ignore, so the destructor needs no separate path.
GlRenderer::Gpu::Gpu() {
    if (!programs[0].Build(false) || !programs[1].Build(true)) return;

    glGenBuffers(1, &instanceVbo);

    glGenVertexArrays(1, &dynamicVao);
    glGenBuffers(1, &dynamicVbo);
    glGenBuffers(1, &dynamicIbo);
    // The vertex array records the attribute layout and the index buffer, so it must be bound
    // before both are set.
    glBindVertexArray(dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo);
    DynamicVertexLayout();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIbo);

    glGenVertexArrays(1, &overlayVao);
    glGenBuffers(1, &overlayVbo);
    glBindVertexArray(overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
    GLsizei stride = sizeof(OverlayVertex);
    glEnableVertexAttribArray(0);
    // Overlay positions have two components; GL fills in 0 for the z that the shader reads.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(OverlayVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(OverlayVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(OverlayVertex, uv)));
    // Unbinds, so that a later index buffer binding cannot change the overlay's array by accident.
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter expects mipmaps, and a texture with level 0 alone would count
    // as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    ready = true;
}

GlRenderer::Gpu::~Gpu() {
    for (auto& [id, m] : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : textures) glDeleteTextures(1, &t.id);
    GLuint buffers[] = {instanceVbo, dynamicVbo, dynamicIbo, overlayVbo};
    glDeleteBuffers(4, buffers);
    GLuint arrays[] = {dynamicVao, overlayVao};
    glDeleteVertexArrays(2, arrays);
    // The queries are made together, so the first name tells whether there are any.
    if (fragmentQueries[0]) glDeleteQueries(kQueries, fragmentQueries);
    // Queries still waiting in the ring join the spare ones, so a single call deletes both groups.
    for (auto& parts : countedParts)
        for (const CountedPart& part : parts) spareQueries.push_back(part.query);
    if (!spareQueries.empty())
        glDeleteQueries(static_cast<GLsizei>(spareQueries.size()), spareQueries.data());
    glDeleteTextures(1, &whiteTexture);
    for (const Program& p : programs)
        if (p.id) glDeleteProgram(p.id);
}

// Returns the up-to-date GPU copy, or nullptr when the mesh is invalid or has no triangles. The
// pointer leads into the cache and holds until Sweep erases the entry.
const GlRenderer::Gpu::MeshEntry* GlRenderer::Gpu::MeshFor(const Mesh& mesh) {
    MeshEntry& entry = meshes[mesh.id()];
    // A new entry also has version 0, so the vertex array is tested as well. A mesh already found
    // invalid stops here without being checked again until its version changes.
    if (entry.vao && entry.version == mesh.version()) return entry.indexCount > 0 ? &entry : nullptr;
    if (!entry.vao) {
        entry.owner = mesh.weak_from_this();
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(1, &entry.vbo);
        glGenBuffers(1, &entry.ibo);
        glBindVertexArray(entry.vao);
        glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
        DynamicVertexLayout();
        // A divisor of 1 advances these attributes once an instance instead of once a vertex.
        // Their pointers are left to DrawBatches, since they depend on the batch.
        for (int i = 0; i < kInstanceAttributes; ++i) {
            glEnableVertexAttribArray(kInstanceAttribute + i);
            glVertexAttribDivisor(kInstanceAttribute + i, 1);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ibo);
    }
    // Recorded before the validity check, so a broken mesh is logged once for each version and not
    // on every frame.
    entry.version = mesh.version();
    entry.indexCount = 0;
    if (!mesh.IsValid()) {
        Debug::LogError("GlRenderer: mesh '" + mesh.name() + "' has mismatched arrays or indices; not drawn");
        return nullptr;
    }
    // Interleaves the separate arrays into the layout set above. Vertices beyond the end of the
    // colours become white, and those beyond the end of the uvs get zero.
    std::vector<DynamicVertex> vertices(mesh.vertices().size());
    for (size_t v = 0; v < vertices.size(); ++v) {
        vertices[v].position = mesh.vertices()[v];
        vertices[v].color = v < mesh.colors().size() ? mesh.colors()[v] : Color::white();
        vertices[v].uv = v < mesh.uv().size() ? mesh.uv()[v] : Vector2{};
    }
    // Binding the array also binds its index buffer, which the second glBufferData call below
    // fills.
    glBindVertexArray(entry.vao);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(DynamicVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(uint32_t)),
                 mesh.triangles().data(), GL_STATIC_DRAW);
    entry.indexCount = static_cast<GLsizei>(mesh.triangles().size());
    return entry.indexCount > 0 ? &entry : nullptr;
}

// Returns the GL texture, uploading the pixels if they are new or changed. A current copy is
// returned without being bound, so callers bind the result themselves.
GLuint GlRenderer::Gpu::TextureFor(const Texture2D& texture) {
    TextureEntry& entry = textures[texture.id()];
    if (entry.id && entry.version == texture.version()) return entry.id;
    if (!entry.id) {
        entry.owner = texture.weak_from_this();
        glGenTextures(1, &entry.id);
    }
    entry.version = texture.version();
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    // Only level 0 is uploaded, so neither filter may ask for mipmaps. Filter and wrap are set
    // with the pixels, so they are applied again when the version changes.
    GLint filter = texture.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    GLint wrap = texture.wrapMode() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return entry.id;
}

// Sets the full state for one material, including what is switched off, because the draw before
// may have left any of it the other way.
void GlRenderer::Gpu::ApplyMaterial(const Material& material, bool cullBackFaces) {
    MaterialKind kind = material.kind();
    bool blended = material.isTransparent();
    bool wire = kind == MaterialKind::Wireframe;
    Use(programs[blended ? 1 : 0]);
    glUniform1i(active->uLit, kind == MaterialKind::Diffuse ? 1 : 0);
    glPolygonMode(GL_FRONT_AND_BACK, wire ? GL_LINE : GL_FILL);
    // Wireframe and blended surfaces show both sides, so only filled opaque ones are culled.
    if (cullBackFaces && !wire && !blended)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    if (blended) {
        glEnable(GL_BLEND);
        // Blended surfaces are still tested against depth but do not write it, so one does not
        // hide another drawn after it.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glActiveTexture(GL_TEXTURE0);
    // A texture takes precedence: a particle material with one is drawn from it, and only a
    // particle without one gets the soft disc.
    if (material.mainTexture()) {
        glBindTexture(GL_TEXTURE_2D, TextureFor(*material.mainTexture()));
        glUniform1i(active->uTextureMode, 1);
    } else {
        glBindTexture(GL_TEXTURE_2D, whiteTexture);
        glUniform1i(active->uTextureMode, kind == MaterialKind::Particle ? 2 : 0);
    }
}

// Supplies the instance attributes for draws that have no instance buffer. GL uses these constants
// because the dynamic and overlay arrays leave attributes 4 to 9 disabled. The matrix is the
// identity, as those vertices are already in world space or pixels.
void GlRenderer::Gpu::SetConstantInstance(Color tint, Vector4 st) {
    glVertexAttrib4f(kInstanceAttribute + 0, 1, 0, 0, 0);
    glVertexAttrib4f(kInstanceAttribute + 1, 0, 1, 0, 0);
    glVertexAttrib4f(kInstanceAttribute + 2, 0, 0, 1, 0);
    glVertexAttrib4f(kInstanceAttribute + 3, 0, 0, 0, 1);
    glVertexAttrib4f(kInstanceAttribute + 4, tint.r, tint.g, tint.b, tint.a);
    glVertexAttrib4f(kInstanceAttribute + 5, st.x, st.y, st.z, st.w);
}

void GlRenderer::Gpu::Sweep() {
    // GPU copies of meshes and textures nobody holds any more.
    for (auto it = meshes.begin(); it != meshes.end();) {
        // The weak owner expires with the last shared pointer to the mesh.
        if (it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            // Erasing returns the next entry, so the loop advances here only when it keeps the
            // current one.
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Makes the GPU objects at once, so the window's context must already be current. If the shaders
// fail, the renderer still exists but ready() is false and Draw does nothing.
GlRenderer::GlRenderer(Window& window, World* world)
    : RenderModule(world), _window(window), _gpu(std::make_unique<Gpu>()) {}

// Defined here, where Gpu is a complete type, because the unique_ptr needs that to delete it.
GlRenderer::~GlRenderer() = default;

// At least 1, even when the window reports a drawable width of 0.
int GlRenderer::screenWidth() const {
    return std::max(1, _window.width());
}
int GlRenderer::screenHeight() const {
    return std::max(1, _window.height());
}
bool GlRenderer::ready() const {
    return _gpu->ready;
}

// Clears the window and sets what holds for the whole frame: depth, culling, blending and the light.
void GlRenderer::Gpu::BeginFrame(const FramePlan& plan) {
    // Straight into the window's back buffer: a software rasteriser pays for every full-screen copy.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, plan.width, plan.height);
    // A scissor rectangle would limit the clear below, and a depth mask left off by a blended draw
    // would stop it from clearing depth.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Faces are clockwise from the front; the view matrix's mirror keeps them clockwise on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // The new colour counts by its alpha and the old one by the rest: an alpha of 0.25 gives a
    // quarter new and three quarters old.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const FrameLighting& light = plan.lighting;
    Vector3 dir = light.direction.normalized();
    // Each program keeps its own uniforms, so both receive the values. This is repeated every
    // frame because DrawOverlay switches fog off in the blended program.
    for (const Program& p : programs) {
        Use(p);
        glUniform3f(p.uLightDirection, dir.x, dir.y, dir.z);
        glUniform3f(p.uLightColor, light.color.r, light.color.g, light.color.b);
        glUniform3f(p.uAmbient, light.ambient.r, light.ambient.g, light.ambient.b);
        glUniform3f(p.uFogColor, light.fogColor.r, light.fogColor.g, light.fogColor.b);
        glUniform1f(p.uFogStart, light.fogStart);
        glUniform1f(p.uFogEnd, light.fogEnd);
        glUniform1i(p.uFog, light.fog ? 1 : 0);
    }
}

// The frame's instances and CPU-made geometry, shared by every camera pass.
void GlRenderer::Gpu::UploadFrame(const FramePlan& plan) {
    Upload(GL_ARRAY_BUFFER, instanceVbo, instanceCapacity, plan.instances.data(),
           plan.instances.size() * sizeof(InstanceData));
    // Bound before the index upload, which would otherwise attach the index buffer to whichever
    // vertex array was current.
    glBindVertexArray(dynamicVao);
    Upload(GL_ARRAY_BUFFER, dynamicVbo, dynamicVertexCapacity, plan.vertices.data(),
           plan.vertices.size() * sizeof(DynamicVertex));
    Upload(GL_ELEMENT_ARRAY_BUFFER, dynamicIbo, dynamicIndexCapacity, plan.indices.data(),
           plan.indices.size() * sizeof(uint32_t));
}

// The camera's clear, then its view on both programs.
void GlRenderer::Gpu::BeginPass(const CameraPass& pass) {
    // Nothing keeps both buffers, Depth clears depth alone so this camera draws over earlier ones,
    // and SolidColor clears both.
    if (pass.clearFlags != CameraClearFlags::Nothing) {
        // glClear obeys the depth mask, which blended draws of the previous pass may have left
        // off.
        glDepthMask(GL_TRUE);
        GLbitfield bits = GL_DEPTH_BUFFER_BIT;
        if (pass.clearFlags == CameraClearFlags::SolidColor) {
            const Color& c = pass.backgroundColor;
            glClearColor(c.r, c.g, c.b, 1.0f);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        glClear(bits);
    }
    // The view applies first and the projection second, so the projection stands on the left.
    Matrix4x4 viewProjection = pass.projection * pass.view;
    for (const Program& p : programs) {
        Use(p);
        glUniformMatrix4fv(p.uViewProjection, 1, GL_FALSE, viewProjection.m);
        // Eye space looks down -z, so the distance in front is minus its z row.
        glUniform4f(p.uDepthRow, -pass.view.At(2, 0), -pass.view.At(2, 1), -pass.view.At(2, 2),
                    -pass.view.At(2, 3));
        glUniform3f(p.uViewer, pass.position.x, pass.position.y, pass.position.z);
    }
}

// One instanced draw a batch, its instances read from the frame's instance buffer.
void GlRenderer::Gpu::DrawBatches(const FramePlan& plan, const CameraPass& pass) {
    for (uint32_t i = pass.firstBatch; i < pass.firstBatch + pass.batchCount; ++i) {
        const MeshBatch& batch = plan.batches[i];
        const MeshEntry* mesh = MeshFor(*batch.mesh);
        if (!mesh) continue;
        ApplyMaterial(*batch.material, true);
        glBindVertexArray(mesh->vao);
        // Attribute pointers take their buffer from this binding, and MeshFor may have just bound
        // a mesh's vertex buffer instead.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // The pointers are moved to the batch's first instance. One instance takes 96 bytes, so a
        // batch starting at instance 10 begins at byte 960 and its tint, attribute 4 of the group,
        // at 1024.
        size_t base = batch.firstInstance * sizeof(InstanceData);
        for (int a = 0; a < kInstanceAttributes; ++a)
            glVertexAttribPointer(kInstanceAttribute + a, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  Offset(base + static_cast<size_t>(a) * 4 * sizeof(float)));
        // Triangles are counted over all instances: 36 indices drawn 50 times make 600.
        if (breakingDown)
            BeginPart(batch.mesh->name(), mesh->indexCount / 3 * static_cast<long long>(batch.instanceCount));
        glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instanceCount));
        if (breakingDown) EndPart();
    }
}

// Skinned meshes, lines and particles: ranges of the frame's dynamic buffers.
void GlRenderer::Gpu::DrawDynamic(const FramePlan& plan, const CameraPass& pass) {
    glBindVertexArray(dynamicVao);
    for (uint32_t i = pass.firstDraw; i < pass.firstDraw + pass.drawCount; ++i) {
        const DynamicDraw& d = plan.draws[i];
        ApplyMaterial(*d.material, d.cullBackFaces);
        // The colour and uv placement belong to the draw, so they are set again for each one.
        SetConstantInstance(d.color, d.textureST);
        if (breakingDown) BeginPart(d.material->name(), d.indexCount / 3);
        // GL wants the start in bytes: firstIndex 30 becomes offset 120. The indices count from
        // the start of the frame's whole vertex list.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.indexCount), GL_UNSIGNED_INT,
                       Offset(d.firstIndex * sizeof(uint32_t)));
        if (breakingDown) EndPart();
    }
}

// Overlays in pixels, unlit and blended over everything the cameras drew.
void GlRenderer::Gpu::DrawOverlay(const FramePlan& plan) {
    const OverlayList& overlay = plan.overlay;
    if (overlay.draws().empty()) return;
    const Program& p = programs[1];
    Use(p);
    // Maps pixels to clip space with the origin at the bottom left: in a plan 540 wide, x = 270
    // lands on 0, the middle.
    Matrix4x4 pixels =
        Matrix4x4::Ortho(0, static_cast<float>(plan.width), 0, static_cast<float>(plan.height), -1, 1);
    glUniformMatrix4fv(p.uViewProjection, 1, GL_FALSE, pixels.m);
    // Material draws and BeginFrame may have left light and fog on in this shared program.
    glUniform1i(p.uLit, 0);
    glUniform1i(p.uFog, 0);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Without the depth test, overlays neither read nor write depth, so their order in the list
    // alone decides which is on top.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBindVertexArray(overlayVao);
    SetConstantInstance(Color::white(), {1, 1, 0, 0});
    // The whole vertex list goes up once, and each draw below takes its range of it.
    Upload(GL_ARRAY_BUFFER, overlayVbo, overlayCapacity, overlay.vertices().data(),
           overlay.vertices().size() * sizeof(OverlayVertex));
    for (const OverlayList::Draw& d : overlay.draws()) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, d.texture ? TextureFor(*d.texture) : whiteTexture);
        glUniform1i(p.uTextureMode, d.texture ? 1 : 0);
        if (d.clipped) {
            // The clip corners become an origin and a size: (10, 20) to (110, 70) gives 100 by 50.
            // GL rejects negative sizes, so crossed corners give an empty rectangle that draws
            // nothing.
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(d.clipMin.x), static_cast<GLint>(d.clipMin.y),
                      static_cast<GLsizei>(std::max(0.0f, d.clipMax.x - d.clipMin.x)),
                      static_cast<GLsizei>(std::max(0.0f, d.clipMax.y - d.clipMin.y)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (breakingDown) BeginPart("overlay", d.vertexCount / 3);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(d.firstVertex), static_cast<GLsizei>(d.vertexCount));
        if (breakingDown) EndPart();
    }
    // Left on, the scissor would also cut the next draws and clears.
    glDisable(GL_SCISSOR_TEST);
}

// Read before the swap, after which the back buffer's contents are undefined.
void GlRenderer::Gpu::KeepFrame(int width, int height) {
    keptWidth = width;
    keptHeight = height;
    // Four bytes a pixel: a 540 by 960 frame takes 2,073,600 bytes. The storage is reused while
    // the size stays the same.
    kept.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, kept.data());
}

// Draws one planned frame and leaves it in the back buffer; it reaches the screen when Present
// next runs, either from here or from another caller.
void GlRenderer::Draw(const FramePlan& plan) {
    Gpu& g = *_gpu;
    if (!g.ready) return;
    // Must come before anything is drawn, because the back buffer still holds the previous frame
    // until it is swapped.
    Present();
    g.BeginCount();
    g.BeginFrame(plan);
    g.UploadFrame(plan);
    // Passes run in plan order, so a later camera draws over an earlier one unless its clear wipes
    // the colour first.
    for (const CameraPass& pass : plan.passes) {
        g.BeginPass(pass);
        g.DrawBatches(plan, pass);
        g.DrawDynamic(plan, pass);
    }
    g.DrawOverlay(plan);
    glBindVertexArray(0);
    g.EndCount();

    // Comes after EndCount and before the swap, while the back buffer still holds the complete
    // frame.
    if (keepsFrames()) g.KeepFrame(plan.width, plan.height);
    // The rasteriser starts on the frame now; the swap waits for it at the start of the next one.
    glFlush();
    _swapPending = true;
    // Keeps the window responsive (and its size current) when a script, not the window, is the
    // input device; events still reach the window's own input state.
    _window.PumpEvents();

    if (--g.framesToSweep <= 0) {
        g.Sweep();
        g.framesToSweep = 120;
    }
}

// The flag allows one swap for each drawn frame, so calling this again before the next Draw does
// nothing.
void GlRenderer::Present() {
    if (!_swapPending) return;
    _swapPending = false;
    _window.SwapBuffers();
}

// Returns whether counting is now on: false when it was switched off, the renderer is not ready or
// the driver lacks pipeline statistics queries. Sums from earlier counting are kept.
bool GlRenderer::CountFragments(bool on, bool brokenDown) {
    Gpu& g = *_gpu;
    if (!on || !g.ready || !epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query")) {
        g.countingFragments = g.breakingDown = false;
        return false;
    }
    if (!g.fragmentQueries[0]) glGenQueries(Gpu::kQueries, g.fragmentQueries);
    g.countingFragments = true;
    g.breakingDown = brokenDown;
    return true;
}

// Averages for each label over the broken-down frames read so far, largest first: 3000 fragments
// over 10 frames gives 300. Frames in which a label was not drawn still count in the division.
std::vector<GlRenderer::CountedDraws> GlRenderer::fragmentBreakdown() const {
    const Gpu& g = *_gpu;
    std::vector<CountedDraws> out;
    if (g.brokenDownFrames == 0) return out;
    auto frames = static_cast<double>(g.brokenDownFrames);
    for (const auto& [label, counts] : g.countsByLabel)
        out.push_back(
            {label, static_cast<double>(counts.first) / frames, static_cast<double>(counts.second) / frames});
    // A stable sort leaves equal counts in the map's order, which is by label.
    std::stable_sort(out.begin(), out.end(),
                     [](const CountedDraws& a, const CountedDraws& b) { return a.fragments > b.fragments; });
    return out;
}

long long GlRenderer::countedFragments() const {
    return _gpu->lastFragments;
}

void GlRenderer::Gpu::BeginCount() {
    if (!countingFragments) return;
    // GL allows one active query of a kind at a time, so a broken-down frame starts no query for
    // the whole. This slot's old parts are read and cleared before new ones are added.
    if (breakingDown) {
        ReadParts(nextQuery);
        return;
    }
    // The oldest query in the ring: its answer is read if it is in, and it is asked again.
    int q = nextQuery;
    if (queryIssued[q]) {
        GLuint64 count = 0;
        // With four slots the result is normally several frames old and ready; if it is not, this
        // call waits for it.
        glGetQueryObjectui64v(fragmentQueries[q], GL_QUERY_RESULT, &count);
        lastFragments = static_cast<long long>(count);
    }
    glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, fragmentQueries[q]);
    queryIssued[q] = true;
}

void GlRenderer::Gpu::EndCount() {
    if (!countingFragments) return;
    // Only a whole-frame query is open here; parts have already ended their own.
    if (!breakingDown) glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
    // Moves round the ring as 0, 1, 2, 3 and back to 0, in both ways of counting.
    nextQuery = (nextQuery + 1) % kQueries;
}

// Opens a query for one draw and files it under the current slot. EndPart must follow before the
// next BeginPart, since these queries cannot overlap.
void GlRenderer::Gpu::BeginPart(const std::string& label, long long triangles) {
    GLuint query = 0;
    if (spareQueries.empty()) {
        glGenQueries(1, &query);
    } else {
        query = spareQueries.back();
        spareQueries.pop_back();
    }
    countedParts[nextQuery].push_back({query, label, triangles});
    glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, query);
}

void GlRenderer::Gpu::EndPart() {
    glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
}

// The parts of the frame counted in `slot` of the ring, a few frames ago.
void GlRenderer::Gpu::ReadParts(int slot) {
    std::vector<CountedPart>& parts = countedParts[slot];
    // A slot that has not been filled adds no frame, which would lower the averages.
    if (parts.empty()) return;
    long long total = 0;
    for (const CountedPart& part : parts) {
        GLuint64 count = 0;
        glGetQueryObjectui64v(part.query, GL_QUERY_RESULT, &count);
        total += static_cast<long long>(count);
        // A label seen for the first time starts from zero sums.
        auto& counts = countsByLabel[part.label];
        counts.first += static_cast<long long>(count);
        counts.second += part.triangles;
        // Its result has been read, so a later part may use the query again.
        spareQueries.push_back(part.query);
    }
    parts.clear();
    lastFragments = total;
    ++brokenDownFrames;
}

// Draws a full-screen grey overlay the given number of times and returns the mean milliseconds a
// frame, swap included. Returns 0 when the renderer is not ready or the count is not positive.
double GlRenderer::MeasureEmptyFrame(int frames) {
    Gpu& g = *_gpu;
    if (!g.ready || frames <= 0) return 0;
    // Shows the pending frame first, so that its swap stays out of the timing and its picture is
    // not overwritten.
    Present();
    // Its draws are not the game's: they are left out of any breakdown.
    g.breakingDown = false;
    FramePlan plan;
    plan.width = screenWidth();
    plan.height = screenHeight();
    auto w = static_cast<float>(plan.width), h = static_cast<float>(plan.height);
    plan.overlay.AddQuad({0, 0}, {w, h}, Color(0.5f, 0.5f, 0.5f, 1.0f));
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        g.BeginFrame(plan);
        g.DrawOverlay(plan);
        glBindVertexArray(0);
        glFlush();
        _window.SwapBuffers();
    }
    // Waits until GL has finished all the work, which the flushes alone do not guarantee, before
    // the clock is read.
    glFinish();
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / frames;
}

// Copies out the last kept frame, so frames must have been kept during an earlier Draw. It reads
// no GL state and can run after the swap.
bool GlRenderer::CaptureFrame(FrameCapture& out) {
    Gpu& g = *_gpu;
    if (!g.ready || g.kept.empty()) {
        Debug::LogError("Screenshot: no frame has been kept; keep frames before drawing the one to capture");
        return false;
    }
    out.width = g.keptWidth;
    out.height = g.keptHeight;
    const std::vector<uint8_t>& bottomUp = g.kept;
    size_t row = static_cast<size_t>(out.width) * 4;
    out.rgba.resize(bottomUp.size());
    // GL's rows run from the bottom up, so they are copied in reverse: at height 960, output row 0
    // comes from kept row 959.
    for (int y = 0; y < out.height; ++y)
        std::copy_n(
            bottomUp.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(out.height - 1 - y) * row),
            row, out.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
    // Blending also changes the alpha in the back buffer, so each pixel's fourth byte is set to
    // opaque.
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return true;
}

}  // namespace Engine
