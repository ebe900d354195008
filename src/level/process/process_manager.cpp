/*
 * Holds a map from id to process handle and drives whichever process is current. The creation step
 * makes the map, processes file themselves in it at their start, and a switch looks the new one up
 * there before touching the old one.
 */
#include "level/process/process_manager.h"

#include "platform/core/debug.h"

void ProcessManager::OnCreate() {
    SingletonManager::OnCreate();
    currentProcess.Reset();
    processMap.emplace();
}

void ProcessManager::OnFrame() {
    if (BaseProcess* current = currentProcess.Get()) current->OnUpdate(1.0f);
}

void ProcessManager::Register(int id, BaseProcess& process) {
    if (!processMap) return;
    // `emplace` does not overwrite, so a second process with the same id leaves the first in
    // place.
    if (!processMap->emplace(id, engine::Handle<BaseProcess>(&process)).second)
        engine::Debug::Log("processMap have the same key:" + EnumProcessName(id));
}

bool ProcessManager::SetCurrentProcess(int id, const std::any& parameter) {
    BaseProcess* current = currentProcess.Get();
    // Compares with the id the process carries now, which SetProcessId may have changed since it
    // was filed.
    if (current && static_cast<int>(current->processID) == id) return false;
    BaseProcess* next = nullptr;
    if (processMap)
        if (auto it = processMap->find(id); it != processMap->end()) next = it->second.Get();
    if (!next) {
        engine::Debug::Log("SetCurrentProcess is null:" + EnumProcessName(id));
        return false;
    }
    engine::Debug::Log("nextProcess\xEF\xBC\x9A" + next->ToString());
    if (current) current->LeaveProcess();
    // Set before EnterProcess, so that code run on entry already sees the new process as current;
    // LeaveProcess above still sees the old one.
    currentProcess = next;
    next->EnterProcess(parameter);
    return true;
}
