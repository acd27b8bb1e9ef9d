/*
 * Turns the active cameras, light and renderers into a FramePlan, plain arrays that a module's
 * Draw can walk. Components enter and leave each module's member list through Join and Leave, and
 * Plan sorts that list by kind, poses the skinned meshes once and then builds one pass per camera.
 * Within a pass, meshes are culled and grouped into instanced batches before lines, particles and
 * posed meshes are added as separate draws. Render either does all this at once or only marks the
 * plan as pending, leaving PlanIfPending to do the work at the first read. Overlays are gathered
 * after Plan, because Plan empties the overlay list too. Modules form a linked list from g_current
 * through _previous, which Join, Leave and IsLive walk.
 */
#include "engine/render/RenderModule.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Geometry.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// Newest module and head of the list linked by _previous; null when there is none. The constructor
// pushes here and the destructor unlinks.
RenderModule* g_current = nullptr;

// Unknown has to stay 0: Collect grows its table with zeros and reads 0 as a type not yet looked
// at.
enum class Kind : signed char { Unknown = 0, Other, Camera, Light, Mesh, Skinned, Line, Particles };

// Up to six dynamic_casts, so Collect asks once per component type and remembers the answer, while
// the RenderModule constructor asks for each component. A type matching several tests gets the
// first.
Kind KindOf(Component* c) {
    if (dynamic_cast<Camera*>(c)) return Kind::Camera;
    if (dynamic_cast<Light*>(c)) return Kind::Light;
    if (dynamic_cast<MeshRenderer*>(c)) return Kind::Mesh;
    if (dynamic_cast<SkinnedMeshRenderer*>(c)) return Kind::Skinned;
    if (dynamic_cast<LineRenderer*>(c)) return Kind::Line;
    if (dynamic_cast<ParticleSystem*>(c)) return Kind::Particles;
    return Kind::Other;
}

// Opaque instances are batched by distance bands as well as by mesh and material, so that the
// near parts of every batch draw before the far parts of any: what they hide then fails the depth
// test before it is shaded. Bands double in depth from the first one's.
constexpr float kFirstBandDepth = 20;
// The cap is reached at a depth of 20 * 2^14 = 327680; everything farther shares that band.
constexpr int kLastBand = 15;

// Depth 20 or less is band 0, 30 gives 1 + int(0.58) = 1, 40 gives 2 and 100 gives 1 + int(2.32) =
// 3. The negated test also sends a NaN depth to band 0 instead of into the logarithm.
int DepthBand(float depth) {
    if (!(depth > kFirstBandDepth)) return 0;
    return std::min(kLastBand, 1 + static_cast<int>(std::log2(depth / kFirstBandDepth)));
}

// Compares by address, so two materials with equal settings still make two batches.
struct BatchKey {
    const Mesh* mesh;
    const Material* material;
    int band;
    bool operator==(const BatchKey&) const = default;
};

// The band is added last, so the bands of one mesh and material get neighbouring hash values. The
// multiplications may wrap, which is well defined for size_t.
struct BatchKeyHash {
    size_t operator()(const BatchKey& k) const {
        return (std::hash<const void*>()(k.mesh) * 31u ^ std::hash<const void*>()(k.material)) * 31u +
               static_cast<size_t>(k.band);
    }
};

// Within what an 8-bit frame buffer shows.
bool SameColour(Color a, Color b) {
    // Half of one 8-bit step, about 0.002 per channel. Alpha is not compared.
    constexpr float kStep = 0.5f / 255.0f;
    return std::fabs(a.r - b.r) < kStep && std::fabs(a.g - b.g) < kStep && std::fabs(a.b - b.b) < kStep;
}

// The & 31 keeps the shift below the width of the mask, so layer 33 would test bit 1. The mask is
// unsigned so that a camera mask of -1 reads as all layers.
bool InLayers(unsigned mask, const Component* c) {
    return (mask >> (c->gameObject()->layer() & 31)) & 1u;
}

}  // namespace

// Leaves width, height and lighting alone; Plan sets those itself right after clearing.
void FramePlan::Clear() {
    passes.clear();
    batches.clear();
    instances.clear();
    vertices.clear();
    indices.clear();
    draws.clear();
    overlay.Clear();
}

