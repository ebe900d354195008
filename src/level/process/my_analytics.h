#pragma once

#include "framework/base_behaviour.h"

// Starts the analytics service at start; its keys and settings are the service's own.
class MyAnalytics : public BaseBehaviour {
protected:
    void OnStart() override;
};
