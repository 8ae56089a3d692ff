/*
 * Forks and executes this same test binary again, so a test can die without ending its parent, and
 * hands back the raw waitpid status for macros such as WIFEXITED and WIFSIGNALED.
 */
#include "tests/support/ChildProcess.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

int RunTestInChild(const std::string& test, const std::vector<std::pair<std::string, std::string>>& env) {
    char self[PATH_MAX] = {};
    if (::readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return -1;
    const std::string filter = "--gtest_filter=" + test;
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
        ::execl(self, self, filter.c_str(), "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
        // Reached only when execl fails; _exit skips the exit handlers and buffered output copied
        // from the parent.
        _exit(5);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return status;
}

}  // namespace testsupport
