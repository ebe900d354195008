#pragma once

#include "framework/base_behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/ui/text.h"

// The money one level brought, written into the next-level panel's label ("+35"): the money total when the
// panel shows less the total when the level began. On the game canvas, beside the panel it fills.
class LevelMoneyLabel : public BaseBehaviour {
public:
    engine::Handle<engine::GameObject> panel;
    engine::Handle<engine::Text> amount;

    int earned() const { return earned_; }

protected:
    void OnFrame() override;

private:
    engine::Handle<engine::GameObject> level_;  // the level instance the baseline belongs to
    int atLevelStart_ = 0;
    int earned_ = 0;
    int shown_ = -1;  // the amount the label holds; -1 before the first
};
