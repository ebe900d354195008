#pragma once

#include <ostream>
#include <string>
#include <vector>

// Pictures of levels as a player sees them, for looking at the game without a screen: each level is played
// alone in a hidden window (SDL's offscreen driver is enough), and two frames of it are saved as PNGs into the
// output folder, named after the level file: "NAME.png" one second into play, and "NAME_throw.png" while the
// ninja's dart flies after a drag and release of the stick.
struct LevelShotsOptions {
    std::string outDir;
    std::vector<std::string> levelFiles;  // empty: every shipped level
    int width = 540;                      // window points, portrait like the game's
    int height = 960;
};

// The frames of one level's run (counted from 1): the first shot is taken as frame `kPlayFrame` is drawn; the
// stick is pushed straight up the screen from `kDragFrame` for `kDragFrames` frames and let go, which throws; the
// second shot is taken `kFlightFrames` frames after the release.
struct LevelShotsTiming {
    static constexpr int kPlayFrame = 60;
    // Late enough that the camera's ease into the zoomed view, which quickens with the time since start, is
    // mostly done by the second shot.
    static constexpr int kDragFrame = 200;
    static constexpr int kDragFrames = 12;
    static constexpr int kFlightFrames = 36;
};

// Runs the shots; 0 when every level was shot, 1 when there was no OpenGL window, 2 when a level or the folder
// failed (each problem is one line on `err`). Each file written is one line on `out`.
int RunLevelShots(const LevelShotsOptions& options, std::ostream& out, std::ostream& err);

// Parses `level_shots OUT_DIR [LEVEL_FILE...]`; false with a usage line in `error`.
bool ParseLevelShotsArgs(const std::vector<std::string>& args, LevelShotsOptions& options, std::string& error);
