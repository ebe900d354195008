#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Which of the 32 layers collide with which. Every pair collides until told otherwise; the matrix is
// symmetric. Layers outside 0..31 never collide.
class LayerMatrix {
public:
    static constexpr int kLayers = 32;
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

    LayerMatrix() { masks_.fill(kAllLayers); }

    bool Collides(int a, int b) const {
        if (!Valid(a) || !Valid(b)) return false;
        return (masks_[static_cast<std::size_t>(a)] >> b) & 1u;
    }
    // Answers false (and changes nothing) for a layer outside 0..31.
    bool SetCollides(int a, int b, bool collide);
    // The layers that collide with `layer`, as a mask.
    std::uint32_t MaskOf(int layer) const { return Valid(layer) ? masks_[static_cast<std::size_t>(layer)] : 0u; }

    static bool Valid(int layer) { return layer >= 0 && layer < kLayers; }

private:
    std::array<std::uint32_t, kLayers> masks_;
};

}  // namespace engine
