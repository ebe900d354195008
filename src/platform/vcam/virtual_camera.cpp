/*
 * Stamps a camera on each enable and priority change, and keeps it in the rig while enabled.
 */
#include "platform/vcam/virtual_camera.h"

#include "platform/vcam/camera_rig.h"

namespace engine {

namespace {
// Shared by all cameras, so their stamps can be compared.
std::uint64_t nextStamp = 0;
}  // namespace

void VirtualCamera::SetPriority(int priority) {
    priority_ = priority;
    stamp_ = ++nextStamp;
}

void VirtualCamera::OnEnable() {
    stamp_ = ++nextStamp;
    context().Service<CameraRig>().Add(*this);
}

void VirtualCamera::OnDisable() { context().Service<CameraRig>().Remove(*this); }

}  // namespace engine