// Finds what to draw and lays it out; kept between frames so its buffers are reused.
struct RenderModule::Planner {
    // Holds Kind values and outlives the frame, so each type is classified once in the planner's
    // life.
    std::vector<signed char> kinds;  // by component type index
    std::vector<Camera*> cameras;
    Light* light = nullptr;
    std::vector<MeshRenderer*> meshes;
    std::vector<SkinnedMeshRenderer*> skinned;
    std::vector<LineRenderer*> lines;
    std::vector<ParticleSystem*> particleSystems;
    // Indexed by MaterialKind, so every kind a renderer can return must be below 5. Filled at
    // first use and then kept, because plans hold raw pointers to these materials.
    std::shared_ptr<Material> defaults[5];

    // A posed mesh's range in plan.indices, which all passes of the frame share, and the box
    // around its posed vertices.
    struct Baked {
        SkinnedMeshRenderer* renderer;
        uint32_t firstIndex, indexCount;
        Bounds bounds;
    };
    std::vector<Baked> baked;
    std::vector<Vector3> skinPositions, skinNormals;

    // One mesh renderer that survived culling; batch is an index into passBatches, not into the
    // plan. The model matrix is pointed to, not copied, so it must stay put until LayOutBatches
    // has copied it.
    struct Visible {
        uint32_t batch;
        float depth;
        MeshRenderer* renderer;
        const Matrix4x4* model;
    };
    std::vector<Visible> visible;
    std::unordered_map<BatchKey, uint32_t, BatchKeyHash> batchIndex;
    std::vector<MeshBatch> passBatches;
    std::vector<uint32_t> order, cursor, particleOrder;
    std::vector<float> nearest;  // by pass batch: the depth of its nearest instance

    // The renderer's own material, or else the shared default of its kind. Never null, which is
    // why callers ask isTransparent() without a test.
    const Material* MaterialOf(Renderer* r) {
        if (r->sharedMaterial()) return r->sharedMaterial().get();
        auto& fallback = defaults[static_cast<int>(r->defaultMaterialKind())];
        if (!fallback) fallback = std::make_shared<Material>(r->defaultMaterialKind());
        return fallback.get();
    }

    // Stamps the frame number; being seen by several cameras writes the same number again.
    static void MarkVisible(Renderer* r, long long frame) { r->_visibleFrame = frame; }

