/*
 * Carries bridge calls to Java through JNI. A call's argument and return types are spelled out as
 * a JNI signature, which finds the method; the arguments are then converted, the method is
 * invoked, and the answer comes back as a BridgeValue. Objects that outlive a call are held by
 * global references inside a PlatformRef, while local references are deleted as soon as they are
 * done with. Java exceptions are cleared after each step that may raise one, and failed calls
 * become BridgeError.
 */
#ifdef __ANDROID__

#include "platform/device/jni_bridge.h"

#include <SDL.h>
#include <SDL_system.h>
#include <jni.h>

#include <type_traits>

#include "platform/device/bridge_errors.h"

namespace engine {

namespace {

// A JNI environment belongs to one thread, so it is asked for at each use instead of being stored
// in the bridge.
JNIEnv* Env() {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    if (!env) throw BridgeError("no JNI environment on this thread");
    return env;
}

// A Java object or class held by a global reference for as long as a PlatformRef points at it.
class JniObject final : public PlatformObject {
public:
    // The local reference stays the caller's to delete; this object owns only the global one it
    // makes.
    JniObject(JNIEnv* env, jobject local, std::string name) : ref_(env->NewGlobalRef(local)), name_(std::move(name)) {}
    ~JniObject() override {
        // Asks SDL directly instead of through Env(), which throws: an exception leaving a
        // destructor would end the process.
        if (JNIEnv* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv())) env->DeleteGlobalRef(ref_);
    }
    std::string Describe() const override { return name_; }
    jobject get() const { return ref_; }

private:
    jobject ref_;
    std::string name_;
};

// Wraps a local reference (deleting it) as a PlatformRef; null stays null.
PlatformRef Wrap(JNIEnv* env, jobject local, std::string name) {
    if (!local) return nullptr;
    auto object = std::make_shared<JniObject>(env, local, std::move(name));
    env->DeleteLocalRef(local);
    return object;
}

// Gives null both for an empty ref and for an object made by another kind of bridge, since only a
// JniObject holds a Java reference. The result is borrowed and lives as long as the ref does.
jobject Raw(const PlatformRef& ref) {
    const auto* object = dynamic_cast<const JniObject*>(ref.get());
    return object ? object->get() : nullptr;
}

// JNI wants slashes where Java source has dots: "android.os.VibrationEffect" becomes
// "android/os/VibrationEffect".
std::string Slashed(std::string_view className) {
    std::string name(className);
    for (char& c : name)
        if (c == '.') c = '/';
    return name;
}

std::string ObjectType(std::string_view className) { return "L" + Slashed(className) + ";"; }

// The signature letters for one argument. Objects use their declared class, not their runtime
// class, because JNI matches a method's parameter types exactly.
std::string TypeOf(const BridgeArg& arg) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int64_t>)
                return "J";
            else if constexpr (std::is_same_v<T, std::int32_t>)
                return "I";
            else if constexpr (std::is_same_v<T, std::vector<std::int64_t>>)
                return "[J";
            else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>)
                return "[I";
            else if constexpr (std::is_same_v<T, std::string>)
                return "Ljava/lang/String;";
            else
                return ObjectType(v.className);
        },
        arg);
}

std::string TypeOf(const ReturnType& returns) {
    switch (returns.kind) {
        case ReturnType::Kind::Void:
            return "V";
        case ReturnType::Kind::Int:
            return "I";
        case ReturnType::Kind::Long:
            return "J";
        case ReturnType::Kind::String:
            return "Ljava/lang/String;";
        case ReturnType::Kind::Object:
            return ObjectType(returns.className);
    }
    return "V";
}

// Copies the characters so that the Java buffer can be released at once. A null string reads as
// "", the same as an empty one.
std::string JavaString(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string out = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(text, chars);
    return out;
}

// Clears a pending Java exception and throws it on as a BridgeError with its toString().
void ThrowIfPending(JNIEnv* env, const std::string& where) {
    if (!env->ExceptionCheck()) return;
    jthrowable thrown = env->ExceptionOccurred();
    // Must come before the lookups below: JNI forbids most calls while an exception is pending.
    env->ExceptionClear();
    std::string text = "a Java exception";
    if (thrown) {
        jclass objectClass = env->FindClass("java/lang/Object");
        jmethodID toString = objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
        if (toString) {
            auto description = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
            // When toString() itself throws, the general text is kept, and the second exception is
            // cleared so that it cannot leak into the next JNI call.
            if (!env->ExceptionCheck()) text = JavaString(env, description);
            env->ExceptionClear();
            if (description) env->DeleteLocalRef(description);
        }
        if (objectClass) env->DeleteLocalRef(objectClass);
        env->DeleteLocalRef(thrown);
    }
    throw BridgeError(where + ": " + text);
}

