#pragma once

#include <string_view>

#include "data/sound/switch_event.h"
#include "framework/base_func_manager.h"
#include "platform/core/handle.h"

// Gates haptic feedback by its own stored flag ("VibratorEnable") and hands a requested level to AndroidTaptic.
// All its state is static and lives for the run of a context (each new context starts it afresh); haptics stay off
// until a VibratorManager's creation step has loaded the flag.
class VibratorManager : public BaseFuncManager {
public:
    static constexpr std::string_view kClassName = "VibratorManager";
    std::string_view ClassName() const override { return kClassName; }

    // The least time between two haptics of UpdateTrigger, in scaled seconds.
    static constexpr float kTriggerGap = 0.05f;

    // Told of every change of the flag.
    static SwitchEvent OnSwitch;

    static bool VibratorEnable() { return vibratorEnable; }
    // Stores the flag, writes "VibratorEnable" as 1 or 0, then tells the OnSwitch listeners.
    static void VibratorEnable(bool value);
    static void Switch() { VibratorEnable(!vibratorEnable); }
    // Adds the listener, then tells every listener the current flag. Answers the token that removes it again.
    static SwitchEvent::Token BindEvent(SwitchEvent::Listener actionEvent);

    // Plays the haptic of `level` (a HapticTypes value) when haptics are allowed. Never throws: a failure of the
    // haptic path is logged once per run of failures and goes no further.
    static void Trigger(int level);
    // Trigger, at most once per kTriggerGap of scaled time.
    static void UpdateTrigger(int i);

    // From the device model string.
    static bool IsiPad();
    static bool IsTapticEngine();

    // Set on the scene; the trigger gap is fixed (kTriggerGap) and neither is read.
    int vLevel = 0;
    float fInterval = 0.1f;

protected:
    // Loads the flag ("VibratorEnable", default 1).
    void OnCreate() override;
    // Counts the trigger gap down in scaled time.
    void OnFrame() override;

private:
    // Haptics off, no gap running, no listeners and no manager, for each new context.
    static void ResetState();

    // Defined beside their reset, so that whatever uses them also links the reset in.
    static bool vibratorEnable;
    static float timer;
    static bool failing;
    // The manager whose context holds the settings the flag is written to.
    static engine::Handle<VibratorManager> instance;
    static const bool resetsWithContext;
};