    // The module's members, all enabled on active objects, sorted by kind. Members keep no scene
    // order: cameras of equal depth, and which light counts, go by the order they were made in.
    void Collect(const std::vector<Component*>& members) {
        cameras.clear();
        light = nullptr;
        meshes.clear();
        skinned.clear();
        lines.clear();
        particleSystems.clear();
        for (Component* c : members) {
            // The type index stands in for the casts: once a type's kind is known, the
            // static_casts below rely on it alone.
            size_t index = static_cast<size_t>(c->typeIndex());
            if (index >= kinds.size()) kinds.resize(index + 1, 0);
            if (kinds[index] == 0) kinds[index] = static_cast<signed char>(KindOf(c));
            switch (static_cast<Kind>(kinds[index])) {
                case Kind::Camera:
                    cameras.push_back(static_cast<Camera*>(c));
                    break;
                case Kind::Light:
                    // The lowest instance ID wins rather than the first in the list, because Leave
                    // moves the last member into a gap and so shuffles the list.
                    if (!light || c->GetInstanceID() < light->GetInstanceID()) light = static_cast<Light*>(c);
                    break;
                case Kind::Mesh: {
                    auto* r = static_cast<MeshRenderer*>(c);
                    // Renderers with nothing to draw are dropped here, so the passes can use
                    // sharedMesh() without a null test and the meshRenderers count leaves them
                    // out.
                    if (r->sharedMesh() && r->sharedMesh()->triangleCount() > 0) meshes.push_back(r);
                    break;
                }
                case Kind::Skinned:
                    skinned.push_back(static_cast<SkinnedMeshRenderer*>(c));
                    break;
                case Kind::Line:
                    lines.push_back(static_cast<LineRenderer*>(c));
                    break;
                case Kind::Particles:
                    particleSystems.push_back(static_cast<ParticleSystem*>(c));
                    break;
                default:
                    break;
            }
        }
        // The ID decides ties because std::sort does not keep equal elements in order; without it,
        // cameras of equal depth could swap places between frames.
        std::sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) {
            if (a->depth() != b->depth()) return a->depth() < b->depth();
            return a->GetInstanceID() < b->GetInstanceID();
        });
    }

    // Skinned meshes are posed once a frame, whatever the number of cameras.
    void Bake(FramePlan& plan) {
        baked.clear();
        for (SkinnedMeshRenderer* s : skinned) {
            const Mesh* mesh = s->sharedMesh().get();
            // A valid mesh with a triangle has at least one vertex, which the read of
            // skinPositions[0] below depends on.
            if (!mesh || mesh->triangleCount() == 0 || !mesh->IsValid()) continue;
            s->BakeMesh(skinPositions, skinNormals);
            // Mesh indices start at 0 but all dynamic geometry shares one vertex array, so they
            // are shifted: with 100 vertices already in the plan, index 2 becomes 102.
            uint32_t base = static_cast<uint32_t>(plan.vertices.size());
            const auto& colors = mesh->colors();
            const auto& uvs = mesh->uv();
            // Starts as a point at the first vertex, not at the origin, which would otherwise be
            // counted into the box.
            Bounds bounds(skinPositions[0], Vector3::zero());
            for (size_t v = 0; v < skinPositions.size(); ++v) {
                plan.vertices.push_back({skinPositions[v], v < colors.size() ? colors[v] : Color::white(),
                                         v < uvs.size() ? uvs[v] : Vector2{}});
                bounds.Encapsulate(skinPositions[v]);
            }
            uint32_t first = static_cast<uint32_t>(plan.indices.size());
            for (uint32_t index : mesh->triangles()) plan.indices.push_back(base + index);
            baked.push_back({s, first, static_cast<uint32_t>(mesh->triangles().size()), bounds});
        }
    }

    // What one camera sees with: where it stands, its axes, its view volume and its layers.
    struct View {
        Vector3 position, forward, right, up;
        Frustum frustum;
        unsigned mask;
        // Distance along the view direction, not from the eye: a point 30 ahead and 40 to the side
        // has depth 30, not 50. Negative behind the camera.
        float DepthOf(Vector3 p) const { return Vector3::Dot(p - position, forward); }
    };

    void Pass(Camera* camera, FramePlan& plan, RenderStats& stats, long long frame) {
        CameraPass pass;
        pass.view = camera->worldToCameraMatrix();
        pass.projection = camera->projectionMatrix();
        Transform* ct = camera->transform();
        pass.position = ct->position();
        Quaternion rotation = ct->rotation();
        pass.clearFlags = camera->clearFlags();
        pass.backgroundColor = camera->backgroundColor();
        View view{pass.position,
                  rotation * Vector3::forward(),
                  rotation * Vector3::right(),
                  rotation * Vector3::up(),
                  Frustum::FromMatrix(pass.projection * pass.view),
                  static_cast<unsigned>(camera->cullingMask())};
        // Past the fog's end everything takes the fog's colour; over a clear of that colour it
        // cannot be seen, so the view ends there.
        const FrameLighting& light = plan.lighting;
        // The new far plane faces back towards the viewer. It changes culling only, as
        // pass.projection was filled in before and stays as it is.
        if (light.fog && pass.clearFlags == CameraClearFlags::SolidColor &&
            SameColour(pass.backgroundColor, light.fogColor))
            view.frustum.planes[Frustum::Far] =
                Plane(-view.forward, view.position + view.forward * light.fogEnd);

        // The order matters: LayOutBatches uses up the visible and passBatches lists left by the
        // culling step, and both later steps write their ranges into pass, which is copied into
        // the plan last.
        CullAndGroupMeshes(view, stats, frame);
        LayOutBatches(pass, plan, stats);
        AddDynamicDraws(view, pass, plan, stats, frame);
        plan.passes.push_back(pass);
    }

    // Mesh renderers: cull, then group by mesh, material and depth band. Neighbours in scene order
    // often share all three, so the last key is checked before the map.
    void CullAndGroupMeshes(const View& view, RenderStats& stats, long long frame) {
        visible.clear();
        batchIndex.clear();
        passBatches.clear();
        // No real key has a null mesh, so the first visible renderer always goes through the map.
        BatchKey last{nullptr, nullptr, 0};
        uint32_t lastBatch = 0;
        for (MeshRenderer* r : meshes) {
            const Mesh* mesh = r->sharedMesh().get();
            const Matrix4x4& model = r->transform()->localToWorldMatrix();
            if (!InLayers(view.mask, r) || !view.frustum.Intersects(mesh->bounds().Transformed(model))) {
                // Counts renderers on layers the camera does not see as well as those outside its
                // view, once per camera.
                ++stats.culled;
                continue;
            }
            // Elements 12 to 14 are the matrix's translation, so depth is taken at the object's
            // origin and not at the centre of its box.
            float depth = view.DepthOf({model.m[12], model.m[13], model.m[14]});
            const Mesh* distant = r->distantMesh().get();
            const Mesh* farthest = r->farthestMesh().get();
            if (farthest && depth >= r->farthestFrom() && farthest->triangleCount() > 0)
                mesh = farthest;
            else if (distant && depth >= r->distantFrom() && distant->triangleCount() > 0)
                mesh = distant;
            const Material* material = MaterialOf(r);
            // Transparent instances all go in band 0: a batch is blended far to near as a whole,
            // and splitting it by band would break up that order.
            BatchKey key{mesh, material, material->isTransparent() ? 0 : DepthBand(depth)};
            if (!(key == last)) {
                // The map value is the index the new batch is about to get; when the key is
                // already there, try_emplace leaves the old index in place.
                auto [it, added] = batchIndex.try_emplace(key, static_cast<uint32_t>(passBatches.size()));
                if (added) passBatches.push_back({mesh, key.material, 0, 0});
                last = key;
                lastBatch = it->second;
            }
            passBatches[lastBatch].instanceCount++;
            visible.push_back({lastBatch, depth, r, &model});
            MarkVisible(r, frame);
        }
    }

    // The pass's batches into the plan, opaque ones first, and their instances beside each other.
    void LayOutBatches(CameraPass& pass, FramePlan& plan, RenderStats& stats) {
        order.resize(passBatches.size());
        for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
        // Only indices are moved, because visible refers to batches by their place in passBatches.
        auto opaqueEnd = std::stable_partition(order.begin(), order.end(), [&](uint32_t b) {
            return !passBatches[b].material->isTransparent();
        });
        // Opaque batches nearest first too, by their nearest instance.
        nearest.assign(passBatches.size(), Mathf::Infinity);
        for (const Visible& v : visible) nearest[v.batch] = std::min(nearest[v.batch], v.depth);
        std::stable_sort(order.begin(), opaqueEnd,
                         [&](uint32_t a, uint32_t b) { return nearest[a] < nearest[b]; });
        pass.firstBatch = static_cast<uint32_t>(plan.batches.size());
        pass.batchCount = static_cast<uint32_t>(order.size());
        // cursor holds, per pass batch, the next free slot in plan.instances. Batches take
        // consecutive ranges: starting at 10 with counts 3 and 2, they begin at 10 and 13, and
        // next ends at 15.
        cursor.assign(passBatches.size(), 0);
        uint32_t next = static_cast<uint32_t>(plan.instances.size());
        for (uint32_t b : order) {
            MeshBatch batch = passBatches[b];
            batch.firstInstance = cursor[b] = next;
            next += batch.instanceCount;
            stats.triangles += batch.mesh->triangleCount() * static_cast<int>(batch.instanceCount);
            plan.batches.push_back(batch);
        }
        // Sized before filling, because the loop below writes to the batches' ranges in turn by
        // depth rather than one range after the other.
        plan.instances.resize(next);
        // Near first, so hidden fragments fail the depth test before they are shaded; blended
        // batches are reversed below to blend far to near.
        std::stable_sort(visible.begin(), visible.end(),
                         [](const Visible& a, const Visible& b) { return a.depth < b.depth; });
        // Walking all instances near to far and advancing each batch's cursor leaves every batch
        // sorted, with one sort for the whole pass.
        for (const Visible& v : visible) {
            InstanceData& d = plan.instances[cursor[v.batch]++];
            std::memcpy(d.model, v.model->m, sizeof d.model);
            Color c = v.renderer->drawColor();
            Vector4 st = v.renderer->drawTextureST();
            d.color[0] = c.r, d.color[1] = c.g, d.color[2] = c.b, d.color[3] = c.a;
            d.textureST[0] = st.x, d.textureST[1] = st.y, d.textureST[2] = st.z, d.textureST[3] = st.w;
        }
        // Starts at this pass's first batch; starting at 0 would reverse the batches of earlier
        // cameras again.
        for (uint32_t i = pass.firstBatch; i < plan.batches.size(); ++i) {
            const MeshBatch& b = plan.batches[i];
            if (b.material->isTransparent())
                std::reverse(plan.instances.begin() + b.firstInstance,
                             plan.instances.begin() + b.firstInstance + b.instanceCount);
        }
        stats.drawn += static_cast<int>(visible.size());
        stats.batches += static_cast<int>(order.size());
    }

    // Geometry made on the CPU: posed skinned meshes, lines and particles, opaque first, blended
    // ones far to near.
    void AddDynamicDraws(const View& view, CameraPass& pass, FramePlan& plan, RenderStats& stats,
                         long long frame) {
        pass.firstDraw = static_cast<uint32_t>(plan.draws.size());
        // The index range must already be in plan.indices. The depth of the given centre decides
        // the order among blended draws.
        auto addDraw = [&](Renderer* r, uint32_t firstIndex, uint32_t indexCount, bool cull, Vector3 centre) {
            DynamicDraw d;
            d.material = MaterialOf(r);
            d.firstIndex = firstIndex;
            d.indexCount = indexCount;
            d.color = r->drawColor();
            d.textureST = r->drawTextureST();
            d.cullBackFaces = cull;
            d.depth = view.DepthOf(centre);
            plan.draws.push_back(d);
            stats.dynamicDraws++;
            stats.triangles += static_cast<int>(indexCount / 3);
            MarkVisible(r, frame);
        };
        // Posed vertices do not depend on the viewer, so each pass draws the same indices. Ribbons
        // and particle quads face the camera and are built anew for each pass.
        for (const Baked& b : baked) {
            if (InLayers(view.mask, b.renderer) && view.frustum.Intersects(b.bounds))
                addDraw(b.renderer, b.firstIndex, b.indexCount, true, b.bounds.center);
        }
        for (LineRenderer* line : lines) {
            int n = line->positionCount();
            // Fewer than two points make no strip, and AppendRibbon would divide by n - 1 = 0 for
            // a single one.
            if (n < 2 || !InLayers(view.mask, line)) continue;
            Bounds bounds = line->bounds();
            if (!view.frustum.Intersects(bounds)) continue;
            // Taken before the append, so the growth of the array afterwards is the index count.
            uint32_t first = static_cast<uint32_t>(plan.indices.size());
            AppendRibbon(*line, view.position, plan);
            addDraw(line, first, static_cast<uint32_t>(plan.indices.size()) - first, false, bounds.center);
        }
        for (ParticleSystem* ps : particleSystems) {
            if (ps->particleCount() == 0 || !InLayers(view.mask, ps)) continue;
            Bounds bounds = ps->bounds();
            if (!view.frustum.Intersects(bounds)) continue;
            uint32_t first = static_cast<uint32_t>(plan.indices.size());
            AppendParticles(*ps, view.position, view.forward, view.right, view.up, plan);
            stats.particles += ps->particleCount();
            addDraw(ps, first, static_cast<uint32_t>(plan.indices.size()) - first, false, bounds.center);
        }
        // Taken only after the last addDraw, since adding to the vector can move its storage and
        // invalidate iterators.
        auto begin = plan.draws.begin() + pass.firstDraw;
        auto blended = std::stable_partition(
            begin, plan.draws.end(), [](const DynamicDraw& d) { return !d.material->isTransparent(); });
        std::stable_sort(blended, plan.draws.end(),
                         [](const DynamicDraw& a, const DynamicDraw& b) { return a.depth > b.depth; });
        pass.drawCount = static_cast<uint32_t>(plan.draws.size()) - pass.firstDraw;
    }

    // A strip facing the viewer: two vertices a point, the colour and width blended along it.
    static void AppendRibbon(const LineRenderer& line, Vector3 viewer, FramePlan& plan) {
        int n = line.positionCount();
        uint32_t base = static_cast<uint32_t>(plan.vertices.size());
        for (int i = 0; i < n; ++i) {
            // Runs by point number, not by length: three points get 0, 0.5 and 1 however far apart
            // they are.
            float t = static_cast<float>(i) / static_cast<float>(n - 1);
            Vector3 p = line.WorldPosition(i);
            // The sum of the segments on both sides, so a corner's edge lies between their
            // directions; an end point has just one segment.
            Vector3 tangent = (i + 1 < n ? line.WorldPosition(i + 1) - p : Vector3::zero()) +
                              (i > 0 ? p - line.WorldPosition(i - 1) : Vector3::zero());
            Vector3 toViewer = (viewer - p).normalized();
            Vector3 side = Vector3::Cross(tangent, toViewer).normalized();
            // The cross product vanishes where the line runs straight at the viewer or points
            // coincide; world up then keeps the strip from pinching to nothing.
            if (side == Vector3::zero()) side = Vector3::up();
            side *= Mathf::Lerp(line.startWidth(), line.endWidth(), t) * 0.5f;
            Color c = line.colorGradient().Evaluate(t);
            plan.vertices.push_back({p - side, c, {t, 0.0f}});
            plan.vertices.push_back({p + side, c, {t, 1.0f}});
        }
        for (uint32_t i = 0; i + 1 < static_cast<uint32_t>(n); ++i) {
            // Point i owns vertices 2i and 2i + 1. Three points from base 0 give the triangles 0 1
            // 3, 0 3 2, 2 3 5 and 2 5 4.
            uint32_t a = base + 2 * i;
            plan.indices.insert(plan.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    }

    // A camera-facing quad a particle, far ones first so blending reads right.
    void AppendParticles(const ParticleSystem& ps, Vector3 viewer, Vector3 forward, Vector3 right, Vector3 up,
                         FramePlan& plan) {
        const auto& particles = ps.particles();
        particleOrder.resize(particles.size());
        // Depths are worked out once per particle, so the sort compares stored numbers instead of
        // transforming positions at every comparison.
        std::vector<float> depth(particles.size());
        for (uint32_t i = 0; i < particles.size(); ++i) {
            particleOrder[i] = i;
            depth[i] = Vector3::Dot(ps.WorldPosition(particles[i]) - viewer, forward);
        }
        // Sorts indices only; the particle system's own list is const here and keeps its order.
        std::sort(particleOrder.begin(), particleOrder.end(),
                  [&](uint32_t a, uint32_t b) { return depth[a] > depth[b]; });
        for (uint32_t i : particleOrder) {
            const Particle& p = particles[i];
            Vector3 centre = ps.WorldPosition(p);
            float half = ps.CurrentSize(p) * 0.5f;
            Color c = ps.CurrentColor(p);
            Vector3 r = right * half, u = up * half;
            uint32_t base = static_cast<uint32_t>(plan.vertices.size());
            // Corners go bottom left, top left, top right, bottom right, so the triangles 0 1 2
            // and 0 2 3 are clockwise to the viewer.
            plan.vertices.push_back({centre - r - u, c, {0, 0}});
            plan.vertices.push_back({centre - r + u, c, {0, 1}});
            plan.vertices.push_back({centre + r + u, c, {1, 1}});
            plan.vertices.push_back({centre + r - u, c, {1, 0}});
            plan.indices.insert(plan.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
};

// _previous takes the old head before the body replaces it. With planOnDemand, Render only marks
// the plan as pending until something reads it.
RenderModule::RenderModule(World* world, bool planOnDemand)
    : _world(world),
      _previous(g_current),
      _plan(std::make_unique<FramePlan>()),
      _planner(std::make_unique<Planner>()),
      _planEveryFrame(!planOnDemand) {
    g_current = this;
    if (_world) _world->AddModule(this);
    // What was enabled before this module existed.
    if (World* world = _world ? _world : World::Current()) {
        world->ForEachActiveComponent([&](Component* c) {
            if (c->isActiveAndEnabled() && KindOf(c) != Kind::Other) {
                // The slot is the index the component is about to get in _members; Leave depends
                // on the two staying in step.
                _memberSlots.emplace(c, _members.size());
                _members.push_back(c);
            }
        });
    }
}

RenderModule::~RenderModule() {
    if (_world) _world->RemoveModule(this);
    if (g_current == this) {
        g_current = _previous;
    } else {
        // Modules may be destroyed in any order. With C over B over A, destroying B makes C's
        // _previous point to A, so the chain never leads through a dead module.
        for (RenderModule* m = g_current; m; m = m->_previous)
            if (m->_previous == this) m->_previous = _previous;
    }
}

// Adds the member to every module that serves the current world. One already listed is skipped, so
// joining twice does no harm.
void RenderModule::Join(Component* member) {
    World* world = World::Current();
    for (RenderModule* m = g_current; m; m = m->_previous) {
        if (!m->Serves(world) || m->_memberSlots.count(member)) continue;
        m->_memberSlots.emplace(member, m->_members.size());
        m->_members.push_back(member);
    }
}

// Removes in constant time by moving the last member into the gap: a b c d without b becomes a d
// c, and d's slot changes to 1. Modules that do not hold the member are passed over.
void RenderModule::Leave(Component* member) {
    for (RenderModule* m = g_current; m; m = m->_previous) {
        auto slot = m->_memberSlots.find(member);
        if (slot == m->_memberSlots.end()) continue;
        size_t i = slot->second;
        m->_memberSlots.erase(slot);
        // For the last member there is nothing to move, and going on would put its slot back into
        // the map just after it was erased.
        if (i + 1 != m->_members.size()) {
            m->_members[i] = m->_members.back();
            m->_memberSlots[m->_members[i]] = i;
        }
        m->_members.pop_back();
    }
}

RenderModule* RenderModule::current() {
    return g_current;
}

// Compares addresses and never reads through module, so a pointer to a module already destroyed
// may be asked about.
bool RenderModule::IsLive(const RenderModule* module) {
    for (RenderModule* m = g_current; m; m = m->_previous)
        if (m == module) return true;
    return false;
}

void RenderModule::Render() {
    ++_frameCount;
    // Set before the early return below, so an on-demand module knows that its plan is out of
    // date.
    _planPending = true;
    // Debug shapes last one frame, drawn or not.
    _debugDrawn.swap(_debugSpheres);
    _debugSpheres.clear();
    if (!_planEveryFrame) return;
    Plan();
    DrawOverlays();
    Draw(*_plan);
}

void RenderModule::PlanIfPending() const {
    // Planning fills caches only: the module stays logically unchanged.
    auto* self = const_cast<RenderModule*>(this);
    // The first read turns on planning for every later frame, even if nothing is pending now:
    // whoever reads one plan is taken to want the next.
    self->_planEveryFrame = true;
    if (!_planPending) return;
    self->Plan();
    self->DrawOverlays();
}

// Overlays are drawn with the frame they go over: a frame nobody draws or asks about (headless) skips
// them too. Canvases lay themselves out when asked, so look-ups and raycasts still see them.
void RenderModule::DrawOverlays() {
    _plan->overlay.Clear();
    DrawDebugShapes(_plan->overlay);
    // A copy, so an overlay may add or remove overlays while drawing. One removed in this loop
    // before its turn is still called, so it has to outlive the loop.
    std::vector<ScreenOverlay*> overlays = _overlays;
    for (ScreenOverlay* overlay : overlays) overlay->DrawOverlay(_plan->overlay);
}

// Each sphere as a disc where the main camera sees it: enough to see a test's reach.
void RenderModule::DrawDebugShapes(OverlayList& list) const {
    // The main camera is looked up only when there are spheres to show.
    Camera* camera = _debugDrawn.empty() ? nullptr : Camera::main();
    if (!camera) return;
    constexpr int kSegments = 24;
    const Vector3 up = camera->transform()->up();
    std::vector<OverlayVertex> triangles;
    for (const DebugSphere& sphere : _debugDrawn) {
        Vector3 centre = camera->WorldToScreenPoint(sphere.centre);
        // Skips a sphere whose centre is not beyond the near plane, where the projection gives no
        // usable disc.
        if (centre.z <= camera->nearClipPlane()) continue;
        // The rim point is offset along the camera's up, so it has the same depth as the centre
        // and their distance on screen is the radius in pixels.
        Vector3 rim = camera->WorldToScreenPoint(sphere.centre + up * sphere.radius);
        float r = Vector2(rim.x - centre.x, rim.y - centre.y).magnitude();
        Vector2 c(centre.x, centre.y);
        for (int i = 0; i < kSegments; ++i) {
            // Each of the 24 segments spans 15 degrees and adds one triangle from the centre, 72
            // vertices a sphere.
            float a0 = 2 * Mathf::PI * static_cast<float>(i) / kSegments;
            float a1 = 2 * Mathf::PI * static_cast<float>(i + 1) / kSegments;
            triangles.push_back({c, {0, 0}, sphere.color});
            triangles.push_back({c + Vector2(std::cos(a0), std::sin(a0)) * r, {0, 0}, sphere.color});
            triangles.push_back({c + Vector2(std::cos(a1), std::sin(a1)) * r, {0, 0}, sphere.color});
        }
    }
    if (!triangles.empty()) list.AddTriangles(triangles);
}

// Rebuilds the whole plan and the stats from the current members. The overlay list is left empty,
// so callers run DrawOverlays afterwards.
void RenderModule::Plan() {
    _planPending = false;
    _stats = {};
    FramePlan& plan = *_plan;
    plan.Clear();
    plan.width = screenWidth();
    plan.height = screenHeight();

    Planner& p = *_planner;
    p.Collect(_members);
    FrameLighting& lighting = plan.lighting;
    // Reset first, so that without a light the direction and colour are FrameLighting's defaults
    // and not those of the last frame.
    lighting = {};
    if (p.light) {
        lighting.direction = p.light->direction();
        lighting.color = p.light->color() * p.light->intensity();
    }
    lighting.ambient = _settings.ambientLight;
    lighting.fog = _settings.fog;
    lighting.fogColor = _settings.fogColor;
    lighting.fogStart = _settings.fogStartDistance;
    // Keeps the end beyond the start, so the fog's range is not zero or negative: a start and end
    // of 50 give an end of 50.001.
    lighting.fogEnd = std::max(_settings.fogEndDistance, _settings.fogStartDistance + 1e-3f);

    _stats.cameras = static_cast<int>(p.cameras.size());
    // Counted once a frame before culling, whereas drawn and culled add up over all cameras.
    _stats.meshRenderers = static_cast<int>(p.meshes.size());
    // Without a camera no pass would use the posed vertices, so the skinning is skipped.
    if (!p.cameras.empty()) p.Bake(plan);
    for (Camera* camera : p.cameras) p.Pass(camera, plan, _stats, _frameCount);
}

// False when there is no frame to capture, in which case no file is touched, or when writing
// fails.
bool RenderModule::Screenshot(const std::string& path) {
    FrameCapture capture;
    if (!CaptureFrame(capture)) return false;
    return WritePng(path, capture);
}

// Keeps the bare pointer without owning it, so an overlay must be removed before it is destroyed.
// Null and overlays already listed are ignored.
void RenderModule::AddOverlay(ScreenOverlay* overlay) {
    if (!overlay || std::find(_overlays.begin(), _overlays.end(), overlay) != _overlays.end()) return;
    // Finds the place after all equal orders: adding a 5 to 0, 5, 5, 10 puts it just before the
    // 10. The order is read only while inserting, and the search needs the listed overlays still
    // sorted, so an order should not change while registered.
    auto after =
        std::upper_bound(_overlays.begin(), _overlays.end(), overlay->overlayOrder(),
                         [](int order, const ScreenOverlay* o) { return order < o->overlayOrder(); });
    _overlays.insert(after, overlay);
}

// Does nothing for an overlay that is not listed.
void RenderModule::RemoveOverlay(ScreenOverlay* overlay) {
    std::erase(_overlays, overlay);
}

}  // namespace Engine
