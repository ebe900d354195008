/*
 * Decides whether a haptic may play and how often. OnCreate loads the stored flag through the
 * VibratorEnable setter, which also writes it back and tells the listeners; Trigger then checks
 * that flag, and UpdateTrigger adds a time gap which OnFrame counts down. The state is static, so
 * callers need no manager object, but storing the flag and running down the gap both depend on one
 * in the scene.
 */
#include "data/sound/vibrator_manager.h"

#include <charconv>
#include <exception>
#include <string>

#include "data/settings_keys.h"
#include "data/sound/android_taptic.h"
#include "framework/game_types.h"
#include "platform/core/context_resets.h"
#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/device/device_bridge.h"
#include "platform/store/settings_service.h"

SwitchEvent VibratorManager::OnSwitch;
bool VibratorManager::vibratorEnable = false;
float VibratorManager::timer = 0.0f;
bool VibratorManager::failing = false;
engine::Handle<VibratorManager> VibratorManager::instance;
// The initialiser runs for its side effect: it registers ResetState, so that static state does not
// leak from one context into the next.
const bool VibratorManager::resetsWithContext = engine::ContextResets::Add(&VibratorManager::ResetState);

void VibratorManager::ResetState() {
    vibratorEnable = false;
    timer = 0.0f;
    failing = false;
    instance.Reset();
    // Listeners of the last context would reach objects that are gone.
    OnSwitch.Clear();
}

void VibratorManager::VibratorEnable(bool value) {
    vibratorEnable = value;
    // Without a manager there is no context to reach the settings through; the flag still changes
    // in memory and the listeners are still told.
    if (VibratorManager* manager = instance.Get()) {
        SettingsKeys::VibratorEnable.Write(manager->context().Service<engine::SettingsService>().store(),
                                           value ? 1 : 0);
    } else {
        engine::Debug::LogWarning("VibratorManager: no VibratorManager in the scene; \"VibratorEnable\" is not stored");
    }
    if (OnSwitch.HasListeners()) OnSwitch.Raise(value);
}

SwitchEvent::Token VibratorManager::BindEvent(SwitchEvent::Listener actionEvent) {
    const SwitchEvent::Token token = OnSwitch.Add(std::move(actionEvent));
    // This reaches the earlier listeners too, and it runs before the caller has the token, so a
    // listener must accept a repeated value and must not count on its token yet.
    OnSwitch.Raise(vibratorEnable);
    return token;
}

void VibratorManager::Trigger(int level) {
    if (!vibratorEnable) return;
    std::string failure;
    try {
        AndroidTaptic::Haptic(static_cast<HapticTypes>(level));
        failing = false;
        return;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "an unknown failure";
    }
    // A success clears the mark, so failures in a row log one warning, and a failure after a
    // working haptic logs again.
    if (!failing) engine::Debug::LogWarning("VibratorManager: haptic skipped (" + failure + ")");
    failing = true;
}

void VibratorManager::UpdateTrigger(int i) {
    if (timer > 0.0f) return;
    Trigger(i);
    // The gap starts even when Trigger played nothing. With frames of 0.02 s it runs 0.05, 0.03,
    // 0.01, -0.01, so the next haptic may come after the third frame.
    timer = kTriggerGap;
}

bool VibratorManager::IsiPad() {
    return engine::DeviceBridge::Current().DeviceModel().find("iPad") != std::string::npos;
}

bool VibratorManager::IsTapticEngine() {
    if (IsiPad()) return false;
    // "iPhone9,1" -> 9, "iPhone10,3" -> 10: models after 8 have the engine. Other shapes have none.
    const std::string model = engine::DeviceBridge::Current().DeviceModel();
    // The generation starts at index 6, right after the six letters of "iPhone", so a shorter
    // string has no digit to read.
    if (model.size() < 7) return false;
    std::string digits(1, model[6]);
    if (model.size() > 7 && model[7] != ',') digits += model[7];
    int generation = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), generation);
    // Both characters must be digits: a letter in either place stops the parse early or fails it,
    // and the answer is false.
    if (ec != std::errc() || end != digits.data() + digits.size()) return false;
    return generation > 8;
}

void VibratorManager::OnCreate() {
    // The instance must be set before the setter runs, because the setter stores the flag through
    // it.
    instance = this;
    // Any stored value but 1 counts as off and is written back as 0.
    VibratorEnable(SettingsKeys::VibratorEnable.Read(context().Service<engine::SettingsService>().store()) == 1);
}

void VibratorManager::OnFrame() {
    if (timer > 0.0f) timer -= context().time().deltaTime();
}
