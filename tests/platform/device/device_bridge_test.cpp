/*
 * Installs recording bridges of chosen API levels and checks which bridge answers and which calls
 * a plain vibration makes on it. The installed bridge is static state shared by all tests in the
 * process, so a test that installs one uninstalls it at the end. Controller rumble is tried only
 * with no controller present.
 */
#include "platform/device/device_bridge.h"

#include <gtest/gtest.h>

#include "platform/core/debug.h"
#include "platform/device/controller_rumble.h"
#include "platform/device/handheld.h"
#include "platform/device/recording_bridge.h"

using engine::DeviceBridge;
using engine::RecordingBridge;

TEST(DeviceBridge, ADesktopAnswersAsApiLevel26UntilAnotherBridgeIsInstalled) {
    // Clears whatever bridge was installed before, so that the default one is what gets asked.
    DeviceBridge::Uninstall();
    ASSERT_NE(DeviceBridge::Recording(), nullptr);
    EXPECT_EQ(DeviceBridge::Recording()->apiLevel(), 26);

    const auto before = DeviceBridge::generation();
    RecordingBridge& old = DeviceBridge::Install(std::make_unique<RecordingBridge>(25));
    EXPECT_EQ(&DeviceBridge::Current(), &old);
    EXPECT_GT(DeviceBridge::generation(), before) << "holders of the old bridge's objects can tell";
    DeviceBridge::Uninstall();
}

TEST(DeviceBridge, HandheldVibrateIsAPlainVibrationAndNeverThrows) {
    RecordingBridge& bridge = DeviceBridge::Install(std::make_unique<RecordingBridge>(26));
    engine::Handheld::Vibrate();
    EXPECT_EQ(bridge.CallTexts(),
              (std::vector<std::string>{"activity.getSystemService(\"vibrator\")", "vibrator.vibrate(400L)"}));

    RecordingBridge& none = DeviceBridge::Install(std::make_unique<RecordingBridge>(26));
    none.SetHasVibrator(false);
    EXPECT_NO_THROW(engine::Handheld::Vibrate());
    // The one call is the request for the vibrator service; with no vibrator returned, no vibrate
    // call follows.
    EXPECT_EQ(none.calls().size(), 1u);
    DeviceBridge::Uninstall();
}

TEST(ControllerRumble, WithoutAControllerNothingRumbles) {
    engine::LogCapture log;
    engine::ControllerRumble rumble;
    EXPECT_FALSE(rumble.Rumble(20, 40));
    EXPECT_FALSE(rumble.Rumble(0, 0));
}
