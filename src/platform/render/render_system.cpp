/*
 * Draws each frame with OpenGL: one shadow map, then the cameras in depth order, then the screen's
 * canvases on top. One draw list is gathered once per frame and rebuilt for the shadow pass and
 * for each camera, so a pass must upload and draw its batches before the next one begins. The
 * current program, the current material and a per-program camera stamp are remembered to skip
 * repeated uniform calls; code that sets GL state behind their back has to reset them. The GL
 * context must be current from construction to destruction.
 */
#include "platform/render/render_system.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/render/canvas_geometry.h"
#include "platform/render/gl_program.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/light.h"
#include "platform/render/png_file.h"
#include "platform/render/render_scene.h"
#include "platform/render/render_view.h"
#include "platform/render/shadow_fit.h"
#include "platform/render/shadow_map.h"
#include "platform/render/texture.h"

namespace engine {

namespace {

// Every few seconds the GPU copies of dead meshes and textures are freed.
constexpr std::uint64_t kSweepFrames = 300;

// With a buffer bound, GL takes the pointer argument of a draw call as a byte offset into that
// buffer.
void* ByteOffset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

// Clip space to texture space: [-1, 1] to [0, 1] on every axis.
Matrix4x4 ClipToTexture() {
    Matrix4x4 m = Matrix4x4::Scale({0.5f, 0.5f, 0.5f});
    m(0, 3) = m(1, 3) = m(2, 3) = 0.5f;
    return m;
}

}  // namespace

// The light and view uniforms shared by every draw of one camera.
struct RenderSystem::FrameLight {
    // Set by DrawCamera in its own copy; Render fills the other fields once for the whole frame.
    Matrix4x4 viewProjection;
    Vector3 towardLight = Vector3::up;
    Color color = Color::black;
    Color ambient = Color::black;
    Matrix4x4 shadowMatrix;
    float normalOffset = 0.0f;
    // Stays 0 when no shadow map was drawn this frame, and the shadow matrix is then left unset.
    float shadowStrength = 0.0f;
    int soft = 0;
};

RenderSystem::RenderSystem(EngineContext& context) : context_(context) {
    // The render scene's simulation must come first in the render phase.
    context_.Service<RenderScene>();
    gles_ = !epoxy_is_desktop_gl();
    cache_ = std::make_unique<GpuCache>();
    shadowMap_ = std::make_unique<ShadowMap>();

    // Holds the instance matrices of the current draw list; Upload refills it for each pass.
    glGenBuffers(1, &instanceBuffer_);
    facing_.Create();
    canvas_.Create();
    background_.Create();
    backgroundVertices_.resize(4);
    backgroundIndices_ = {0, 1, 2, 0, 2, 3};

    // What the first frame draws is built now; the dissolving programs, which a level shows only once something
    // dies, in the second frame, once the first is on screen (or when first drawn, if sooner).
    ready_ = true;
    for (const Shader& shader : Shader::All())
        if (shader.kind != Shader::Kind::Dissolve) ColourProgram(static_cast<std::size_t>(shader.index()));
    ShadowProgram(false);
    // Canvases and the gradient background read this slot directly and not through ColourProgram,
    // so its program has to be built before the first frame is drawn. The lookup has to succeed
    // too, as its result is dereferenced at once.
    canvasSlot_ = static_cast<std::size_t>(Shader::Find("Sprites/Default")->index());
    context_.AddPhaseHandler(FramePhase::Render, [this] { Render(); });
}

bool RenderSystem::BuildProgram(std::unique_ptr<GlProgram>& program, const Shader& shader, ShaderSource::Pass pass) {
    // The object is stored before it is built, so a failed program still fills its slot: it is not
    // compiled and logged again at every draw, and callers still have an object to refer to. The
    // cleared ready_ then makes Render stop after clearing the screen.
    program = std::make_unique<GlProgram>();
    std::string error;
    if (program->Build(shader, pass, gles_, error)) return true;
    Debug::LogError("renderer: shader " + error);
    ready_ = false;
    return false;
}

// The slot is the shader's index in Shader::All(), the same number that Draw takes from a batch.
const GlProgram& RenderSystem::ColourProgram(std::size_t slot) {
    auto& program = colourPrograms_[slot];
    if (!program) BuildProgram(program, Shader::All()[slot], ShaderSource::Pass::Colour);
    return *program;
}

// Two programs serve every shadow caster: slot 0 for plain ones and slot 1 for dissolving ones.
const GlProgram& RenderSystem::ShadowProgram(bool dissolving) {
    auto& program = shadowPrograms_[dissolving ? 1 : 0];
    if (!program)
        BuildProgram(program, dissolving ? *Shader::Find("Dissolve") : Shader::Fallback(), ShaderSource::Pass::Shadow);
    return *program;
}

void RenderSystem::BuildDeferredPrograms() {
    for (std::size_t slot = 0; slot < colourPrograms_.size(); ++slot) ColourProgram(slot);
    ShadowProgram(true);
}

RenderSystem::~RenderSystem() {
    glDeleteBuffers(1, &instanceBuffer_);
    facing_.Destroy();
    canvas_.Destroy();
    background_.Destroy();
}

void RenderSystem::StreamBuffers::Create() {
    glGenVertexArrays(1, &array);
    glGenBuffers(1, &vertices);
    glGenBuffers(1, &indices);
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    // The index buffer binding is stored in the bound vertex array, so it must be made after the
    // array is bound. The attribute layout likewise records whichever vertex buffer is bound when
    // it is set.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    GpuCache::SetVertexLayout();
    glBindVertexArray(0);
}

void RenderSystem::StreamBuffers::Destroy() {
    glDeleteBuffers(1, &vertices);
    glDeleteBuffers(1, &indices);
    glDeleteVertexArrays(1, &array);
}

void RenderSystem::StreamBuffers::Upload(const std::vector<MeshVertex>& vertexData,
                                         const std::vector<std::uint32_t>& indexData) const {
    // Without indices nothing is drawn from these buffers, so the old contents may stay.
    if (indexData.empty()) return;
    // Binding the array also brings back its index buffer, which the second upload writes to.
    // Without it the indices would go to whatever array was bound last.
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexData.size() * sizeof(MeshVertex)), vertexData.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexData.size() * sizeof(std::uint32_t)),
                 indexData.data(), GL_STREAM_DRAW);
    glBindVertexArray(0);
}

