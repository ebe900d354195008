/*
 * Runs a test body in a forked child and brings its text back through a pipe, so that limits,
 * signals and dropped rights end with the child.
 */
#include "child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <exception>

namespace store_test {

std::string RunInChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "cannot make a pipe";
    const pid_t pid = fork();
    if (pid < 0) return "cannot fork";
    if (pid == 0) {
        close(fds[0]);
        std::string report;
        try {
            report = body();
        } catch (const std::exception& e) {
            report = std::string("threw: ") + e.what();
        }
        // write may take only part of a long report, so the loop goes on from what is done.
        for (std::size_t done = 0; done < report.size();) {
            const ssize_t n = write(fds[1], report.data() + done, report.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    // While the parent held its write end, read would never see the end of the report.
    close(fds[1]);
    std::string report;
    char buffer[512];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) report.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    // Waiting comes after reading: a child with more to say than the pipe holds would block in
    // write and never exit.
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) return report + " [child killed by signal " + std::to_string(WTERMSIG(status)) + "]";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return report + " [child failed]";
    return report;
}

std::string RunWithoutRoot(const std::function<std::string()>& body) {
    return RunInChild([&]() -> std::string {
        // The group goes first, since after setuid the process no longer has the right to change
        // it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            return "skip: running as root and cannot become the user nobody, so permissions would not hold";
        return body();
    });
}

void OpenToEveryone(const std::filesystem::path& folder) {
    std::filesystem::permissions(folder, std::filesystem::perms::all);
}

void MakeReadOnly(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
}

}  // namespace store_test
