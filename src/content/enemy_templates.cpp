/*
 * Builds the four kinds of enemy and offers them to level files. For each kind,
 * RegisterEnemyTemplates pairs a recipe, which assembles an enemy on a given root, with a
 * catalogue entry, which lists the values a level may set and applies them to an instance. Both
 * start from the same EnemyTuning constant, so the recipe's settings and the entry's values agree.
 * Offer registers the recipe, builds one trial enemy from it and adds the entry only if the check
 * finds nothing missing.
 */
#include "content/enemy_templates.h"

#include <memory>
#include <string>

#include "content/enemy_animation.h"
#include "content/enemy_look.h"
#include "content/enemy_ragdolls.h"
#include "enemy/enemy_first_type.h"
#include "enemy/enemy_fourth_type.h"
#include "enemy/enemy_second_type.h"
#include "enemy/enemy_template_check.h"
#include "enemy/enemy_third_type.h"
#include "framework/name_code.h"
#include "framework/search_utils.h"
#include "level/file/level_template_entry.h"
#include "level/file/level_value_rule.h"
#include "platform/anim/animator.h"
#include "platform/core/debug.h"
#include "platform/nav/destination_setter.h"
#include "platform/nav/path_agent.h"
#include "platform/physics/box_collider.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// The values of one kind that make its fights play well.
struct EnemyTuning {
    EnemyKind kind;
    float traceDistance;
    float attackDistance;
    float tarceSpeed;
    int m_Damage;
    float e_Force;
    float hideWaitTime;
    float insertClipTime;
    float m_Force;  // the throwers' darts
    int m_Health;   // the armoured one's
    float size;     // the model's scale
    // Not multiplied by size when the agent is set up, so it must already allow for the scale: the
    // armoured one has 0.55 at size 1.33.
    float agentRadius;
};

// The guard sees the player coming and raises its shield; it never moves.
constexpr EnemyTuning kGuard{EnemyKind::Guard, 7.0f, 2.0f, 0.0f, 0, 8.0f, 3.0f, 0.0f, 0.0f, 0, 1.0f, 0.45f};
// The melee fighter runs a little slower than the ninja walks (5 m/s) and strikes from just inside its reach,
// so a player who keeps moving gets away.
constexpr EnemyTuning kMelee{EnemyKind::Melee, 8.0f, 1.3f, 3.2f, 1, 8.0f, 3.0f, EnemyClipTimes::kAttackEvent,
                             0.0f, 0, 1.0f, 0.4f};
// The thrower keeps its distance: it closes in slowly and throws from 7 m, a dart at 9 m/s that a sidestep
// dodges.
constexpr EnemyTuning kThrower{EnemyKind::Thrower, 11.0f, 7.0f, 2.4f, 1, 8.0f, 3.0f, EnemyClipTimes::kShootEvent,
                               9.0f, 0, 1.0f, 0.4f};
// The armoured thrower: slow, a third larger, three hits to kill; its bigger darts (1.5 kg) fly at 9 m/s too.
constexpr EnemyTuning kArmoured{EnemyKind::Armoured, 11.0f, 7.5f, 1.8f, 1, 10.0f, 3.0f,
                                EnemyClipTimes::kShootEvent, 13.5f, 3, 1.33f, 0.55f};

constexpr float kBodyHeight = 1.8f;

// Copies only the tuning that all four controller types take. m_Force and m_Health are set by
// BuildEnemy instead, behind compile-time type tests.
template <class Controller>
Controller& AddController(GameObject& root, const EnemyTuning& tune) {
    auto& c = root.AddComponent<Controller>();
    c.propType = PropType::Enemy;
    c.m_Damage = tune.m_Damage;
    c.e_Force = tune.e_Force;
    c.tarceSpeed = tune.tarceSpeed;
    c.insertClipTime = tune.insertClipTime;
    c.hideWaitTime = tune.hideWaitTime;
    return c;
}

