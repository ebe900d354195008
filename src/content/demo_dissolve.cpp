/*
 * Runs a clock round one period and writes it to the material as a rising and falling ramp.
 */
#include "content/demo_dissolve.h"

#include "platform/core/engine_context.h"

void DemoDissolve::OnFrame() {
    if (!material || period <= 0.0f) return;
    clock_ = engine::ScalarMath::Repeat(clock_ + context().time().deltaTime(), period);
    // With a period of 4, clock 1 gives 0.5, clock 2 gives 1 and clock 3 gives 0.5 again.
    material->SetFloat("_Dissolve", engine::ScalarMath::PingPong(clock_ * 2.0f / period, 1.0f));
}
