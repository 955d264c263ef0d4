/*
 * Builds the primitive meshes as plain vertex and index lists. Each make function fills its own
 * MeshData, mostly through the helpers that append quads, grids, discs and surfaces of revolution,
 * and ends with finish(), which turns the triangles the right way round and computes the bounds.
 * The helpers offset their indices by the vertices already present, so one mesh can be put
 * together from several pieces. They need not care about winding, but their normals have to point
 * outward, because finish() relies on them. makePrimitive() picks the maker by name.
 */
#include "platform/render/mesh_data.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace pw::render {

namespace {

constexpr float kPi = glm::pi<float>();

// Appends a quad a-b-c-d; finish() fixes the winding.
void addQuad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, {0, 0}});
    m.vertices.push_back({b, n, {1, 0}});
    m.vertices.push_back({c, n, {1, 1}});
    m.vertices.push_back({d, n, {0, 1}});
    // Two triangles, a-b-c and a-c-d, share the diagonal a-c. Each quad owns its four vertices, so
    // neighbouring faces keep separate normals and their edges stay sharp.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// A grid of rows x cols quads whose vertices come from f(u, v).
template <class F>
void addGrid(MeshData& m, int rows, int cols, F f) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    // Both loops run one past the quad count, because n quads in a line need n + 1 vertices. rows
    // and cols must be at least 1, since both are divisors.
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            const float u = static_cast<float>(c) / cols, v = static_cast<float>(r) / rows;
            Vertex vx = f(u, v);
            // The grid position replaces whatever uv the callback set.
            vx.uv = {u, v};
            m.vertices.push_back(vx);
        }
    const auto stride = static_cast<std::uint32_t>(cols + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // The corners of one quad: i1 is the next column, i2 the next row. With 20 columns the
            // stride is 21, so from base 0 the quad at row 1, column 2 uses 23, 24, 44 and 45.
            const std::uint32_t i0 = base + r * stride + c, i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
            for (std::uint32_t i : {i0, i1, i3, i0, i3, i2}) m.indices.push_back(i);
        }
}

void addDisc(MeshData& m, float y, float radius, int sectors, bool up) {
    const glm::vec3 n{0, up ? 1.0f : -1.0f, 0};
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    // The last rim vertex repeats the first one's place, so the triangles can use a + 1 without
    // wrapping. 32 sectors give 34 vertices with the centre, and 32 triangles.
    for (int s = 0; s <= sectors; ++s) {
        const float a = 2 * kPi * s / sectors;
        const float x = std::cos(a), z = std::sin(a);
        m.vertices.push_back({{x * radius, y, z * radius}, n, {0.5f + x * 0.5f, 0.5f + z * 0.5f}});
    }
    for (int s = 0; s < sectors; ++s) {
        const std::uint32_t a = centre + 1 + s, b = a + 1;
        if (up) {
            m.indices.insert(m.indices.end(), {centre, b, a});
        } else {
            m.indices.insert(m.indices.end(), {centre, a, b});
        }
    }
}

// A surface of revolution about y: profile(v) gives (radius, y, normal radius, normal y).
template <class P>
void addLathe(MeshData& m, int rows, int sectors, P profile) {
    // u runs once round the y axis and v along the profile. The first and last columns coincide in
    // space but keep u = 0 and u = 1, so a texture does not smear back across the seam.
    addGrid(m, rows, sectors, [&](float u, float v) {
        const glm::vec4 p = profile(v);
        const float a = 2 * kPi * u;
        const float c = std::cos(a), s = std::sin(a);
        Vertex vx;
        vx.position = {p.x * c, p.y, p.x * s};
        // The tiny offset keeps normalize() from dividing by zero if a profile gives a zero
        // normal.
        vx.normal = glm::normalize(glm::vec3(p.z * c, p.w, p.z * s) + glm::vec3(1e-9f));
        return vx;
    });
}

}  // namespace

void MeshData::finish() {
    // Front faces are counter-clockwise on screen. In our left-handed world that
    // makes the plain cross product of a front triangle's edges point inward.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        // The three vertex normals together tell which way is out. For the box's first triangle
        // the edges (0, 0, 1) and (0, 1, 1) have the cross product (-1, 0, 0); against the summed
        // normal (3, 0, 0) that gives -3, so the order stays. Triangles without area give 0 and
        // are left alone, and a second call changes nothing.
        const Vertex &a = vertices[indices[t]], &b = vertices[indices[t + 1]], &c = vertices[indices[t + 2]];
        const glm::vec3 n = a.normal + b.normal + c.normal;
        if (glm::dot(glm::cross(b.position - a.position, c.position - a.position), n) > 0.0f)
            std::swap(indices[t + 1], indices[t + 2]);
    }
    computeBounds();
}