void RenderSystem::StreamBuffers::BindWorldSpace() const {
    glBindVertexArray(array);
    // Attributes 4 to 7 carry the columns of the instance matrix. The positions here are already
    // in their final space, so constant values supply the identity. Such constants belong to the
    // context and not to the vertex array, which is why they are set at each bind.
    glVertexAttrib4f(4, 1, 0, 0, 0);
    glVertexAttrib4f(5, 0, 1, 0, 0);
    glVertexAttrib4f(6, 0, 0, 1, 0);
    glVertexAttrib4f(7, 0, 0, 0, 1);
}

// The file is written at the end of the next Render, once the canvases are in the picture.
void RenderSystem::RequestCapture(std::string path) { captures_.push_back(std::move(path)); }

bool RenderSystem::ReadPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& rgba) const {
    const Screen& screen = context_.Service<Screen>();
    // An area that is empty or reaches past the screen is refused as a whole, and `rgba` is left
    // as it was.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > screen.width() || y + height > screen.height())
        return false;
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    // Rows come from the bottom up, as GL counts y, and are packed without gaps: 3 x 2 pixels fill
    // 24 bytes. The default framebuffer stays bound afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return true;
}

void RenderSystem::Render() {
    stats_ = {};
    // frames_ counts the frames drawn to the end, so 1 means that the first is complete.
    if (frames_ == 1) BuildDeferredPrograms();
    RenderScene& scene = context_.Service<RenderScene>();
    scene.Compact();
    const Screen& screen = context_.Service<Screen>();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen.width(), screen.height());
    // A clear obeys the scissor rectangle and the depth mask, so both are reset first; otherwise
    // part of the old picture or depth could survive.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(backgroundColor.r, backgroundColor.g, backgroundColor.b, backgroundColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without its programs the frame ends as a plain background, but requested captures are still
    // written.
    if (!ready_) {
        FinishCaptures();
        return;
    }

    // What the renderers draw is gathered once for the shadows and every camera.
    list_.Gather(scene);
    cameras_.clear();
    for (const auto& h : scene.cameras())
        if (const Camera* c = h.Get(); c && c->isActiveAndEnabled()) cameras_.emplace_back(c, cameras_.size());
    // std::sort does not keep equal elements in order, so the position in the scene's list breaks
    // ties. Depths 1, 0, 0 draw the second camera, then the third, then the first. Later cameras
    // draw over earlier ones.
    std::sort(cameras_.begin(), cameras_.end(), [](const auto& a, const auto& b) {
        return a.first->depth() != b.first->depth() ? a.first->depth() < b.first->depth() : a.second < b.second;
    });

    FrameLight light;
    light.ambient = scene.ambientLight;
    const Light* sun = scene.mainLight();
    if (sun) {
        // The light's direction is the way it shines, while the shaders are given the vector back
        // towards it.
        light.towardLight = -sun->direction().Normalized();
        light.color = sun->color * sun->intensity;
    }
    if (sun && sun->shadows != LightShadows::None && sun->shadowStrength > 0.0f && !cameras_.empty()) {
        // There is one shadow map for all cameras, fitted to a single view: the first camera with
        // the main camera tag, or else the first in drawing order. This must come before the
        // camera passes, since they reuse the same draw list.
        const Camera* fitTo = cameras_.front().first;
        for (const auto& [c, order] : cameras_)
            if (c->gameObject().CompareTag(Camera::kMainCameraTag)) {
                fitTo = c;
                break;
            }
        const int resolution = std::clamp(sun->shadowResolution, 64, 8192);
        const ShadowFit fit = ShadowFit::Around(*fitTo, sun->direction(), sun->shadowDistance, resolution);
        RenderShadows(fit, resolution);
        light.shadowMatrix = ClipToTexture() * fit.viewProjection;
        // The offset is one and a half shadow texels, so it shrinks as the map gets finer: a texel
        // of 0.02 units gives 0.03.
        light.normalOffset = fit.texelSize * 1.5f;
        light.shadowStrength = ScalarMath::Clamp01(sun->shadowStrength);
        light.soft = sun->shadows == LightShadows::Soft ? 1 : 0;
    }
    // The shadow map stays on unit 1 for all the camera passes. Unit 0 is made active again
    // because UseMaterial and the canvases bind their textures to whichever unit is active.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_->texture());
    glActiveTexture(GL_TEXTURE0);

    // One upload serves the canvases of every camera and of the screen.
    UploadCanvases();
    for (const auto& [camera, order] : cameras_) DrawCamera(*camera, light);
    stats_.cameras = static_cast<int>(cameras_.size());
    // The last camera leaves its own viewport and scissor rectangle behind. Screen canvases cover
    // the whole window, with one unit to a pixel.
    glViewport(0, 0, screen.width(), screen.height());
    glDisable(GL_SCISSOR_TEST);
    DrawCanvases(nullptr, Matrix4x4::Ortho(0.0f, static_cast<float>(screen.width()), 0.0f,
                                           static_cast<float>(screen.height()), -1000.0f, 1000.0f));

    // Leaves plain state for whatever uses the context next.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
    program_ = nullptr;
    if (++frames_ % kSweepFrames == 0) cache_->Sweep();
    FinishCaptures();
}

