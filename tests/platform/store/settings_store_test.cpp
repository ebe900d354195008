/*
 * Checks that settings keep their type, value and exact bytes, both in a live store and after it
 * is closed and opened again. Where a restart is tested, an inner scope ends the first store, so a
 * second one on the same folder can only answer from the files. The last tests cover a store
 * without a folder and the service that lives in memory until it is given one.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/store/settings_service.h"
#include "platform/store/settings_store.h"
#include "support/temp_folder.h"

using engine::SettingsStore;
using testing_support::TempFolder;

namespace {

// Keys and texts that would change an SQL statement if they were spliced into it.
const std::string kHostileKey = "x'); DELETE FROM settings; --";
constexpr char kHostileChars[] = "it's \"quoted\"; DROP TABLE settings;\n\0 after a zero byte";
// The length is given because the text holds a zero byte, where a plain C string would end; the
// minus one drops the literal's own terminator.
const std::string kHostileText(kHostileChars, sizeof kHostileChars - 1);

}  // namespace

TEST(SettingsStore, TypedValuesWithDefaults) {
    TempFolder folder;
    SettingsStore store(folder.path());
    ASSERT_TRUE(store.persistent());

    EXPECT_EQ(store.GetInt("LevelNum", 1), 1) << "absent keys read as the default";
    EXPECT_EQ(store.GetFloat("f", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("s", "none"), "none");
    EXPECT_FALSE(store.HasKey("LevelNum"));

    store.SetInt("LevelNum", 7);
    store.SetFloat("f", 0.1f);
    store.SetString("s", "text");
    EXPECT_EQ(store.GetInt("LevelNum", 1), 7) << "a write is visible at once";
    // 0.1 has no exact binary form, so equality holds only if the very same float comes back.
    EXPECT_EQ(store.GetFloat("f", -1.0f), 0.1f);
    EXPECT_EQ(store.GetString("s"), "text");
    EXPECT_TRUE(store.HasKey("LevelNum"));

    // A key of another type reads as the default; a write of another type replaces the value.
    EXPECT_EQ(store.GetFloat("LevelNum", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("LevelNum", "d"), "d");
    EXPECT_EQ(store.GetInt("f", 3), 3);
    EXPECT_EQ(store.GetInt("s", 4), 4);
    store.SetString("LevelNum", "eight");
    EXPECT_EQ(store.GetInt("LevelNum", 1), 1);
    EXPECT_EQ(store.GetString("LevelNum"), "eight");

    store.DeleteKey("f");
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("f"));
    EXPECT_TRUE(store.HasKey("s"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("s"));
    EXPECT_FALSE(store.HasKey("LevelNum"));
    // The sets and deletes above left nothing waiting to be saved.
    EXPECT_EQ(store.unsavedCount(), 0u);
}

TEST(SettingsStore, ValuesSurviveARestartOfTheStore) {
    TempFolder folder;
    {
        SettingsStore store(folder.path());
        store.SetInt("TotalMoney", 95);
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetFloat("f", -1234.5f);
        store.SetString("Data", kHostileText);
        // The empty string is a key like the others, not a sign of a missing one.
        store.SetString("", "empty key");
        store.SetInt(kHostileKey, 3);
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
        store.SetInt("retyped", 1);
        store.SetFloat("retyped", 2.0f);
    }
    SettingsStore store(folder.path());
    EXPECT_EQ(store.GetInt("TotalMoney"), 95);
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetFloat("f"), -1234.5f);
    EXPECT_EQ(store.GetString("Data"), kHostileText) << "texts are kept byte for byte";
    EXPECT_EQ(store.GetString(""), "empty key");
    EXPECT_EQ(store.GetInt(kHostileKey), 3) << "a key is data, never SQL";
    EXPECT_FALSE(store.HasKey("gone"));
    // The float replaced the int under this key, so the int getter falls back to its default.
    EXPECT_EQ(store.GetInt("retyped", -1), -1);
    EXPECT_EQ(store.GetFloat("retyped"), 2.0f);

    store.DeleteAll();
    // The first store is still open, so the second sees the wipe only if DeleteAll put it in the
    // files without waiting for the close.
    SettingsStore wiped(folder.path());
    EXPECT_FALSE(wiped.HasKey("TotalMoney"));
    EXPECT_FALSE(wiped.HasKey(kHostileKey));
}

TEST(SettingsStore, AfterAFlushTheDatabaseFileAloneHoldsEveryValue) {
    TempFolder folder;
    TempFolder copy;
    SettingsStore store(folder.path());
    store.SetInt("LevelNum", 3);
    store.SetString("Data", "record");
    // The store is still open during the copy below, so it is Flush, not a close, that has to
    // bring the values into the main file.
    store.Flush();
    // Only the main file is copied, as a backup tool that knows nothing of the journal would.
    std::filesystem::copy_file(folder.path() / SettingsStore::kFileName, copy.path() / SettingsStore::kFileName);
    SettingsStore copied(copy.path());
    EXPECT_EQ(copied.GetInt("LevelNum"), 3);
    EXPECT_EQ(copied.GetString("Data"), "record");
}

TEST(SettingsStore, InMemoryStoreKeepsNothingOnDisk) {
    SettingsStore store;
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(store.path().empty());
    store.SetInt("k", 2);
    EXPECT_EQ(store.GetInt("k"), 2);
    store.Flush();
}

TEST(SettingsService, OpensTheFolderItIsGivenAndOtherwiseLivesInMemory) {
    TempFolder folder;
    {
        engine::EngineContext context;
        // Made before the service is first used, so that it catches the line about the missing
        // folder.
        engine::LogCapture log;
        auto& settings = context.Service<engine::SettingsService>();
        settings.store().SetInt("k", 1);
        EXPECT_FALSE(settings.store().persistent());
        EXPECT_TRUE(log.Contains("no data folder was chosen"));

        // Neither folder exists yet; Open makes both.
        ASSERT_TRUE(settings.Open(folder.path() / "nested" / "data"));
        EXPECT_FALSE(settings.store().HasKey("k")) << "the memory store is not carried into the file";
        // The end of this context closes the store before the second context opens the same
        // folder.
        settings.store().SetInt("k", 2);
    }
    engine::EngineContext context;
    auto& settings = context.Service<engine::SettingsService>();
    ASSERT_TRUE(settings.Open(folder.path() / "nested" / "data"));
    EXPECT_EQ(settings.store().GetInt("k"), 2);
}
