/*
 * Builds the settings in two layers: the JSON file is read first, then a non-empty environment
 * variable overwrites its own field. One key may therefore come from the file and the other from
 * the environment. Problems with the file end in a log line that names it but no key.
 */
#include "platform/analytics/analytics_config.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/debug.h"

namespace engine {

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A missing key and a value of another type both give an empty string; get<std::string>() on a
// number would throw.
std::string Text(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

AnalyticsConfig AnalyticsConfig::Load(const std::filesystem::path& dataFolder) {
    AnalyticsConfig config;
    if (!dataFolder.empty()) {
        namespace fs = std::filesystem;
        const fs::path file = dataFolder / kFileName;
        std::error_code ec;
        const fs::file_type type = fs::status(file, ec).type();
        // Only a file is read: a pipe would block the game, a device would never end.
        if (type != fs::file_type::regular && type != fs::file_type::not_found)
            Debug::LogWarning("analytics: " +
                              (ec ? "cannot look at '" + file.string() + "' (" + ec.message() + ")"
                                  : "'" + file.string() + "' is not a file") +
                              "; its settings are ignored");
        if (type == fs::file_type::regular) {
            std::ifstream in(file);
            // With exceptions off, malformed or empty text yields a discarded value, which fails
            // is_object() below.
            const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
            if (json.is_object()) {
                config.gameKey = Text(json, "gameKey");
                config.secretKey = Text(json, "secretKey");
            } else {
                Debug::LogWarning("analytics: '" + file.string() + "' is not a JSON object; its settings are ignored");
            }
        }
    }
    // A variable set to nothing counts as unset, so it cannot blank a key from the file.
    if (std::string key = Env("DARTBLINK_ANALYTICS_GAME_KEY"); !key.empty()) config.gameKey = std::move(key);
    if (std::string key = Env("DARTBLINK_ANALYTICS_SECRET_KEY"); !key.empty()) config.secretKey = std::move(key);
    return config;
}

}  // namespace engine