void RenderSystem::RenderShadows(const ShadowFit& fit, int resolution) {
    list_.BuildShadowCastersGathered(fit.viewProjection);
    if (list_.opaque().empty()) {
        // The map is still begun, at its present size, so that the last frame's shadows do not
        // linger in it.
        shadowMap_->Begin(shadowMap_->size());  // nothing casts: all lit
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);  // never sampled while drawn into
    glActiveTexture(GL_TEXTURE0);
    shadowMap_->Begin(resolution);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // With culling off both sides cast, and winding does not matter, so mirrored batches need no
    // special care here as they do in DrawCamera.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, so that a lit surface does not shadow
    // itself through rounding.
    glPolygonOffset(1.5f, 3.0f);
    Upload();
    program_ = nullptr;
    material_ = nullptr;
    for (const DrawBatch& batch : list_.opaque()) {
        // In this pass a batch carries a material only when it dissolves; plain casters need
        // nothing but their matrices.
        const bool dissolving = batch.material != nullptr;
        const GlProgram& program = ShadowProgram(dissolving);
        if (program_ != &program) {
            program_ = &program;
            // Uniform values belong to a program, so after a switch the material has to be sent
            // again even if it is the same one.
            material_ = nullptr;
            glUseProgram(program.id());
            glUniformMatrix4fv(program.uniforms().viewProjection, 1, GL_FALSE, fit.viewProjection.Data());
        }
        if (dissolving) UseMaterial(program, *batch.material);
        const GpuCache::MeshBuffers& buffers = cache_->Get(*batch.mesh);
        glBindVertexArray(buffers.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // This instanced draw call cannot name a first instance, so the batch's start goes into
        // the attribute offsets instead. With 64-byte matrices, a batch that starts at instance 10
        // begins at byte 640. The instance buffer must be bound when the offsets are set.
        GpuCache::SetInstanceLayout(batch.first * sizeof(Matrix4x4));
        glDrawElementsInstanced(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.count));
        ++stats_.drawCalls;
        ++stats_.shadowDrawCalls;
        stats_.meshesDrawn += static_cast<int>(batch.count);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    program_ = nullptr;
}

// Must follow each rebuild of the draw list, because a batch's `first` counts into the arrays
// uploaded here.
void RenderSystem::Upload() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    if (!list_.instances().empty())
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list_.instances().size() * sizeof(Matrix4x4)),
                     list_.instances().data(), GL_STREAM_DRAW);
    facing_.Upload(list_.vertices(), list_.indices());
}

