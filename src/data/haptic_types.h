#pragma once

// Haptic kinds; the integer level passed to VibratorManager::Trigger is one of these values.
enum class HapticTypes {
    Selection = 0,
    LightImpact = 1,
    MediumImpact = 2,
    HeavyImpact = 3,
    Success = 4,
    Warning = 5,
    Failure = 6,
};
