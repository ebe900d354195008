#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine_context.h"
#include "platform/math/color.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_stats.h"
#include "platform/render/shader.h"
#include "platform/render/shader_source.h"

namespace engine {

class Camera;
class GlProgram;
class GpuCache;
class Light;
class ShadowMap;
struct ShadowFit;

// Draws the render scene with OpenGL 3.3 core or OpenGL ES 3.0 in the render phase of each frame: the
// light's shadow map, then every enabled camera in increasing depth into its part of the screen, each with
// its clear flags and culling mask. Made only where there is a GL context (the window makes it); it must be
// current whenever this service works, so the window must outlive the context. Headless runs have none.
class RenderSystem final : public EngineService {
public:
    explicit RenderSystem(EngineContext& context);
    ~RenderSystem() override;

    // False when the shaders did not build (logged once); the screen is then only cleared.
    bool ready() const { return ready_; }
    bool gles() const { return gles_; }
    const RenderStats& stats() const { return stats_; }
    // Seen where no camera draws.
    Color backgroundColor{0.12f, 0.13f, 0.16f, 1.0f};

    // Saves the screen as a PNG at `path` once this frame is drawn (the next frame's, when asked after the
    // render phase). A file that cannot be written gives a log line.
    void RequestCapture(std::string path);
    // The drawn screen now, RGBA8 rows from the bottom; false (and nothing read) outside the screen.
    bool ReadPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& rgba) const;

private:
    struct FrameLight;
    // A vertex array over buffers of world-space geometry built again each frame (the facing geometry of
    // lines, trails and particles; the canvases' images and texts).
    struct StreamBuffers {
        unsigned int array = 0;
        unsigned int vertices = 0;
        unsigned int indices = 0;

        void Create();
        void Destroy();
        // Replaces the buffers' contents; nothing is sent while there are no indices.
        void Upload(const std::vector<MeshVertex>& vertexData, const std::vector<std::uint32_t>& indexData) const;
        // Binds the array with the identity as its instance transform.
        void BindWorldSpace() const;
    };

    // Builds a program into `program`; false (logged, and the renderer no longer ready) when it does not build.
    bool BuildProgram(std::unique_ptr<GlProgram>& program, const Shader& shader, ShaderSource::Pass pass);
    // The program of a shader slot or of the shadow pass, built here on its first use.
    const GlProgram& ColourProgram(std::size_t slot);
    const GlProgram& ShadowProgram(bool dissolving);
    // The programs not yet built, after the first frame.
    void BuildDeferredPrograms();
    void Render();
    void RenderShadows(const ShadowFit& fit, int resolution);
    void DrawCamera(const Camera& camera, const FrameLight& light);
    void Upload();
    void Draw(const DrawBatch& batch, const FrameLight& light);
    void UseMaterial(const GlProgram& program, const Material& material);
    void FinishCaptures();
    void UploadCanvases();
    // The canvas layers that `camera` draws after its scene, or (camera null) the screen layers.
    void DrawCanvases(const Camera* camera, const Matrix4x4& viewProjection);
    // A gradient camera's background: one quad on the far plane behind what is drawn, after the opaque
    // world, so that only the pixels nothing covers are shaded.
    void DrawGradientBackground(const Camera& camera);

    EngineContext& context_;
    bool ready_ = false;
    bool gles_ = false;
    RenderStats stats_;
    DrawList list_;
    std::unique_ptr<GpuCache> cache_;
    std::unique_ptr<ShadowMap> shadowMap_;
    std::array<std::unique_ptr<GlProgram>, Shader::kCount> colourPrograms_;
    std::array<std::unique_ptr<GlProgram>, 2> shadowPrograms_;  // plain, dissolving
    std::size_t canvasSlot_ = 0;                                // the program canvases draw with
    unsigned int instanceBuffer_ = 0;
    StreamBuffers facing_;
    StreamBuffers canvas_;
    StreamBuffers background_;
    std::vector<MeshVertex> backgroundVertices_;
    std::vector<std::uint32_t> backgroundIndices_;
    const GlProgram* program_ = nullptr;
    const Material* material_ = nullptr;
    std::array<std::uint64_t, Shader::kCount> programStamp_{};
    std::uint64_t cameraStamp_ = 0;
    std::uint64_t frames_ = 0;
    std::vector<std::pair<const Camera*, std::size_t>> cameras_;
    std::vector<std::pair<float, std::uint32_t>> canvasOrder_;  // (distance, layer) of one camera's canvases
    std::vector<std::string> captures_;
    std::vector<std::uint8_t> captureBuffer_;
};

}  // namespace engine
