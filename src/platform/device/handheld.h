#pragma once

namespace engine {

// The device itself, as far as games need it without platform code of their own.
class Handheld {
public:
    // A plain vibration of the default length (400 ms) through the platform's vibrator service. Does nothing on a
    // device without one; a platform failure is logged, never thrown.
    static void Vibrate();

    static constexpr long long kDefaultVibrationMilliseconds = 400;
};

}  // namespace engine
