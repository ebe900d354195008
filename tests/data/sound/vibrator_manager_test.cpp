/*
 * Checks VibratorManager, whose flag, listeners and triggers are reached through static calls,
 * against a RecordingBridge that keeps the text of device calls. Creating a manager loads the flag
 * from the settings, writes it back and tells the listeners; from then on Trigger obeys the flag
 * and UpdateTrigger also waits out a gap in scaled time. Since listeners and bridge are not tied
 * to one test's objects, the fixture resets both around each test. The tests after the fixture's
 * own cover a change of engine context and the reading of device models.
 */
#include "data/sound/vibrator_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/store/settings_service.h"
#include "platform/core/debug.h"
#include "platform/device/device_bridge.h"
#include "platform/device/recording_bridge.h"
#include "support/test_world.h"

using engine::RecordingBridge;
using testing_support::TestWorld;

namespace {

// A fresh recording device at API level 26 and a VibratorManager whose trigger gap has run out.
class VibratorManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        VibratorManager::OnSwitch.Clear();
        bridge = &engine::DeviceBridge::Install(std::make_unique<RecordingBridge>(26));
    }
    void TearDown() override {
        // Listeners bound in a test capture its locals by reference, and those are gone by now, so
        // a later call to one would read dead variables.
        VibratorManager::OnSwitch.Clear();
        engine::DeviceBridge::Uninstall();
    }
    VibratorManager& Create() {
        VibratorManager& manager = world.Create("Vibrator").AddComponent<VibratorManager>();
        // At 60 frames a second three frames just fill the 0.05 s gap; the fourth takes it safely
        // past.
        world.Step(4);
        return manager;
    }
    // Counts by the start of the call text, so the effect passed makes no difference and other
    // device calls are left out.
    int Vibrations() const {
        const auto calls = bridge->CallTexts();
        return static_cast<int>(std::count_if(
            calls.begin(), calls.end(), [](const std::string& call) { return call.starts_with("vibrator.vibrate("); }));
    }

    TestWorld world;
    // Owned by DeviceBridge, so it is valid only from SetUp until the Uninstall in TearDown.
    RecordingBridge* bridge = nullptr;
};

}  // namespace

TEST_F(VibratorManagerTest, CreationLoadsTheFlagWritesItBackAndTellsTheListeners) {
    std::vector<bool> heard;
    // Added before the manager exists, because the flag is announced during creation. The single
    // true expected below also means the four frames after it announce nothing more.
    VibratorManager::OnSwitch.Add([&](bool on) { heard.push_back(on); });
    Create();
    EXPECT_TRUE(VibratorManager::VibratorEnable()) << "a fresh install allows haptics";
    EXPECT_EQ(world.context().Service<engine::SettingsService>().store().GetInt("VibratorEnable", -1), 1);
    EXPECT_EQ(heard, (std::vector<bool>{true}));

    // A stored 2 counts as off here and is written back as 0, whereas AudioManager reads a 2 in
    // its switches as on.
    for (int stored : {0, 2}) {
        TestWorld other;
        other.context().Service<engine::SettingsService>().store().SetInt("VibratorEnable", stored);
        other.Create("Vibrator").AddComponent<VibratorManager>();
        EXPECT_FALSE(VibratorManager::VibratorEnable()) << "stored " << stored;
        EXPECT_EQ(other.context().Service<engine::SettingsService>().store().GetInt("VibratorEnable", -1), 0);
    }
}

TEST_F(VibratorManagerTest, TheFlagGatesTriggerAndSwitchFlipsIt) {
    Create();
    VibratorManager::Switch();
    EXPECT_FALSE(VibratorManager::VibratorEnable());
    EXPECT_EQ(world.context().Service<engine::SettingsService>().store().GetInt("VibratorEnable", -1), 0);
    VibratorManager::Trigger(1);
    EXPECT_EQ(Vibrations(), 0);
    VibratorManager::Switch();
    // The count goes to exactly 1, so the trigger made while the flag was off was dropped, not
    // held back for later.
    VibratorManager::Trigger(1);
    EXPECT_EQ(Vibrations(), 1);
}

