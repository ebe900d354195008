#pragma once

#include <any>
#include <map>
#include <optional>

#include "framework/singleton_manager.h"
#include "level/process/base_process.h"
#include "platform/core/handle.h"

// Keeps the registered processes by id and switches the current one: leaving the old one, then entering the
// new. Failures are debug log lines only; nothing throws and nothing changes.
class ProcessManager : public SingletonManager<ProcessManager> {
public:
    // Empty (no map) until the creation step has run; registrations before that are dropped.
    std::optional<std::map<int, engine::Handle<BaseProcess>>> processMap;
    engine::Handle<BaseProcess> currentProcess;

    // Files `process` under `id`; the first registration of an id stays ("processMap have the same key:" + the
    // id's name for a later one).
    template <class T>
    void RegisterProcess(int id, T& process) {
        Register(id, static_cast<BaseProcess&>(process));
    }
    // Leaves the current process and enters the one filed under `id` with `parameter`. False, with nothing
    // changed, when `id` is the current one's or no live process is filed under it.
    bool SetCurrentProcess(int id, const std::any& parameter = {});
    bool SetCurrentProcess(EnumProcess id, const std::any& parameter = {}) {
        return SetCurrentProcess(static_cast<int>(id), parameter);
    }

protected:
    void OnCreate() override;
    // The current process's OnUpdate, with 1.
    void OnFrame() override;

private:
    void Register(int id, BaseProcess& process);
};
