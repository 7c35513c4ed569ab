/*
 * Finds and kills the descendants of this process. wordReaper makes this process a child
 * subreaper, so orphaned grandchildren are re-parented to it; kinderen lists its direct children
 * that are not zombies by reading each /proc/<pid>/stat; beeindigAlle sends SIGKILL to each
 * child's process group and to the child itself. beeindigGroep sends SIGTERM to one group.
 */
#include "tools/nazaten.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>

namespace nazaten {

namespace {
// The children of this process, from /proc.
std::vector<pid_t> kinderen() {
    std::vector<pid_t> uit;
    DIR* proc = opendir("/proc");
    if (!proc)
        return uit;
    const pid_t ik = getpid();
    while (const dirent* d = readdir(proc)) {
        char* einde = nullptr;
        const long pid = std::strtol(d->d_name, &einde, 10);
        // Entries that are not all digits are skipped, since only those directories stand for
        // processes.
        if (*einde != '\0' || pid <= 0)
            continue;
        std::FILE* f = std::fopen(("/proc/" + std::string(d->d_name) + "/stat").c_str(), "re");
        if (!f)
            continue;
        // pid (comm) state ppid: the name may hold spaces and parentheses.
        char regel[512] = {};
        const bool gelezen = std::fgets(regel, sizeof regel, f) != nullptr;
        std::fclose(f);
        // The last ')' is searched for so that the state and parent pid are read after the whole
        // name.
        const char* naSlot = gelezen ? std::strrchr(regel, ')') : nullptr;
        char staat = 0;
        long ouder = 0;
        // Zombies are left out: they have already ended and only wait to be reaped.
        if (naSlot && std::sscanf(naSlot + 1, " %c %ld", &staat, &ouder) == 2 && ouder == ik &&
            staat != 'Z')
            uit.push_back(static_cast<pid_t>(pid));
    }
    closedir(proc);
    return uit;
}
} // namespace

void wordReaper() {
    prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0);
}

void beeindigAlle() {
    for (pid_t kind : kinderen()) {
        const pid_t groep = getpgid(kind);
        // This process's own group is never signalled, so the kill cannot reach this process
        // itself.
        if (groep > 0 && groep != getpgrp())
            kill(-groep, SIGKILL);
        kill(kind, SIGKILL);
    }
}

void beeindigGroep(long groep) {
    if (groep > 0 && groep != getpgrp())
        kill(static_cast<pid_t>(-groep), SIGTERM);
}

} // namespace nazaten
