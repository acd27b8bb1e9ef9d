/*
 * Generates primitive meshes and reworks existing ones. Box, cylinder and torus send their faces
 * through FlatFaces, which fixes the winding from an outward hint, so their loops need not care
 * about corner order. The icosphere shares vertices between faces for smooth normals and corrects
 * its winding itself. FlatShaded splits shared vertices to get hard edges, and Append merges a
 * transformed part into a target while keeping the per-vertex arrays the same length.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace Engine {

namespace {

// Collects faces with their own vertices, each turned so its normal points along `outward`.
struct FlatFaces {
    // Positions, normals and uvs grow together, one entry per vertex; indices point into all
    // three.
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;

    void Triangle(Vector3 a, Vector3 b, Vector3 c, Vector3 outward, Vector2 ua = {}, Vector2 ub = {},
                  Vector2 uc = {}) {
        Vector3 n = Vector3::Cross(b - a, c - a);
        // The cross product of the edges shows which way the corners wind. For a = (0,0,0), b =
        // (0,0,1), c = (1,0,0) it is (0,1,0); with outward pointing down the dot product is
        // negative, so b and c trade places. The uvs must move with their corners, and n is
        // negated to match the new order.
        if (Vector3::Dot(n, outward) < 0.0f) {
            std::swap(b, c);
            std::swap(ub, uc);
            n = -n;
        }
        n = n.normalized();
        uint32_t base = static_cast<uint32_t>(positions.size());
        for (auto [p, uv] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}}) {
            positions.push_back(p);
            normals.push_back(n);
            uvs.push_back(uv);
        }
        indices.insert(indices.end(), {base, base + 1, base + 2});
    }

    // Corners in order around a flat quad; four vertices shared by its two triangles.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
        Vector2 ua{0, 0}, ub{0, 1}, uc{1, 1}, ud{1, 0};
        Vector3 n = Vector3::Cross(b - a, c - a);
        if (Vector3::Dot(n, outward) < 0.0f) {
            // Exchanging b and d reverses the walk around the quad but keeps a and c, so the
            // diagonal between the two triangles stays the same.
            std::swap(b, d);
            std::swap(ub, ud);
            n = -n;
        }
        n = n.normalized();
        uint32_t base = static_cast<uint32_t>(positions.size());
        for (auto [p, uv] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}, std::pair{d, ud}}) {
            positions.push_back(p);
            normals.push_back(n);
            uvs.push_back(uv);
        }
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }

    // Moves the collected arrays into the mesh, so a FlatFaces is good for one Build.
    std::shared_ptr<Mesh> Build(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->setVertices(std::move(positions));
        mesh->setNormals(std::move(normals));
        mesh->setUv(std::move(uvs));
        mesh->setTriangles(std::move(indices));
        return mesh;
    }
};

// A point on a horizontal circle at height y; angle 0 lies on +x and a quarter turn on +z.
Vector3 OnCircle(float radius, float angle, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

}  // namespace

std::shared_ptr<Mesh> MeshBuilder::Box(Vector3 size) {
    Vector3 h = size * 0.5f;
    FlatFaces faces;
    // Builds the two faces across each axis, with u and v as half-edges along the other two axes.
    // For size (2,4,6), axis 0 and sign 1, the centre c is (1,0,0), u is (0,2,0) and v is (0,0,3),
    // so the first corner is (1,-2,-3). Six faces of four vertices make 24.
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            Vector3 n, u, v;
            n[axis] = sign;
            u[(axis + 1) % 3] = h[(axis + 1) % 3];
            v[(axis + 2) % 3] = h[(axis + 2) % 3];
            Vector3 c = n * h[axis];
            faces.Quad(c - u - v, c - u + v, c + u + v, c + u - v, n);
        }
    }
    return faces.Build("Box");
}

std::shared_ptr<Mesh> MeshBuilder::Icosphere(float radius, int subdivisions) {
    // The golden ratio; the twelve corners of a regular icosahedron are built from it and 1.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<Vector3> points = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                   {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    // Everything up to the final scaling works on the unit sphere, which the midpoints, normals
    // and uvs rely on.
    for (Vector3& p : points) p = p.normalized();
    std::vector<uint32_t> tris = {0, 11, 5,  0, 5,  1, 0, 1, 7, 0, 7,  10, 0, 10, 11, 1, 5, 9, 5, 11,
                                  4, 11, 10, 2, 10, 7, 6, 7, 1, 8, 3,  9,  4, 3,  4,  2, 3, 2, 6, 3,
                                  6, 8,  3,  8, 9,  4, 9, 5, 2, 4, 11, 6,  2, 10, 8,  6, 7, 9, 8, 1};
    // Each level splits every triangle into four: 20 faces and 12 points become 80 faces and 42
    // points, then 320 and 162. A negative count acts as zero.
    for (int level = 0; level < std::max(0, subdivisions); ++level) {
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> midpoints;
        auto midpoint = [&](uint32_t a, uint32_t b) {
            // Neighbouring faces walk their common edge in opposite directions; ordering the pair
            // gives both the same key, so they share one midpoint instead of creating two.
            auto key = std::minmax(a, b);
            auto [it, added] = midpoints.try_emplace(key, static_cast<uint32_t>(points.size()));
            // The map has already stored the old size of points, which is the index this push
            // fills. Normalizing lifts the midpoint from the flat edge onto the sphere.
            if (added) points.push_back(((points[a] + points[b]) * 0.5f).normalized());
            return it->second;
        };
        std::vector<uint32_t> next;
        next.reserve(tris.size() * 4);
        for (size_t i = 0; i < tris.size(); i += 3) {
            uint32_t a = tris[i], b = tris[i + 1], c = tris[i + 2];
            uint32_t ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
            // Three corner triangles and the middle one, all wound like their parent.
            next.insert(next.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
        }
        tris = std::move(next);
    }
    // Outward winding, whatever the order of the seed table.
    for (size_t i = 0; i < tris.size(); i += 3) {
        Vector3 a = points[tris[i]], b = points[tris[i + 1]], c = points[tris[i + 2]];
        // The sphere is centred on the origin, so a + b + c points outward from the face and a
        // negative dot product means the face winds inward.
        if (Vector3::Dot(Vector3::Cross(b - a, c - a), a + b + c) < 0.0f) std::swap(tris[i + 1], tris[i + 2]);
    }
    // Taken before the radius is applied, while a unit-sphere point is also its own normal.
    std::vector<Vector3> normals = points;
    std::vector<Vector2> uvs;
    uvs.reserve(points.size());
    for (Vector3& p : points) {
        // Longitude and latitude mapped to 0..1: the point (1,0,0) gives (0.5, 0.5). It must
        // precede the scaling, because asin needs y within -1..1.
        uvs.push_back({0.5f + std::atan2(p.z, p.x) / (2.0f * Mathf::PI), 0.5f + std::asin(p.y) / Mathf::PI});
        p *= radius;
    }
    auto mesh = std::make_shared<Mesh>("Icosphere");
    mesh->setVertices(std::move(points));
    mesh->setNormals(std::move(normals));
    mesh->setUv(std::move(uvs));
    mesh->setTriangles(std::move(tris));
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float bottomRadius, float topRadius, float height, int sides) {
    // Fewer than three sides would enclose no volume.
    sides = std::max(3, sides);
    float y0 = -height * 0.5f, y1 = height * 0.5f;
    FlatFaces faces;
    for (int i = 0; i < sides; ++i) {
        float a0 = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(sides);
        float a1 = 2.0f * Mathf::PI * static_cast<float>(i + 1) / static_cast<float>(sides);
        Vector3 b0 = OnCircle(bottomRadius, a0, y0), b1 = OnCircle(bottomRadius, a1, y0);
        Vector3 t0 = OnCircle(topRadius, a0, y1), t1 = OnCircle(topRadius, a1, y1);
        // The horizontal direction through the middle of this side. It only has to lie on the
        // outer side of the face, so it serves sloping walls too.
        Vector3 out = OnCircle(1.0f, (a0 + a1) * 0.5f, 0.0f);
        // At zero radius t0 and t1 are the same point, and a quad would contain an empty triangle;
        // one triangle to the tip is enough. The next branch does the same for a tip at the
        // bottom.
        if (topRadius <= 0.0f) {
            faces.Triangle(b0, t0, b1, out, {0, 0}, {0.5f, 1}, {1, 0});
        } else if (bottomRadius <= 0.0f) {
            faces.Triangle(b0, t0, t1, out, {0.5f, 0}, {0, 1}, {1, 1});
        } else {
            faces.Quad(b0, t0, t1, b1, out);
        }
        // Each side adds one wedge of the cap around its centre, and an end that has shrunk to a
        // point gets none.
        if (bottomRadius > 0.0f) faces.Triangle({0, y0, 0}, b0, b1, Vector3::down());
        if (topRadius > 0.0f) faces.Triangle({0, y1, 0}, t0, t1, Vector3::up());
    }
    return faces.Build(topRadius <= 0.0f ? "Cone" : "Cylinder");
}

std::shared_ptr<Mesh> MeshBuilder::Torus(float radius, float tubeRadius, int segments, int sides) {
    segments = std::max(3, segments);
    sides = std::max(3, sides);
    // A point on the tube: seg goes around the ring in the XY plane, side around the tube. With
    // radius 2 and tubeRadius 0.5, angles of zero give (2.5,0,0), and half a turn of side gives
    // (1.5,0,0). Passing seg == segments comes back round to the start, so the loops need no
    // wrap-around.
    auto point = [&](int seg, int side) {
        float a = 2.0f * Mathf::PI * static_cast<float>(seg) / static_cast<float>(segments);
        float b = 2.0f * Mathf::PI * static_cast<float>(side) / static_cast<float>(sides);
        Vector3 ring{std::cos(a), std::sin(a), 0.0f};
        return ring * (radius + tubeRadius * std::cos(b)) + Vector3{0, 0, tubeRadius * std::sin(b)};
    };
    FlatFaces faces;
    for (int seg = 0; seg < segments; ++seg) {
        for (int side = 0; side < sides; ++side) {
            Vector3 a = point(seg, side), b = point(seg + 1, side), c = point(seg + 1, side + 1),
                    d = point(seg, side + 1);
            Vector3 centre = (a + b + c + d) * 0.25f;
            // The nearest point on the circle running through the middle of the tube. Outward is
            // away from it, not from the origin, which would turn the faces around the hole the
            // wrong way.
            Vector3 axisPoint = Vector3{centre.x, centre.y, 0.0f}.normalized() * radius;
            faces.Quad(a, b, c, d, centre - axisPoint);
        }
    }
    return faces.Build("Torus");
}

std::shared_ptr<Mesh> MeshBuilder::Quad(Vector2 size) {
    float w = size.x * 0.5f, h = size.y * 0.5f;
    auto mesh = std::make_shared<Mesh>("Quad");
    // Lies in the XY plane and, with the index order below, faces -z, in agreement with the back()
    // normals.
    mesh->setVertices({{-w, -h, 0}, {-w, h, 0}, {w, h, 0}, {w, -h, 0}});
    mesh->setNormals(std::vector<Vector3>(4, Vector3::back()));
    mesh->setUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->setTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

// Gives each triangle three vertices of its own carrying the face normal, so a cube of 8 shared
// vertices and 12 triangles comes out with 36 vertices.
std::shared_ptr<Mesh> MeshBuilder::FlatShaded(const Mesh& mesh) {
    const auto& src = mesh.vertices();
    const auto& tris = mesh.triangles();
    // An attribute is carried over only when it has one entry per vertex; otherwise its output
    // array stays empty, which counts as absent.
    bool hasColors = mesh.colors().size() == src.size() && !src.empty();
    bool hasUv = mesh.uv().size() == src.size() && !src.empty();
    bool hasBones = mesh.boneIndices().size() == src.size() && !src.empty();
    std::vector<Vector3> positions, normals;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    std::vector<int> bones;
    std::vector<uint32_t> indices;
    positions.reserve(tris.size());
    normals.reserve(tris.size());
    indices.reserve(tris.size());
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        uint32_t corner[3] = {tris[i], tris[i + 1], tris[i + 2]};
        // Skips faces with an out-of-range index, so the result can have fewer triangles than the
        // source.
        if (corner[0] >= src.size() || corner[1] >= src.size() || corner[2] >= src.size()) continue;
        Vector3 n =
            Vector3::Cross(src[corner[1]] - src[corner[0]], src[corner[2]] - src[corner[0]]).normalized();
        for (uint32_t v : corner) {
            // Must run before the push, while the size is still the index of the vertex about to
            // be added.
            indices.push_back(static_cast<uint32_t>(positions.size()));
            positions.push_back(src[v]);
            normals.push_back(n);
            if (hasColors) colors.push_back(mesh.colors()[v]);
            if (hasUv) uvs.push_back(mesh.uv()[v]);
            if (hasBones) bones.push_back(mesh.boneIndices()[v]);
        }
    }
    auto out = std::make_shared<Mesh>(mesh.name());
    out->setVertices(std::move(positions));
    out->setNormals(std::move(normals));
    out->setColors(std::move(colors));
    out->setUv(std::move(uvs));
    out->setBoneIndices(std::move(bones));
    // Copied unchanged: the bone numbers keep their meaning, as only vertices were duplicated.
    out->setBindposes(mesh.bindposes());
    out->setTriangles(std::move(indices));
    return out;
}

// Adds part's geometry after target's. All results are gathered in local copies and stored at the
// end, so the reads from part stay valid even if both are the same mesh. The target's bind poses
// are left as they are.
void MeshBuilder::Append(Mesh& target, const Mesh& part, const Matrix4x4& transform, Color tint, int bone) {
    size_t base = target.vertices().size();
    size_t count = part.vertices().size();
    // Brings an existing attribute to exactly base entries, so the new vertices' values land at
    // the right index. A target with 4 vertices and no colours gets 4 whites before the part's
    // colours follow.
    auto padded = [base](auto values, auto fill) {
        values.resize(base, fill);
        return values;
    };
    std::vector<Vector3> positions = target.vertices();
    std::vector<Vector3> normals = padded(target.normals(), Vector3::up());
    std::vector<Color> colors = padded(target.colors(), Color::white());
    std::vector<Vector2> uvs = padded(target.uv(), Vector2{});
    std::vector<int> bones = padded(target.boneIndices(), -1);

    // Normals need the inverse transpose to stay perpendicular under uneven scaling: with scale
    // (2,1,1), the direction (1,1,0) becomes (0.5,1,0) before it is normalized.
    Matrix4x4 normalMatrix = transform.inverse().transpose();
    for (size_t i = 0; i < count; ++i) {
        positions.push_back(transform.MultiplyPoint3x4(part.vertices()[i]));
        Vector3 n = i < part.normals().size() ? part.normals()[i] : Vector3::up();
        normals.push_back(normalMatrix.MultiplyVector(n).normalized());
        colors.push_back((i < part.colors().size() ? part.colors()[i] : Color::white()) * tint);
        uvs.push_back(i < part.uv().size() ? part.uv()[i] : Vector2{});
        // A bone of zero or more binds the whole part to it; a negative one keeps the part's own
        // bones, with -1 for vertices that have none.
        bones.push_back(bone >= 0 ? bone : (i < part.boneIndices().size() ? part.boneIndices()[i] : -1));
    }

    // A mirror turns faces inside out; swapping two corners turns them back.
    float det = transform.At(0, 0) *
                    (transform.At(1, 1) * transform.At(2, 2) - transform.At(1, 2) * transform.At(2, 1)) -
                transform.At(0, 1) *
                    (transform.At(1, 0) * transform.At(2, 2) - transform.At(1, 2) * transform.At(2, 0)) +
                transform.At(0, 2) *
                    (transform.At(1, 0) * transform.At(2, 1) - transform.At(1, 1) * transform.At(2, 0));
    std::vector<uint32_t> triangles = target.triangles();
    const auto& src = part.triangles();
    for (size_t i = 0; i + 2 < src.size(); i += 3) {
        uint32_t a = src[i], b = src[i + 1], c = src[i + 2];
        // Scaling by (-1,1,1) gives a determinant of -1, for example.
        if (det < 0.0f) std::swap(b, c);
        // Part indices count from its own first vertex, so with 4 vertices already in the target,
        // index 2 becomes 6.
        for (uint32_t v : {a, b, c}) triangles.push_back(static_cast<uint32_t>(base) + v);
    }

    // When no vertex names a bone, an empty array is stored instead of a list of -1, so the mesh
    // does not appear to have bone data.
    bool anyBone = std::any_of(bones.begin(), bones.end(), [](int b) { return b >= 0; });
    target.setVertices(std::move(positions));
    target.setNormals(std::move(normals));
    target.setColors(std::move(colors));
    target.setUv(std::move(uvs));
    target.setBoneIndices(anyBone ? std::move(bones) : std::vector<int>{});
    target.setTriangles(std::move(triangles));
}

}  // namespace Engine
