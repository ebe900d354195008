/*
 * Checks which calls AndroidTaptic makes on the Android bridge, by comparing the texts a
 * RecordingBridge keeps. The tests go in through AndroidTaptic directly or through
 * VibratorManager::Trigger, which turns a level into a haptic. From API level 26 a haptic builds a
 * VibrationEffect and hands it to the vibrator; below that it passes plain durations. The
 * vibrator, the effect class and the API level are kept after their first use and got afresh for a
 * newly installed bridge, so a test's expected calls start with the lookups.
 */
#include "data/sound/android_taptic.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "data/sound/vibrator_manager.h"
#include "platform/core/debug.h"
#include "platform/device/bridge_errors.h"
#include "platform/device/device_bridge.h"
#include "platform/device/recording_bridge.h"
#include "support/test_world.h"

using engine::DeviceBridge;
using engine::RecordingBridge;
using Calls = std::vector<std::string>;

namespace {

// The lookups as the recording bridge writes them. kEffectClass is only a prefix; the tests append
// the factory call to it.
const std::string kGetVibrator = "activity.getSystemService(\"vibrator\")";
const std::string kFindEffect = "FindClass(\"android.os.VibrationEffect\")";
const std::string kEffectClass = "android.os.VibrationEffect.";

// A fresh recording device; AndroidTaptic starts afresh with it.
RecordingBridge& Device(int apiLevel) { return DeviceBridge::Install(std::make_unique<RecordingBridge>(apiLevel)); }

// What one haptic of `type` asks of a fresh device of `apiLevel`.
Calls FirstHaptic(int apiLevel, HapticTypes type) {
    // Installing a bridge drops what was kept from the one before, so the lookups show up in each
    // result.
    RecordingBridge& bridge = Device(apiLevel);
    AndroidTaptic::Haptic(type);
    return bridge.CallTexts();
}

// Haptics go through VibratorManager, whose flag must be on.
class AndroidTapticTest : public ::testing::Test {
protected:
    void SetUp() override {
        // OnSwitch is static, so it is cleared before a new VibratorManager is added; otherwise
        // what an earlier test left there would carry over.
        VibratorManager::OnSwitch.Clear();
        world.Create("Vibrator").AddComponent<VibratorManager>();
    }
    void TearDown() override { DeviceBridge::Uninstall(); }

    testing_support::TestWorld world;
};

}  // namespace

TEST_F(AndroidTapticTest, EveryKindOnApiLevel26IsAOneShotOrAWaveform) {
    // The number counts the effects made on one device. Each case has a new device, so it is 1
    // throughout.
    const std::string vibrateEffect = "vibrator.vibrate(VibrationEffect#1)";
    // A one-shot takes milliseconds and a strength up to 255. A waveform takes waits and pulses in
    // turn, the strength for each, and -1 for no repeat. Success, for example, waits 0 ms, ticks
    // 20 ms at 40, pauses 20 ms and ends with 80 ms at 255.
    const std::vector<std::pair<HapticTypes, std::string>> cases{
        {HapticTypes::Selection, "createOneShot(20L, 40)"},
        {HapticTypes::LightImpact, "createOneShot(20L, 40)"},
        {HapticTypes::MediumImpact, "createOneShot(40L, 120)"},
        {HapticTypes::HeavyImpact, "createOneShot(80L, 255)"},
        {HapticTypes::Success, "createWaveform(long[]{0, 20, 20, 80}, int[]{0, 40, 0, 255}, -1)"},
        {HapticTypes::Warning, "createWaveform(long[]{0, 80, 20, 40}, int[]{0, 255, 0, 120}, -1)"},
        {HapticTypes::Failure,
         "createWaveform(long[]{0, 40, 20, 40, 20, 80, 20, 20}, int[]{0, 120, 0, 120, 0, 255, 0, 40}, -1)"},
    };
    for (const auto& [type, create] : cases)
        EXPECT_EQ(FirstHaptic(26, type), (Calls{kGetVibrator, kFindEffect, kEffectClass + create, vibrateEffect}))
            << static_cast<int>(type);
    EXPECT_EQ(FirstHaptic(31, HapticTypes::LightImpact).size(), 4u) << "and so on later API levels";
}

TEST_F(AndroidTapticTest, EveryKindBeforeApiLevel26IsAPlainVibration) {
    // VibrationEffect does not exist on these levels, so the durations stay the same but the
    // strengths are lost: a light and a heavy impact differ only by 20 ms against 80 ms. The
    // effect class is not even looked up.
    const std::vector<std::pair<HapticTypes, std::string>> cases{
        {HapticTypes::Selection, "vibrator.vibrate(20L)"},
        {HapticTypes::LightImpact, "vibrator.vibrate(20L)"},
        {HapticTypes::MediumImpact, "vibrator.vibrate(40L)"},
        {HapticTypes::HeavyImpact, "vibrator.vibrate(80L)"},
        {HapticTypes::Success, "vibrator.vibrate(long[]{0, 20, 20, 80}, -1)"},
        {HapticTypes::Warning, "vibrator.vibrate(long[]{0, 80, 20, 40}, -1)"},
        {HapticTypes::Failure, "vibrator.vibrate(long[]{0, 40, 20, 40, 20, 80, 20, 20}, -1)"},
    };
    for (const auto& [type, vibrate] : cases)
        EXPECT_EQ(FirstHaptic(25, type), (Calls{kGetVibrator, vibrate})) << static_cast<int>(type);
}

