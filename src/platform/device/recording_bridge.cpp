/*
 * Plays the part of an Android device inside the process, so haptics code can run and be checked
 * without one. Objects handed out are FakeObjects behind PlatformRefs, and the call methods tell
 * them apart by kind, then match method name, argument types and result type exactly; what matches
 * nothing ends in a BridgeError worded like Java's. The path of a vibration is activity, vibrator
 * service, then either plain timings or an effect built through the effect class, and it ends in
 * Output with a length and a strength. Calls are recorded before they are checked, so failed ones
 * show up in the record too.
 */
#include "platform/device/recording_bridge.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "platform/core/debug.h"
#include "platform/device/bridge_errors.h"

namespace engine {

namespace {

constexpr std::string_view kEffectClass = "android.os.VibrationEffect";
// Effects kept for reuse: one in play and one just replaced are enough for a caller that keeps the last.
constexpr std::size_t kSpareEffects = 4;

// Feeds the operating-system text alone; what the bridge supports is decided from the numeric
// level, so a level without an entry here still works and merely reads "unknown".
std::string ReleaseOf(int apiLevel) {
    switch (apiLevel) {
        case 24:
            return "7.0";
        case 25:
            return "7.1.2";
        case 26:
            return "8.0.0";
        case 27:
            return "8.1.0";
        case 28:
            return "9";
        case 29:
            return "10";
        case 30:
            return "11";
        case 31:
            return "12";
        case 32:
            return "12L";
        case 33:
            return "13";
        case 34:
            return "14";
        default:
            return "unknown";
    }
}

// Pairs each type with the argument at the same index. The indexing is unchecked, so the caller
// must have compared the sizes first.
template <class... T, std::size_t... I>
bool ShapeAt(const std::vector<BridgeArg>& args, std::index_sequence<I...>) {
    return (std::holds_alternative<T>(args[I]) && ...);
}

// Whether the arguments are exactly of the types T...
template <class... T>
bool Shape(const std::vector<BridgeArg>& args) {
    // The size test has to stay on the left: it short-circuits before ShapeAt can index past the
    // end. No conversions are made, so an int32 where an int64 is expected does not match.
    return args.size() == sizeof...(T) && ShapeAt<T...>(args, std::index_sequence_for<T...>{});
}

// Kind and class name must both agree, as a JNI signature includes the result type: asking
// getSystemService for anything but java.lang.Object finds no method.
bool Returns(const ReturnType& returns, ReturnType::Kind kind, std::string_view className = {}) {
    return returns.kind == kind && returns.className == className;
}

[[noreturn]] void NoSuchMethod(const std::string& target, std::string_view method, int apiLevel) {
    throw BridgeError("java.lang.NoSuchMethodError: " + target + "." + std::string(method) +
                      " with these argument and result types does not exist on API level " + std::to_string(apiLevel));
}

[[noreturn]] void IllegalArgument(const std::string& why) {
    throw BridgeError("java.lang.IllegalArgumentException: " + why);
}

// For one-shot effects, where 0 is refused; waveform steps accept 0, so CheckWaveform has its own
// test.
bool ValidAmplitude(int amplitude) { return amplitude == -1 || (amplitude >= 1 && amplitude <= 255); }

// Throws on the first rule broken. `amplitudes` is null for the form that has timings alone, which
// skips both amplitude checks.
void CheckWaveform(const std::vector<std::int64_t>& timings, const std::vector<std::int32_t>* amplitudes, int repeat) {
    if (amplitudes && amplitudes->size() != timings.size())
        IllegalArgument("timing and amplitude arrays must be of equal length");
    if (std::any_of(timings.begin(), timings.end(), [](std::int64_t t) { return t < 0; }))
        IllegalArgument("timings must all be >= 0");
    // all_of is true for an empty list, so this also refuses a waveform without timings.
    if (std::all_of(timings.begin(), timings.end(), [](std::int64_t t) { return t == 0; }))
        IllegalArgument("at least one timing must be > 0");
    if (amplitudes && std::any_of(amplitudes->begin(), amplitudes->end(),
                                  [](std::int32_t a) { return a != -1 && (a < 0 || a > 255); }))
        IllegalArgument("amplitudes must all be DEFAULT_AMPLITUDE or between 0 and 255");
    // The cast keeps the comparison signed; against an unsigned size, -1 would become huge and be
    // refused. With 3 timings, -1 to 2 pass.
    if (repeat < -1 || repeat >= static_cast<int>(timings.size()))
        IllegalArgument("repeat index must be within the bounds of the timings array");
}

// The length of a waveform after its leading wait.
std::int64_t WaveLength(const std::vector<std::int64_t>& timings) {
    // Pauses between pulses count: {0, 100, 50, 100} gives 250. The empty case must be caught
    // before begin() + 1, since Vibrate can pass an empty pattern here. The int64 start value
    // keeps the sum in 64 bits.
    return timings.empty() ? 0 : std::accumulate(timings.begin() + 1, timings.end(), std::int64_t{0});
}

}  // namespace

// One class serves every kind, so a single dynamic_cast tells this bridge's objects from foreign
// ones and `kind` settles the rest.
class RecordingBridge::FakeObject final : public PlatformObject {
public:
    enum class Kind { Activity, Vibrator, Class, Effect };

