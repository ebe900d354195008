#pragma once

#include "framework/base_behaviour.h"

// Put on each level instance by the level manager: it starts together with the level's enemies and, in its first
// frame step (after every start step of that frame), tells the level manager that the level has started.
class LevelStartWatch : public BaseBehaviour {
protected:
    void OnFrame() override;
};
