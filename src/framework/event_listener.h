#pragma once

#include <array>
#include <cstring>
#include <type_traits>

#include "platform/core/handle.h"
#include "platform/core/object.h"

// A callback bound to an engine object and one of its methods. Two listeners are equal when both the
// object and the method are the same. Invoking a listener whose object was destroyed does nothing.
class EventListener {
public:
    template <class T>
    EventListener(T* target, void (T::*method)()) : target_(static_cast<engine::Object*>(target)) {
        static_assert(std::is_base_of_v<engine::Object, T>, "listeners are bound to engine objects");
        static_assert(sizeof(method) <= sizeof(method_), "member pointer too large");
        std::memcpy(method_.data(), &method, sizeof(method));
        invoke_ = [](engine::Object* object, const MethodBytes& bytes) {
            void (T::*m)();
            std::memcpy(&m, bytes.data(), sizeof(m));
            (static_cast<T*>(object)->*m)();
        };
    }

    void Invoke() const {
        if (engine::Object* object = target_.Get()) invoke_(object, method_);
    }
    bool TargetAlive() const { return static_cast<bool>(target_); }
    // The object the listener is bound to, or null once it was destroyed.
    engine::Object* Target() const { return target_.Get(); }

    friend bool operator==(const EventListener& a, const EventListener& b) {
        return a.target_ == b.target_ && a.method_ == b.method_;
    }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    engine::Handle<engine::Object> target_;
    MethodBytes method_{};
    void (*invoke_)(engine::Object*, const MethodBytes&);
};
