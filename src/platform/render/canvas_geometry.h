#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/engine_context.h"
#include "platform/core/handle.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/render/mesh.h"

namespace engine {

class Camera;
class Texture;

// Where a canvas's geometry is drawn: over everything in screen pixels, by one camera after its scene, or by
// every camera that sees its layer. A camera draws its canvases by sorting order, then farthest first, so that
// nearer ones blend over farther ones.
enum class CanvasSpace : std::uint8_t { Screen, Camera, World };

// One draw: `count` indices from `first`, all over one texture (valid for the frame it was added in).
struct CanvasDraw {
    const Texture* texture = nullptr;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

// One canvas's share of the frame's geometry, drawn in the order added.
struct CanvasLayer {
    CanvasSpace space = CanvasSpace::Screen;
    Handle<Camera> camera;  // the camera of a Camera canvas
    int layer = 0;          // the object layer a World canvas is seen on
    int sortingOrder = 0;   // cameras draw their layers by it, then farthest first
    Vector3 origin;         // where the canvas is, for the distance
    std::uint32_t firstDraw = 0;
    std::uint32_t drawCount = 0;
};

// The flat textured geometry of the frame's canvases (images and texts), built by the UI in the Layout phase
// and drawn by the renderer in the Render phase: Camera and World layers after each camera's scene (depth
// tested, not written), Screen layers last, over everything. Positions are world positions; a Screen layer's
// world units are screen pixels from the bottom-left. Neighbouring quads over one texture share a draw. The
// lists keep their capacity from frame to frame. Touches no GPU state.
class CanvasGeometry final : public EngineService {
public:
    // With room for a busy frame's draws and canvases (texts and icons over the HUD split draws by texture), so
    // that a new peak in play does not grow the lists.
    explicit CanvasGeometry(EngineContext&) {
        draws_.reserve(kDrawRoom);
        layers_.reserve(kLayerRoom);
    }

    // Forgets the last frame's geometry.
    void Clear();
    // Starts the next canvas's layer.
    void BeginLayer(CanvasSpace space, Handle<Camera> camera, int layer, int sortingOrder = 0,
                    const Vector3& origin = Vector3::zero);
    // A quad over `texture`: corners and texture coordinates bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const Texture& texture, const Vector3 (&corners)[4], const Vector2 (&uvs)[4], const Color& color);
    // A triangle over `texture`.
    void AddTriangle(const Texture& texture, const Vector3 (&corners)[3], const Vector2 (&uvs)[3],
                     const Color& color);

    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<CanvasDraw>& draws() const { return draws_; }
    const std::vector<CanvasLayer>& layers() const { return layers_; }

private:
    static constexpr std::size_t kDrawRoom = 256;
    static constexpr std::size_t kLayerRoom = 64;

    void Extend(const Texture& texture, std::uint32_t indexCount);

    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<CanvasDraw> draws_;
    std::vector<CanvasLayer> layers_;
};

}  // namespace engine
