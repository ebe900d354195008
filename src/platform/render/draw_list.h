#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/matrix4x4.h"
#include "platform/render/facing_geometry.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_view.h"
#include "platform/render/shader.h"

namespace engine {

class RenderScene;
class Renderer;

// One draw call: `count` instances of `mesh` from `first` in the instance list, or (mesh null) `count` indices
// of the frame's facing geometry from `first`.
struct DrawBatch {
    const Shader* shader = nullptr;
    const Material* material = nullptr;
    const Mesh* mesh = nullptr;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    bool mirrored = false;  // instances scaled inside out (an odd number of negative axes): their faces turn over
};

// What one view draws this frame, sorted and grouped into as few draws as the materials allow: opaque meshes
// by shader, material and mesh (every run of equal ones is one instanced draw); then, back to front, what
// blends (sprite meshes, lines, trails, particles), with neighbours of one material merged. Meshes outside
// the view are left out. Touches no GPU state; the pointers are valid for the current frame only.
class DrawList {
public:
    DrawList();

    void Build(const RenderScene& scene, const RenderView& view);
    // The shadow casters inside the light's box: by mesh, and by material too for dissolving ones.
    void BuildShadowCasters(const RenderScene& scene, const Matrix4x4& lightViewProjection);

    // For the views of one frame: Gather takes what the renderers draw (their meshes with their cached world
    // matrices and boxes, materials and shaders) once, and each view is then built from it. What was gathered
    // holds until the scene next changes. Build and BuildShadowCasters gather for themselves.
    void Gather(const RenderScene& scene);
    void BuildGathered(const RenderScene& scene, const RenderView& view);
    void BuildShadowCastersGathered(const Matrix4x4& lightViewProjection);

    // World matrices, in batch order.
    const std::vector<Matrix4x4>& instances() const { return instances_; }
    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<DrawBatch>& opaque() const { return opaque_; }
    const std::vector<DrawBatch>& transparent() const { return transparent_; }
    // Meshes left out because they lie outside the view.
    int culled() const { return culled_; }

    // Drawn where a mesh renderer has no material: white "Lit".
    const std::shared_ptr<Material>& defaultMaterial() const { return defaultMaterial_; }
    // Drawn for particle effects without a material: a soft white disc, "Sprites/Default".
    const std::shared_ptr<Material>& particleMaterial() const { return particleMaterial_; }
    // Drawn for lines and trails without a material: white "Sprites/Default".
    const std::shared_ptr<Material>& lineMaterial() const { return lineMaterial_; }

private:
    enum class Source : std::uint8_t { Mesh, Line, Trail, Particles };
    struct Item {
        std::uint64_t key = 0;
        float distance = 0.0f;
        std::uint32_t order = 0;
        Source source = Source::Mesh;
        const Shader* shader = nullptr;
        const Material* material = nullptr;
        const Mesh* mesh = nullptr;
        const void* object = nullptr;      // the line, trail or effect
        const Matrix4x4* model = nullptr;  // the object's cached world matrix (meshes, particles)
        bool mirrored = false;
    };

    // What one renderer draws this frame: a mesh (with its world box) or a line or trail.
    struct Drawable {
        const Renderer* renderer = nullptr;
        Source source = Source::Mesh;
        const Mesh* mesh = nullptr;  // null for a line or a trail
        const Matrix4x4* model = nullptr;
        const Material* material = nullptr;
        const Shader* shader = nullptr;
        Vector3 centre;  // the mesh's box in the world
        Vector3 extent;
        Vector3 position;  // the object's, for the distance of blended ones
        int layer = 0;
        bool mirrored = false;
        bool castShadows = false;
    };

    // An opaque item's place in the drawing order.
    struct OpaqueOrder {
        std::uint64_t key = 0;
        std::uint32_t order = 0;
        std::uint32_t item = 0;
    };

    void Clear();
    void SortOpaque();
    const Shader& ShaderFor(const Material& material);
    void AddMeshBatch(std::vector<DrawBatch>& batches, const Item& item);
    void AddFacingBatch(std::vector<DrawBatch>& batches, const Item& item, const RenderView& view);
    void BuildLine(const Item& item, const RenderView& view);
    void BuildTrail(const Item& item, const RenderView& view);
    void BuildParticles(const Item& item, const RenderView& view);
    void PushRibbonPoint(const Vector3& position, float width, const Color& color, float u);

    std::vector<Drawable> drawables_;
    std::vector<Item> opaqueItems_;
    std::vector<OpaqueOrder> opaqueOrder_;
    std::vector<Item> transparentItems_;
    std::vector<Matrix4x4> instances_;
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawBatch> opaque_;
    std::vector<DrawBatch> transparent_;
    std::vector<RibbonPoint> ribbon_;
    std::vector<float> lengths_;
    std::vector<Vector3> linePoints_;  // one line's points in the world
    std::vector<std::string> warnedShaders_;
    int culled_ = 0;
    std::shared_ptr<Material> defaultMaterial_;
    std::shared_ptr<Material> particleMaterial_;
    std::shared_ptr<Material> lineMaterial_;
};

}  // namespace engine
