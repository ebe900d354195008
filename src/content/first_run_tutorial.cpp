/*
 * Steers the player through a first run. EnterProcess finds the level, collects the hint objects
 * and picks the targets for camera and guide; OnUpdate then waits for one press and release to
 * show the tap hint. The two flags link them: entry clears both, so each entry can bring the hint
 * up again.
 */
#include "content/first_run_tutorial.h"

#include "framework/name_code.h"
#include "level/level_manager.h"
#include "level/process/process_manager.h"
#include "platform/core/engine_context.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"
#include "ui/arrow_mark.h"
#include "ui/guide.h"

// Searches depth first, testing root itself before its children; an inactive object hides its
// whole subtree from the search.
engine::GameObject* FirstRunTutorial::FirstTagged(engine::GameObject& root, std::string_view tag) {
    if (!root.activeInHierarchy()) return nullptr;
    if (root.CompareTag(tag)) return &root;
    const engine::Transform& t = root.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (engine::GameObject* found = FirstTagged(t.GetChild(i).gameObject(), tag)) return found;
    return nullptr;
}

void FirstRunTutorial::EnterProcess(const std::any& parameter) {
    engine::GameObject* level = nullptr;
    if (const auto* given = std::any_cast<engine::Handle<engine::GameObject>>(&parameter)) level = given->Get();
    if (!level)
        if (LevelManager* levels = LevelManager::Instance()) level = levels->CurrentLevel();
    pressed_ = false;
    tapShown_ = false;
    showObjs.clear();
    cameraFollowTarget.Reset();
    if (level) {
        for (ArrowMark* mark : level->GetComponentsInChildren<ArrowMark>(true))
            showObjs.emplace_back(&mark->gameObject());
        engine::GameObject* enemy = FirstTagged(*level, NameCode::Enemy);
        if (enemy) cameraFollowTarget = enemy->transform();
        engine::GameObject* goal = enemy ? enemy : FirstTagged(*level, NameCode::FinishLine);
        if (Guide* guide = Guide::Instance(); guide && goal) guide->ShowGuid(goal->transform());
    }
    // Comes last, so the base class starts with the hint objects and the camera target already
    // filled in.
    BaseProcess::EnterProcess(parameter);
}

void FirstRunTutorial::OnUpdate(float /*value*/) {
    if (tapShown_) return;
    const ProcessManager* manager = ProcessManager::Instance();
    if (!manager || manager->currentProcess.Get() != this) return;
    const engine::Input& input = context().Service<engine::Input>();
    // A press on a button (the settings) is no throw.
    if (input.GetPointerDown() && !context().Service<engine::UiSystem>().IsPointerOverUi(input.primaryFinger()))
        pressed_ = true;
    // A press and release within one frame count; a release with no counted press before it does
    // not.
    if (!pressed_ || !input.GetPointerUp()) return;
    // Set even when the hint object is gone, so showing it is tried once per entry.
    tapShown_ = true;
    if (engine::GameObject* hint = tapHint.Get()) hint->SetActive(true);
}
