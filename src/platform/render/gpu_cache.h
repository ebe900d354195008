#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/object_id.h"

namespace engine {

class Mesh;
class Texture;

// The GPU copies of meshes and textures, made on first use and made again after the asset changes; keyed by
// the asset's id, so an asset made after another one died never finds the dead one's buffers. Needs the GL
// context current for its whole life.
class GpuCache {
public:
    struct MeshBuffers {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ibo = 0;
        GLsizei indexCount = 0;
        std::uint32_t version = 0;
    };

    GpuCache();
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    // The vertex array of a mesh: its vertices on attributes 0-3; attributes 4-7 (the instance's world matrix)
    // are enabled with a divisor of 1, and the caller points them at its instance data.
    const MeshBuffers& Get(const Mesh& mesh);
    GLuint Get(const Texture& texture);
    // Frees the copies of assets that no longer exist.
    void Sweep();

    // Points attributes 0-3 at MeshVertex records in the bound array buffer.
    static void SetVertexLayout();
    // Points attributes 4-7 at world matrices from `byteOffset` in the bound array buffer.
    static void SetInstanceLayout(std::size_t byteOffset);

private:
    struct TextureEntry {
        GLuint id = 0;
        std::uint32_t version = 0;
    };
    // Sends the levels below the bound texture's first one.
    void UploadMipLevels(const Texture& texture);
    // Fills one level of the bound texture, into its storage if it has it.
    void SetLevel(const Texture& texture, int level, int width, int height, const std::uint8_t* pixels) const;
    static std::uint64_t Key(ObjectId id) { return static_cast<std::uint64_t>(id.index) << 32 | id.generation; }

    std::unordered_map<std::uint64_t, MeshBuffers> meshes_;
    std::unordered_map<std::uint64_t, TextureEntry> textures_;
    bool storage_ = false;  // the GL allocates a texture's levels at once (glTexStorage2D)
    std::vector<std::uint8_t> mipScratch_[2];  // the two levels being made, in turn
};

}  // namespace engine
