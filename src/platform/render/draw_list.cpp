/*
 * Turns the scene's renderers and particle effects into sorted, batched draws for a camera view or
 * a shadow map. Gather reads the renderers into drawables_, and the two Gathered builds can then
 * run over that list repeatedly with different views. Each build clears the previous output,
 * culls, sorts, and appends instance matrices or camera-facing geometry, joining neighbours with
 * equal state into one batch. Opaque meshes are ordered by a packed state key, everything else
 * farthest first. The gathered records point at meshes, materials and matrices they do not own, so
 * build before the scene changes.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/math/vector4.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_scene.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/trail_renderer.h"

namespace engine {

namespace {

// The six planes of a clip transform's view box; a point p is inside a plane when Dot(plane, (p, 1)) >= 0.
struct Frustum {
    std::array<Vector4, 6> planes;

    explicit Frustum(const Matrix4x4& m) {
        // A point is in view when -w <= x, y, z <= w in clip space, and each of those six tests is
        // a sum or difference of matrix rows: x >= -w becomes row 3 plus row 0. The planes stay
        // unnormalised because Sees uses only the sign of its result.
        const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
        planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    }

    // Whether a box of the world (its centre, and its half size along each axis) may be seen.
    bool Sees(const Vector3& centre, const Vector3& extent) const {
        for (const Vector4& p : planes) {
            const float d = p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w;
            // How far the box reaches along the plane's normal. With its centre at -3, a reach of
            // 2 leaves the box wholly outside, while a reach of 4 crosses the plane. A box beyond
            // a corner of the view may be outside no single plane and still pass, so the test errs
            // towards drawing.
            const float r = std::fabs(p.x) * extent.x + std::fabs(p.y) * extent.y + std::fabs(p.z) * extent.z;
            if (d + r < 0.0f) return false;
        }
        return true;
    }
};

// Null means either a kind that has no mesh or a mesh renderer with none set; Gather tells the two
// apart by kind.
const Mesh* MeshOf(const Renderer& r) {
    if (r.kind() == RendererKind::Mesh) return static_cast<const MeshRenderer&>(r).mesh.get();
    if (r.kind() == RendererKind::SkinnedMesh) return static_cast<const SkinnedMeshRenderer&>(r).mesh.get();
    return nullptr;
}

bool Draws(const RenderView& view, const GameObject& object) {
    const int layer = object.layer();
    // The range test comes first because a negative shift is undefined and the mask has bits for
    // layers 0 to 31 only.
    return layer >= 0 && layer < 32 && ((view.cullingMask >> layer) & 1u);
}

// Measured along the view direction rather than straight to the point, so things on one plane
// facing the camera have equal depth.
float Depth(const RenderView& view, const Vector3& p) { return Vector3::Dot(p - view.position, view.forward); }

// Whether the world matrix turns faces inside out (a negative determinant): the determinant of the levels'
// rotations is 1, so its sign is that of the product of the world scale's axes.
bool Mirrored(const Transform& t) {
    const Vector3 s = t.lossyScale();
    // Multiplied as double so that tiny scales keep their sign: axes of 1e-20, 1e-20 and -1e-20
    // give -1e-60, which a float would round to zero. A zero axis counts as not mirrored.
    return static_cast<double>(s.x) * s.y * s.z < 0.0;
}

}  // namespace

// One shared default per use: batches compare materials by pointer, so things without a material
// of their own can still join.
DrawList::DrawList()
    : defaultMaterial_(std::make_shared<Material>("Lit", "Default")),
      particleMaterial_(std::make_shared<Material>("Sprites/Default", "Default-Particle")),
      lineMaterial_(std::make_shared<Material>("Sprites/Default", "Default-Line")) {
    particleMaterial_->SetTexture("_BaseMap", Texture::SoftDisc(64));
}

// Leaves drawables_ alone, since the builds call this just before they read what Gather put there.
void DrawList::Clear() {
    opaqueItems_.clear();
    transparentItems_.clear();
    instances_.clear();
    vertices_.clear();
    indices_.clear();
    opaque_.clear();
    transparent_.clear();
    culled_ = 0;
}

const Shader& DrawList::ShaderFor(const Material& material) {
    if (const Shader* s = Shader::Find(material.shaderName())) return *s;
    const std::string& name = material.shaderName();
    // Each missing name is warned about once per list, not once per frame; the search runs only
    // when the lookup has failed.
    if (std::find(warnedShaders_.begin(), warnedShaders_.end(), name) == warnedShaders_.end()) {
        warnedShaders_.push_back(name);
        Debug::LogWarning("no shader named '" + name + "' (material '" + material.name() + "'); drawn with '" +
                          std::string(Shader::Fallback().name) + "'");
    }
    return Shader::Fallback();
}

// Records are filled where they lie in their lists (not built aside and copied in): a loop over many renderers
// stays bound by reading them rather than by moving the records.
void DrawList::Gather(const RenderScene& scene) {
    drawables_.clear();
    for (const auto& handle : scene.renderers()) {
        const Renderer* r = handle.Get();
        if (!r || !r->isActiveAndEnabled()) continue;
        const Mesh* mesh = MeshOf(*r);
        Source source = Source::Mesh;
        if (mesh) {
            if (mesh->indices().empty()) continue;
        } else if (r->kind() == RendererKind::Line) {
            // A ribbon needs two points to have any length, so shorter lines are dropped before
            // they cost a record.
            if (static_cast<const LineRenderer*>(r)->positionCount() < 2) continue;
            source = Source::Line;
        } else if (r->kind() == RendererKind::Trail) {
            if (static_cast<const TrailRenderer*>(r)->positionCount() < 2) continue;
            source = Source::Trail;
        } else {
            continue;
        }
        Drawable& d = drawables_.emplace_back();
        d.renderer = r;
        d.source = source;
        d.layer = r->gameObject().layer();
        d.castShadows = r->castShadows;
        const Material* chosen = r->material().get();
        const Transform& t = r->transform();
        d.position = t.position();
        if (mesh) {
            d.mesh = mesh;
            d.model = &t.worldMatrix();
            d.mirrored = Mirrored(t);
            d.material = chosen ? chosen : defaultMaterial_.get();
            // The mesh's box in the world: its centre placed, its half size turned onto the world axes.
            const Matrix4x4& model = *d.model;
            d.centre = model.MultiplyPoint3x4((mesh->boundsMin() + mesh->boundsMax()) * 0.5f);
            const Vector3 half = (mesh->boundsMax() - mesh->boundsMin()) * 0.5f;
            // Absolute matrix entries add up the farthest reach of any corner along each world
            // axis. A half size of (1, 2, 0) turned 45 degrees about z reaches 0.71 * 1 + 0.71 *
            // 2, about 2.12, on both x and y.
            for (int row = 0; row < 3; ++row)
                d.extent[row] = std::fabs(model(row, 0)) * half.x + std::fabs(model(row, 1)) * half.y +
                                std::fabs(model(row, 2)) * half.z;
        } else {
            d.material = chosen ? chosen : lineMaterial_.get();
        }
        // Looked up here so that several views built from one gather do not repeat the search by
        // name.
        d.shader = &ShaderFor(*d.material);
    }
}

// Suits a single view. For several views of an unchanged scene, gather once and call BuildGathered
// for each.
void DrawList::Build(const RenderScene& scene, const RenderView& view) {
    Gather(scene);
    BuildGathered(scene, view);
}

void DrawList::BuildShadowCasters(const RenderScene& scene, const Matrix4x4& lightViewProjection) {
    Gather(scene);
    BuildShadowCastersGathered(lightViewProjection);
}

void DrawList::BuildGathered(const RenderScene& scene, const RenderView& view) {
    Clear();
    const Frustum frustum(view.viewProjection);
    std::uint32_t order = 0;
    for (const Drawable& d : drawables_) {
        // Numbered before the tests, so ties follow the place in the gathered list whichever
        // entries this view skips.
        const std::uint32_t at = order++;
        if (d.layer < 0 || d.layer >= 32 || !((view.cullingMask >> d.layer) & 1u)) continue;
        // Lines and trails get no box in Gather, so they go on without a frustum test.
        if (d.mesh && !frustum.Sees(d.centre, d.extent)) {
            ++culled_;
            continue;
        }
        // A line or trail goes to the distance-sorted list whatever its shader says.
        const bool opaque = d.mesh && !d.shader->transparent;
        Item& item = (opaque ? opaqueItems_ : transparentItems_).emplace_back();
        item.order = at;
        item.source = d.source;
        item.object = d.renderer;
        item.material = d.material;
        item.shader = d.shader;
        item.mesh = d.mesh;
        item.model = d.model;
        item.mirrored = d.mirrored;
        if (opaque) {
            // From the top: 8 bits of shader, 24 of material, one for mirrored and 31 of mesh, so
            // items that can share a batch sort side by side. Shader 2, material 5, not mirrored,
            // mesh 7 gives 0x0200000500000007. Indices that collide after masking can only split
            // batches, because AddMeshBatch compares the pointers themselves.
            item.key = static_cast<std::uint64_t>(item.shader->index()) << 56 |
                       static_cast<std::uint64_t>(item.material->id().index & 0xFFFFFFu) << 32 |
                       static_cast<std::uint64_t>(item.mirrored) << 31 | (d.mesh->id().index & 0x7FFFFFFFu);
        } else {
            item.distance = Depth(view, d.position);
        }
    }
    // Effects are not part of Gather: they are read from the scene for each view, without a
    // frustum test. Their numbers go on from the renderers', so at equal distance they draw after
    // them.
    for (const auto& handle : scene.particleEffects()) {
        const ParticleEffect* e = handle.Get();
        if (!e || !e->isActiveAndEnabled() || e->particleCount() == 0 || !Draws(view, e->gameObject())) continue;
        Item item;
        item.order = order++;
        item.source = Source::Particles;
        item.object = e;
        item.material = e->material ? e->material.get() : particleMaterial_.get();
        item.shader = &ShaderFor(*item.material);
        item.model = &e->transform().worldMatrix();
        item.distance = Depth(view, e->transform().position());
        transparentItems_.push_back(item);
    }

    SortOpaque();
    // Farthest first, so that nearer surfaces blend over farther ones. The order number settles
    // equal distances, which std::sort alone would leave in no fixed order.
    std::sort(transparentItems_.begin(), transparentItems_.end(), [](const Item& a, const Item& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
    });
    for (const OpaqueOrder& o : opaqueOrder_) AddMeshBatch(opaque_, opaqueItems_[o.item]);
    // Added strictly in sorted order; a batch joins only the one just before it, so batching does
    // not disturb the blending order.
    for (const Item& item : transparentItems_) {
        if (item.mesh)
            AddMeshBatch(transparent_, item);
        else
            AddFacingBatch(transparent_, item, view);
    }
}

void DrawList::BuildShadowCastersGathered(const Matrix4x4& lightViewProjection) {
    Clear();
    const Frustum frustum(lightViewProjection);
    std::uint32_t order = 0;
    for (const Drawable& d : drawables_) {
        // Lines, trails and transparent surfaces are left out even when castShadows is set.
        if (!d.mesh || !d.castShadows || d.shader->transparent) continue;
        const std::uint32_t at = order++;
        if (!frustum.Sees(d.centre, d.extent)) {
            ++culled_;
            continue;
        }
        Item& item = opaqueItems_.emplace_back();
        item.order = at;
        item.mesh = d.mesh;
        item.model = d.model;
        // Only a dissolving surface needs its material in the shadow: the rest differ by mesh alone.
        const bool dissolving = d.shader->kind == Shader::Kind::Dissolve;
        // Giving plain casters the same shader and no material lets objects of one mesh share a
        // batch even when their visible materials differ.
        item.shader = dissolving ? d.shader : &Shader::Fallback();
        item.material = dissolving ? d.material : nullptr;
        // Plain casters sort by mesh alone. Bit 63 puts dissolving ones after them, grouped by
        // material and then mesh: mesh 7 has key 7 when plain, and 0x8000000500000007 when
        // dissolving with material 5.
        item.key =
            (dissolving ? 1ull << 63 | static_cast<std::uint64_t>(d.material->id().index & 0xFFFFFFu) << 32 : 0) |
            d.mesh->id().index;
    }
    SortOpaque();
    for (const OpaqueOrder& o : opaqueOrder_) AddMeshBatch(opaque_, opaqueItems_[o.item]);
}

// By key, then in the order gathered; sorting the small records rather than the items themselves.
void DrawList::SortOpaque() {
    opaqueOrder_.clear();
    // Records refer to items by index, so opaqueItems_ must stay as it is until the batches have
    // been made.
    for (std::uint32_t i = 0; i < opaqueItems_.size(); ++i)
        opaqueOrder_.push_back({opaqueItems_[i].key, opaqueItems_[i].order, i});
    std::sort(opaqueOrder_.begin(), opaqueOrder_.end(), [](const OpaqueOrder& a, const OpaqueOrder& b) {
        return a.key != b.key ? a.key < b.key : a.order < b.order;
    });
}

void DrawList::AddMeshBatch(std::vector<DrawBatch>& batches, const Item& item) {
    const auto at = static_cast<std::uint32_t>(instances_.size());
    instances_.push_back(*item.model);
    if (!batches.empty()) {
        DrawBatch& last = batches.back();
        // Besides equal state, the instances must be contiguous, since a batch is one run in
        // instances_: first 4 with count 3 can take only instance 7. A facing batch has a null
        // mesh, so its index range is not mistaken for instances.
        if (last.mesh == item.mesh && last.material == item.material && last.shader == item.shader &&
            last.mirrored == item.mirrored && last.first + last.count == at) {
            ++last.count;
            return;
        }
    }
    batches.push_back({item.shader, item.material, item.mesh, at, 1, item.mirrored});
}

void DrawList::AddFacingBatch(std::vector<DrawBatch>& batches, const Item& item, const RenderView& view) {
    // The builders report nothing back; the growth of indices_ from here shows what was added, and
    // no growth means no batch.
    const auto first = static_cast<std::uint32_t>(indices_.size());
    switch (item.source) {
        case Source::Line:
            BuildLine(item, view);
            break;
        case Source::Trail:
            BuildTrail(item, view);
            break;
        case Source::Particles:
            BuildParticles(item, view);
            break;
        case Source::Mesh:
            return;
    }
    const auto count = static_cast<std::uint32_t>(indices_.size()) - first;
    if (count == 0) return;
    if (!batches.empty()) {
        DrawBatch& last = batches.back();
        // A null mesh marks facing geometry, where first and count are indices instead of
        // instances. The source is not compared, so a trail and particles over one material can
        // share a draw.
        if (!last.mesh && last.material == item.material && last.shader == item.shader &&
            last.first + last.count == first) {
            last.count += count;
            return;
        }
    }
    batches.push_back({item.shader, item.material, nullptr, first, count});
}

void DrawList::PushRibbonPoint(const Vector3& position, float width, const Color& color, float u) {
    // Drops a point within a millionth of a unit of the last one kept, as the pair would give the
    // ribbon no direction. Its width, colour and u are dropped with it.
    if (!ribbon_.empty() && (ribbon_.back().position - position).SqrMagnitude() < 1e-12f) return;
    ribbon_.push_back({position, width, color, u});
}

void DrawList::BuildLine(const Item& item, const RenderView& view) {
    const auto& line = *static_cast<const LineRenderer*>(item.object);
    const Matrix4x4 toWorld = line.useWorldSpace ? Matrix4x4::identity : line.transform().localToWorldMatrix();
    // Lengths are measured in the world, so a tiled texture repeats once per world unit on a scaled object too.
    const std::vector<Vector3>& local = line.positions();
    linePoints_.clear();
    for (const Vector3& p : local) linePoints_.push_back(toWorld.MultiplyPoint3x4(p));
    const std::vector<Vector3>& points = linePoints_;
    lengths_.clear();
    float total = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) total += Vector3::Distance(points[i - 1], points[i]);
        lengths_.push_back(total);
    }
    ribbon_.clear();
    const float last = static_cast<float>(points.size() - 1);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The share of the length, not of the point count, drives width and colour: points at 0, 1
        // and 4 along the line get 0, 0.25 and 1. When all points coincide there is no length to
        // divide by, so the index is used instead.
        const float f = total > 0.0f ? lengths_[i] / total : static_cast<float>(i) / last;
        const float u = line.textureMode == LineTextureMode::Tile ? lengths_[i] : f;
        PushRibbonPoint(points[i], ScalarMath::LerpUnclamped(line.startWidth, line.endWidth, f),
                        Color::LerpUnclamped(line.startColor, line.endColor, f), u);
    }
    FacingGeometry::AppendRibbon(ribbon_, view, vertices_, indices_);
}

void DrawList::BuildTrail(const Item& item, const RenderView& view) {
    const auto& trail = *static_cast<const TrailRenderer*>(item.object);
    const std::vector<TrailRenderer::Point>& points = trail.points();
    // Head first: the object now (while emitting), then the recorded points from the newest.
    const Vector3 head = trail.transform().position();
    lengths_.clear();
    float total = 0.0f;
    // While emitting, the head is an extra entry at length zero. Otherwise measuring starts on the
    // newest recorded point, whose first distance is then zero.
    Vector3 previous = trail.emitting ? head : points.back().position;
    if (trail.emitting) lengths_.push_back(0.0f);
    // Testing before the decrement lets an unsigned index count down through 0 without wrapping
    // inside the loop.
    for (std::size_t i = points.size(); i-- > 0;) {
        total += Vector3::Distance(previous, points[i].position);
        previous = points[i].position;
        lengths_.push_back(total);
    }
    ribbon_.clear();
    std::size_t k = 0;
    // k steps through lengths_ one entry per call, so points have to be pushed in exactly the
    // order they were measured above. The fraction runs from 0 at the head to 1 at the oldest
    // point.
    auto push = [&](const Vector3& p) {
        const float f = total > 0.0f ? lengths_[k] / total : 0.0f;
        ++k;
        PushRibbonPoint(p, ScalarMath::LerpUnclamped(trail.startWidth, trail.endWidth, f),
                        trail.colorGradient.Evaluate(f), f);
    };
    if (trail.emitting) push(head);
    for (std::size_t i = points.size(); i-- > 0;) push(points[i].position);
    FacingGeometry::AppendRibbon(ribbon_, view, vertices_, indices_);
}

void DrawList::BuildParticles(const Item& item, const RenderView& view) {
    const auto& effect = *static_cast<const ParticleEffect*>(item.object);
    const bool local = effect.main.simulationSpace == ParticleSimulationSpace::Local;
    for (const Particle& p : effect.particles()) {
        // Local particles are placed by the effect's matrix, the others already hold world
        // positions. The matrix moves only the centre; the size is whatever ParticleSize returns.
        // Particles are added in the effect's own order, with no sorting by distance among them.
        const Vector3 centre = local ? item.model->MultiplyPoint3x4(p.position) : p.position;
        FacingGeometry::AppendBillboard(centre, effect.ParticleSize(p), effect.ParticleColor(p), view, vertices_,
                                        indices_);
    }
}

}  // namespace engine
