/*
 * Writes the panel's name to the event log whenever the component is enabled.
 */
#include "level/end_panel_event.h"

#include "framework/event_log.h"

void EndPanelEvent::OnEnable() { EventLog::Of(context()).Add("panel_shown").Text("panel", panel); }