void RenderSystem::DrawCamera(const Camera& camera, const FrameLight& frameLight) {
    const auto x = static_cast<GLint>(std::lround(camera.pixelX()));
    const auto y = static_cast<GLint>(std::lround(camera.pixelY()));
    const auto w = static_cast<GLsizei>(std::lround(camera.pixelWidth()));
    const auto h = static_cast<GLsizei>(std::lround(camera.pixelHeight()));
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // The viewport does not limit a clear, but the scissor does; without it this camera would wipe
    // the pictures of the others.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // For a gradient this clear matters mainly for the depth, as the colour is painted over later.
    // Clear flags not handled here leave both colour and depth as they are.
    if (camera.clearFlags() == CameraClearFlags::SolidColor || camera.clearFlags() == CameraClearFlags::Gradient) {
        const Color bg = camera.backgroundColor();
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags() == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    const RenderView view = RenderView::FromCamera(camera);
    list_.BuildGathered(context_.Service<RenderScene>(), view);
    stats_.meshesCulled += list_.culled();
    Upload();
    FrameLight light = frameLight;
    light.viewProjection = view.viewProjection;
    // The new stamp makes every program's view and light uniforms out of date, and Draw sends them
    // again when it first uses a program for this camera.
    ++cameraStamp_;
    program_ = nullptr;
    material_ = nullptr;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Clockwise triangles are the front ones. Mirroring an object reverses its winding, so the
    // rule is turned round for mirrored batches; otherwise their inner sides would show.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    bool mirrored = false;
    for (const DrawBatch& batch : list_.opaque()) {
        if (batch.mirrored != mirrored) {
            mirrored = batch.mirrored;
            glFrontFace(mirrored ? GL_CCW : GL_CW);
        }
        Draw(batch, light);
    }
    glFrontFace(GL_CW);
    // Drawn after the opaque batches, so that the depth test limits it to pixels they left free,
    // and before the blended ones, which need it behind them.
    if (camera.clearFlags() == CameraClearFlags::Gradient) DrawGradientBackground(camera);

    // Blended and facing geometry: no culling (strips and sprites show both sides).
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Matches the state set above: blending off and depth writes on. This list can mix both sorts
    // of shader. Blended ones still test depth but do not write it, so they cannot hide what is
    // drawn after them.
    bool blending = false;
    for (const DrawBatch& batch : list_.transparent()) {
        if (batch.shader->transparent != blending) {
            blending = batch.shader->transparent;
            if (blending) {
                glEnable(GL_BLEND);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        Draw(batch, light);
    }
    DrawCanvases(&camera, view.viewProjection);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void RenderSystem::DrawGradientBackground(const Camera& camera) {
    // Clip-space corners on the far plane (z = w), bottom ones in the bottom colour.
    const Color bottom = camera.backgroundColor();
    const Color top = camera.backgroundTopColor();
    const float corners[4][2] = {{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}};
    // The identity matrix leaves these corners as they are, so they land at depth 1. The cleared
    // depth is also 1, which is why the test below has to accept equal values.
    for (std::size_t i = 0; i < 4; ++i) {
        MeshVertex& v = backgroundVertices_[i];
        v.position = {corners[i][0], corners[i][1], 1.0f};
        v.color = corners[i][1] > 0.0f ? top : bottom;
    }
    background_.Upload(backgroundVertices_, backgroundIndices_);
    const GlProgram& program = *colourPrograms_[canvasSlot_];
    glUseProgram(program.id());
    const GlProgram::Uniforms& u = program.uniforms();
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, Matrix4x4::identity.Data());
    if (u.baseColor >= 0) glUniform4f(u.baseColor, 1, 1, 1, 1);
    if (u.baseMapST >= 0) glUniform4f(u.baseMapST, 1, 1, 0, 0);
    glBindTexture(GL_TEXTURE_2D, cache_->Get(*Texture::White()));
    background_.BindWorldSpace();
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
    // The next draw sets its program, material and view again.
    program_ = nullptr;
    material_ = nullptr;
    // The program now holds the identity as its view matrix. Stamp 0 matches no camera, since the
    // stamp is raised before each one draws, so Draw will send the right matrix again.
    programStamp_[canvasSlot_] = 0;
}

void RenderSystem::UploadCanvases() {
    const CanvasGeometry& canvases = context_.Service<CanvasGeometry>();
    canvas_.Upload(canvases.vertices(), canvases.indices());
}

// A null camera stands for the screen pass. Otherwise the pass takes the canvases tied to this
// camera and the world canvases whose layer it draws.
void RenderSystem::DrawCanvases(const Camera* camera, const Matrix4x4& viewProjection) {
    const CanvasGeometry& canvases = context_.Service<CanvasGeometry>();
    if (canvases.indices().empty()) return;
    // The layers this pass draws: the screen's in the order given, a camera's by sorting order then farthest
    // first.
    canvasOrder_.clear();
    const Vector3 eye = camera ? camera->transform().position() : Vector3::zero;
    const auto& layers = canvases.layers();
    for (std::uint32_t i = 0; i < layers.size(); ++i) {
        const CanvasLayer& layer = layers[i];
        const bool mine = camera == nullptr ? layer.space == CanvasSpace::Screen
                          : layer.space == CanvasSpace::Camera
                              ? layer.camera.Get() == camera
                              : layer.space == CanvasSpace::World && camera->Draws(layer.layer);
        // Squared distance is enough for ordering and saves a square root. The screen pass does
        // not use it.
        if (mine && layer.drawCount > 0) canvasOrder_.emplace_back((layer.origin - eye).SqrMagnitude(), i);
    }
    if (canvasOrder_.empty()) return;
    // Two canvases of order 0 at squared distances 25 and 100 and one of order 1 at 400 are drawn
    // as 100, 25, 400: the order decides first, and blending needs the farther one beneath.
    const auto before = [&](const std::pair<float, std::uint32_t>& a, const std::pair<float, std::uint32_t>& b) {
        const int sa = layers[a.second].sortingOrder, sb = layers[b.second].sortingOrder;
        return sa != sb ? sa < sb : a.first > b.first;
    };
    if (camera)  // an insertion sort: stable and in place, for the few canvases of a view
        for (std::size_t i = 1; i < canvasOrder_.size(); ++i)
            for (std::size_t j = i; j > 0 && before(canvasOrder_[j], canvasOrder_[j - 1]); --j)
                std::swap(canvasOrder_[j], canvasOrder_[j - 1]);

    const GlProgram& program = *colourPrograms_[canvasSlot_];
    glUseProgram(program.id());
    const GlProgram::Uniforms& u = program.uniforms();
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, viewProjection.Data());
    if (u.baseColor >= 0) glUniform4f(u.baseColor, 1, 1, 1, 1);
    if (u.baseMapST >= 0) glUniform4f(u.baseMapST, 1, 1, 0, 0);
    canvas_.BindWorldSpace();
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Canvases in a camera's view can be hidden by nearer objects, while those of the screen
    // always lie on top.
    if (camera) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    for (const auto& [distance, index] : canvasOrder_) {
        const CanvasLayer& layer = layers[index];
        for (std::uint32_t i = 0; i < layer.drawCount; ++i) {
            // `first` counts indices and GL wants bytes, so a draw that starts at index 6 begins
            // at byte 24.
            const CanvasDraw& draw = canvases.draws()[layer.firstDraw + i];
            glBindTexture(GL_TEXTURE_2D, cache_->Get(*draw.texture));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.count), GL_UNSIGNED_INT,
                           ByteOffset(draw.first * sizeof(std::uint32_t)));
            ++stats_.drawCalls;
            ++stats_.canvasDrawCalls;
        }
    }
    // The next draw sets its program, material and view again.
    program_ = nullptr;
    material_ = nullptr;
    programStamp_[canvasSlot_] = 0;
    glDepthMask(GL_TRUE);
}

