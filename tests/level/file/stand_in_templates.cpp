#include "stand_in_templates.h"

#include "platform/physics/box_collider.h"

namespace level_test {

namespace {

// Registers both halves under one name, so context and catalogue cannot drift apart. A null
// context skips the recipe, which is enough for tests that parse without instantiating.
void Add(engine::EngineContext* context, LevelTemplateCatalog& catalog, LevelTemplateEntry entry,
         engine::TemplateRecipe recipe) {
    // The context goes first because it needs entry.name, and the next statement moves the entry
    // away.
    if (context) context->templates().Register(entry.name, std::move(recipe));
    catalog.Register(std::move(entry));
}

// Both enemy entries share these rules, each with its minimum, maximum and default. With health
// set, one more rule, m_Health, is accepted.
LevelTemplateEntry Enemy(const char* name, bool health) {
    LevelTemplateEntry entry{name, LevelEntryKind::Enemy, {}, {}};
    entry.values = {LevelValueRule::Number("traceDistance", 0.0f, 100.0f, 8.0f),
                    LevelValueRule::Number("attackDistance", 0.0f, 100.0f, 1.2f),
                    LevelValueRule::Number("tarceSpeed", 0.0f, 50.0f, 3.5f),
                    LevelValueRule::Integer("m_Damage", 0, 1000, 1),
                    LevelValueRule::Number("hideWaitTime", 0.0f, 60.0f, 2.0f)};
    if (health) entry.values.push_back(LevelValueRule::Integer("m_Health", 1, 100, 3));
    // The flag is captured by value because the function is stored in the entry and runs long
    // after this call has returned.
    entry.apply = [health](engine::GameObject& instance, const LevelValues& values) {
        auto* enemy = instance.GetComponent<StandInEnemy>();
        enemy->traceDistance = values.Number("traceDistance");
        enemy->attackDistance = values.Number("attackDistance");
        enemy->tarceSpeed = values.Number("tarceSpeed");
        enemy->m_Damage = values.Integer("m_Damage");
        enemy->hideWaitTime = values.Number("hideWaitTime");
        // m_Health is read under the same condition that added its rule. An enemy without the rule
        // keeps the component's initial 0.
        if (health) enemy->m_Health = values.Integer("m_Health");
    };
    return entry;
}

void EnemyRecipe(engine::GameObject& root) {
    root.SetTag("Enemy");
    // The centre is raised by half the height, 0.9 of 1.8, so the box stands on the object's
    // origin instead of being sunk halfway below it.
    root.AddComponent<engine::BoxCollider>(engine::Vector3{0.8f, 1.8f, 0.8f}, engine::Vector3{0.0f, 0.9f, 0.0f});
    root.AddComponent<StandInEnemy>();
}

}  // namespace

void RegisterStandInTemplates(engine::EngineContext* context, LevelTemplateCatalog& catalog) {
    Add(context, catalog, {"FinishLine", LevelEntryKind::FinishLine, {}, {}}, [](engine::GameObject& root) {
        root.SetTag("FinishLine");
        root.AddComponent<engine::BoxCollider>(engine::Vector3{6.0f, 2.0f, 1.0f}).SetTrigger(true);
    });
    Add(context, catalog, Enemy("Enemy_SecondType", false), EnemyRecipe);
    Add(context, catalog, Enemy("Enemy_FourthType", true), EnemyRecipe);

    LevelTemplateEntry oil{"Broke_Oil", LevelEntryKind::Prop, {}, {}};
    // The two radii differ in name and in default, 5 and 4, so a value copied into the wrong field
    // shows up in a test.
    oil.values = {LevelValueRule::Number("m_Radius", 0.0f, 50.0f, 5.0f),
                  LevelValueRule::Number("_radius", 0.0f, 50.0f, 4.0f),
                  LevelValueRule::Text("propType", {"Box", "Oil", "Wall"}, "Oil"),
                  LevelValueRule::Bool("isRandomRot", false),
                  LevelValueRule::Vector("force", -100.0f, 100.0f, {0.0f, 1.0f, 2.0f})};
    oil.apply = [](engine::GameObject& instance, const LevelValues& values) {
        auto* prop = instance.GetComponent<StandInProp>();
        prop->m_Radius = values.Number("m_Radius");
        prop->_radius = values.Number("_radius");
        prop->propType = values.Text("propType");
        prop->isRandomRot = values.Bool("isRandomRot");
        prop->force = values.Vector("force");
    };
    Add(context, catalog, std::move(oil), [](engine::GameObject& root) {
        root.AddComponent<engine::BoxCollider>(engine::Vector3{1.0f, 1.2f, 1.0f}, engine::Vector3{0.0f, 0.6f, 0.0f});
        root.AddComponent<StandInProp>();
    });

    LevelTemplateEntry coin{"Coin", LevelEntryKind::Coin, {}, {}};
    coin.values = {LevelValueRule::Number("offestY", 0.0f, 10.0f, 1.5f),
                   LevelValueRule::Number("upTime", 0.0f, 10.0f, 0.5f)};
    coin.apply = [](engine::GameObject& instance, const LevelValues& values) {
        auto* pickup = instance.GetComponent<StandInPickup>();
        pickup->offestY = values.Number("offestY");
        pickup->upTime = values.Number("upTime");
    };
    Add(context, catalog, std::move(coin), [](engine::GameObject& root) {
        root.AddComponent<engine::BoxCollider>(engine::Vector3{0.5f, 0.5f, 0.5f}).SetTrigger(true);
        root.AddComponent<StandInPickup>();
    });

    // These two take no values and need no components, so their recipes leave the new object bare.
    Add(context, catalog, {"ArrowMark", LevelEntryKind::ArrowMark, {}, {}}, [](engine::GameObject&) {});
    Add(context, catalog, {"MsgTips", LevelEntryKind::Tip, {}, {}}, [](engine::GameObject&) {});
}

}  // namespace level_test