// Local references made for one call's arguments, deleted when the call ends.
class LocalRefs {
public:
    explicit LocalRefs(JNIEnv* env) : env_(env) {}
    ~LocalRefs() {
        for (jobject ref : refs_) env_->DeleteLocalRef(ref);
    }
    // A copy would delete the same references twice.
    LocalRefs(const LocalRefs&) = delete;
    LocalRefs& operator=(const LocalRefs&) = delete;
    jobject Keep(jobject ref) {
        if (ref) refs_.push_back(ref);
        return ref;
    }

private:
    JNIEnv* env_;
    std::vector<jobject> refs_;
};

// Fills the union member that matches the letter TypeOf gives for the same argument; the two must
// change together. Arrays and strings are new Java objects, registered with `locals` so that they
// are deleted even when a later argument throws.
jvalue ToJava(JNIEnv* env, LocalRefs& locals, const BridgeArg& arg) {
    jvalue value{};
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int64_t>) {
                value.j = static_cast<jlong>(v);
            } else if constexpr (std::is_same_v<T, std::int32_t>) {
                value.i = static_cast<jint>(v);
            } else if constexpr (std::is_same_v<T, std::vector<std::int64_t>>) {
                jlongArray array = env->NewLongArray(static_cast<jsize>(v.size()));
                // A failed allocation leaves an exception pending, so it is checked before the
                // array is filled.
                ThrowIfPending(env, "NewLongArray");
                std::vector<jlong> copy(v.begin(), v.end());
                env->SetLongArrayRegion(array, 0, static_cast<jsize>(copy.size()), copy.data());
                value.l = locals.Keep(array);
            } else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) {
                jintArray array = env->NewIntArray(static_cast<jsize>(v.size()));
                ThrowIfPending(env, "NewIntArray");
                std::vector<jint> copy(v.begin(), v.end());
                env->SetIntArrayRegion(array, 0, static_cast<jsize>(copy.size()), copy.data());
                value.l = locals.Keep(array);
            } else if constexpr (std::is_same_v<T, std::string>) {
                value.l = locals.Keep(env->NewStringUTF(v.c_str()));
                ThrowIfPending(env, "NewStringUTF");
            } else {
                // The ref's own global reference is passed on, so it is not registered for
                // deletion.
                value.l = Raw(v.object);
            }
        },
        arg);
    return value;
}

// A static field of a platform class, read as text ("" when absent).
std::string StaticText(JNIEnv* env, const char* className, const char* field) {
    jclass type = env->FindClass(className);
    if (!type) {
        env->ExceptionClear();
        return {};
    }
    std::string text;
    if (jfieldID id = env->GetStaticFieldID(type, field, "Ljava/lang/String;")) {
        auto value = static_cast<jstring>(env->GetStaticObjectField(type, id));
        text = JavaString(env, value);
        if (value) env->DeleteLocalRef(value);
    }
    // A missing field leaves NoSuchFieldError pending; it is dropped here and the text stays
    // empty.
    env->ExceptionClear();
    env->DeleteLocalRef(type);
    return text;
}

// Like StaticText, for an int field: a missing class or field gives 0.
int StaticInt(JNIEnv* env, const char* className, const char* field) {
    jclass type = env->FindClass(className);
    if (!type) {
        env->ExceptionClear();
        return 0;
    }
    int value = 0;
    if (jfieldID id = env->GetStaticFieldID(type, field, "I")) value = env->GetStaticIntField(type, id);
    env->ExceptionClear();
    env->DeleteLocalRef(type);
    return value;
}

}  // namespace

PlatformRef JniBridge::CurrentActivity() {
    // Kept after the first success; a null activity is not remembered, so the next call asks
    // again.
    if (!activity_) {
        JNIEnv* env = Env();
        activity_ = Wrap(env, static_cast<jobject>(SDL_AndroidGetActivity()), "activity");
    }
    return activity_;
}

PlatformRef JniBridge::FindClass(std::string_view className) {
    JNIEnv* env = Env();
    jclass type = env->FindClass(Slashed(className).c_str());
    if (!type) {
        // An unknown class is an ordinary answer here, so its exception is cleared and not
        // reported.
        env->ExceptionClear();
        return nullptr;
    }
    return Wrap(env, type, std::string(className));
}

BridgeValue JniBridge::Call(const PlatformRef& target, std::string_view method, const ReturnType& returns,
                            const std::vector<BridgeArg>& args) {
    return Invoke(target, false, method, returns, args);
}

BridgeValue JniBridge::CallStatic(const PlatformRef& type, std::string_view method, const ReturnType& returns,
                                  const std::vector<BridgeArg>& args) {
    return Invoke(type, true, method, returns, args);
}