// One enemy: the trigger, the agent, the sensor and the controller on the root; the model with its animator,
// clip-event receiver and death halves below; the throwers' shoot point; the replacement body.
template <class Controller>
void BuildEnemy(GameObject& root, const EnemyTuning& tune, const EnemyBodyMaterials& materials,
                const std::shared_ptr<engine::AnimatorController>& animator,
                const std::shared_ptr<engine::AnimatorController>& deadAnimator) {
    // The root itself stays unscaled and only the model and the replacement body get the scale, so
    // sizes and offsets set on the root are multiplied by s by hand.
    const float s = tune.size;
    root.SetTag(std::string(NameCode::Enemy));
    // The centre sits half the height up, so the box stands on the root's origin: at size 1.33 it
    // is 1.8 * 1.33 = 2.394 high with its centre at 1.197.
    root.AddComponent<engine::BoxCollider>(Vector3{0.9f * s, kBodyHeight * s, 0.9f * s},
                                           Vector3{0.0f, 0.5f * kBodyHeight * s, 0.0f})
        .SetTrigger(true);
    auto& agent = root.AddComponent<engine::PathAgent>();
    agent.SetRadius(tune.agentRadius);
    agent.SetHeight(kBodyHeight * s);
    agent.SetMaxSpeed(0.0f);
    agent.SetAngularSpeed(540.0f);
    root.AddComponent<engine::DestinationSetter>();
    root.AddComponent<EnemyAnimationController>();
    auto& sensor = root.AddComponent<CheckEnemyDistance>();
    sensor.traceDistance = tune.traceDistance;
    sensor.attackDistance = tune.attackDistance;
    Controller& controller = AddController<Controller>(root, tune);

    GameObject& model = root.context().CreateObject("Model", &root.transform());
    model.transform().SetLocalScale({s, s, s});
    model.AddComponent<engine::Animator>().SetController(animator);
    model.AddComponent<_AnimationEvent>();
    model.AddComponent<Enemy_Base>();
    BuildEnemyBody(model, tune.kind, materials);
    BuildDeathHalves(model, tune.kind, deadAnimator);
    // The halves are built active and hidden here. The result of Find is used unchecked, so
    // BuildDeathHalves must run first and must name its two children by these same NameCode
    // constants.
    for (std::string_view half : {NameCode::Ninja_Dead_Up, NameCode::Ninja_Dead_Down})
        model.transform().Find(half)->gameObject().SetActive(false);

    // True for Enemy_ThirdType and for classes derived from it. For other controllers the block is
    // not instantiated, so they need neither shootDartPoint nor m_Force.
    if constexpr (std::is_base_of_v<Enemy_ThirdType, Controller>) {
        GameObject& point = root.context().CreateObject("ShootPoint", &root.transform());
        point.transform().SetLocalPosition(Vector3{0.3f, 1.1f, 0.7f} * s);
        controller.shootDartPoint = point.transform();
        controller.m_Force = tune.m_Force;
    }
    if constexpr (std::is_same_v<Enemy_FourthType, Controller>) controller.m_Health = tune.m_Health;

    GameObject& replacement = BuildReplacementBody(root, tune.kind, deadAnimator);
    // This body hangs from the root, not from the model, so the model's scale does not reach it
    // and has to be set again.
    replacement.transform().SetLocalScale({s, s, s});
    replacement.SetActive(false);
    controller.replaceEnemy = replacement;
    SearchUtils::ChangeLayer(root.transform(), NameCode::LayerEnemy);
}

// The values every enemy takes from a level file, then those of its type.
LevelTemplateEntry EnemyEntry(std::string name, const EnemyTuning& tune, bool moves) {
    LevelTemplateEntry entry;
    entry.name = std::move(name);
    entry.kind = LevelEntryKind::Enemy;
    // In each rule the tuned value comes last, after the two bounds it has to lie between: the
    // melee fighter's traceDistance is 8, within 0.5 to 60.
    entry.values = {LevelValueRule::Number("traceDistance", 0.5f, 60.0f, tune.traceDistance),
                    LevelValueRule::Number("attackDistance", 0.0f, 60.0f, tune.attackDistance),
                    LevelValueRule::Number("e_Force", 0.0f, 50.0f, tune.e_Force),
                    LevelValueRule::Number("hideWaitTime", 0.0f, 60.0f, tune.hideWaitTime)};
    // The flag has to match the one given to ApplyEnemyValues, which reads tarceSpeed only for a
    // kind that moves and so relies on this rule being there.
    if (moves) entry.values.push_back(LevelValueRule::Number("tarceSpeed", 0.0f, 12.0f, tune.tarceSpeed));
    return entry;
}

// Sets the shared values on a fresh instance.
void ApplyEnemyValues(GameObject& instance, const LevelValues& values, bool moves) {
    auto* sensor = instance.GetComponent<CheckEnemyDistance>();
    auto* controller = instance.GetComponent<EnemyController_Base>();
    // Both lookups come before any write, so an instance lacking either part is left wholly
    // unchanged.
    if (!sensor || !controller) return;
    sensor->traceDistance = values.Number("traceDistance");
    sensor->attackDistance = values.Number("attackDistance");
    // Only warns; both values are kept. Tracing at 8 with attacking at 9 brings the warning, as
    // does 8 with 8, while the melee fighter's own 8 with 1.3 does not.
    if (sensor->attackDistance >= sensor->traceDistance)
        engine::Debug::LogWarning("Enemy '" + instance.name() +
                                  "': attackDistance is not below traceDistance, so it never traces");
    controller->e_Force = values.Number("e_Force");
    controller->hideWaitTime = values.Number("hideWaitTime");
    if (moves) controller->tarceSpeed = values.Number("tarceSpeed");
}

