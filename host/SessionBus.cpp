/*
 * Makes sure the environment names a D-Bus session bus by running dbus-launch as a child and
 * reading its answer through a pipe. settleSessionBus first checks that no bus is named and that a
 * display, an executable dbus-launch and a machine id exist. It then spawns the launcher, lets
 * readAnswer collect its output, reaps it and exports the address. Each failure on the way leaves
 * the environment as it was.
 */
#include "host/SessionBus.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

extern char** environ;

namespace valdorn {
namespace {

// Where libdbus looks for dbus-launch, and how long dbus-launch may take to start a bus.
constexpr const char* kDbusLaunch = "/usr/bin/dbus-launch";
constexpr int kAnswerTimeoutMs = 5000;

// Extraction with >> stops at whitespace, so the id comes back without its newline. The second
// path is tried when the first is missing or blank.
std::string machineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream file(path);
        std::string id;
        if (file >> id && !id.empty()) return id;
    }
    return {};
}

// An environment variable that is set but blank counts as unset, and the runtime folder's bus must
// be an actual socket, not merely an existing path.
bool busNamed() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return true;
    // libdbus's own default: the bus a systemd user session keeps in the runtime folder.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat socketStat {};
    return runtime && *runtime && ::stat((std::string(runtime) + "/bus").c_str(), &socketStat) == 0 &&
           S_ISSOCK(socketStat.st_mode);
}

// dbus-launch's answer, "DBUS_SESSION_BUS_ADDRESS=..." on a line of its own; empty when it gave none.
std::string readAnswer(int fd, pid_t launcher) {
    std::string answer;
    char buffer[512];
    int waitedMs = 0;
    constexpr int kStepMs = 100;
    // Only silent polls add to waitedMs, so 50 of them in a row or spread out (50 x 100 ms) end
    // the wait. Otherwise the loop runs until end of file or an error.
    while (waitedMs < kAnswerTimeoutMs) {
        pollfd readable{fd, POLLIN, 0};
        const int ready = ::poll(&readable, 1, kStepMs);
        if (ready == 0) {
            waitedMs += kStepMs;
            continue;
        }
        if (ready < 0) break;
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        answer.append(buffer, size_t(got));
    }
    // Killing a launcher that timed out keeps the caller's waitpid from blocking. Text that
    // arrived before then is still parsed.
    if (waitedMs >= kAnswerTimeoutMs) ::kill(launcher, SIGKILL);
    const std::string key = "DBUS_SESSION_BUS_ADDRESS=";
    const size_t at = answer.find(key);
    if (at == std::string::npos) return {};
    // The key is 25 characters: found at 0 with the newline at 40, it leaves 15 characters from
    // position 25. Without a newline the count is huge and substr takes the rest.
    std::string address = answer.substr(at + key.size(), answer.find('\n', at) - at - key.size());
    if (address.size() >= 2 && address.front() == '\'' && address.back() == '\'')
        address = address.substr(1, address.size() - 2);
    return address;
}

}  // namespace

void settleSessionBus() {
    const char* display = std::getenv("DISPLAY");
    if (busNamed() || !display || !*display || ::access(kDbusLaunch, X_OK) != 0) return;
    const std::string id = machineId();
    if (id.empty()) return;

    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy on stdout does not inherit O_CLOEXEC, so it survives the exec while both original
    // pipe ends close in the child.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Its complaints (no X server after all) are not the program's: a failure here only means no bus.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string autolaunch = "--autolaunch=" + id;
    char* arguments[] = {const_cast<char*>(kDbusLaunch), autolaunch.data(), nullptr};
    pid_t launcher = 0;
    const int spawned = ::posix_spawn(&launcher, kDbusLaunch, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned == 0) {
        // Read before waiting: the parent's own writing end is already closed, so the launcher's
        // side closing shows up as end of file.
        const std::string address = readAnswer(pipeEnds[0], launcher);
        ::waitpid(launcher, nullptr, 0);
        if (!address.empty()) ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    }
    ::close(pipeEnds[0]);
}

}  // namespace valdorn