// State is sent at three rates: the program when it changes, the view and light once per program
// and camera, the material when it differs from the last. Batches that share a shader and material
// therefore cost little more than the draw call.
void RenderSystem::Draw(const DrawBatch& batch, const FrameLight& light) {
    const auto slot = static_cast<std::size_t>(batch.shader->index());
    const GlProgram& program = ColourProgram(slot);
    if (program_ != &program) {
        program_ = &program;
        material_ = nullptr;
        glUseProgram(program.id());
        if (programStamp_[slot] != cameraStamp_) {
            programStamp_[slot] = cameraStamp_;
            const GlProgram::Uniforms& u = program.uniforms();
            glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, light.viewProjection.Data());
            // A program without this uniform takes no light, and the whole group is skipped.
            if (u.lightDirection >= 0) {
                glUniform3f(u.lightDirection, light.towardLight.x, light.towardLight.y, light.towardLight.z);
                glUniform3f(u.lightColor, light.color.r, light.color.g, light.color.b);
                glUniform3f(u.ambient, light.ambient.r, light.ambient.g, light.ambient.b);
                glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, light.shadowMatrix.Data());
                glUniform1f(u.shadowNormalOffset, light.normalOffset);
                glUniform1f(u.shadowStrength, light.shadowStrength);
                glUniform1i(u.shadowSoft, light.soft);
            }
        }
    }
    UseMaterial(program, *batch.material);
    // With a mesh, `first` and `count` are instances; without one, they are indices into the
    // geometry that Upload put in facing_.
    if (batch.mesh) {
        const GpuCache::MeshBuffers& buffers = cache_->Get(*batch.mesh);
        glBindVertexArray(buffers.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        GpuCache::SetInstanceLayout(batch.first * sizeof(Matrix4x4));
        glDrawElementsInstanced(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.count));
        stats_.meshesDrawn += static_cast<int>(batch.count);
    } else {
        facing_.BindWorldSpace();
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count), GL_UNSIGNED_INT,
                       ByteOffset(batch.first * sizeof(std::uint32_t)));
    }
    ++stats_.drawCalls;
}

