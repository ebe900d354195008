/*
 * Owns at most one store, replaced at each open; asking for it before that creates one in memory.
 */
#include "platform/store/settings_service.h"

#include "platform/core/debug.h"

namespace engine {

bool SettingsService::Open(const std::filesystem::path& folder) {
    // The old store makes its last saves and closes before the new one loads.
    store_.reset();
    store_ = std::make_unique<SettingsStore>(folder);
    return store_->persistent();
}

void SettingsService::OpenInMemory() {
    store_.reset();
    store_ = std::make_unique<SettingsStore>();
}

SettingsStore& SettingsService::store() {
    if (!store_) {
        Debug::Log("settings store: no data folder was chosen; settings live in memory for this run");
        OpenInMemory();
    }
    return *store_;
}

}  // namespace engine
