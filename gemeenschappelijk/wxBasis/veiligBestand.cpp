#include "wxBasis/veiligBestand.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filename.h>

namespace wxBasis {

namespace {
// The text of an error number. strerror() is not for threads, and files
// are written from the probe worker too; glibc's strerror_r returns the
// text, the POSIX one fills the buffer.
[[maybe_unused]] const char* tekstVan(const char* tekst, const char*) {
    return tekst;
}
[[maybe_unused]] const char* tekstVan(int, const char* buffer) {
    return buffer;
}
} // namespace

wxString systeemFout(int nummer) {
    char buffer[256] = {};
    return wxString::FromUTF8(tekstVan(strerror_r(nummer, buffer, sizeof buffer), buffer));
}

TijdelijkBestand::TijdelijkBestand(const wxString& doel) : doelPad(doel) {
    // A link stays a link: what it points to is replaced.
    if (char* echt = realpath(doel.fn_str(), nullptr)) {
        doelPad = wxString(echt, *wxConvFileName);
        free(echt);
    }
    // A FIFO, a device or a socket is no file to replace: it is written as
    // it is (a rename would put a regular file where it was).
    struct stat st {};
    if (stat(doelPad.fn_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        openTerPlaatse(st);
        return;
    }
    const wxFileName naam(doelPad);
    wxString map = naam.GetPath();
    if (map.empty())
        map = ".";
    // Made exclusively, with the usual mode for a new file (the umask
    // applies; it is never changed, other threads create files too), and
    // not inherited by the tools this program starts.
    std::random_device bron;
    int fout = 0;
    for (int poging = 0; poging < 100 && fd < 0; ++poging) {
        const wxString kandidaat =
            wxString::Format("%s/.%s.%08x", map, naam.GetFullName(), static_cast<unsigned>(bron()));
        fd = open(kandidaat.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        fout = errno;
        if (fd >= 0)
            tijdelijkPad = kandidaat;
        else if (fout != EEXIST)
            break;
    }
    if (fd < 0)
        mislukt(wxString::Format("cannot create a temporary file in %s", map), fout);
}

void TijdelijkBestand::openTerPlaatse(const struct stat& st) {
    terPlaatse = true;
    if (S_ISDIR(st.st_mode)) {
        mislukt(doelPad + " is a folder", EISDIR);
        return;
    }
    // Without a reader a FIFO would hold the open for ever: said instead.
    fd = open(doelPad.fn_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        mislukt("cannot open " + doelPad, errno);
        return;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
}

TijdelijkBestand::~TijdelijkBestand() {
    if (fd >= 0)
        close(fd);
    if (!geplaatst && !terPlaatse && !tijdelijkPad.empty())
        unlink(tijdelijkPad.fn_str());
}

bool TijdelijkBestand::mislukt(const wxString& wat, int nummer) {
    reden = wat + ": " + systeemFout(nummer);
    return false;
}

bool TijdelijkBestand::schrijf(const void* data, size_t lengte) {
    if (fd < 0)
        return false;
    const char* p = static_cast<const char*>(data);
    while (lengte > 0) {
        const ssize_t n = write(fd, p, lengte);
        const int fout = n == 0 ? ENOSPC : errno;
        if (n < 0 && fout == EINTR)
            continue;
        if (n <= 0)
            return mislukt("cannot write " + (terPlaatse ? doelPad : tijdelijkPad), fout);
        p += n;
        lengte -= static_cast<size_t>(n);
    }
    return true;
}

bool TijdelijkBestand::zetOpZijnPlaats() {
    if (terPlaatse) {
        const int d = fd;
        fd = -1;
        if (d < 0)
            return false;
        if (close(d) != 0)
            return mislukt("cannot write " + doelPad, errno);
        return geplaatst = true;
    }
    if (tijdelijkPad.empty())
        return false;
    if (fd >= 0) {
        const int d = fd;
        fd = -1;
        if (close(d) != 0)
            return mislukt("cannot write " + tijdelijkPad, errno);
    }
    // Opened by name: a program that wrote the file may have replaced it
    // with one of its own. The old file's mode is kept.
    const int f = open(tijdelijkPad.fn_str(), O_RDONLY | O_CLOEXEC);
    if (f < 0)
        return mislukt("cannot open " + tijdelijkPad, errno);
    struct stat oud {};
    int fout = 0;
    if (stat(doelPad.fn_str(), &oud) == 0 && fchmod(f, oud.st_mode & 07777) != 0)
        fout = errno;
    if (fout == 0 && fsync(f) != 0)
        fout = errno;
    close(f);
    if (fout != 0)
        return mislukt("cannot write " + tijdelijkPad + " to disk", fout);
    if (rename(tijdelijkPad.fn_str(), doelPad.fn_str()) != 0)
        return mislukt("cannot rename " + tijdelijkPad + " to " + doelPad, errno);
    geplaatst = true;
    // The rename itself reaches the disk with the folder.
    const wxString map = wxFileName(doelPad).GetPath();
    const int m = open(map.empty() ? "." : static_cast<const char*>(map.fn_str()),
                       O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m >= 0) {
        fsync(m);
        close(m);
    }
    return true;
}

bool schrijfAtomisch(const wxString& pad, const void* data, size_t lengte, wxString& fout) {
    TijdelijkBestand t(pad);
    if (t.geldig() && t.schrijf(data, lengte) && t.zetOpZijnPlaats())
        return true;
    fout = t.fout();
    return false;
}

Link bekijkLink(const wxString& pad) {
    Link link;
    struct stat st {};
    if (lstat(pad.fn_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return link;
    link.isLink = true;
    if (char* echt = realpath(pad.fn_str(), nullptr)) {
        link.bestaat = true;
        link.doel = wxString(echt, *wxConvFileName);
        free(echt);
        return link;
    }
    char tekst[PATH_MAX] = {};
    const ssize_t n = readlink(pad.fn_str(), tekst, sizeof tekst - 1);
    if (n > 0)
        link.doel = wxString(tekst, *wxConvFileName, static_cast<size_t>(n));
    return link;
}

TijdelijkeMap::TijdelijkeMap() {
    wxCharBuffer sjabloon = (wxFileName::GetTempDir() + "/WendlowXXXXXX").fn_str();
    if (mkdtemp(sjabloon.data()))
        pad = wxString(sjabloon.data(), *wxConvFileName);
}

TijdelijkeMap::~TijdelijkeMap() {
    if (!pad.empty())
        wxFileName::Rmdir(pad, wxPATH_RMDIR_RECURSIVE);
}

bool zelfdeBestand(const wxString& a, const wxString& b) {
    struct stat sa {
    }, sb{};
    return stat(a.fn_str(), &sa) == 0 && stat(b.fn_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

} // namespace wxBasis
