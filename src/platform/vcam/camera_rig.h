#pragma once

#include <vector>

#include "platform/core/engine_context.h"
#include "platform/core/handle.h"
#include "platform/vcam/camera_brain.h"
#include "platform/vcam/framing_body.h"
#include "platform/vcam/virtual_camera.h"

namespace engine {

// Keeps the enabled virtual cameras, bodies and brains of a context and updates them in the Cameras phase:
// bodies first, then brains.
class CameraRig final : public EngineService {
public:
    explicit CameraRig(EngineContext& context);

    void Add(VirtualCamera& camera) { Add(cameras_, camera); }
    void Remove(VirtualCamera& camera) { Remove(cameras_, camera); }
    void Add(FramingBody& body) { Add(bodies_, body); }
    void Remove(FramingBody& body) { Remove(bodies_, body); }
    void Add(CameraBrain& brain) { Add(brains_, brain); }
    void Remove(CameraBrain& brain) { Remove(brains_, brain); }

    // The enabled virtual camera with the highest priority (the latest activated on a tie), or null.
    VirtualCamera* Best() const;

private:
    template <class T>
    static void Add(std::vector<Handle<T>>& list, T& item) {
        for (const auto& h : list)
            if (h.Get() == &item) return;
        list.emplace_back(&item);
    }
    template <class T>
    static void Remove(std::vector<Handle<T>>& list, T& item) {
        for (auto& h : list)
            if (h.Get() == &item) h.Reset();
    }
    void Update();

    EngineContext& context_;
    std::vector<Handle<VirtualCamera>> cameras_;
    std::vector<Handle<FramingBody>> bodies_;
    std::vector<Handle<CameraBrain>> brains_;
};

}  // namespace engine
