#pragma once

#include <epoxy/gl.h>

namespace engine {

// The depth texture the light's view is drawn into, read by lit shaders through a comparing sampler (texture
// unit 1). Starts as one texel at the far plane, so that a frame without shadows reads "lit" everywhere.
// Needs the GL context current for its whole life.
class ShadowMap {
public:
    ShadowMap();
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Sizes the map (re-allocating only on a change), binds its framebuffer and clears it to the far plane.
    void Begin(int size);
    // Back to one far texel.
    void Reset();
    GLuint texture() const { return texture_; }
    int size() const { return size_; }

private:
    void Allocate(int size);

    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
    int size_ = 0;
};

}  // namespace engine