    FakeObject(Kind k, std::string n) : kind(k), name(std::move(n)) {}
    std::string Describe() const override {
        return kind == Kind::Effect ? "VibrationEffect#" + std::to_string(number) : name;
    }

    Kind kind;
    std::string name;  // all but effects, which are named by number
    // An effect: its number among the effects made, and what it plays.
    int number = 0;
    // Length and strength as Vibrate passes them to Output, with an amplitude of -1 already turned
    // into 255.
    std::int64_t milliseconds = 0;
    int amplitude = 0;
};

// Level 26 gives a text starting "Android OS 8.0.0 / API-26".
RecordingBridge::RecordingBridge(int apiLevel, bool keepCalls)
    : apiLevel_(apiLevel),
      operatingSystem_("Android OS " + ReleaseOf(apiLevel) + " / API-" + std::to_string(apiLevel) +
                       " (DARTBLINK.DESKTOP/1)"),
      keepCalls_(keepCalls) {}

std::vector<std::string> RecordingBridge::CallTexts() const {
    std::vector<std::string> texts;
    texts.reserve(calls_.size());
    for (const BridgeCall& call : calls_) texts.push_back(call.ToString());
    return texts;
}

PlatformRef RecordingBridge::CurrentActivity() {
    if (!hasActivity_) return nullptr;
    // Made on first use and then kept, so repeated calls return the same object.
    if (!activity_) activity_ = std::make_shared<FakeObject>(FakeObject::Kind::Activity, "activity");
    return activity_;
}

PlatformRef RecordingBridge::FindClass(std::string_view className) {
    Record(nullptr, "FindClass", {std::string(className)});
    // Below level 26 the effect class is reported as null, just like an unknown name, and nothing
    // is thrown; callers can probe for it this way.
    if (className == kEffectClass && apiLevel_ >= 26) {
        if (!effectClass_) effectClass_ = std::make_shared<FakeObject>(FakeObject::Kind::Class, std::string(className));
        return effectClass_;
    }
    return nullptr;
}

BridgeValue RecordingBridge::Call(const PlatformRef& target, std::string_view method, const ReturnType& returns,
                                  const std::vector<BridgeArg>& args) {
    const auto* object = dynamic_cast<const FakeObject*>(target.get());
    Record(&target, method, args);
    // The cast yields null both for a null target and for a foreign object, so null is ruled out
    // first; the next line dereferences the target.
    if (!target) throw NullReferenceError("'" + std::string(method) + "' called on a null object");
    if (!object) throw BridgeError("the object '" + target->Describe() + "' does not belong to this bridge");
    if (object->kind == FakeObject::Kind::Activity && method == "getSystemService" &&
        Returns(returns, ReturnType::Kind::Object, "java.lang.Object") && Shape<std::string>(args)) {
        // An unavailable service is a null object, not an error, so callers must test the result
        // before calling vibrate on it.
        if (std::get<std::string>(args[0]) != "vibrator" || !hasVibrator_) return PlatformRef{};
        if (!vibrator_) vibrator_ = std::make_shared<FakeObject>(FakeObject::Kind::Vibrator, "vibrator");
        return vibrator_;
    }
    if (object->kind == FakeObject::Kind::Vibrator && Returns(returns, ReturnType::Kind::Void)) {
        if (method == "vibrate") return Vibrate(args);
        if (method == "cancel" && args.empty()) {
            Output(0, 0);
            return {};
        }
    }
    NoSuchMethod(object->name, method, apiLevel_);
}

BridgeValue RecordingBridge::CallStatic(const PlatformRef& type, std::string_view method, const ReturnType& returns,
                                        const std::vector<BridgeArg>& args) {
    const auto* object = dynamic_cast<const FakeObject*>(type.get());
    Record(&type, method, args);
    if (!type) throw NullReferenceError("static '" + std::string(method) + "' called on a null class");
    // A foreign object and one of this bridge's non-class objects are refused alike; `type` is
    // known to be non-null by now.
    if (!object || object->kind != FakeObject::Kind::Class) throw BridgeError("'" + type->Describe() + "' is no class");
    if (object->name == kEffectClass && Returns(returns, ReturnType::Kind::Object, kEffectClass) &&
        (method == "createOneShot" || method == "createWaveform"))
        return CreateEffect(method, args);
    NoSuchMethod(object->name, method, apiLevel_);
}

// Picks the overload by argument types. The forms without an effect carry no amplitude and play at
// 255.
BridgeValue RecordingBridge::Vibrate(const std::vector<BridgeArg>& args) {
    if (Shape<std::int64_t>(args)) {
        Output(std::get<std::int64_t>(args[0]), 255);
        return {};
    }
    if (Shape<std::vector<std::int64_t>, std::int32_t>(args)) {
        const auto& timings = std::get<std::vector<std::int64_t>>(args[0]);
        // With 4 timings, 3 is the last index accepted. The signed cast lets -1, meaning no
        // repeat, through.
        if (std::get<std::int32_t>(args[1]) >= static_cast<int>(timings.size()))
            throw BridgeError("java.lang.ArrayIndexOutOfBoundsException: the repeat index is past the pattern");
        Output(WaveLength(timings), 255);
        return {};
    }
    // The class name compared is the declared parameter type, as in a signature; the object itself
    // is checked below. Under level 26 this overload is missing and the call ends in NoSuchMethod.
    if (apiLevel_ >= 26 && Shape<ObjectArg>(args) && std::get<ObjectArg>(args[0]).className == kEffectClass) {
        const PlatformRef& effect = std::get<ObjectArg>(args[0]).object;
        const auto* fake = dynamic_cast<const FakeObject*>(effect.get());
        if (!effect) throw BridgeError("java.lang.NullPointerException: vibrate with a null effect");
        if (!fake || fake->kind != FakeObject::Kind::Effect)
            throw BridgeError("java.lang.ClassCastException: '" + effect->Describe() + "' is no VibrationEffect");
        Output(fake->milliseconds, fake->amplitude);
        return {};
    }
    NoSuchMethod("vibrator", "vibrate", apiLevel_);
}

BridgeValue RecordingBridge::CreateEffect(std::string_view method, const std::vector<BridgeArg>& args) {
    std::shared_ptr<FakeObject> effect;
    // A count of 1 means the list is the sole owner. Taking an effect that a caller still holds
    // would change its length, strength and number under them.
    for (auto& spare : spareEffects_)
        if (spare.use_count() == 1) effect = spare;
    if (!effect) {
        effect = std::make_shared<FakeObject>(FakeObject::Kind::Effect, "");
        // With four effects already in the list, a further one is handed out without being kept
        // and goes when its last holder lets go.
        if (spareEffects_.size() < kSpareEffects) spareEffects_.push_back(effect);
    }
    if (method == "createOneShot" && Shape<std::int64_t, std::int32_t>(args)) {
        const std::int64_t ms = std::get<std::int64_t>(args[0]);
        const int amplitude = std::get<std::int32_t>(args[1]);
        if (ms <= 0) IllegalArgument("timing must be positive (timing=" + std::to_string(ms) + ")");
        if (!ValidAmplitude(amplitude))
            IllegalArgument("amplitude must either be DEFAULT_AMPLITUDE, or between 1 and 255 inclusive (amplitude=" +
                            std::to_string(amplitude) + ")");
        effect->milliseconds = ms;
        effect->amplitude = amplitude == -1 ? 255 : amplitude;
    } else if (method == "createWaveform" &&
               Shape<std::vector<std::int64_t>, std::vector<std::int32_t>, std::int32_t>(args)) {
        const auto& timings = std::get<std::vector<std::int64_t>>(args[0]);
        const auto& amplitudes = std::get<std::vector<std::int32_t>>(args[1]);
        CheckWaveform(timings, &amplitudes, std::get<std::int32_t>(args[2]));
        effect->milliseconds = WaveLength(timings);
        // One strength stands for the whole waveform, its strongest step: {0, 128, 0, 64} gives
        // 128. The maximum is -1 when every step has the default, which then plays as 255.
        const int peak = amplitudes.empty() ? 0 : *std::max_element(amplitudes.begin(), amplitudes.end());
        effect->amplitude = peak == -1 ? 255 : peak;
    } else if (method == "createWaveform" && Shape<std::vector<std::int64_t>, std::int32_t>(args)) {
        const auto& timings = std::get<std::vector<std::int64_t>>(args[0]);
        CheckWaveform(timings, nullptr, std::get<std::int32_t>(args[1]));
        effect->milliseconds = WaveLength(timings);
        effect->amplitude = 255;
    } else {
        NoSuchMethod(std::string(kEffectClass), method, apiLevel_);
    }
    // Counted after the checks, so a refused effect uses up no number. A reused object gets a new
    // one and reads as a new effect in the record.
    effect->number = ++effectsMade_;
    return PlatformRef(std::move(effect));
}

void RecordingBridge::Record(const PlatformRef* target, std::string_view method, const std::vector<BridgeArg>& args) {
    // Leaves before any text or argument copy is made.
    if (!keepCalls_ && !logCalls_) return;
    // A class lookup has no target; a call on a null object reads "null".
    BridgeCall call{!target ? "" : *target ? (*target)->Describe() : "null", std::string(method), args};
    if (logCalls_) Debug::Log("bridge: " + call.ToString());
    if (!keepCalls_) return;
    // Room is made before adding, so the record stays within kMaxCalls.
    if (calls_.size() >= kMaxCalls) calls_.pop_front();
    calls_.push_back(std::move(call));
}

void RecordingBridge::Output(std::int64_t milliseconds, int amplitude) const {
    // Calling an empty std::function would throw, so without an output set the vibration is
    // dropped here.
    if (output_) output_(milliseconds, amplitude);
}

}  // namespace engine
