#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The analytics service's own settings: its keys, never built into the code. They come from the environment
// (DARTBLINK_ANALYTICS_GAME_KEY, DARTBLINK_ANALYTICS_SECRET_KEY) or from "analytics.json" in the data folder
// ({"gameKey": "...", "secretKey": "..."}); the environment wins. The file sink needs neither; a network sink
// would. Keys are never logged or written into events.
struct AnalyticsConfig {
    static constexpr const char* kFileName = "analytics.json";

    std::string gameKey;
    std::string secretKey;

    // Reads the settings; a broken file logs one line and counts as absent.
    static AnalyticsConfig Load(const std::filesystem::path& dataFolder);
};

}  // namespace engine