void MeshData::computeBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = glm::vec3(0.0f);
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the bounds of a mesh
    // that does not reach it.
    boundsMin = boundsMax = vertices.front().position;
    for (const Vertex& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

MeshData makeBox() {
    MeshData m;
    const float h = 0.5f;
    // +x, -x, +y, -y, +z, -z
    addQuad(m, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});
    addQuad(m, {-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});
    addQuad(m, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
    addQuad(m, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
    addQuad(m, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
    addQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});
    m.finish();
    return m;
}

MeshData makeRoundedBox(glm::vec3 size, float radius, int segments) {
    // A sphere split into octants and pushed apart to the box's inner corners:
    // every vertex is the inner box's nearest point plus r times the normal.
    MeshData m;
    const float smallest = std::min({size.x, size.y, size.z});
    // The radius is a share of the smallest side, at most half of it, so the inner box cannot turn
    // inside out. Size (1, 0.5, 0.5) with radius 0.15 gives r = 0.075 and inner half sizes (0.425,
    // 0.175, 0.175); adding r back gives the full half sizes.
    const float r = std::clamp(radius, 0.0f, 0.5f) * smallest;
    const glm::vec3 inner = glm::max(size * 0.5f - glm::vec3(r), glm::vec3(0.0f));
    // The default 3 segments give 7 rows and 16 sectors. segments must be at least 1, as the
    // angles below divide by it.
    const int rows = 2 * segments + 1, sectors = 4 * segments + 4;
    // Latitude and longitude grids with duplicated seams at the flat bands.
    auto latitude = [&](int i) {  // i in [0, rows]: angle from the top
        // Rows i = segments and i = segments + 1 both lie at 90 degrees, but on the upper and the
        // lower corners; the row of quads between them forms the upright sides.
        const int band = segments;
        if (i <= band) return (kPi * 0.5f) * i / band;
        return kPi * 0.5f + (kPi * 0.5f) * (i - band - 1) / band;
    };
    auto longitude = [&](int j) {
        const int q = segments + 1;  // steps per quadrant including a seam
        // With 3 segments, j = 3 and j = 4 both give 90 degrees but belong to quadrants 0 and 1,
        // so the quad between them spans a flat side.
        const int quad = j / q, k = j % q;
        return (kPi * 0.5f) * quad + (kPi * 0.5f) * std::min(k, segments) / segments;
    };
    auto sideOf = [&](int i, bool y) { return y ? (i <= segments ? 1.0f : -1.0f) : 0.0f; };
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (int i = 0; i <= rows; ++i) {
        const float lat = latitude(i);
        const float ySign = sideOf(i, true);
        for (int j = 0; j <= sectors; ++j) {
            const int q = segments + 1;
            // The last column lands in quadrant 4, which wraps to 0 and meets the first column.
            const int quad = (j / q) % 4;
            const float lon = longitude(j);
            const glm::vec3 n{std::sin(lat) * std::cos(lon), std::cos(lat), std::sin(lat) * std::sin(lon)};
            // The signs come from the quadrant, not from the sine and cosine: at a seam those are
            // about zero, yet the two columns there must go to different corners.
            const float xs = (quad == 0 || quad == 3) ? 1.0f : -1.0f;
            const float zs = (quad == 0 || quad == 1) ? 1.0f : -1.0f;
            const glm::vec3 corner{xs * inner.x, ySign * inner.y, zs * inner.z};
            Vertex v;
            v.normal = glm::normalize(n);
            v.position = corner + r * v.normal;
            v.uv = {static_cast<float>(j) / sectors, static_cast<float>(i) / rows};
            m.vertices.push_back(v);
        }
    }
    const auto stride = static_cast<std::uint32_t>(sectors + 1);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < sectors; ++j) {
            const std::uint32_t i0 = base + i * stride + j, i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
            m.indices.insert(m.indices.end(), {i0, i1, i3, i0, i3, i2});
        }
    m.finish();
    return m;
}

