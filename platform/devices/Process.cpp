#include "platform/devices/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Children started without waiting are reaped at the next start, so none stays a zombie;
// only our own children are waited for, never those of other parts of the program.
std::mutex g_mutex;
std::vector<pid_t> g_unwaited;

void ReapFinishedChildren() {
    std::lock_guard lock(g_mutex);
    std::erase_if(g_unwaited, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

void RememberUnwaited(pid_t pid) {
    std::lock_guard lock(g_mutex);
    g_unwaited.push_back(pid);
}

}  // namespace

std::optional<int> StartProcess(const CStringArray& argv, const ProcessOptions& options) {
    if (argv.IsEmpty())
        return std::nullopt;
    ReapFinishedChildren();

    std::vector<std::string> args;
    for (const CString& a : argv)
        args.push_back(a.utf8_string());
    std::vector<char*> pointers;
    for (std::string& a : args)
        pointers.push_back(a.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (options.hideOutput) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return std::nullopt;
    if (!options.wait) {
        RememberUnwaited(pid);
        return 0;
    }

    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return std::nullopt;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