// Registers the template, checks a fresh instance of it and, when complete, its catalogue entry.
void Offer(engine::EngineContext& context, LevelTemplateCatalog& catalog, engine::TemplateRecipe recipe,
           LevelTemplateEntry entry) {
    const std::string name = entry.name;
    // Registration comes before the check and is not undone when the check fails: what a failed
    // template loses is its catalogue entry.
    context.templates().Register(name, recipe);
    GameObject& holder = context.CreateObject("EnemyTemplateCheck");
    // Made inactive before the trial enemy is built below it, so that enemy is never active in the
    // scene while it is examined.
    holder.SetActive(false);
    GameObject& probe = context.Instantiate(recipe, name, &holder.transform());
    const std::vector<std::string> missing = CheckEnemyTemplate(probe);
    context.DestroyImmediate(holder);
    if (!missing.empty()) {
        std::string line = "Enemy template \"" + name + "\" is left out of the levels: ";
        for (std::size_t i = 0; i < missing.size(); ++i) line += (i ? "; " : "") + missing[i];
        engine::Debug::LogError(line);
        return;
    }
    catalog.Register(std::move(entry));
}

}  // namespace

// Each block makes its kind's living-body materials once, outside the recipe, so all enemies of
// that kind share them; the two animator controllers serve all four kinds. The recipes capture
// these shared pointers by value, which keeps them alive after this function returns.
void RegisterEnemyTemplates(engine::EngineContext& context, LevelTemplateCatalog& catalog) {
    const auto animator = MakeEnemyAnimator();
    const auto deadAnimator = MakeDeadBodyAnimator();

    {
        const auto materials = MakeBodyMaterials(EnemyKind::Guard);
        LevelTemplateEntry entry = EnemyEntry("Enemy_FirstType", kGuard, false);
        // The false here and the one given to EnemyEntry go together: the guard has no tarceSpeed
        // rule, so none is read.
        entry.apply = [](GameObject& o, const LevelValues& v) { ApplyEnemyValues(o, v, false); };
        Offer(context, catalog,
              [=](GameObject& root) { BuildEnemy<Enemy_FirstType>(root, kGuard, materials, animator, deadAnimator); },
              std::move(entry));
    }
    {
        const auto materials = MakeBodyMaterials(EnemyKind::Melee);
        LevelTemplateEntry entry = EnemyEntry("Enemy_SecondType", kMelee, true);
        entry.values.push_back(LevelValueRule::Integer("m_Damage", 0, 10, kMelee.m_Damage));
        entry.apply = [](GameObject& o, const LevelValues& v) {
            ApplyEnemyValues(o, v, true);
            if (auto* c = o.GetComponent<Enemy_SecondType>()) c->m_Damage = v.Integer("m_Damage");
        };
        Offer(context, catalog,
              [=](GameObject& root) { BuildEnemy<Enemy_SecondType>(root, kMelee, materials, animator, deadAnimator); },
              std::move(entry));
    }
    {
        const auto materials = MakeBodyMaterials(EnemyKind::Thrower);
        LevelTemplateEntry entry = EnemyEntry("Enemy_ThirdType", kThrower, true);
        // A level may set the throwers' force but not their m_Damage, which stays at the tuned 1.
        entry.values.push_back(LevelValueRule::Number("m_Force", 1.0f, 60.0f, kThrower.m_Force));
        entry.apply = [](GameObject& o, const LevelValues& v) {
            ApplyEnemyValues(o, v, true);
            if (auto* c = o.GetComponent<Enemy_ThirdType>()) c->m_Force = v.Number("m_Force");
        };
        Offer(context, catalog,
              [=](GameObject& root) { BuildEnemy<Enemy_ThirdType>(root, kThrower, materials, animator, deadAnimator); },
              std::move(entry));
    }
    {
        const auto materials = MakeBodyMaterials(EnemyKind::Armoured);
        LevelTemplateEntry entry = EnemyEntry("Enemy_FourthType", kArmoured, true);
        entry.values.push_back(LevelValueRule::Number("m_Force", 1.0f, 60.0f, kArmoured.m_Force));
        // The lower bound of 1 keeps a level file from asking for an armoured enemy with no
        // health.
        entry.values.push_back(LevelValueRule::Integer("m_Health", 1, 50, kArmoured.m_Health));
        entry.apply = [](GameObject& o, const LevelValues& v) {
            ApplyEnemyValues(o, v, true);
            if (auto* c = o.GetComponent<Enemy_FourthType>()) {
                c->m_Force = v.Number("m_Force");
                c->m_Health = v.Integer("m_Health");
            }
        };
        Offer(context, catalog,
              [=](GameObject& root) {
                  BuildEnemy<Enemy_FourthType>(root, kArmoured, materials, animator, deadAnimator);
              },
              std::move(entry));
    }
}