void RenderSystem::UseMaterial(const GlProgram& program, const Material& material) {
    // Compared by address only, so a property changed between two draws of one pass would not be
    // noticed. Each pass begins with a null material_, which picks up changes made between frames.
    if (material_ == &material) return;
    material_ = &material;
    const GlProgram::Uniforms& u = program.uniforms();
    if (u.baseColor >= 0) {
        const Color c = material.GetColor("_BaseColor");
        glUniform4f(u.baseColor, c.r, c.g, c.b, c.a);
    }
    if (u.baseMapST >= 0) {
        const Vector2 tiling = material.GetTextureScale("_BaseMap");
        const Vector2 offset = material.GetTextureOffset("_BaseMap");
        glUniform4f(u.baseMapST, tiling.x, tiling.y, offset.x, offset.y);
    }
    if (u.baseMap >= 0) {
        const std::shared_ptr<Texture>& image = material.GetTexture("_BaseMap");
        // White stands in for a missing image, so the texture of the previous material is not
        // sampled by mistake.
        glBindTexture(GL_TEXTURE_2D, cache_->Get(image ? *image : *Texture::White()));
    }
    if (u.dissolve >= 0) {
        glUniform1f(u.dissolve, ScalarMath::Clamp01(material.GetFloat("_Dissolve")));
        // Materials that do not set an edge colour or a noise scale get an orange edge and a scale
        // of 4.
        const Color edge =
            material.HasColor("_EdgeColor") ? material.GetColor("_EdgeColor") : Color{1.0f, 0.55f, 0.15f, 1.0f};
        if (u.edgeColor >= 0) glUniform4f(u.edgeColor, edge.r, edge.g, edge.b, edge.a);
        glUniform1f(u.noiseScale, material.HasFloat("_NoiseScale") ? material.GetFloat("_NoiseScale") : 4.0f);
    }
}

void RenderSystem::FinishCaptures() {
    if (captures_.empty()) return;
    const Screen& screen = context_.Service<Screen>();
    const int w = screen.width(), h = screen.height();
    ReadPixels(0, 0, w, h, captureBuffer_);
    // A screenshot is opaque, whatever alpha blending left in a framebuffer that keeps it.
    for (std::size_t i = 3; i < captureBuffer_.size(); i += 4) captureBuffer_[i] = 255;
    // One read of the screen serves every requested path. A failed write is logged and not tried
    // again, as the list is emptied either way.
    for (const std::string& path : captures_)
        if (!PngFile::Write(path, w, h, captureBuffer_, true))
            Debug::LogError("could not write the screen capture '" + path + "'");
    captures_.clear();
}

}  // namespace engine
