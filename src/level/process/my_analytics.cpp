/*
 * Initializes the analytics service, taken from the engine context, in the start step.
 */
#include "level/process/my_analytics.h"

#include "platform/analytics/analytics.h"
#include "platform/core/engine_context.h"

void MyAnalytics::OnStart() { context().Service<engine::Analytics>().Initialize(); }