TEST_F(AndroidTapticTest, TriggerOfALightImpactByApiLevel) {
    RecordingBridge& old = Device(25);
    VibratorManager::Trigger(1);
    EXPECT_EQ(old.CallTexts(), (Calls{kGetVibrator, "vibrator.vibrate(20L)"}));

    RecordingBridge& current = Device(26);
    VibratorManager::Trigger(1);
    VibratorManager::Trigger(0);
    // Levels 1 and 0 give the same tick. The second one adds only its own effect, numbered 2, and
    // the vibrate call.
    EXPECT_EQ(current.CallTexts(),
              (Calls{kGetVibrator, kFindEffect, kEffectClass + "createOneShot(20L, 40)",
                     "vibrator.vibrate(VibrationEffect#1)", kEffectClass + "createOneShot(20L, 40)",
                     "vibrator.vibrate(VibrationEffect#2)"}))
        << "the vibrator and the effect class are got once";
}

TEST_F(AndroidTapticTest, LevelsOutsideTheKindsDoNothing) {
    // The kinds take levels 0 to 6, so 7 is the first one past them.
    for (int level : {7, 8, 100, -1, -100}) {
        RecordingBridge& bridge = Device(26);
        VibratorManager::Trigger(level);
        // The vibrator is still fetched before the level is found to match no kind, but no effect
        // is made. A new device for each level makes that lookup appear each time.
        EXPECT_EQ(bridge.CallTexts(), (Calls{kGetVibrator})) << level;
    }
}

TEST_F(AndroidTapticTest, AnUnreadableApiLevelSkipsTheHapticAndIsReadAgainNextTime) {
    // The level is read from the three characters after the first dash. These texts have no dash,
    // nothing after it, one character only, and letters instead of digits.
    for (const char* os : {"Linux 6.1.0 x86_64", "Android OS 8.0.0 / API-", "Android OS / API-2", "API-xy (1)"}) {
        engine::LogCapture log;
        RecordingBridge& bridge = Device(26);
        bridge.SetOperatingSystem(os);
        EXPECT_NO_THROW(VibratorManager::Trigger(1));
        EXPECT_NO_THROW(VibratorManager::Trigger(1));
        EXPECT_EQ(bridge.CallTexts(), (Calls{kGetVibrator})) << os;
        // Called directly, the parse failure reaches the caller; Trigger above catches it and logs
        // one line for both attempts.
        EXPECT_THROW(AndroidTaptic::AndroidSDKVersion(), std::invalid_argument) << "nothing was cached";
        EXPECT_EQ(log.Lines().size(), 1u) << "one line for a run of failures: " << os;

        // The bridge stays the same and only its text changes, so a level of 29 shows that the
        // earlier failures were not kept.
        bridge.SetOperatingSystem("Android OS 10 / API-29 (QKQ1.190910.002/V12.0.3.0)");
        VibratorManager::Trigger(1);
        EXPECT_EQ(bridge.CallTexts().back(), "vibrator.vibrate(VibrationEffect#1)") << os;
        EXPECT_EQ(AndroidTaptic::AndroidSDKVersion(), 29);
    }
}

TEST_F(AndroidTapticTest, TheApiLevelIsTheThreeCharactersAfterTheFirstDash) {
    // A blank among the three characters does no harm: "25 " gives 25 and " 26" gives 26.
    const std::vector<std::pair<const char*, int>> cases{
        {"Android OS 7.1.2 / API-25 (N2G47H/4230219)", 25},
        {"Android OS 14 / API-34 (UP1A.231005.007/10754064)", 34},
        {"Android OS 8.0.0 / API- 26 (x)", 26},
        {"X-100", 100},
    };
    for (const auto& [os, level] : cases) {
        Device(26).SetOperatingSystem(os);
        EXPECT_EQ(AndroidTaptic::AndroidSDKVersion(), level) << os;
    }
}

