/*
 * Checks how FuncManager collects the managers on its object and below it, and hands them out by
 * class. The Managers helper builds the object tree first and adds the registry last, after which
 * the tests ask for managers through the static GetManager. A class that was not filed, a
 * destroyed manager and an absent registry all end in MissingKeyError. The last test covers the
 * stored level number, which a second world reads back.
 */
#include <gtest/gtest.h>

#include "framework/base_func_manager.h"
#include "framework/func_manager.h"
#include "platform/core/debug.h"
#include "platform/core/errors.h"
#include "platform/store/settings_service.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

using engine::GameObject;
using testing_support::TestWorld;

namespace {

// The constant gives the name without an instance, the override gives it through the base class.
// The override returns the constant, so the two cannot differ; the other manager classes here
// follow the same pattern.
class DataManager : public BaseFuncManager {
public:
    static constexpr std::string_view kClassName = "DataManager";
    std::string_view ClassName() const override { return kClassName; }
};

class AudioManager : public BaseFuncManager {
public:
    static constexpr std::string_view kClassName = "AudioManager";
    std::string_view ClassName() const override { return kClassName; }
};

class VibratorManager : public BaseFuncManager {
public:
    static constexpr std::string_view kClassName = "VibratorManager";
    std::string_view ClassName() const override { return kClassName; }
};

// The manager object: the registry on the root, managers on it and below it.
GameObject& Managers(TestWorld& world, const std::function<void(GameObject&)>& fill) {
    GameObject& root = world.Create("Managers");
    // The root stays inactive until the managers and then the registry are attached. The order
    // matters because a manager added after the registry is up is not filed.
    root.SetActive(false);
    fill(root);
    root.AddComponent<FuncManager>();
    root.SetActive(true);
    return root;
}

}  // namespace

TEST(FuncManager, FilesManagersOnInactiveChildrenAndFindsThemByClass) {
    TestWorld world;
    GameObject& root = Managers(world, [&](GameObject& r) {
        GameObject& audio = world.Create("Audio", r);
        // This child is switched off itself, so it stays inactive when the root is activated, and
        // filing has to reach it all the same.
        audio.SetActive(false);
        audio.AddComponent<AudioManager>();
        r.AddComponent<VibratorManager>();
    });
    EXPECT_EQ(&FuncManager::GetManager<AudioManager>(), root.transform().Find("Audio")->gameObject().GetComponent<AudioManager>());
    EXPECT_EQ(&FuncManager::GetManager<VibratorManager>(), root.GetComponent<VibratorManager>());
    ASSERT_EQ(FuncManager::Instance()->Managers().size(), 2u);
    // The child was created before this component was added, so the order comes from the place in
    // the tree and not from the time of creation.
    EXPECT_EQ(FuncManager::Instance()->Managers()[0].Get(), root.GetComponent<VibratorManager>())
        << "the registry's own object comes first";
}

TEST(FuncManager, MissingManagerOrRegistryIsAMissingKeyError) {
    {
        TestWorld world;
        Managers(world, [](GameObject& r) { r.AddComponent<AudioManager>(); });
        EXPECT_THROW(FuncManager::GetManager<DataManager>(), engine::MissingKeyError);
        // The registry is still alive here, so this covers a manager that was found a moment ago
        // and is now gone.
        world.context().DestroyImmediate(FuncManager::GetManager<AudioManager>());
        EXPECT_THROW(FuncManager::GetManager<AudioManager>(), engine::MissingKeyError) << "filed, then destroyed";
    }
    EXPECT_THROW(FuncManager::GetManager<AudioManager>(), engine::MissingKeyError) << "no registry alive";
}

TEST(FuncManager, ASecondManagerOfOneClassEndsFilingThere) {
    TestWorld world;
    engine::LogCapture capture;
    // Filing meets the root's AudioManager, then the second one on A, and stops there. The first
    // stays available, while the DataManager on B is not reached. The error is logged and does not
    // come out of the activation.
    Managers(world, [&](GameObject& r) {
        r.AddComponent<AudioManager>();
        world.Create("A", r).AddComponent<AudioManager>();
        world.Create("B", r).AddComponent<DataManager>();
    });
    EXPECT_NO_THROW(FuncManager::GetManager<AudioManager>());
    EXPECT_THROW(FuncManager::GetManager<DataManager>(), engine::MissingKeyError) << "filed after the duplicate";
    EXPECT_TRUE(capture.Contains("DuplicateKeyError"));
    EXPECT_TRUE(capture.Contains("a second manager of class 'AudioManager'"));
}

TEST(FuncManager, ManagersAddedLaterAreNotFiled) {
    TestWorld world;
    GameObject& root = Managers(world, [](GameObject& r) { r.AddComponent<AudioManager>(); });
    root.AddComponent<DataManager>();
    EXPECT_THROW(FuncManager::GetManager<DataManager>(), engine::MissingKeyError);
}

TEST(FuncManager, ResetLevelStoresLevelOneForTheNextStart) {
    testing_support::TempFolder folder;
    {
        TestWorld world;
        world.context().Service<engine::SettingsService>().Open(folder.path());
        engine::SettingsStore& store = world.context().Service<engine::SettingsService>().store();
        // Starting from 6 makes the reset visible, and the default of -1 in the reads keeps a
        // missing key from passing as level 1.
        store.SetInt("LevelNum", 6);
        GameObject& root = Managers(world, [](GameObject&) {});
        root.GetComponent<FuncManager>()->ResetLevel();
        EXPECT_EQ(store.GetInt("LevelNum", -1), 1);
    }
    // The first world is gone by now, so the value can only come from what was stored in the
    // folder.
    TestWorld next;
    next.context().Service<engine::SettingsService>().Open(folder.path());
    EXPECT_EQ(next.context().Service<engine::SettingsService>().store().GetInt("LevelNum", -1), 1);
}
