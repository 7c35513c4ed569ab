#include "wxBasis/veiligBestand.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filename.h>

namespace wxBasis {

namespace {
wxString systeemFout() {
    return wxString::FromUTF8(std::strerror(errno));
}
} // namespace

TijdelijkBestand::TijdelijkBestand(const wxString& doel) : doelPad(doel) {
    // A link stays a link: what it points to is replaced.
    if (char* echt = realpath(doel.fn_str(), nullptr)) {
        doelPad = wxString(echt, *wxConvFileName);
        free(echt);
    }
    const wxFileName naam(doelPad);
    wxString map = naam.GetPath();
    if (map.empty())
        map = ".";
    wxCharBuffer sjabloon = (map + "/." + naam.GetFullName() + ".XXXXXX").fn_str();
    fd = mkstemp(sjabloon.data());
    if (fd < 0) {
        mislukt(wxString::Format("cannot create a temporary file in %s", map));
        return;
    }
    tijdelijkPad = wxString(sjabloon.data(), *wxConvFileName);
}

TijdelijkBestand::~TijdelijkBestand() {
    if (fd >= 0)
        close(fd);
    if (!geplaatst && !tijdelijkPad.empty())
        unlink(tijdelijkPad.fn_str());
}

bool TijdelijkBestand::mislukt(const wxString& wat) {
    reden = wat + ": " + systeemFout();
    return false;
}

bool TijdelijkBestand::schrijf(const void* data, size_t lengte) {
    if (fd < 0)
        return false;
    const char* p = static_cast<const char*>(data);
    while (lengte > 0) {
        const ssize_t n = write(fd, p, lengte);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return mislukt("cannot write " + tijdelijkPad);
        p += n;
        lengte -= static_cast<size_t>(n);
    }
    return true;
}

bool TijdelijkBestand::zetOpZijnPlaats() {
    if (tijdelijkPad.empty())
        return false;
    if (fd >= 0) {
        const int d = fd;
        fd = -1;
        if (close(d) != 0)
            return mislukt("cannot write " + tijdelijkPad);
    }
    struct stat oud {};
    mode_t modus;
    if (stat(doelPad.fn_str(), &oud) == 0) {
        modus = oud.st_mode & 07777;
    } else {
        const mode_t masker = umask(0);
        umask(masker);
        modus = 0666 & ~masker;
    }
    // Opened by name: a program that wrote the file may have replaced it
    // with one of its own.
    const int f = open(tijdelijkPad.fn_str(), O_RDONLY);
    if (f < 0)
        return mislukt("cannot open " + tijdelijkPad);
    const bool goed = fchmod(f, modus) == 0 && fsync(f) == 0;
    close(f);
    if (!goed)
        return mislukt("cannot write " + tijdelijkPad + " to disk");
    if (rename(tijdelijkPad.fn_str(), doelPad.fn_str()) != 0)
        return mislukt("cannot rename " + tijdelijkPad + " to " + doelPad);
    geplaatst = true;
    // The rename itself reaches the disk with the folder.
    const wxString map = wxFileName(doelPad).GetPath();
    const int m =
        open(map.empty() ? "." : static_cast<const char*>(map.fn_str()), O_RDONLY | O_DIRECTORY);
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
