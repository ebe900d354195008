/*
 * Drives the recording bridge the way game code drives Android over JNI: find a class, make an
 * effect with a static call, fetch the vibrator and pass the effect to it. The tests compare the
 * calls it keeps as text, the vibrations it reports to an output callback and the lines it logs.
 * They also pin down which calls it refuses, since arguments, result type and API level must all
 * fit a method. Each test builds its own bridge, so effect numbers start from 1 in each.
 */
#include "platform/device/recording_bridge.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/core/debug.h"
#include "platform/device/bridge_errors.h"

using engine::BridgeError;
using engine::ObjectArg;
using engine::PlatformRef;
using engine::RecordingBridge;
using engine::ReturnType;

namespace {

// Used both to look the class up and as the declared type of results and arguments, which the
// bridge compares with the method's signature.
constexpr const char* kEffect = "android.os.VibrationEffect";

// Gives an empty reference, not an error, when the bridge has no vibrator. Each use adds a
// getSystemService call to the bridge's record.
PlatformRef Vibrator(RecordingBridge& bridge) {
    return engine::AsObject(bridge.Call(bridge.CurrentActivity(), "getSystemService",
                                        ReturnType::Object("java.lang.Object"), {std::string("vibrator")}));
}

// Takes ms as 64 bits and amplitude as 32 because the bridge tells long from int, and
// createOneShot declares a long and then an int. Each use records two calls, FindClass and
// createOneShot.
PlatformRef OneShot(RecordingBridge& bridge, std::int64_t ms, std::int32_t amplitude) {
    return engine::AsObject(
        bridge.CallStatic(bridge.FindClass(kEffect), "createOneShot", ReturnType::Object(kEffect), {ms, amplitude}));
}

}  // namespace

TEST(RecordingBridge, AnswersAsADeviceOfItsApiLevel) {
    RecordingBridge old(25);
    EXPECT_EQ(old.OperatingSystem(), "Android OS 7.1.2 / API-25 (DARTBLINK.DESKTOP/1)");
    EXPECT_FALSE(old.FindClass(kEffect)) << "no VibrationEffect before API level 26";
    const PlatformRef oldVibrator = Vibrator(old);
    ASSERT_TRUE(oldVibrator);
    // API level 25 has the two older forms: a plain duration, and a pattern with a repeat index,
    // where -1 means play once.
    EXPECT_NO_THROW(old.Call(oldVibrator, "vibrate", ReturnType::Void(), {std::int64_t{20}}));
    EXPECT_NO_THROW(
        old.Call(oldVibrator, "vibrate", ReturnType::Void(), {std::vector<std::int64_t>{0, 20}, std::int32_t{-1}}));

    RecordingBridge current(26);
    EXPECT_EQ(current.OperatingSystem(), "Android OS 8.0.0 / API-26 (DARTBLINK.DESKTOP/1)");
    const PlatformRef effect = OneShot(current, 20, 40);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->Describe(), "VibrationEffect#1");
    EXPECT_NO_THROW(current.Call(Vibrator(current), "vibrate", ReturnType::Void(), {ObjectArg{effect, kEffect}}));
    // The effect comes from the other bridge because this one can't make any; what is refused is
    // the vibrate overload itself.
    EXPECT_THROW(old.Call(oldVibrator, "vibrate", ReturnType::Void(), {ObjectArg{effect, kEffect}}), BridgeError)
        << "vibrate(VibrationEffect) does not exist on API level 25";

    // Making the effect comes first, then the vibrator lookup nested in the vibrate call, then
    // vibrate itself. Longs are written with an L and ints without, so 20L and 40 show which types
    // were passed. Asking for the current activity leaves no entry.
    EXPECT_EQ(current.CallTexts(), (std::vector<std::string>{
                                       "FindClass(\"android.os.VibrationEffect\")",
                                       "android.os.VibrationEffect.createOneShot(20L, 40)",
                                       "activity.getSystemService(\"vibrator\")",
                                       "vibrator.vibrate(VibrationEffect#1)",
                                   }));
}

