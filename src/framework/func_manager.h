#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base_behaviour.h"
#include "framework/base_func_manager.h"
#include "platform/core/errors.h"
#include "platform/core/handle.h"

// The registry of function managers: on creation it files every BaseFuncManager on its own object and
// below it (inactive ones included) under its class name, so that any code can ask for one by class.
class FuncManager : public BaseBehaviour {
public:
    // The last FuncManager created, or null.
    static FuncManager* Instance() { return instance.Get(); }

    // managers <- every manager on this object and its descendants, inactive included, in hierarchy order.
    void GetManagers();
    // managerDict <- the managers by class name; a second manager of one class throws DuplicateKeyError
    // and leaves the ones after it unfiled.
    void SaveToDict();

    // The manager filed under T's class name. Throws MissingKeyError when there is no FuncManager,
    // no manager of that class, or the filed one was destroyed.
    template <class T>
    static T& GetManager() {
        return dynamic_cast<T&>(Find(T::kClassName));
    }

    const std::vector<engine::Handle<BaseFuncManager>>& Managers() const { return managers; }

    // Writes 1 to the settings-store integer "LevelNum", so that the next start loads level 1. Nothing in the
    // game calls it; a scene control may be bound to it.
    void ResetLevel();

protected:
    void OnCreate() override;

private:
    static BaseFuncManager& Find(std::string_view className);

    static inline engine::Handle<FuncManager> instance;
    std::vector<engine::Handle<BaseFuncManager>> managers;
    std::map<std::string, engine::Handle<BaseFuncManager>, std::less<>> managerDict;
};
