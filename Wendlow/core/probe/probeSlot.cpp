#include "probe/probeSlot.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <wx/intl.h>

namespace {
// A folder that is ours alone: made 0700 if missing, and refused when it is
// a link or someone else's (in /tmp anybody could have made it first).
bool eigenMap(const wxString& pad) {
    mkdir(pad.fn_str(), 0700);
    struct stat st {};
    return lstat(pad.fn_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
           (st.st_mode & 077) == 0;
}

wxString houder(int fd, uint32_t serie) {
    char tekst[64] = {};
    const ssize_t n = pread(fd, tekst, sizeof tekst - 1, 0);
    long pid = 0;
    long long sinds = 0;
    if (n <= 0 || std::sscanf(tekst, "%ld %lld", &pid, &sinds) != 2)
        return wxString::Format(_("Probe %u is in use by another Wendlow."), serie);
    const std::time_t t = static_cast<std::time_t>(sinds);
    std::tm lokaal{};
    localtime_r(&t, &lokaal);
    return wxString::Format(_("Probe %u is in use by Wendlow (process %ld, since %02d:%02d)."),
                            serie, pid, lokaal.tm_hour, lokaal.tm_min);
}
} // namespace

wxString ProbeSlot::map() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
        const wxString pad = wxString(runtime, *wxConvFileName) + "/wendlow";
        if (eigenMap(pad))
            return pad;
    }
    const wxString pad = wxString::Format("/tmp/wendlow-%u", static_cast<unsigned>(getuid()));
    return eigenMap(pad) ? pad : wxString();
}

bool ProbeSlot::neem(uint32_t serie, wxString& bezet,
                     const std::function<bool(const wxString&)>& wacht) {
    laatLos();
    const wxString m = map();
    if (m.empty())
        return true; // nowhere safe to keep it: the library's own behaviour
    const wxString pad = wxString::Format("%s/probe-%u.lock", m, serie);
    const int f = open(pad.fn_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (f < 0)
        return true;
    while (flock(f, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            close(f);
            return true;
        }
        bezet = houder(f, serie);
        if (!wacht || !wacht(bezet)) {
            close(f);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const std::string wie =
        std::to_string(getpid()) + " " + std::to_string(static_cast<long long>(std::time(nullptr)));
    // Without its note the lock still holds; the line then names nobody.
    const bool genoteerd = ftruncate(f, 0) == 0 &&
                           pwrite(f, wie.data(), wie.size(), 0) == static_cast<ssize_t>(wie.size());
    (void)genoteerd;
    fd = f;
    return true;
}

void ProbeSlot::laatLos() {
    if (fd < 0)
        return;
    // The file stays: removing it could let two processes lock two files of
    // the same name.
    const int leeg = ftruncate(fd, 0);
    (void)leeg;
    flock(fd, LOCK_UN);
    close(fd);
    fd = -1;
}
