#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "child_process.h"
#include "platform/core/debug.h"
#include "platform/store/database_file.h"
#include "platform/store/settings_store.h"
#include "support/temp_folder.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::SettingsStore;
using testing_support::TempFolder;
namespace fs = std::filesystem;

namespace {

fs::path DatabaseIn(const fs::path& folder) { return folder / SettingsStore::kFileName; }

fs::path Companion(const fs::path& folder, const char* suffix) { return fs::path(DatabaseIn(folder)) += suffix; }

bool AnythingMovedAside(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

// The report of a store opened on `folder` in a child (a store that blocks or aborts fails the case rather than
// the whole test program): "" when it lived in memory after exactly one error line holding `fragment`.
std::string OpenInMemoryWithOneLine(const fs::path& folder, const std::string& fragment,
                                    const std::function<std::string(const std::function<std::string()>&)>& run) {
    return run([&]() -> std::string {
        alarm(20);  // a store that blocks on what it opens ends the child instead of the test
        LogCapture log;
        SettingsStore store(folder);
        if (store.persistent()) return "a file backs the store";
        store.SetInt("LevelNum", 3);
        if (store.GetInt("LevelNum") != 3) return "the store does not keep values in memory";
        const auto errors = log.Lines(LogLevel::Error);
        if (errors.size() != 1) return "expected one error line, not " + std::to_string(errors.size());
        if (errors[0].find(fragment) == std::string::npos)
            return "the line does not say '" + fragment + "': " + errors[0];
        if (errors[0].find("settings live in memory for this run") == std::string::npos) return "unclear: " + errors[0];
        return {};
    });
}

}  // namespace

// What stands in the store's place and is no database file, or cannot be looked at, is left alone before
// anything opens it: one line names the file and the cause, and the game plays with its settings in memory.
TEST(SettingsStorePaths, WhatIsNoFileInTheStoresPlaceIsLeftAloneAndTheStoreLivesInMemory) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& file)> make;
        const char* fragment;
    };
    const Case cases[] = {
        {"a link to itself", [](const fs::path& file) { fs::create_symlink(SettingsStore::kFileName, file); },
         "cannot look at '{file}' (Too many levels of symbolic links)"},
        {"a named pipe", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
         "'{file}' is a named pipe, not a database file, and is left alone"},
        {"a link to a device", [](const fs::path& file) { fs::create_symlink("/dev/null", file); },
         "'{file}' is a device, not a database file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const fs::path file = DatabaseIn(folder.path());
        c.make(file);
        std::string fragment = c.fragment;
        fragment.replace(fragment.find("{file}"), 6, file.string());
        EXPECT_EQ(OpenInMemoryWithOneLine(folder.path(), fragment, store_test::RunInChild), "");
        std::error_code error;
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(file, error))) << "it is left as it was";
        EXPECT_FALSE(AnythingMovedAside(folder.path()));
    }
}

