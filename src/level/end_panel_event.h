#pragma once

#include <string>

#include "framework/base_behaviour.h"

// On an end panel of the game screen: each time the panel is shown, the event log gets "panel_shown" with the
// panel's name ("restart", "next"), whoever showed it.
class EndPanelEvent : public BaseBehaviour {
public:
    std::string panel;

protected:
    void OnEnable() override;
};
