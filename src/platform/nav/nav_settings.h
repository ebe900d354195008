#pragma once

namespace engine {

// How the path-finding service builds its navigation mesh. Lengths in metres, angles in degrees.
struct NavSettings {
    // The walkable area keeps this far from walls and obstacles.
    float agentRadius = 0.5f;
    // Places lower than this under an overhang are not walkable.
    float agentHeight = 2.0f;
    // The highest step an agent walks up.
    float maxClimb = 0.4f;
    // The steepest walkable slope.
    float maxSlope = 45.0f;
    // Horizontal and vertical size of the voxels the level is sampled with: smaller is finer and slower.
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    // Cells along each side of a tile of the mesh: a change to the level rebuilds only the tiles around it, so
    // smaller tiles make that quicker and the whole scan a little slower.
    int tileCells = 48;
    // Agents the crowd has room for before it grows.
    int crowdCapacity = 128;

    bool operator==(const NavSettings&) const = default;
};

}  // namespace engine