TEST(RecordingBridge, RefusesWhatThePlatformRefuses) {
    RecordingBridge bridge(26);
    const PlatformRef vibrator = Vibrator(bridge);
    const PlatformRef type = bridge.FindClass(kEffect);
    const ReturnType effect = ReturnType::Object(kEffect);
    using Args = std::vector<engine::BridgeArg>;
    // Each row breaks one rule. Amplitudes 0 and 256 lie just outside 1 to 255, and a duration of
    // 0 is too short. Two timings need two amplitudes, a repeat index of 2 is past the end of a
    // two-step pattern, a pattern of zeros plays nothing, and createWave is no method of the
    // class.
    const std::vector<std::pair<const char*, Args>> refusedEffects{
        {"createOneShot", {std::int64_t{20}, std::int32_t{0}}},
        {"createOneShot", {std::int64_t{20}, std::int32_t{256}}},
        {"createOneShot", {std::int64_t{0}, std::int32_t{40}}},
        {"createOneShot", {std::int32_t{20}, std::int32_t{40}}},  // an int where a long is declared
        {"createWaveform", {std::vector<std::int64_t>{0, 20}, std::vector<std::int32_t>{0}, std::int32_t{-1}}},
        {"createWaveform", {std::vector<std::int64_t>{0, 20}, std::vector<std::int32_t>{0, 40}, std::int32_t{2}}},
        {"createWaveform", {std::vector<std::int64_t>{0, 0}, std::int32_t{-1}}},
        {"createWave", {std::vector<std::int64_t>{0, 20}, std::int32_t{-1}}},
    };
    for (const auto& [method, args] : refusedEffects)
        EXPECT_THROW(bridge.CallStatic(type, method, effect, args), BridgeError) << method << " " << args.size();

    EXPECT_THROW(bridge.CallStatic(type, "createOneShot", ReturnType::Object("java.lang.Object"),
                                   {std::int64_t{20}, std::int32_t{40}}),
                 BridgeError)
        << "the result type is part of the method, as over JNI";
    // The declared type alone is not enough: a null effect is refused here, and on the next line
    // an object of another class passed under the effect's name.
    EXPECT_THROW(bridge.Call(vibrator, "vibrate", ReturnType::Void(), {ObjectArg{nullptr, kEffect}}), BridgeError);
    EXPECT_THROW(bridge.Call(vibrator, "vibrate", ReturnType::Void(), {ObjectArg{vibrator, kEffect}}), BridgeError);
    EXPECT_THROW(
        bridge.Call(vibrator, "vibrate", ReturnType::Void(), {std::vector<std::int64_t>{0, 20}, std::int32_t{2}}),
        BridgeError);
    // A null target raises a different error from a refused call, so callers can tell the two
    // apart.
    EXPECT_THROW(bridge.Call(nullptr, "cancel", ReturnType::Void(), {}), engine::NullReferenceError);
    EXPECT_EQ(bridge.calls().back().ToString(), "null.cancel()") << "refused calls are kept too";
}

TEST(RecordingBridge, DevicesWithoutActivityOrVibrator) {
    RecordingBridge noVibrator(26);
    noVibrator.SetHasVibrator(false);
    EXPECT_FALSE(Vibrator(noVibrator));
    RecordingBridge noActivity(26);
    noActivity.SetHasActivity(false);
    EXPECT_FALSE(noActivity.CurrentActivity());
}

TEST(RecordingBridge, TellsTheOutputWhatTheVibratorPlaysAndLogsCallsWhenAsked) {
    RecordingBridge bridge(26);
    // Each entry is a duration in milliseconds and an amplitude, in the order played.
    std::vector<std::pair<std::int64_t, int>> played;
    bridge.SetVibrationOutput([&](std::int64_t ms, int amplitude) { played.emplace_back(ms, amplitude); });
    engine::LogCapture log;
    bridge.SetLogCalls(true);
    const PlatformRef vibrator = Vibrator(bridge);
    const PlatformRef type = bridge.FindClass(kEffect);
    bridge.Call(vibrator, "vibrate", ReturnType::Void(), {std::int64_t{30}});
    bridge.Call(vibrator, "vibrate", ReturnType::Void(), {ObjectArg{OneShot(bridge, 20, 40), kEffect}});
    // Timings and amplitudes pair up by index: no wait, 20 ms at 40, 20 ms of silence, then 80 ms
    // at 255.
    const PlatformRef wave = engine::AsObject(bridge.CallStatic(
        type, "createWaveform", ReturnType::Object(kEffect),
        {std::vector<std::int64_t>{0, 20, 20, 80}, std::vector<std::int32_t>{0, 40, 0, 255}, std::int32_t{-1}}));
    bridge.Call(vibrator, "vibrate", ReturnType::Void(), {ObjectArg{wave, kEffect}});
    bridge.Call(vibrator, "cancel", ReturnType::Void(), {});
    // A plain vibrate(30) is reported at full amplitude 255. The waveform comes as one entry with
    // its total length, 0 + 20 + 20 + 80 = 120, and cancel as {0, 0}.
    EXPECT_EQ(played, (std::vector<std::pair<std::int64_t, int>>{{30, 255}, {20, 40}, {120, 255}, {0, 0}}));
    EXPECT_TRUE(
        log.Contains("bridge: android.os.VibrationEffect.createWaveform(long[]{0, 20, 20, 80}, "
                     "int[]{0, 40, 0, 255}, -1)"));
}