TEST_F(AndroidTapticTest, WithoutAVibratorObjectNothingVibrates) {
    RecordingBridge& current = Device(26);
    current.SetHasVibrator(false);
    AndroidTaptic::Haptic(HapticTypes::LightImpact);
    AndroidTaptic::Haptic(HapticTypes::Success);
    AndroidTaptic::Vibrate();
    // The effects are built all the same and only the vibrate calls are left out. The vibrator is
    // asked for once in three haptics, so an empty answer is kept as well.
    EXPECT_EQ(current.CallTexts(),
              (Calls{kGetVibrator, kFindEffect, kEffectClass + "createOneShot(20L, 40)",
                     kEffectClass + "createWaveform(long[]{0, 20, 20, 80}, int[]{0, 40, 0, 255}, -1)"}));
    EXPECT_THROW(AndroidTaptic::AndroidCancelVibrations(), engine::NullReferenceError)
        << "cancelling needs the vibrator";

    RecordingBridge& old = Device(25);
    old.SetHasVibrator(false);
    AndroidTaptic::Haptic(HapticTypes::LightImpact);
    AndroidTaptic::Haptic(HapticTypes::Failure);
    // Below level 26 there is no effect to build, so the single lookup is all that remains.
    EXPECT_EQ(old.CallTexts(), (Calls{kGetVibrator}));

    RecordingBridge& noActivity = Device(26);
    noActivity.SetHasActivity(false);
    EXPECT_NO_THROW(VibratorManager::Trigger(1));
    // Without an activity there is nothing to ask for the vibrator, so that lookup is missing too,
    // yet the effect is still made.
    EXPECT_EQ(noActivity.CallTexts(), (Calls{kFindEffect, kEffectClass + "createOneShot(20L, 40)"}));
}

TEST_F(AndroidTapticTest, TheOtherVibrations) {
    RecordingBridge& current = Device(26);
    AndroidTaptic::Vibrate();
    AndroidTaptic::AndroidVibrate(std::vector<std::int64_t>{0, 30, 10, 30}, -1);
    AndroidTaptic::AndroidCancelVibrations();
    AndroidTaptic::Vib();
    // Vibrate uses a plain 40 ms even on level 26, so the effect class is first looked up for the
    // pattern, whose waveform has no strengths. Vib fetches the vibrator again instead of using
    // the kept one, hence the second lookup.
    EXPECT_EQ(current.CallTexts(),
              (Calls{kGetVibrator, "vibrator.vibrate(40L)", kFindEffect,
                     kEffectClass + "createWaveform(long[]{0, 30, 10, 30}, -1)", "vibrator.vibrate(VibrationEffect#1)",
                     "vibrator.cancel()", kGetVibrator, "vibrator.vibrate(400L)"}));

    RecordingBridge& old = Device(25);
    // The last argument is the index in the pattern to repeat from; it is passed on unchanged,
    // here 1 instead of -1.
    AndroidTaptic::AndroidVibrate(std::vector<std::int64_t>{0, 30, 10, 30}, 1);
    EXPECT_EQ(old.CallTexts(), (Calls{kGetVibrator, "vibrator.vibrate(long[]{0, 30, 10, 30}, 1)"}));
}

namespace {

// A device whose effect class answers every call with a null-reference failure, or another failure.
class FailingBridge final : public engine::AndroidBridge {
public:
    // Calls other than CallStatic go to an inner recording device, so the vibrator, the effect
    // class and the API level are found as usual and the failure comes exactly where the effect is
    // created.
    explicit FailingBridge(bool nullReference) : nullReference_(nullReference) {}
    engine::PlatformRef CurrentActivity() override { return device_.CurrentActivity(); }
    engine::PlatformRef FindClass(std::string_view name) override { return device_.FindClass(name); }
    engine::BridgeValue Call(const engine::PlatformRef& target, std::string_view method,
                             const engine::ReturnType& returns, const std::vector<engine::BridgeArg>& args) override {
        return device_.Call(target, method, returns, args);
    }
    engine::BridgeValue CallStatic(const engine::PlatformRef&, std::string_view, const engine::ReturnType&,
                                   const std::vector<engine::BridgeArg>&) override {
        if (nullReference_) throw engine::NullReferenceError("the effect factory is gone");
        throw engine::BridgeError("java.lang.SecurityException: no permission to vibrate");
    }
    std::string OperatingSystem() override { return device_.OperatingSystem(); }
    std::string DeviceModel() override { return device_.DeviceModel(); }

private:
    // Level 26 matters here: below it no static call is made and nothing would fail.
    RecordingBridge device_{26};
    bool nullReference_;
};

}  // namespace

TEST_F(AndroidTapticTest, FailuresStopAtHapticOrAtTrigger) {
    engine::LogCapture log;
    DeviceBridge::Install(std::make_unique<FailingBridge>(true));
    EXPECT_NO_THROW(AndroidTaptic::Haptic(HapticTypes::LightImpact));
    // Haptic catches a null reference itself and logs it, so its caller sees nothing.
    EXPECT_EQ(log.Lines(), (Calls{"AndroidTaptic.Haptic: NullReferenceError: the effect factory is gone"}));

    log.Clear();
    DeviceBridge::Install(std::make_unique<FailingBridge>(false));
    // Other bridge failures pass through Haptic without a log line; Trigger is the one that
    // catches and logs them, which is why a single line is expected after both calls.
    EXPECT_THROW(AndroidTaptic::Haptic(HapticTypes::LightImpact), engine::BridgeError);
    EXPECT_NO_THROW(VibratorManager::Trigger(1));
    EXPECT_EQ(log.Lines(), (Calls{"VibratorManager: haptic skipped (java.lang.SecurityException: no permission to "
                                  "vibrate)"}));
}
