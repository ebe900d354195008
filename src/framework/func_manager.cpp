/*
 * Collects the function managers below this object and files them by class name, so that
 * GetManager can look one up through the static instance. Collecting must come before filing,
 * since SaveToDict reads only the list that GetManagers filled.
 */
#include "framework/func_manager.h"

#include "framework/name_code.h"
#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/store/settings_service.h"

void FuncManager::OnCreate() {
    instance = this;
    GetManagers();
    SaveToDict();
}

void FuncManager::GetManagers() {
    managers.clear();
    for (BaseFuncManager* m : gameObject().GetComponentsInChildren<BaseFuncManager>(true)) managers.emplace_back(m);
}

void FuncManager::SaveToDict() {
    managerDict.clear();
    for (const auto& handle : managers) {
        BaseFuncManager* m = handle.Get();
        // A handle is null once its manager was destroyed; such entries are not filed.
        if (!m) continue;
        const std::string key(m->ClassName());
        // emplace does not overwrite, so the first manager of a class stays filed when a second
        // one throws.
        if (!managerDict.emplace(key, handle).second)
            throw engine::DuplicateKeyError("FuncManager: a second manager of class '" + key + "' on '" + m->name() +
                                            "'");
    }
}

BaseFuncManager& FuncManager::Find(std::string_view className) {
    FuncManager* registry = instance.Get();
    if (!registry) throw engine::MissingKeyError("FuncManager: there is no registry in the scene");
    auto it = registry->managerDict.find(className);
    if (it == registry->managerDict.end())
        throw engine::MissingKeyError("FuncManager: no manager of class '" + std::string(className) + "'");
    // The dictionary does not keep managers alive, so a filed handle can have gone null.
    BaseFuncManager* m = it->second.Get();
    if (!m) throw engine::MissingKeyError("FuncManager: the manager '" + std::string(className) + "' was destroyed");
    return *m;
}

void FuncManager::ResetLevel() { context().Service<engine::SettingsService>().store().SetInt(NameCode::LevelNum, 1); }
