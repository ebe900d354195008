#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/engine_context.h"
#include "platform/store/settings_store.h"

namespace engine {

// The settings store of one engine context: `ctx.Service<SettingsService>().store()`. The app opens it on the
// data folder before the scene is built; tests open it on a temporary folder. A store that nobody opened lives in
// memory (with one log line), so nothing is ever written to a folder by accident.
class SettingsService : public EngineService {
public:
    explicit SettingsService(EngineContext& /*context*/) {}

    // Opens the store in `folder` (closing any store open before). Answers whether a file backs it; when not,
    // the store lives in memory and the log says why.
    bool Open(const std::filesystem::path& folder);
    // A store in memory only, for runs that must leave nothing behind.
    void OpenInMemory();

    SettingsStore& store();

private:
    std::unique_ptr<SettingsStore> store_;
};

}  // namespace engine
