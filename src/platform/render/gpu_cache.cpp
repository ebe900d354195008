/*
 * Keeps one GL copy per mesh and texture, found by a 64-bit key made from the asset's id. Each Get
 * compares the stored version with the asset's and uploads on first use or after a change;
 * otherwise it returns the copy at once. A changed mesh refills its existing buffers, while a
 * changed texture gets a new GL name. Sweep drops entries whose id no longer resolves, and the
 * destructor frees the rest.
 */
#include "platform/render/gpu_cache.h"

#include <cstddef>

#include "platform/core/object_registry.h"
#include "platform/math/matrix4x4.h"
#include "platform/render/mesh.h"
#include "platform/render/mip_chain.h"
#include "platform/render/texture.h"

namespace engine {

namespace {

// The GL ignores the name 0 in these calls, so an entry whose buffers were not yet made can be
// passed too.
void Free(GpuCache::MeshBuffers& b) {
    glDeleteVertexArrays(1, &b.vao);
    glDeleteBuffers(1, &b.vbo);
    glDeleteBuffers(1, &b.ibo);
}

// With an array buffer bound, the GL reads the attribute pointer argument as a byte offset into
// that buffer.
void* Offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

// Epoxy gives versions as ten times major plus minor, so 42 is GL 4.2 and 30 is GLES 3.0. The
// answer comes from the current context, which therefore has to exist before the cache does.
GpuCache::GpuCache()
    : storage_(epoxy_is_desktop_gl() ? epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage")
                                     : epoxy_gl_version() >= 30) {}

GpuCache::~GpuCache() {
    for (auto& [key, b] : meshes_) Free(b);
    for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
}

void GpuCache::SetVertexLayout() {
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, color)));
}

void GpuCache::SetInstanceLayout(std::size_t byteOffset) {
    // An attribute holds at most four floats, so a matrix takes four of them, one per column:
    // column 2 starts 32 bytes after `byteOffset`. Each pointer call also captures the array
    // buffer bound at that moment in the current vertex array.
    constexpr auto stride = static_cast<GLsizei>(sizeof(Matrix4x4));
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(byteOffset + column * 4 * sizeof(float)));
}

const GpuCache::MeshBuffers& GpuCache::Get(const Mesh& mesh) {
    // A first request creates an entry with vao 0, which marks it as not yet made. The returned
    // reference survives later insertions into the map, but not the entry's removal by Sweep.
    MeshBuffers& b = meshes_[Key(mesh.id())];
    if (b.vao && b.version == mesh.version()) return b;
    if (!b.vao) {
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vbo);
        glGenBuffers(1, &b.ibo);
    }
    // The vertex array is bound first because it records the index buffer binding and the
    // attribute setup that follow.
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(MeshVertex)),
                 mesh.vertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    SetVertexLayout();
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(4 + column);
        glVertexAttribDivisor(4 + column, 1);
    }
    // Unbound so that a later index buffer bind elsewhere cannot change this mesh's vertex array.
    glBindVertexArray(0);
    b.indexCount = static_cast<GLsizei>(mesh.indices().size());
    b.version = mesh.version();
    return b;
}

GLuint GpuCache::Get(const Texture& texture) {
    TextureEntry& t = textures_[Key(texture.id())];
    // This path binds nothing, whereas an upload leaves the texture bound to the active unit;
    // callers have to bind the returned name themselves.
    if (t.id && t.version == texture.version()) return t.id;
    // A changed image gets a new texture: storage made for all levels at once cannot change its size.
    if (t.id) glDeleteTextures(1, &t.id);
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // Rows are tightly packed. With the default alignment of 4, a coverage image 5 pixels wide
    // would be read as 8 bytes per row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool point = texture.filter == TextureFilter::Point;
    const int levels = point ? 1 : MipChain::LevelCount(texture.width(), texture.height());
    // With storage for every level at once the driver allocates (and clears) the texture once, not again as
    // each smaller level arrives.
    const bool coverage = texture.format() == TextureFormat::Coverage;
    if (storage_)
        glTexStorage2D(GL_TEXTURE_2D, levels, coverage ? GL_R8 : GL_RGBA8, texture.width(), texture.height());
    SetLevel(texture, 0, texture.width(), texture.height(), texture.pixels().data());
    if (!point) UploadMipLevels(texture);
    if (coverage) {  // sampled as white, its one channel as the alpha
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    // Without this limit the GL would expect further levels, and a texture lacking them counts as
    // incomplete under mipmapped filtering.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    t.version = texture.version();
    return t.id;
}

void GpuCache::SetLevel(const Texture& texture, int level, int width, int height, const std::uint8_t* pixels) const {
    const bool coverage = texture.format() == TextureFormat::Coverage;
    const GLenum layout = coverage ? GL_RED : GL_RGBA;
    // Allocated storage can be filled but not respecified; without it, glTexImage2D allocates the
    // level as it fills it.
    if (storage_)
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, width, height, layout, GL_UNSIGNED_BYTE, pixels);
    else
        glTexImage2D(GL_TEXTURE_2D, level, coverage ? GL_R8 : GL_RGBA8, width, height, 0, layout, GL_UNSIGNED_BYTE,
                     pixels);
}

void GpuCache::UploadMipLevels(const Texture& texture) {
    int level = 1;
    for (const Texture::MipLevel& made : texture.mipLevels())
        SetLevel(texture, level++, made.width, made.height, made.pixels.data());
    // Levels that come with the texture are used as they are; halving starts when there are none.
    if (level > 1) return;
    int width = texture.width(), height = texture.height();
    const std::vector<std::uint8_t>* above = &texture.pixels();
    for (; width > 1 || height > 1; ++level) {
        // Source and target must be different buffers: levels 1, 3, 5 go to scratch 0 and levels
        // 2, 4 to scratch 1, each made from the one before.
        std::vector<std::uint8_t>& below = above == &mipScratch_[0] ? mipScratch_[1] : mipScratch_[0];
        MipChain::Halve(*above, width, height, Texture::BytesPerPixel(texture.format()), below, width, height);
        SetLevel(texture, level, width, height, below.data());
        above = &below;
    }
}

void GpuCache::Sweep() {
    auto alive = [](std::uint64_t key) {
        // Undoes Key: the index is in the high 32 bits, the generation in the low ones.
        return ObjectRegistry::Resolve({static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key)}) !=
               nullptr;
    };
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (alive(it->first)) {
            ++it;
            continue;
        }
        Free(it->second);
        // erase returns the next entry, so the loop advances here or by ++it, not both.
        it = meshes_.erase(it);
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (alive(it->first)) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.id);
        it = textures_.erase(it);
    }
}

}  // namespace engine
