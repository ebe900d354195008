/*
 * Puts the settings store before damaged, unreadable and read-only files, a full disk, a kill and
 * a lack of file handles, and checks what it keeps, what it logs and what the next store finds.
 * The usual course is that the fault is set up, a store meets it, and the parent then looks at the
 * folder to see what lasted. Limits and dropped rights change the whole process, so they are set
 * in a child, whose report is empty on success. A report starting with "skip:" means the fault
 * could not be set up.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "child_process.h"
#include "platform/core/debug.h"
#include "platform/store/settings_store.h"
#include "support/temp_folder.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::SettingsStore;
using store_test::MakeReadOnly;
using store_test::OpenToEveryone;
using store_test::RunWithoutRoot;
using testing_support::TempFolder;
namespace fs = std::filesystem;

namespace {

// A file that is missing or cannot be opened gives an empty string, not an error.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

fs::path DatabaseIn(const TempFolder& folder) { return folder.path() / SettingsStore::kFileName; }

// The files that damaged databases were moved to.
std::vector<fs::path> MovedAside(const TempFolder& folder) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 tests for a prefix. A journal moved along with its database is
        // left out, so one damaged store counts once.
        if (name.rfind("settings.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos)
            out.push_back(entry.path());
    }
    return out;
}

// The bytes of a closed store holding a few pages of values.
std::string SavedDatabase() {
    TempFolder folder;
    {
        // Has to be closed before the file is read: until then values may stand in the journal
        // only.
        SettingsStore store(folder.path());
        // 300 texts of 60 letters are 18,000 bytes, more than the 16 KiB the damage test asks for.
        for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(60, 'a' + i % 26));
    }
    return ReadBytes(DatabaseIn(folder));
}

std::string Garbage(std::size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// A valid SQLite file of another program's, made by `sql`.
std::string ForeignDatabase(const char* sql) {
    TempFolder folder;
    const fs::path file = folder.path() / "foreign.db";
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ReadBytes(file);
}

// Stops the process from growing any file past the present size of the store's files, root included; `previous`
// gets the limit that held before. False when the limit cannot be set.
bool LimitFileSizeToTheStore(const TempFolder& folder, rlimit& previous) {
    getrlimit(RLIMIT_FSIZE, &previous);
    // Only the soft limit changes; with the hard one kept, a process without root can raise it
    // back to the previous value.
    rlimit limit = previous;
    std::error_code ignored;
    // Both files have to exist: for a missing one file_size gives the largest number, and max
    // would then pick no real limit. With a database of 4,096 bytes and a journal of 12,000, the
    // limit is 12,000 for each file.
    limit.rlim_cur = std::max(fs::file_size(DatabaseIn(folder), ignored),
                              fs::file_size(fs::path(DatabaseIn(folder)) += "-wal", ignored));
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

}  // namespace

TEST(SettingsStoreFaults, ADamagedFileIsMovedAsideAndTheGameStartsFromDefaults) {
    const std::string saved = SavedDatabase();
    // The cuts below need several pages: half of more than 16 KiB still goes past the first 4,096
    // bytes, so the cases differ.
    ASSERT_GT(saved.size(), 16u * 1024u);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The header of an SQLite file is 100 bytes long, so a cut at 50 splits it, and 100 bytes
    // followed by garbage leave it whole over unreadable pages.
    const Case cases[] = {
        {"garbage", Garbage(8192)},
        {"a text file", "LevelNum=3\nTotalMoney=80\n"},
        {"cut inside the header", saved.substr(0, 50)},
        {"cut to its first page", saved.substr(0, 4096)},
        {"cut in half", saved.substr(0, saved.size() / 2)},
        {"cut inside its last page", saved.substr(0, saved.size() - 1000)},
        {"a valid header over garbage", saved.substr(0, 100) + Garbage(saved.size() - 100)},
        {"a settings table of another shape",
         ForeignDatabase("CREATE TABLE settings(name, score INTEGER); INSERT INTO settings VALUES('ann', 3)")},
        // Left unchanged: neither a table of ours added nor its journal mode switched.
        {"another program's database, with no settings table",
         ForeignDatabase("CREATE TABLE scores(name, score INTEGER); INSERT INTO scores VALUES('ann', 3)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        WriteBytes(DatabaseIn(folder), c.bytes);
        {
            LogCapture log;
            SettingsStore store(folder.path());
            EXPECT_TRUE(store.persistent());
            EXPECT_FALSE(store.HasKey("key1"));
            const auto errors = log.Lines(LogLevel::Error);
            ASSERT_EQ(errors.size(), 1u) << "one clear line";
            EXPECT_NE(errors[0].find("was moved to"), std::string::npos) << errors[0];
            store.SetInt("LevelNum", 2);
        }
        const auto aside = MovedAside(folder);
        ASSERT_EQ(aside.size(), 1u);
        // A plain comparison inside EXPECT_TRUE keeps a mismatch from printing kilobytes of
        // binary.
        EXPECT_TRUE(ReadBytes(aside[0]) == c.bytes) << "kept as it was, for a person to inspect";

        LogCapture log;
        SettingsStore reopened(folder.path());
        EXPECT_EQ(reopened.GetInt("LevelNum"), 2) << "the fresh file works";
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST(SettingsStoreFaults, AnEmptyFileIsAnEmptyStore) {
    TempFolder folder;
    // SQLite takes a file of zero bytes for a new, empty database, so nothing is damaged here and
    // nothing is logged.
    WriteBytes(DatabaseIn(folder), "");
    LogCapture log;
    SettingsStore store(folder.path());
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(MovedAside(folder).empty());
}

TEST(SettingsStoreFaults, AFileThatCannotBeReadIsMovedAside) {
    TempFolder folder;
    // Moving a file needs write rights on its folder, not on the file; the child may run as
    // another user and would otherwise be refused.
    OpenToEveryone(folder.path());
    {
        SettingsStore store(folder.path());
        store.SetInt("LevelNum", 4);
    }
    fs::permissions(DatabaseIn(folder), fs::perms::none);
    const std::string report = RunWithoutRoot([&]() -> std::string {
        LogCapture log;
        SettingsStore store(folder.path());
        if (!store.persistent()) return "the store did not make a fresh file";
        if (store.GetInt("LevelNum", 1) != 1) return "a value was read from the unreadable file";
        if (!log.Contains("was moved to")) return "no line about the moved file";
        return {};
    });
    // Skipping is done in the parent: in the child it would mark only the child's copy of the test
    // state.
    if (report.rfind("skip:", 0) == 0) GTEST_SKIP() << report;
    EXPECT_EQ(report, "");
    ASSERT_EQ(MovedAside(folder).size(), 1u);
    // The mode moved along with the file, so the parent, when not root, has to give itself the
    // right to read.
    fs::permissions(MovedAside(folder)[0], fs::perms::owner_read);
    EXPECT_FALSE(ReadBytes(MovedAside(folder)[0]).empty()) << "kept for a person to inspect";
}

TEST(SettingsStoreFaults, AReadOnlyFolderLoadsTheSavedValuesAndKeepsChangesInMemory) {
    TempFolder folder;
    const fs::path data = folder.path() / "data";
    {
        SettingsStore store(data);
        store.SetInt("TotalMoney", 95);
    }
    // The child reaches data through this folder, so the user it becomes needs the right to enter
    // it.
    OpenToEveryone(folder.path());
    fs::permissions(data / SettingsStore::kFileName,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    MakeReadOnly(data);
    const std::string report = RunWithoutRoot([&]() -> std::string {
        LogCapture log;
        SettingsStore store(data);
        if (store.GetInt("TotalMoney") != 95) return "the saved value was not loaded";
        if (!log.Contains("can only be read")) return "no line about the read-only file";
        store.SetInt("TotalMoney", 100);
        store.SetInt("LevelNum", 2);
        if (store.GetInt("TotalMoney") != 100) return "the change is not kept in memory";
        if (store.unsavedCount() != 2) return "the changes are not counted as unsaved";
        // Two refused writes, still one line: the read-only state is told once, not for each
        // write.
        if (log.Lines(LogLevel::Error).size() != 1) return "more than one line for one read-only file";
        return {};
    });
    if (report.rfind("skip:", 0) == 0) GTEST_SKIP() << report;
    EXPECT_EQ(report, "");
    // Files in data cannot be removed until its owner may write to it again.
    fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
    SettingsStore reopened(data);
    EXPECT_EQ(reopened.GetInt("TotalMoney"), 95);
    EXPECT_TRUE(MovedAside(folder).empty());
}

TEST(SettingsStoreFaults, AFullDiskKeepsValuesInMemoryAndSavesThemOnceItTakesWritesAgain) {
    // Once the disk takes writes again, the kept values are saved by the next write, or by closing the store.
    for (const bool closeInstead : {false, true}) {
        SCOPED_TRACE(closeInstead ? "saved at close" : "saved by the next write");
        TempFolder folder;
        // A file-size limit makes the disk refuse to grow the files, for root too; it is set in a child only.
        const std::string report = store_test::RunInChild([&]() -> std::string {
            // Growing a file past the limit raises SIGXFSZ, which by default kills the process;
            // ignored, the write fails with an error the store can handle.
            signal(SIGXFSZ, SIG_IGN);
            SettingsStore store(folder.path());
            // This first write makes the database and its journal, whose sizes the limit is taken
            // from.
            store.SetInt("before", 1);
            rlimit unlimited{};
            if (!LimitFileSizeToTheStore(folder, unlimited)) return "skip: cannot limit the file size";

            LogCapture log;
            store.SetString("big", std::string(200'000, 'x'));
            store.SetInt("coin", 5);
            if (store.GetString("big").size() != 200'000 || store.GetInt("coin") != 5) return "values lost in memory";
            // coin is small, yet it is held back too: big and coin make 2.
            if (store.unsavedCount() != 2)
                return "expected 2 unsaved keys, not " + std::to_string(store.unsavedCount());
            const auto errors = log.Lines(LogLevel::Error);
            if (errors.size() != 1 || errors[0].find("could not save 'big'") == std::string::npos)
                return "expected one line about the failed write";

            setrlimit(RLIMIT_FSIZE, &unlimited);
            // Returning destroys the store while the child still runs, so its destructor is the
            // last chance to save big and coin.
            if (closeInstead) return {};
            store.SetInt("after", 3);
            if (store.unsavedCount() != 0) return "the kept values were not saved once the disk took writes";
            if (!log.Contains("works again")) return "no line saying that saving works again";
            return {};
        });
        if (report.rfind("skip:", 0) == 0) GTEST_SKIP() << report;
        ASSERT_EQ(report, "");
        SettingsStore reopened(folder.path());
        EXPECT_EQ(reopened.GetInt("before"), 1);
        EXPECT_EQ(reopened.GetString("big").size(), 200'000u);
        EXPECT_EQ(reopened.GetInt("coin"), 5);
        EXPECT_EQ(reopened.GetInt("after", -1), closeInstead ? -1 : 3);
    }
}

TEST(SettingsStoreFaults, ClosingSaysWhatCouldNotBeSaved) {
    TempFolder folder;
    const std::string report = store_test::RunInChild([&]() -> std::string {
        signal(SIGXFSZ, SIG_IGN);
        // Declared outside the store's scope, so it still captures what the destructor logs.
        LogCapture log;
        {
            SettingsStore store(folder.path());
            store.SetInt("before", 1);
            rlimit previous{};
            if (!LimitFileSizeToTheStore(folder, previous)) return "skip: cannot limit the file size";
            store.SetString("big", std::string(200'000, 'x'));
        }
        const auto errors = log.Lines(LogLevel::Error);
        // The first line is the failed write of big, the second comes from the close; the limit is
        // not lifted in between.
        if (errors.size() != 2 || errors[1].find("1 change(s) could not be saved") == std::string::npos)
            return "expected a line at close about the lost change";
        return {};
    });
    if (report.rfind("skip:", 0) == 0) GTEST_SKIP() << report;
    ASSERT_EQ(report, "");
    SettingsStore reopened(folder.path());
    EXPECT_EQ(reopened.GetInt("before"), 1) << "what was saved before stays";
    EXPECT_FALSE(reopened.HasKey("big"));
}

TEST(SettingsStoreFaults, AProcessKilledInABurstOfWritesLosesNoCommittedValue) {
    TempFolder folder;
    int next = 1;
    // Three kills at different points; each run goes on in the file the last one left.
    for (const int killAfter : {50, 400, 1500}) {
        SCOPED_TRACE(killAfter);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const int first = next;
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            SettingsStore store(folder.path());
            for (int k = first;; ++k) {
                store.SetInt("key" + std::to_string(k), k);
                store.SetString("text" + std::to_string(k), std::string(static_cast<std::size_t>(k % 700), 't'));
                // k is sent once both writes have returned, so each number the parent reads stands
                // for two values that must survive. An int fits well within what a pipe writes in
                // one piece, so none arrives torn.
                if (write(fds[1], &k, sizeof k) != sizeof k) _exit(1);
            }
        }
        // With the write end still open here, read would not end after the child's death.
        close(fds[1]);
        std::vector<int> committed;
        int k = 0;
        // The loop goes on after the kill until the pipe is drained, as numbers sent before the
        // child died count as well. The size equals killAfter only once, so kill is sent once.
        while (read(fds[0], &k, sizeof k) == sizeof k) {
            committed.push_back(k);
            if (committed.size() == static_cast<std::size_t>(killAfter)) kill(pid, SIGKILL);
        }
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ASSERT_GE(committed.size(), static_cast<std::size_t>(killAfter));

        LogCapture log;
        SettingsStore store(folder.path());
        EXPECT_TRUE(log.Lines().empty()) << "the file opens as it is";
        for (const int c : committed) {
            ASSERT_EQ(store.GetInt("key" + std::to_string(c)), c);
            ASSERT_EQ(store.GetString("text" + std::to_string(c)).size(), static_cast<std::size_t>(c % 700));
        }
        EXPECT_EQ(store.GetInt("key1"), 1) << "earlier runs' values are still there";
        // If 57 was the last number received, 58 may be stored in part, in full or not at all, so
        // the next run starts at 59.
        next = committed.back() + 2;  // the write under way may or may not have landed
    }
    EXPECT_TRUE(MovedAside(folder).empty());
}

TEST(SettingsStoreFaults, AReadOnlyFolderAfterAKillStillLoadsTheJournalledValues) {
    TempFolder folder;
    const fs::path data = folder.path() / "data";
    // A run killed before it could close the store: its last values are in the write-ahead journal only.
    const std::string written = store_test::RunInChild([&]() -> std::string {
        auto* store = new SettingsStore(data);
        store->SetInt("TotalMoney", 95);
        store->SetInt("LevelNum", 3);
        // Leaving here skips the store's destructor, and with it the close that could empty the
        // journal into the main file. RunInChild sees exit status 0 and no text, so it reports an
        // empty string.
        _exit(0);
    });
    ASSERT_EQ(written, "");
    ASSERT_TRUE(fs::exists(fs::path(data / SettingsStore::kFileName) += "-wal"));

    OpenToEveryone(folder.path());
    for (const auto& entry : fs::directory_iterator(data))
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    MakeReadOnly(data);
    const std::string report = RunWithoutRoot([&]() -> std::string {
        LogCapture log;
        SettingsStore store(data);
        if (store.GetInt("TotalMoney") != 95 || store.GetInt("LevelNum") != 3)
            return "the journalled values were not loaded: " + std::to_string(store.GetInt("TotalMoney"));
        if (!log.Contains("can only be read")) return "no line about the read-only file";
        return {};
    });
    if (report.rfind("skip:", 0) == 0) GTEST_SKIP() << report;
    EXPECT_EQ(report, "");
    fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
}

TEST(SettingsStoreFaults, AFileThatCannotBeOpenedForLackOfFileHandlesStaysWhereItIs) {
    TempFolder folder;
    {
        SettingsStore store(folder.path());
        store.SetInt("LevelNum", 4);
    }
    const std::string report = store_test::RunInChild([&]() -> std::string {
        LogCapture log;
        engine::Debug::LogError("before");  // the run-time checks need no file handle for a log line after this
        // Every file handle in use: the file is fine, the process is short of handles for the moment.
        const rlimit limit{64, 64};
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return "skip: cannot limit the open files";
        // dup fails once all 64 numbers are taken. The pipe for the report was opened before, so
        // the child can still answer.
        while (dup(0) >= 0) {
        }
        SettingsStore store(folder.path());
        if (store.persistent()) return "the store opened with no file handle to spare";
        if (log.Contains("was moved to")) return "a sound file was moved aside";
        // One of the two is the "before" line logged at the start.
        if (log.Lines(LogLevel::Error).size() != 2) return "expected one line about the file that cannot be opened";
        return {};
    });
    if (report.rfind("skip:", 0) == 0) GTEST_SKIP() << report;
    EXPECT_EQ(report, "");
    EXPECT_TRUE(MovedAside(folder).empty());
    SettingsStore reopened(folder.path());
    EXPECT_EQ(reopened.GetInt("LevelNum"), 4) << "the next launch finds the saved values";
}