MeshData makeSphere(int rings, int sectors) {
    MeshData m;
    // The angle runs from the top pole at v = 0 to the bottom one at v = 1. On a sphere the normal
    // is the position's direction, so both share s and c.
    addLathe(m, rings, sectors, [](float v) {
        const float a = kPi * v;
        const float s = std::sin(a), c = std::cos(a);
        return glm::vec4(0.5f * s, 0.5f * c, s, c);
    });
    m.finish();
    return m;
}

MeshData makeCapsule(int rings, int sectors) {
    // Radius 0.25, total height 1: two hemispheres joined by a cylinder of height 0.5.
    MeshData m;
    const float r = 0.25f, half = 0.25f;
    const int rows = 2 * rings + 1;
    addLathe(m, rows, sectors, [&](float v) {
        // Recovers the row number from v; rounding matters because r / rows * rows can fall just
        // below the whole number. With 6 rings, rows 6 and 7 share the 90 degree angle at y = 0.25
        // and y = -0.25, and the quads between them are the straight part.
        const int i = static_cast<int>(std::lround(v * rows));
        float a, y;
        if (i <= rings) {
            a = (kPi * 0.5f) * i / rings;
            y = half;
        } else {
            a = kPi * 0.5f + (kPi * 0.5f) * (i - rings - 1) / rings;
            y = -half;
        }
        const float s = std::sin(a), c = std::cos(a);
        return glm::vec4(r * s, y + r * c, s, c);
    });
    m.finish();
    return m;
}

MeshData makeCylinder(int sectors) {
    MeshData m;
    // The side and the two discs have their own rim vertices, so the shading breaks sharply at the
    // edge.
    addLathe(m, 1, sectors, [](float v) { return glm::vec4(0.5f, 0.5f - v, 1.0f, 0.0f); });
    addDisc(m, 0.5f, 0.5f, sectors, true);
    addDisc(m, -0.5f, 0.5f, sectors, false);
    m.finish();
    return m;
}

MeshData makeCone(int sectors) {
    MeshData m;
    // The side drops 1 while its radius grows by 0.5, along (0.5, -1); (1, 0.5) is perpendicular
    // to that, as 0.5 * 1 - 1 * 0.5 = 0.
    const glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.5f));
    addLathe(m, 1, sectors, [&](float v) { return glm::vec4(0.5f * v, 0.5f - v, n.x, n.y); });
    addDisc(m, -0.5f, 0.5f, sectors, false);
    m.finish();
    return m;
}

MeshData makeTorus(int rings, int sides) {
    // Outer diameter 1 in xz, tube radius 0.15.
    MeshData m;
    // The tube's centre circle has radius 0.35, so the outermost points lie at 0.35 + 0.15 = 0.5.
    const float tube = 0.15f, major = 0.5f - tube;
    addGrid(m, sides, rings, [&](float u, float v) {
        const float a = 2 * kPi * u, b = 2 * kPi * v;
        const glm::vec3 dir{std::cos(a), 0, std::sin(a)};
        const glm::vec3 n = dir * std::cos(b) + glm::vec3(0, std::sin(b), 0);
        Vertex vx;
        vx.position = dir * major + n * tube;
        vx.normal = n;
        return vx;
    });
    m.finish();
    return m;
}

MeshData makePlane() {
    MeshData m;
    addQuad(m, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0});
    m.finish();
    return m;
}

MeshData makeQuad() {
    MeshData m;
    addQuad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    // Texture v runs down the image; flip so the picture stands upright.
    for (auto& v : m.vertices) v.uv.y = 1.0f - v.uv.y;
    m.finish();
    return m;
}

// These names have to match those in makePrimitive(): one listed only here would count as known
// and yet give an empty mesh.
bool isKnownPrimitive(std::string_view name) {
    for (std::string_view n :
         {"box", "roundbox", "sphere", "capsule", "cylinder", "cone", "torus", "plane", "quad"})
        if (n == name) return true;
    return false;
}

// size and radius matter to "roundbox" alone; the other shapes ignore them.
MeshData makePrimitive(std::string_view name, glm::vec3 size, float radius) {
    if (name == "box") return makeBox();
    if (name == "roundbox") return makeRoundedBox(size, radius);
    if (name == "sphere") return makeSphere();
    if (name == "capsule") return makeCapsule();
    if (name == "cylinder") return makeCylinder();
    if (name == "cone") return makeCone();
    if (name == "torus") return makeTorus();
    if (name == "plane") return makePlane();
    if (name == "quad") return makeQuad();
    return {};
}

}  // namespace pw::render