TEST(RecordingBridge, KeepsOnlyTheLatestCalls) {
    RecordingBridge bridge(26);
    // Five calls more than the limit push out Thing0 to Thing4, which leaves Thing5 at the front.
    // The lookups count as calls although no such classes exist.
    for (std::size_t i = 0; i < RecordingBridge::kMaxCalls + 5; ++i)
        bridge.FindClass("java.lang.Thing" + std::to_string(i));
    EXPECT_EQ(bridge.calls().size(), RecordingBridge::kMaxCalls);
    EXPECT_EQ(bridge.calls().front().ToString(), "FindClass(\"java.lang.Thing5\")");
}

TEST(RecordingBridge, OneKeepingNoCallsStillPlaysAndLogsWhenAsked) {
    // With false the bridge keeps no calls, so calls() stays empty while the output and the log
    // still work.
    RecordingBridge bridge(26, false);
    std::vector<std::pair<std::int64_t, int>> played;
    bridge.SetVibrationOutput([&](std::int64_t ms, int amplitude) { played.emplace_back(ms, amplitude); });
    const PlatformRef vibrator = Vibrator(bridge);
    bridge.Call(vibrator, "vibrate", ReturnType::Void(), {ObjectArg{OneShot(bridge, 20, 40), kEffect}});
    EXPECT_TRUE(bridge.calls().empty());
    EXPECT_EQ(played, (std::vector<std::pair<std::int64_t, int>>{{20, 40}}));
    engine::LogCapture log;
    bridge.SetLogCalls(true);
    bridge.Call(vibrator, "vibrate", ReturnType::Void(), {std::int64_t{30}});
    EXPECT_TRUE(log.Contains("bridge: vibrator.vibrate(30L)"));
    EXPECT_TRUE(bridge.calls().empty());
}

TEST(RecordingBridge, EveryEffectIsANewOneWhileItsHolderKeepsIt) {
    RecordingBridge bridge(26, false);
    std::vector<PlatformRef> held;
    // Holding all six references at once forbids the bridge from handing out the same object
    // twice.
    for (int i = 0; i < 6; ++i) held.push_back(OneShot(bridge, 20 + i, 40));
    for (std::size_t i = 0; i < held.size(); ++i) {
        EXPECT_EQ(held[i]->Describe(), "VibrationEffect#" + std::to_string(i + 1));
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(held[i], held[j]);
    }
    // Effects let go of may be made again, under a new name and playing what the new one asks for.
    held.clear();
    std::vector<std::pair<std::int64_t, int>> played;
    bridge.SetVibrationOutput([&](std::int64_t ms, int amplitude) { played.emplace_back(ms, amplitude); });
    // Neither 50 nor 60 was used by the earlier effects, so old values left in a reused object
    // would show in played.
    const PlatformRef again = OneShot(bridge, 50, 60);
    // Numbering goes on after the six effects above, even though they have been let go.
    EXPECT_EQ(again->Describe(), "VibrationEffect#7");
    bridge.Call(Vibrator(bridge), "vibrate", ReturnType::Void(), {ObjectArg{again, kEffect}});
    EXPECT_EQ(played, (std::vector<std::pair<std::int64_t, int>>{{50, 60}}));
}