TEST_F(VibratorManagerTest, BindEventTellsEveryListenerTheCurrentFlag) {
    Create();
    std::vector<std::string> heard;
    VibratorManager::BindEvent([&](bool on) { heard.push_back(std::string("first:") + (on ? "on" : "off")); });
    const auto second =
        VibratorManager::BindEvent([&](bool on) { heard.push_back(std::string("second:") + (on ? "on" : "off")); });
    // BindEvent adds the listener and then tells the whole list, so the first one hears the flag
    // again when the second is bound.
    EXPECT_EQ(heard, (std::vector<std::string>{"first:on", "first:on", "second:on"}));
    heard.clear();
    VibratorManager::OnSwitch.Remove(second);
    VibratorManager::VibratorEnable(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:off"}));
}

TEST_F(VibratorManagerTest, UpdateTriggerFiresOncePerGapOfScaledTime) {
    Create();
    // Asks for a vibration on each of 60 frames and returns how many got through; taking the count
    // beforehand keeps one run's vibrations out of the next.
    const auto firesInOneSecond = [&] {
        const int before = Vibrations();
        for (int frame = 0; frame < 60; ++frame) {
            VibratorManager::UpdateTrigger(1);
            world.Step(1);
        }
        return Vibrations() - before;
    };
    // A gap of 0.05 s is three frames, so 60 frames let about 60 / 3 = 20 through.
    EXPECT_NEAR(firesInOneSecond(), 20, 1) << "every 0.05 s at 60 frames a second";
    // Lets the last gap run out at full speed first. At a scale of 0.25 the 60 frames then make
    // 0.25 s of scaled time, room for 0.25 / 0.05 = 5 gaps.
    world.Step(4);
    world.context().time().SetTimeScale(0.25f);
    EXPECT_NEAR(firesInOneSecond(), 5, 1) << "in slow motion the gap lasts longer in real time";
}

TEST_F(VibratorManagerTest, WithoutAManagerTheFlagIsKeptButNotStored) {
    engine::LogCapture log;
    VibratorManager::VibratorEnable(true);
    EXPECT_TRUE(VibratorManager::VibratorEnable());
    EXPECT_TRUE(log.Contains("no VibratorManager in the scene; \"VibratorEnable\" is not stored"));
}

TEST(VibratorManagerAcrossContexts, ANewContextStartsWithHapticsOffNoGapAndNoListeners) {
    const auto& bridge = engine::DeviceBridge::Install(std::make_unique<RecordingBridge>(26));
    const auto vibrations = [&] {
        const auto calls = bridge.CallTexts();
        return std::count_if(calls.begin(), calls.end(),
                             [](const std::string& call) { return call.starts_with("vibrator.vibrate("); });
    };
    int heard = 0;
    {
        // The inner scope ends the first context before the second begins; the bridge and heard
        // live outside it because both are compared across the change.
        TestWorld first;
        first.Create("Vibrator").AddComponent<VibratorManager>();
        VibratorManager::BindEvent([&](bool) { ++heard; });
        VibratorManager::UpdateTrigger(1);  // starts the gap
        ASSERT_EQ(vibrations(), 1);
    }
    ASSERT_EQ(heard, 1);

    TestWorld second;
    EXPECT_FALSE(VibratorManager::VibratorEnable()) << "haptics wait for this context's manager";
    VibratorManager::Trigger(1);
    EXPECT_EQ(vibrations(), 1);
    second.Create("Vibrator").AddComponent<VibratorManager>();
    EXPECT_EQ(heard, 1) << "the last context's listener is not told";
    // No step has run since the second world was made, so a gap carried over from the first would
    // swallow this call and leave the count at 1.
    VibratorManager::UpdateTrigger(1);
    EXPECT_EQ(vibrations(), 2) << "no gap is left over from the last context";
    engine::DeviceBridge::Uninstall();
}

TEST(VibratorManagerModel, IsiPadAndIsTapticEngineReadTheDeviceModel) {
    struct Case {
        const char* model;
        bool iPad;
        bool taptic;
    };
    // The models lie on both sides of the rule: iPhone8,4 has no taptic engine and iPhone9,1 has.
    // iPhone10,3 needs the number compared as a number, since as text "10" sorts before "9", and
    // iPhoneX,1 has no number to read there.
    const Case cases[] = {
        {"iPad8,1", true, false},    {"iPhone9,1", false, true},         {"iPhone10,3", false, true},
        {"iPhone8,4", false, false}, {"iPhone7,2", false, false},        {"iPhoneX,1", false, false},
        {"Pixel", false, false},     {"samsung SM-G960F", false, false},
    };
    for (const Case& c : cases) {
        auto& bridge = engine::DeviceBridge::Install(std::make_unique<RecordingBridge>(26));
        bridge.SetDeviceModel(c.model);
        EXPECT_EQ(VibratorManager::IsiPad(), c.iPad) << c.model;
        EXPECT_EQ(VibratorManager::IsTapticEngine(), c.taptic) << c.model;
    }
    engine::DeviceBridge::Uninstall();
}
