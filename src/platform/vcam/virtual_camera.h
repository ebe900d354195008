#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/vcam/lens_settings.h"

namespace engine {

// A camera pose the camera brain can put the real camera in: its own transform's position and rotation and a
// lens. Among the enabled virtual cameras the highest priority is live; on a tie the one enabled or given its
// priority last wins. A FramingBody on the same object places it relative to a target.
class VirtualCamera final : public Behaviour {
public:
    VirtualCamera() : Behaviour(false) {}

    int priority() const { return priority_; }
    void SetPriority(int priority);
    LensSettings& lens() { return lens_; }
    const LensSettings& lens() const { return lens_; }
    // Grows with each enable and priority change, for breaking priority ties.
    std::uint64_t activationStamp() const { return stamp_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int priority_ = 10;
    LensSettings lens_;
    std::uint64_t stamp_ = 0;
};

}  // namespace engine