// A data folder that may not be entered, or is empty and may not be written: the line names the permission
// problem (run as the user nobody, since root may do anything).
TEST(SettingsStorePaths, AFolderWithoutPermissionsSaysSoAndTheStoreLivesInMemory) {
    struct Case {
        const char* what;
        fs::perms permissions;
        const char* fragment;
    };
    const Case cases[] = {
        {"a folder that may not be entered", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_write,
         "cannot look at '{file}' (Permission denied)"},
        {"an empty folder that may not be written",
         fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec,
         "cannot open '{file}' (the data folder '{folder}' cannot be written: Permission denied)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        store_test::OpenToEveryone(folder.path());
        const fs::path data = folder.path() / "data";
        fs::create_directory(data);
        fs::permissions(data, c.permissions);
        std::string fragment = c.fragment;
        fragment.replace(fragment.find("{file}"), 6, DatabaseIn(data).string());
        if (const auto at = fragment.find("{folder}"); at != std::string::npos) fragment.replace(at, 8, data.string());
        const std::string report = OpenInMemoryWithOneLine(data, fragment, store_test::RunWithoutRoot);
        if (report.rfind("skip:", 0) == 0) GTEST_SKIP() << report;
        EXPECT_EQ(report, "");
    }
}

// A folder (or a pipe) under the name of the store's journal or its index is not the store's to remove: the
// saved settings are loaded, changes are kept in memory, and once the name is free again the next write saves
// them all.
TEST(SettingsStorePaths, AFolderInTheJournalsPlaceHoldsTheStoreBackUntilItIsGone) {
    struct Case {
        const char* suffix;
        bool saved;  // whether the store had a file before
        const char* fragment;
    };
    const Case cases[] = {
        {"-wal", true, "the journal '{companion}' of '{file}' is a folder, not a file"},
        {"-shm", true, "the journal index '{companion}' of '{file}' is a folder, not a file"},
        {"-wal", false, "the journal '{companion}' of '{file}' is a folder, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.suffix) + (c.saved ? " beside a saved store" : " before there is a store"));
        TempFolder folder;
        if (c.saved) {
            SettingsStore store(folder.path());
            store.SetInt("TotalMoney", 95);
        }
        const fs::path companion = Companion(folder.path(), c.suffix);
        fs::create_directory(companion);
        std::ofstream(companion / "notes.txt") << "someone's";
        std::string fragment = c.fragment;
        fragment.replace(fragment.find("{companion}"), 11, companion.string());
        fragment.replace(fragment.find("{file}"), 6, DatabaseIn(folder.path()).string());
        {
            LogCapture log;
            SettingsStore store(folder.path());
            EXPECT_TRUE(store.persistent());
            EXPECT_EQ(store.waitingFor(), companion);
            EXPECT_EQ(store.GetInt("TotalMoney"), c.saved ? 95 : 0);
            store.SetInt("TotalMoney", 100);
            store.SetInt("LevelNum", 2);
            EXPECT_EQ(store.GetInt("TotalMoney"), 100);
            EXPECT_EQ(store.unsavedCount(), 2u);
            const auto errors = log.Lines(LogLevel::Error);
            ASSERT_EQ(errors.size(), 1u) << "one line for the folder, none for each write";
            EXPECT_NE(errors[0].find(fragment), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find("until it is gone"), std::string::npos) << errors[0];
            EXPECT_TRUE(fs::exists(companion / "notes.txt")) << "the folder is not the store's to remove";

            fs::remove_all(companion);
            store.SetInt("coin", 5);
            EXPECT_EQ(store.unsavedCount(), 0u);
            EXPECT_TRUE(store.waitingFor().empty());
            EXPECT_TRUE(log.Contains("works again"));
            EXPECT_EQ(log.Lines(LogLevel::Error).size(), 1u);
        }
        SettingsStore reopened(folder.path());
        EXPECT_EQ(reopened.GetInt("TotalMoney"), 100);
        EXPECT_EQ(reopened.GetInt("LevelNum"), 2);
        EXPECT_EQ(reopened.GetInt("coin"), 5);
        EXPECT_FALSE(AnythingMovedAside(folder.path()));
    }
}

// Closing the store is its last chance: a folder gone by then still lets the changes be saved.
TEST(SettingsStorePaths, AJournalFolderGoneByTheCloseLetsTheChangesBeSaved) {
    TempFolder folder;
    {
        SettingsStore store(folder.path());
        store.SetInt("TotalMoney", 95);
    }
    const fs::path companion = Companion(folder.path(), "-wal");
    fs::create_directory(companion);
    LogCapture log;
    {
        SettingsStore store(folder.path());
        store.SetInt("TotalMoney", 100);
        fs::remove(companion);
    }
    EXPECT_TRUE(log.Contains("works again"));
    EXPECT_FALSE(log.Contains("lost"));
    SettingsStore reopened(folder.path());
    EXPECT_EQ(reopened.GetInt("TotalMoney"), 100);
}

// Moving a damaged file aside takes its journal and drops its index, but leaves folders under those names.
TEST(SettingsStorePaths, MovingADamagedFileAsideLeavesFoldersUnderTheJournalsNamesAlone) {
    TempFolder folder;
    const fs::path file = DatabaseIn(folder.path());
    std::ofstream(file) << "damaged";
    fs::create_directory(Companion(folder.path(), "-wal"));
    fs::create_directory(Companion(folder.path(), "-shm"));
    std::error_code error;
    const fs::path aside = engine::MoveDatabaseAside(file, error);
    ASSERT_FALSE(aside.empty()) << error.message();
    EXPECT_TRUE(fs::is_regular_file(aside));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::is_directory(Companion(folder.path(), "-wal")));
    EXPECT_TRUE(fs::is_directory(Companion(folder.path(), "-shm")));
    EXPECT_FALSE(fs::exists(fs::path(aside) += "-wal"));
}
