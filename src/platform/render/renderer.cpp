/*
 * Draws a world into the current GL context. renderWorld() clears the screen where needed, runs
 * renderCamera() for each active camera in depth order and puts the interface on top. For each
 * camera, collect() refills items_ and blobs_, the items are sorted into batches, and drawItems()
 * and drawShadows() send them out: opaque meshes, then shadows, then transparent meshes. The
 * passes depend on the blend, cull and depth state set between them, so their order matters.
 * init() must have succeeded, or renderWorld() only resets the statistics.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <tuple>

#include "platform/log/log.h"
#include "platform/render/gl.h"
#include "platform/render/sprite_library.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/world.h"

namespace pw::render {

namespace {

// The mesh shaders are built four times: with or without TEXTURED, and with or
// without UNLIT. A plain colour reads no texture and discards nothing, so the
// software rasteriser can test depth before shading; unlit objects skip the
// lighting and its inputs.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iNormal0;
layout(location = 8) in vec4 iNormal1;
layout(location = 9) in vec4 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iUvRect;
uniform mat4 uViewProj;
uniform vec3 uEye;
flat out vec4 vColor;
#ifndef UNLIT
out vec3 vNormal;
out vec3 vView;  // toward the eye; interpolates as the world position would
#endif
#ifdef TEXTURED
out vec2 vUv;
flat out vec4 vUvRect;
#endif
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
#ifndef UNLIT
    vView = uEye - world.xyz;
    vNormal = mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal;
#endif
#ifdef TEXTURED
    vUv = aUv;
    vUvRect = iUvRect;
#endif
    vColor = iColor;
    gl_Position = uViewProj * world;
}
)";

// Soft toon shading: two smooth steps of the sun's light over a sky/ground
// ambient, and a faint rim so shapes read against the walls.
const char* kLitFragment = R"(
flat in vec4 vColor;
#ifndef UNLIT
in vec3 vNormal;
in vec3 vView;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSky;
uniform vec3 uGround;
#endif
#ifdef TEXTURED
in vec2 vUv;
flat in vec4 vUvRect;
uniform sampler2D uTex;
#endif
out vec4 fragColor;
void main() {
    vec4 base = vColor;
#ifdef TEXTURED
    vec4 t = texture(uTex, vUvRect.xy + clamp(vUv, 0.0, 1.0) * vUvRect.zw);
    if (t.a < 0.02) discard;
    base *= t;
#endif
#ifdef UNLIT
    fragColor = base;
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float d = dot(n, -uSunDir);
    float band = smoothstep(-0.1, 0.15, d) * 0.55 + smoothstep(0.45, 0.65, d) * 0.45;
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 light = ambient + uSunColor * band;
    vec3 v = normalize(vView);
    float r = 1.0 - clamp(dot(n, v), 0.0, 1.0);
    r *= r;
    float rim = r * r * 0.12;
    fragColor = vec4(base.rgb * light + vec3(rim), base.a);
#endif
}
)";

// Every blob of a frame goes out in one call: each corner carries its blob's
// centre and radii.
const char* kShadowVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec3 aCentre;
layout(location = 2) in vec2 aRadius;
uniform mat4 uViewProj;
out vec2 vPos;
void main() {
    vPos = aPos;
    gl_Position = uViewProj * vec4(aCentre + vec3(aPos.x * aRadius.x, 0.0, aPos.y * aRadius.y), 1.0);
}
)";

// Full strength out to radius 0.35, then a smooth fade to nothing at 1; at 0.675, halfway, the
// alpha is half of uStrength. The corners of the quad lie beyond 1 and come out fully transparent.
const char* kShadowFragment = R"(
in vec2 vPos;
uniform float uStrength;
out vec4 fragColor;
void main() {
    float r = length(vPos);
    float a = (1.0 - smoothstep(0.35, 1.0, r)) * uStrength;
    fragColor = vec4(0.10, 0.08, 0.12, a);
}
)";

// The software rasteriser starts drawing only when it is flushed; handing it the
// opaque meshes in pieces of about this many triangles lets it draw the nearer
// ones while the rest are still being set up.
constexpr int kFlushTriangles = 8000;

// A mask of -1 shows every layer; otherwise the layer's bit decides, so mask 5 shows layers 0 and
// 2. The & 31 keeps the shift within the width of the mask.
bool visibleTo(const GameObject& object, const Camera& camera) {
    return camera.cullingMask == -1 || ((camera.cullingMask >> (object.layer & 31)) & 1) != 0;
}

}  // namespace

// One object to draw for the current camera. The pointers are borrowed, and collect() rebuilds the
// list for each camera.
struct Renderer::Item {
    const MeshRenderer* renderer;
    const GpuMesh* mesh;
    glm::mat4 model;
    // Measured from the eye to the object's origin, not to its nearest surface.
    float distance;
    GLuint texture;  // 0 for plain colour
    glm::vec4 uvRect;
    // Decided by the renderer's colour alone; the alpha of its texture plays no part.
    bool transparent;
    bool unlit;
    float batchDistance = 0;  // the nearest distance among items of the same batch
};

Renderer::Renderer() = default;
// The delete calls act on the current context, so this renderer's own context has to be current
// here.
Renderer::~Renderer() {
    if (shadowVbo_) glDeleteBuffers(1, &shadowVbo_);
    if (shadowVao_) glDeleteVertexArrays(1, &shadowVao_);
}

bool Renderer::init(bool gles, std::string& error) {
    // Bit 0 of k stands for TEXTURED and bit 1 for UNLIT. drawItems() computes its program index
    // the same way, so the two must change together.
    for (int k = 0; k < 4; ++k) {
        LitProgram& p = lit_[k];
        const std::string defines =
            std::string(k & 1 ? "#define TEXTURED\n" : "") + (k & 2 ? "#define UNLIT\n" : "");
        if (!p.shader.build((defines + kLitVertex).c_str(), (defines + kLitFragment).c_str(), gles, error))
            return false;
        // The unlit variants do not declare the sun, sky and ground uniforms. GL reports location
        // -1 for such names and ignores values set there, so drawItems() can treat all variants
        // alike.
        p.viewProj = p.shader.uniform("uViewProj");
        p.sunDir = p.shader.uniform("uSunDir");
        p.sunColor = p.shader.uniform("uSunColor");
        p.sky = p.shader.uniform("uSky");
        p.ground = p.shader.uniform("uGround");
        p.eye = p.shader.uniform("uEye");
    }
    // Variants 1 and 3 are the textured ones. Their sampler stays on texture unit 0, the unit
    // drawItems() makes active; a program remembers its uniforms, so once is enough.
    for (int k : {1, 3}) {
        lit_[k].shader.use();
        glUniform1i(lit_[k].shader.uniform("uTex"), 0);
    }
    if (!shadow_.build(kShadowVertex, kShadowFragment, gles, error)) return false;
    if (!ui_.init(gles, error)) return false;
    su_ = {shadow_.uniform("uViewProj"), shadow_.uniform("uStrength")};
    glGenVertexArrays(1, &shadowVao_);
    glGenBuffers(1, &shadowVbo_);
    glBindVertexArray(shadowVao_);
    // The buffer must be bound before the attribute pointers are set, since the vertex array
    // records it with each of them. After that drawShadows() can refill the buffer without
    // describing the layout again.
    glBindBuffer(GL_ARRAY_BUFFER, shadowVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(BlobVertex),
                          reinterpret_cast<void*>(offsetof(BlobVertex, corner)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(BlobVertex),
                          reinterpret_cast<void*>(offsetof(BlobVertex, centre)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(BlobVertex),
                          reinterpret_cast<void*>(offsetof(BlobVertex, radius)));
    glBindVertexArray(0);
    // Missing fonts are not fatal: the reason goes into a string of its own and init() still
    // succeeds.
    std::string fontError;
    if (!text_.init(latinFontPath(), chineseFontPath(), fontError))
        PW_ERROR("text will not show: %s", fontError.c_str());
    ready_ = true;
    return true;
}

// Returns the texture of the page that holds the sprite. An unknown name gives 0 and leaves uvRect
// as it was, so the object is drawn in its plain colour.
GLuint Renderer::textureFor(const std::string& name, glm::vec4& uvRect) {
    SpriteLibrary& lib = sprites();
    const Sprite* s = lib.find(name);
    if (!s) return 0;
    // Turns two opposite corners into origin and size: (0.25, 0.5, 0.5, 1) becomes (0.25, 0.5,
    // 0.25, 0.5).
    uvRect = {s->uv.x, s->uv.y, s->uv.z - s->uv.x, s->uv.w - s->uv.y};
    return textures_.page(lib, s->page);
}

void Renderer::collect(World& world, const Camera& camera) {
    items_.clear();
    blobs_.clear();
    const glm::vec3 eye = camera.transform().position();
    // Shadow casters are grouped by parent: a cat built of several parts casts one blob.
    std::map<const GameObject*, std::pair<glm::vec3, glm::vec3>> casters;
    for (Component* c : world.components()) {
        auto* mr = dynamic_cast<MeshRenderer*>(c);
        // A fully transparent object is dropped here, before the shadow step, so it casts no blob
        // either.
        if (!mr || !mr->isActiveAndEnabled() || mr->color.a <= 0.0f) continue;
        const GameObject& go = mr->gameObject();
        if (!visibleTo(go, camera)) continue;
        const glm::mat4 world4 = go.transform().localToWorld();
        const GpuMesh* mesh = meshFor(*mr, go);
        if (!mesh) continue;
        // Dividing by fit undoes the size already built into the mesh. An object scaled to (2, 1,
        // 1) whose mesh has fit (1, 0.5, 0.5) is enlarged evenly by 2, which keeps round corners
        // round.
        const glm::mat4 model = world4 * glm::scale(glm::mat4(1.0f), 1.0f / mesh->fit);
        const glm::vec3 centre = glm::vec3(world4[3]);
        Item item{
            mr,       mesh, model, glm::length(centre - eye), 0, glm::vec4(0, 0, 1, 1), mr->color.a < 0.999f,
            mr->unlit};
        if (!mr->texture.empty()) item.texture = textureFor(mr->texture, item.uvRect);
        items_.push_back(item);
        if (mr->castShadow) {
            // Starts inside out, so that the first corner sets both ends.
            glm::vec3 lo(1e30f), hi(-1e30f);
            // The three bits of k choose the low or high end of each axis; k = 5 takes high x, low
            // y and high z. All eight corners are transformed because, once rotated, any of them
            // may be the extreme one.
            for (int k = 0; k < 8; ++k) {
                const glm::vec3 corner{(k & 1) ? mesh->boundsMax.x : mesh->boundsMin.x,
                                       (k & 2) ? mesh->boundsMax.y : mesh->boundsMin.y,
                                       (k & 4) ? mesh->boundsMax.z : mesh->boundsMin.z};
                const glm::vec3 p = glm::vec3(model * glm::vec4(corner, 1.0f));
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            // An object without a parent is its own key, so it shares one box with its direct
            // children. If the key is already there, try_emplace() leaves the stored box alone and
            // the lines below widen it.
            auto [it, fresh] = casters.try_emplace(go.parent() ? go.parent() : &go, lo, hi);
            if (!fresh) {
                it->second.first = glm::min(it->second.first, lo);
                it->second.second = glm::max(it->second.second, hi);
            }
        }
    }
    for (const auto& [owner, box] : casters) {
        const auto& [lo, hi] = box;
        // The blob lies at the bottom of the box, raised by 0.01 to clear a floor there. Its radii
        // are 0.6 of the width and depth, a little beyond the box's edge, and at least 0.05 so
        // that thin objects still show one.
        blobs_.push_back({{(lo.x + hi.x) * 0.5f, lo.y + 0.01f, (lo.z + hi.z) * 0.5f},
                          {std::max(0.05f, (hi.x - lo.x) * 0.6f), std::max(0.05f, (hi.z - lo.z) * 0.6f)}});
    }
}

const GpuMesh* Renderer::meshFor(const MeshRenderer& mr, const GameObject& go) {
    // Only a rounded box's shape depends on the scale. The others pass a constant, so resizing
    // them does not spoil the remembered choice.
    const bool scaled = mr.mesh == "roundbox";
    const glm::vec3 scale = scaled ? go.transform().lossyScale() : glm::vec3(1.0f);
    auto it = choices_.find(&mr);
    // The key is just an address, which a later renderer may reuse, and the fields of a live one
    // can change; hence every input is compared before the mesh is reused.
    if (it != choices_.end() && it->second.primitive == mr.mesh && it->second.scale == scale &&
        it->second.roundness == mr.roundness)
        return it->second.mesh;
    const GpuMesh* mesh = meshes_.get(mr.mesh, scale, mr.roundness);
    // insert() reports true only for a new name, so each unknown name is logged once rather than
    // every frame.
    if (!mesh && unknownMeshes_.insert(mr.mesh).second)
        PW_WARN_AT(&go, "no mesh primitive named '%s'; not drawn", mr.mesh.c_str());
    // Renderers come and go with scenes: forget them all now and then rather than track each.
    if (choices_.size() > 4096) choices_.clear();
    // A null result is remembered too. The mesh pointers come from meshes_, so choices_ must not
    // outlive a clearing of that cache.
    choices_[&mr] = {mr.mesh, scale, mr.roundness, mesh};
    return mesh;
}

void Renderer::drawItems(const glm::mat4& viewProj, const glm::vec3& eye, bool transparent) {
    // Uniform values belong to a program, so all four variants get them up front and the loop
    // below can switch freely.
    for (const LitProgram& p : lit_) {
        p.shader.use();
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(p.sunDir, 1, glm::value_ptr(lighting.sunDirection));
        glUniform3fv(p.sunColor, 1, glm::value_ptr(lighting.sunColor));
        glUniform3fv(p.sky, 1, glm::value_ptr(lighting.skyAmbient));
        glUniform3fv(p.ground, 1, glm::value_ptr(lighting.groundAmbient));
        glUniform3fv(p.eye, 1, glm::value_ptr(eye));
    }
    int program = 3;  // the last one made current above
    glActiveTexture(GL_TEXTURE0);
    const GLuint instanceBuffer = meshes_.instanceBuffer();
    // Binding a vertex array does not change this binding, so one bind serves every glBufferData()
    // call in the loop.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Runs of items with the same mesh and texture go out as one instanced call.
    int unflushed = 0;  // triangles sent since the last flush
    for (std::size_t i = 0; i < items_.size();) {
        if (items_[i].transparent != transparent) {
            ++i;
            continue;
        }
        const Item& first = items_[i];
        instances_.clear();
        std::size_t j = i;
        for (; j < items_.size(); ++j) {
            const Item& it = items_[j];
            // Items of the other pass are stepped over without ending the run. Only a different
            // mesh, texture or unlit flag ends it, and the next batch starts at that item. Since
            // just neighbours in the list are joined, the sorted order is kept.
            if (it.transparent != transparent) continue;
            if (it.mesh != first.mesh || it.texture != first.texture || it.unlit != first.unlit) break;
            // The inverse transpose keeps normals perpendicular to their surfaces when an object
            // is scaled unevenly.
            const glm::mat3 n = glm::inverseTranspose(glm::mat3(it.model));
            instances_.push_back({it.model, glm::vec4(n[0], 0), glm::vec4(n[1], 0), glm::vec4(n[2], 0),
                                  it.renderer->color, it.uvRect});
        }
        const int wanted = (first.texture ? 1 : 0) + (first.unlit ? 2 : 0);
        if (wanted != program) lit_[program = wanted].shader.use();
        if (first.texture) glBindTexture(GL_TEXTURE_2D, first.texture);
        // Giving the buffer new storage for each batch lets the driver keep the old contents for
        // draws still under way instead of waiting for them.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceData)),
                     instances_.data(), GL_STREAM_DRAW);
        glBindVertexArray(first.mesh->vao);
        glDrawElementsInstanced(GL_TRIANGLES, first.mesh->count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(instances_.size()));
        ++stats_.drawCalls;
        stats_.meshes += static_cast<int>(instances_.size());
        // count holds indices, three to a triangle. A box has 36, so 100 boxes add 1200, and a
        // seventh such batch brings the total to 8400 and triggers the flush.
        unflushed += first.mesh->count / 3 * static_cast<int>(instances_.size());
        if (!transparent && unflushed >= kFlushTriangles) {
            glFlush();
            unflushed = 0;
        }
        i = j;
    }
    // Unbinding keeps later attribute setup from altering the last mesh's vertex array.
    glBindVertexArray(0);
}

void Renderer::drawShadows(const glm::mat4& viewProj) {
    if (blobs_.empty()) return;
    shadow_.use();
    glUniformMatrix4fv(su_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1f(su_.strength, lighting.shadowStrength);
    glBindVertexArray(shadowVao_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blobs are tested against the depth of the opaque meshes but write none, so overlapping blobs
    // do not cut into each other.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The negative offset pulls the blobs toward the eye in depth, so they win over the floor they
    // almost touch.
    glPolygonOffset(-1.0f, -4.0f);
    blobVertices_.clear();
    // Two triangles for each blob, with its centre and radii repeated at all six corners: three
    // blobs make 18 vertices.
    const glm::vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const Blob& b : blobs_)
        for (const glm::vec2& c : corners) blobVertices_.push_back({c, b.centre, b.radius});
    glBindBuffer(GL_ARRAY_BUFFER, shadowVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(blobVertices_.size() * sizeof(BlobVertex)),
                 blobVertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(blobVertices_.size()));
    ++stats_.drawCalls;
    stats_.shadows += static_cast<int>(blobs_.size());
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void Renderer::renderCamera(World& world, const Camera& camera, glm::ivec2 size) {
    const glm::vec4 r = camera.pixelRect(size);
    // The rectangle counts y from the top and GL from the bottom. In a 600 pixel high target, a
    // view at y 100 with height 200 starts at 600 - 100 - 200 = 300.
    const glm::ivec4 px{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(size.y - r.y - r.w)),
                        static_cast<int>(std::lround(r.z)), static_cast<int>(std::lround(r.w))};
    if (px.z <= 0 || px.w <= 0) return;
    ++stats_.cameras;
    glViewport(px.x, px.y, px.z, px.w);
    // glClear() ignores the viewport but obeys the scissor box, which keeps a split-screen camera
    // from wiping its neighbours.
    glEnable(GL_SCISSOR_TEST);
    glScissor(px.x, px.y, px.z, px.w);
    if (camera.clearColor) {
        const glm::vec4& bg = camera.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // Keeps the colours drawn so far but drops their depth, so this camera's objects land on
        // top of the earlier picture.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    collect(world, camera);
    // The lower limit of 1 keeps a very flat view from blowing up the aspect ratio.
    const glm::mat4 viewProj = camera.projectionMatrix(r.z / std::max(1.0f, r.w)) * camera.viewMatrix();
    const glm::vec3 eye = camera.transform().position();
    // Opaque front to back (mesh-grouped within near bands), then shadows, then
    // transparent back to front.
    // Batches (mesh, texture, lit or not) nearest first, so the depth test spares the
    // pixels of walls and floors hidden behind furniture.
    std::map<std::tuple<const GpuMesh*, GLuint, bool>, float> nearest;
    for (const Item& it : items_) {
        auto [slot, fresh] = nearest.try_emplace({it.mesh, it.texture, it.unlit}, it.distance);
        if (!fresh) slot->second = std::min(slot->second, it.distance);
    }
    for (Item& it : items_) it.batchDistance = nearest[{it.mesh, it.texture, it.unlit}];
    // Batches go by their nearest member, and the key fields keep two batches at the same distance
    // from mixing. Boxes at 2 and 9 with a sphere at 5 sort as box, box, sphere, so the boxes
    // share one call.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.batchDistance != b.batchDistance) return a.batchDistance < b.batchDistance;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.texture != b.texture) return a.texture < b.texture;
        if (a.unlit != b.unlit) return b.unlit;
        return a.distance < b.distance;
    });
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Matches the winding that MeshData::finish() gives the triangles; changing one alone would
    // cull the outer faces.
    glFrontFace(GL_CCW);
    drawItems(viewProj, eye, false);
    // The blob quads never go through finish(), so their winding is not to be relied on for
    // culling.
    glDisable(GL_CULL_FACE);
    drawShadows(viewProj);
    // Sorts the whole list far to near, and drawItems() skips the opaque ones. Being stable, it
    // leaves items at equal distance in their batch order, so they can still share a call.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.distance > b.distance; });
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that it adds up as coverage. Glass of alpha 0.5 over an opaque
    // pixel leaves 0.5 + 1 * 0.5 = 1; the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still hidden by opaque ones, but write no depth that would hide
    // others drawn after them.
    glDepthMask(GL_FALSE);
    // Inner faces first, then outer ones: glass shows what is behind it and its
    // own far side without the two fighting; a flat sheet still shows from both sides.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    drawItems(viewProj, eye, true);
    glCullFace(GL_BACK);
    drawItems(viewProj, eye, true);
    glDisable(GL_CULL_FACE);
    // The next camera's depth clear needs this, as glClear() obeys the depth mask.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
}

void Renderer::renderInterface(World& world, glm::ivec2 size) {
    // Cameras may have left a smaller viewport; the interface covers the whole target.
    glViewport(0, 0, size.x, size.y);
    drawInterface(world, *this, size);
    stats_.uiDrawCalls = ui_.drawCalls();
    stats_.drawCalls += ui_.drawCalls();
}

void Renderer::renderWorld(World& world, glm::ivec2 size) {
    stats_ = {};
    if (!ready_ || size.x <= 0 || size.y <= 0) return;
    std::vector<Camera*> cams;
    // Works on a copy, so the sort does not disturb the registry's own order. Without a registry
    // the list stays empty, and the interface is drawn over black.
    if (auto* reg = world.findService<CameraRegistry>()) cams = reg->cameras;
    // Lower depths draw first and higher ones over them; cameras of equal depth keep their order
    // in the registry.
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    glViewport(0, 0, size.x, size.y);
    // A scissor box or a closed depth mask left over from earlier drawing would limit the clear
    // below.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // The first camera usually clears the whole screen itself; clear here only
    // when some of the screen would otherwise keep the last frame.
    auto firstLive =
        std::find_if(cams.begin(), cams.end(), [](const Camera* c) { return c->isActiveAndEnabled(); });
    // Covered means that the first active camera clears colour and its viewport is the full (0, 0,
    // 1, 1).
    const bool covered = firstLive != cams.end() && (*firstLive)->clearColor &&
                         (*firstLive)->viewport == glm::vec4(0, 0, 1, 1);
    if (!covered) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* cam : cams)
        if (cam->isActiveAndEnabled()) renderCamera(world, *cam, size);
    renderInterface(world, size);
}

}  // namespace pw::render
