/*
 * Holds the numbers the arena's parts share, in metres and seconds, so that building, movement,
 * spawning and timing agree on them.
 */
#pragma once

#include <cstdint>

// The arena's fixed measures and collision layers.
namespace stress_arena {

constexpr double kFrameSeconds = 1.0 / 60.0;
// 50 steps a second against 60 frames a second: on average five steps fall in six frames, so some
// frames have none.
constexpr float kPhysicsStep = 0.02f;
constexpr int kWarmupFrames = 600;
// At 1/60 s a frame this is 60 s of arena time, and the 600 above are 10 s.
constexpr int kMeasuredFrames = 3600;
constexpr std::uint64_t kSeed = 21;

constexpr float kHalfExtent = 20.0f;  // the ground is 40 x 40 m
constexpr float kWallThickness = 0.5f;
constexpr float kWallHeight = 1.0f;
// Two steps each way from the centre put the outer crates at 12 m along an axis.
constexpr float kCrateSpacing = 6.0f;

constexpr float kPlayerRadius = 0.3f;
constexpr float kCharacterHeight = 1.8f;
constexpr float kPlayerCircle = 8.0f;
constexpr float kPlayerSpeed = 4.0f;

constexpr int kChasers = 50;
constexpr float kChaserRadius = 0.35f;
constexpr float kSpawnRing = 16.0f;
constexpr float kChaserSpeed = 3.5f;
constexpr float kReplanSeconds = 0.25f;
constexpr float kCatchDistance = 1.2f;
constexpr float kRunBlendSeconds = 0.1f;

constexpr float kDartSeconds = 0.5f;
constexpr float kDartRadius = 0.1f;
constexpr float kDartSpeed = 20.0f;
constexpr float kDartRange = 15.0f;

constexpr int kBreakables = 12;
constexpr float kBreakSeconds = 0.2f;
constexpr float kPieceSize = 0.25f;
constexpr int kPiecesPerCrate = 8;

constexpr float kExplosionForce = 300.0f;
constexpr float kExplosionRadius = 3.0f;
constexpr float kDebrisSeconds = 3.0f;

constexpr int kCoins = 30;
constexpr float kCoinCircle = 4.0f;
constexpr int kUiImages = 20;
constexpr int kUiTexts = 5;
constexpr float kMoneySeconds = 0.1f;

// Collision layers.
constexpr int kGroundLayer = 0;
constexpr int kWorldLayer = 1;  // walls and the fixed crates
constexpr int kBreakableLayer = 2;
constexpr int kChaserLayer = 3;
constexpr int kPlayerLayer = 4;
// Queries take layers as bits: 1u << 5 is 32.
constexpr int kDebrisLayer = 5;  // ragdoll bodies and crate pieces
constexpr int kDartLayer = 6;

}  // namespace stress_arena