BridgeValue JniBridge::Invoke(const PlatformRef& target, bool isStatic, std::string_view method,
                              const ReturnType& returns, const std::vector<BridgeArg>& args) {
    const std::string name(method);
    // Checked before anything is asked of JNI; a ref that is not a JniObject counts as null too.
    jobject object = Raw(target);
    if (!object) throw NullReferenceError("'" + name + "' called on a null object");
    JNIEnv* env = Env();
    // For getSystemService with one text argument and an Object result this builds
    // "(Ljava/lang/String;)Ljava/lang/Object;".
    std::string signature = "(";
    for (const BridgeArg& arg : args) signature += TypeOf(arg);
    signature += ")" + TypeOf(returns);
    const std::string where = target->Describe() + "." + name + signature;

    // For a static call the target is the class itself. Otherwise GetObjectClass makes a new local
    // reference.
    jclass type = isStatic ? static_cast<jclass>(object) : env->GetObjectClass(object);
    jmethodID id = isStatic ? env->GetStaticMethodID(type, name.c_str(), signature.c_str())
                            : env->GetMethodID(type, name.c_str(), signature.c_str());
    // Only the reference made here is deleted; in a static call `type` is the target's global
    // reference. The method ID stays usable because the target keeps its class loaded.
    if (!isStatic) env->DeleteLocalRef(type);
    // A failed lookup normally leaves NoSuchMethodError pending, which gives the fuller message;
    // the next line covers a null ID without an exception.
    if (!id) ThrowIfPending(env, where);
    if (!id) throw BridgeError(where + ": no such method");

    // Declared before the conversion so that its destructor runs on every way out, including
    // exceptions.
    LocalRefs locals(env);
    std::vector<jvalue> values;
    values.reserve(args.size());
    for (const BridgeArg& arg : args) values.push_back(ToJava(env, locals, arg));
    const jvalue* v = values.data();
    auto cls = static_cast<jclass>(object);

    // Stays std::monostate for a void method.
    BridgeValue result;
    switch (returns.kind) {
        case ReturnType::Kind::Void:
            isStatic ? env->CallStaticVoidMethodA(cls, id, v) : env->CallVoidMethodA(object, id, v);
            // Each branch checks for an exception before using the result, which means nothing if
            // the method threw.
            ThrowIfPending(env, where);
            break;
        case ReturnType::Kind::Int: {
            const jint r = isStatic ? env->CallStaticIntMethodA(cls, id, v) : env->CallIntMethodA(object, id, v);
            ThrowIfPending(env, where);
            result = static_cast<std::int32_t>(r);
            break;
        }
        case ReturnType::Kind::Long: {
            const jlong r = isStatic ? env->CallStaticLongMethodA(cls, id, v) : env->CallLongMethodA(object, id, v);
            ThrowIfPending(env, where);
            result = static_cast<std::int64_t>(r);
            break;
        }
        case ReturnType::Kind::String:
        case ReturnType::Kind::Object: {
            jobject r = isStatic ? env->CallStaticObjectMethodA(cls, id, v) : env->CallObjectMethodA(object, id, v);
            // The reference is dropped first because ThrowIfPending does not return here.
            if (env->ExceptionCheck()) {
                if (r) env->DeleteLocalRef(r);
                ThrowIfPending(env, where);
            }
            if (returns.kind == ReturnType::Kind::String) {
                result = JavaString(env, static_cast<jstring>(r));
                if (r) env->DeleteLocalRef(r);
            } else {
                // getSystemService is declared to return a plain Object, so the service's name
                // makes a better label: a later failure then reads "vibrator.vibrate(J)V" and not
                // "java.lang.Object.vibrate(J)V".
                const std::string label =
                    name == "getSystemService" && !args.empty() && std::holds_alternative<std::string>(args[0])
                        ? std::get<std::string>(args[0])
                        : returns.className;
                result = Wrap(env, r, label);
            }
            break;
        }
    }
    return result;
}

// A field that cannot be read leaves an empty text or a 0 in the line instead of failing the whole
// description.
std::string JniBridge::OperatingSystem() {
    JNIEnv* env = Env();
    const std::string release = StaticText(env, "android/os/Build$VERSION", "RELEASE");
    const int sdk = StaticInt(env, "android/os/Build$VERSION", "SDK_INT");
    const std::string id = StaticText(env, "android/os/Build", "ID");
    const std::string incremental = StaticText(env, "android/os/Build$VERSION", "INCREMENTAL");
    return "Android OS " + release + " / API-" + std::to_string(sdk) + " (" + id + "/" + incremental + ")";
}

std::string JniBridge::DeviceModel() {
    JNIEnv* env = Env();
    return StaticText(env, "android/os/Build", "MANUFACTURER") + " " + StaticText(env, "android/os/Build", "MODEL");
}

}  // namespace engine

#endif  // __ANDROID__
