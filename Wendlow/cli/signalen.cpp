/*
 * Keeps the process's signal state and its list of half-written files. opSignaal records only the
 * first signal in a sig_atomic_t flag that signaal() reads. HalfBestand adds and removes paths
 * under a mutex. geefOp flushes, unlinks the listed paths and exits at once with the signal's
 * status.
 */
#include "cli/signalen.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <mutex>
#include <unistd.h>
#include <vector>

#include "cli/exitCodes.h"

namespace cli {

namespace {
volatile std::sig_atomic_t ontvangen = 0;
volatile std::sig_atomic_t onderbrekingen = 0;

void opSignaal(int s) {
    // A second SIGINT exits at once with 130; _exit is safe to call from a signal handler.
    if (s == SIGINT && ++onderbrekingen >= 2)
        _exit(signaalStatus(SIGINT));
    // Later signals do not replace the first one.
    if (!ontvangen)
        ontvangen = s;
}

std::mutex& halfSlot() {
    static std::mutex slot;
    return slot;
}
std::vector<wxString>& halveBestanden() {
    static std::vector<wxString> lijst;
    return lijst;
}
} // namespace

namespace {
bool uitGesloten = false;
}

void openGeslotenStandaard() {
    for (int fd = 0; fd <= 2; ++fd) {
        // Only descriptors that fcntl reports closed (EBADF) are reopened; open takes the lowest
        // free number, so n normally equals fd already.
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int n = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (n >= 0 && n != fd) {
            dup2(n, fd);
            close(n);
        }
        // Standard output counts as closed even if reopening /dev/null failed.
        if (fd == 1)
            uitGesloten = true;
    }
}

bool standaardUitGesloten() {
    return uitGesloten;
}

void vangSignalen() {
    struct sigaction actie {};
    actie.sa_handler = opSignaal;
    // SA_RESTART resumes interrupted system calls where the system allows it, instead of failing
    // them with EINTR.
    actie.sa_flags = SA_RESTART;
    for (int s : {SIGINT, SIGTERM, SIGHUP})
        sigaction(s, &actie, nullptr);
    // A reader that went away is told by the failing write, not by a signal.
    std::signal(SIGPIPE, SIG_IGN);
}

int signaal() {
    return ontvangen;
}

HalfBestand::HalfBestand(const wxString& p) : pad(p) {
    if (pad.empty())
        return;
    std::lock_guard<std::mutex> l(halfSlot());
    halveBestanden().push_back(pad);
}

HalfBestand::~HalfBestand() {
    std::lock_guard<std::mutex> l(halfSlot());
    auto& lijst = halveBestanden();
    for (auto it = lijst.begin(); it != lijst.end(); ++it)
        if (*it == pad) {
            lijst.erase(it);
            break;
        }
}

void geefOp(const std::function<void()>& melding) {
    if (melding)
        melding();
    std::fflush(stdout);
    std::fflush(stderr);
    {
        std::lock_guard<std::mutex> l(halfSlot());
        for (const wxString& pad : halveBestanden())
            unlink(pad.fn_str());
    }
    // Without a received signal, the status is that of SIGTERM, 143.
    _exit(signaalStatus(ontvangen ? ontvangen : SIGTERM));
}

} // namespace cli
