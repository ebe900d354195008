// Loading a level of 200 objects from its file and building it; and the restart of a level already loaded
// (deactivate the old instance, build a new one, destroy the old).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "level/file/level_builder.h"
#include "level/file/level_loader.h"
#include "level/file/level_templates.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine_context.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"

namespace {

// A template's behaviour with a few per-template values.
class Tunable final : public engine::Behaviour {
public:
    Tunable() : Behaviour(false) {}
    float a = 0.0f, b = 0.0f;
    int c = 0;
};

// Templates like the game's: a collider, a drawn body and a behaviour with values.
void RegisterTemplates(engine::EngineContext& context, LevelTemplateCatalog& catalog) {
    // One material serves the bodies of all four templates. Each builder lambda holds its own
    // shared_ptr copy, so the material outlives this function for as long as a registered template
    // can still run.
    auto material = std::make_shared<engine::Material>("Lit", "Body");
    // Captures by reference are enough here, since add is called only inside this function. The
    // builder it registers is kept for later, so that one captures material and trigger by value.
    const auto add = [&](const char* name, LevelEntryKind kind, bool trigger) {
        context.templates().Register(name, [material, trigger](engine::GameObject& root) {
            root.AddComponent<engine::BoxCollider>(engine::Vector3{0.8f, 1.8f, 0.8f}).SetTrigger(trigger);
            root.AddComponent<Tunable>();
            engine::GameObject& body = root.context().CreateObject("Body", &root.transform());
            auto& renderer = body.AddComponent<engine::MeshRenderer>();
            renderer.mesh = engine::Primitives::Get(engine::PrimitiveType::Capsule);
            renderer.SetMaterial(material);
        });
        LevelTemplateEntry entry{name, kind, {}, {}};
        // The names must match those read in apply below and those written under "values" in
        // LevelText, which gives a and c to each listed object and leaves b out.
        entry.values = {LevelValueRule::Number("a", 0.0f, 100.0f, 1.0f), LevelValueRule::Number("b", 0.0f, 100.0f, 2.0f),
                        LevelValueRule::Integer("c", 0, 100, 3)};
        // Copies the entry's values into the instance. The pointer is used unchecked, which relies
        // on the builder registered above having put a Tunable on the root.
        entry.apply = [](engine::GameObject& instance, const LevelValues& values) {
            auto* tunable = instance.GetComponent<Tunable>();
            tunable->a = values.Number("a");
            tunable->b = values.Number("b");
            tunable->c = values.Integer("c");
        };
        catalog.Register(std::move(entry));
    };
    add("FinishLine", LevelEntryKind::FinishLine, true);
    add("Enemy", LevelEntryKind::Enemy, false);
    add("Prop", LevelEntryKind::Prop, false);
    add("Coin", LevelEntryKind::Coin, true);
}

// 200 objects: a ground, 20 walls, 2 fences, the finish line, 60 enemies, 60 props and 56 coins.
std::string LevelText() {
    // The text is put together piece by piece: this line leaves the "walls" array open for the
    // loop to fill, and the next literal closes it.
    std::string text = R"({"name": "Big", "ground": [{"position": [0, -1, 0], "size": [60, 1, 200]}], "walls": [)";
    // Walls alternate between x = -20 and x = 20, nine metres apart in z: i = 0 stands at (-20,
    // -90) and i = 19 at (20, 81). The comma goes before each element but the first, as JSON
    // allows no trailing one.
    for (int i = 0; i < 20; ++i)
        text += (i ? "," : "") + std::string(R"({"position": [)") + std::to_string(i % 2 ? 20 : -20) + ", 0, " +
                std::to_string(i * 9 - 90) + R"(], "size": [4, 1.5, 0.5], "yaw": 15})";
    text += R"(], "playerStart": {"position": [0, 0, -95]}, "playerEnd": {"position": [0, 0, 98]},
        "finishLine": {"position": [0, 0, 95]}, "fenceWalls": [
        {"size": [0.3, 1], "close": true, "points": [[-5, 0, 0], [5, 0, 0], [5, 0, 10], [-5, 0, 10]]},
        {"size": [0.3, 1], "points": [[10, 0, 20], [15, 0, 20], [15, 0, 30]]}])";
    // Appends one more array to the open object, with ten entries to a row: i = 23 gives x = 3 * 5
    // - 25 = -10 and z = 2 * 12 - 80 = -56. The three lists use the same grid, so entries with the
    // same index share a position.
    const auto list = [&](const char* key, const char* name, int count) {
        text += std::string(", \"") + key + "\": [";
        for (int i = 0; i < count; ++i) {
            text += (i ? "," : "") + std::string(R"({"template": ")") + name + R"(", "position": [)" +
                    std::to_string((i % 10) * 5 - 25) + ", 0, " + std::to_string((i / 10) * 12 - 80) +
                    R"(], "yaw": 45, "values": {"a": 4.5, "c": 7}})";
        }
        text += "]";
    };
    list("enemies", "Enemy", 60);
    list("props", "Prop", 60);
    list("coins", "Coin", 56);
    return text + "}";
}

// The level's file in the temporary folder.
struct LevelFile {
    std::string path = (std::filesystem::temp_directory_path() / "dartblink_level_bench.json").string();
    // The stream is a temporary, destroyed at the end of the statement, so the text is flushed and
    // the file closed before a benchmark opens it.
    LevelFile() { std::ofstream(path) << LevelText(); }
    ~LevelFile() { std::remove(path.c_str()); }
};

// Counts the transform itself and everything below it, so a leaf gives 1 and an instance of a
// template above gives 2: its root and its "Body".
std::size_t CountObjects(const engine::Transform& t) {
    std::size_t n = 1;
    for (int i = 0; i < t.childCount(); ++i) n += CountObjects(t.GetChild(i));
    return n;
}

// Reading and checking the file alone.
void BM_LevelLoad(benchmark::State& state) {
    engine::EngineContext context;
    LevelTemplateCatalog catalog;
    RegisterTemplates(context, catalog);
    const LevelFile file;
    for (auto _ : state) {
        // A fresh list for each pass, so that no messages carry over from the one before.
        LevelErrors errors;
        auto level = LoadLevelFile(file.path, catalog, errors);
        if (!level) state.SkipWithError(errors.empty() ? "no level" : errors[0].c_str());
        // Keeps the compiler from dropping a load whose result is otherwise unused.
        benchmark::DoNotOptimize(level);
    }
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMillisecond);

// From the file to a live level under "LevelParent": read, check, prepare (materials), build and activate.
void BM_LevelLoadAndInstantiate(benchmark::State& state) {
    engine::EngineContext context;
    LevelTemplateCatalog catalog;
    RegisterTemplates(context, catalog);
    engine::GameObject& parent = context.CreateObject("LevelParent");
    const LevelFile file;
    std::size_t objects = 0;
    for (auto _ : state) {
        LevelErrors errors;
        auto level = LoadLevelFile(file.path, catalog, errors);
        if (!level) {
            state.SkipWithError(errors.empty() ? "no level" : errors[0].c_str());
            // Leaves before *level is dereferenced below; objects then keeps the value of the last
            // pass that built a level.
            break;
        }
        // The level is moved into the builder rather than copied. Shared ownership lets the lambda
        // below hold the builder by value, so it stays alive as long as any copy of that lambda.
        const auto builder = std::make_shared<const LevelBuilder>(std::move(*level), catalog);
        engine::GameObject& instance = context.Instantiate(
            [builder](engine::GameObject& root) { builder->Build(root); }, builder->description().name,
            &parent.transform());
        // Counting and destroying stay off the clock. Destroying the instance here also means each
        // pass builds under an empty parent, so the scene does not grow with the number of
        // iterations.
        state.PauseTiming();
        objects = CountObjects(instance.transform());
        context.DestroyImmediate(instance);
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_LevelLoadAndInstantiate)->Unit(benchmark::kMillisecond);

// A restart of a registered level: the old instance deactivated, the template instantiated again, the old one
// destroyed (the game destroys it at the end of the frame; the work is the same).
void BM_LevelRestart(benchmark::State& state) {
    engine::EngineContext context;
    LevelTemplateCatalog catalog;
    RegisterTemplates(context, catalog);
    engine::GameObject& parent = context.CreateObject("LevelParent");
    const LevelFile file;
    LevelErrors errors;
    // The loading, checking and registering happen once, before the loop, so the timed part starts
    // from a template that is ready.
    const LevelRegistration registration =
        RegisterLevelTemplates(context, LoadLevelFiles({file.path}, catalog, errors), catalog);
    if (registration.names.empty()) {
        state.SkipWithError("the level did not register");
        return;
    }
    // "Big" is the name written in LevelText and must stay the same as there. This first instance
    // is built untimed, to give the first restart something to replace.
    engine::GameObject* current = &context.Instantiate("Big", &parent.transform());
    for (auto _ : state) {
        // Done before the new instance is built, so the two levels are never active together.
        current->SetActive(false);
        engine::GameObject& next = context.Instantiate("Big", &parent.transform());
        context.DestroyImmediate(*current);
        // The old object is gone by now, so the pointer must move on to the new one. Each pass
        // thus starts and ends with one live level.
        current = &next;
    }
}
BENCHMARK(BM_LevelRestart)->Unit(benchmark::kMillisecond);

}  // namespace
