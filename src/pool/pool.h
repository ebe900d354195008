#pragma once

#include <string>
#include <vector>

#include "framework/game_types.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "pool/clone_queue.h"

// The clones of one template, handed out again and again. Every clone the pool ever made stays in its queue,
// ordered by last hand-out; clones come back when their users deactivate them. The pool never destroys one.
class Pool {
public:
    Pool() = default;
    explicit Pool(std::string name, int count = 1, PoolType kind = PoolType::Obj, bool reuseReturned = false);

    // Clones made by Initialize.
    int size = 1;
    PoolType poolType = PoolType::Obj;
    // The name of the template in the context's template library; it is also the pool's key.
    std::string templateName;
    // true: reuse clones their users deactivated, grow while all are in use.
    // false: take over the clone handed out longest ago while it is still active, else make a new one.
    bool repeat = false;

    const std::string& Template() const { return templateName; }
    int runTimeSize() const { return queue.size(); }
    // Clones made ahead of need and not yet handed out (they are in no queue).
    int stockSize() const { return static_cast<int>(stock_.size()); }
    const CloneQueue& Queue() const { return queue; }
    // The transform the clones are made under, or null.
    engine::Transform* Parent() const { return parent.Get(); }

    // A new queue of `size` inactive clones under `parentTransform` (when given; else under the parent
    // from before).
    void Initialize(engine::Transform* parentTransform);

    // A clone by the reuse rule, activated, then placed (world position, world rotation, local scale, in
    // that order). It keeps its parent, the pool's parent object.
    engine::GameObject& PreparedObject();
    engine::GameObject& PreparedObject(const engine::Vector3& position);
    engine::GameObject& PreparedObject(const engine::Vector3& position, const engine::Quaternion& rotation);
    engine::GameObject& PreparedObject(const engine::Vector3& position, const engine::Quaternion& rotation,
                                       const engine::Vector3& localScale);

    // Makes inactive clones until `spare` of them wait apart from the queue; whenever the reuse rule asks for
    // a new clone it takes one of these instead of cloning the template. Called while a level is built, with
    // the most the level can ask for, so that play does not clone. Hand-outs stay as they were: which clone
    // is reused and when the queue grows do not change, only where a new clone comes from.
    void Stock(int spare);

    // Deactivates every clone, in queue order; nothing before Initialize.
    void DesAll();

private:
    engine::GameObject& TakeClone();
    engine::GameObject& MakeClone();
    // A clone from the stock, else a fresh one.
    engine::GameObject& NewClone();
    void DropGoneStock();

    CloneQueue queue;
    std::vector<engine::Handle<engine::GameObject>> stock_;
    engine::Handle<engine::Transform> parent;
    bool initialized = false;
};
