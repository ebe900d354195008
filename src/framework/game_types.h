#pragma once

// The small enumerations that several subsystems of the game share.

// Kind of a hittable thing; selects its hit-particle pool.
enum class PropType { Box = 0, Oil = 1, Wall = 2, Enemy = 3, EnmeyDart = 4 };

// Where a pool's clones live: under the pool registry, on the world-space canvas, on the screen canvas.
enum class PoolType { Obj = 0, UI = 1, ScreenUI = 2 };

enum class PlayerState { Idel = 0, Run = 1, Attack = 2, BeHurt = 3, Dead = 4 };

enum class EnemyState { Idel = 0, Trace = 1, Attack = 2, Dead = 3 };

// Haptic kinds, passed as the level of a vibration request.
enum class HapticTypes {
    Selection = 0,
    LightImpact = 1,
    MediumImpact = 2,
    HeavyImpact = 3,
    Success = 4,
    Warning = 5,
    Failure = 6
};

enum class DirectionEnum { X = 0, Y = 1, Z = 2 };

// Process ids of the process state machine; ids are ints, and one without a name here is written as its number.
// Tutorial and Play are the game scene's two processes: the first level's guided run and the play after it.
enum class EnumProcess { None = 0, Tutorial = 1, Play = 2 };
