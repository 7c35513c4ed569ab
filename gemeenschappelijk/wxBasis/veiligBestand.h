#pragma once
// Replacing a file the user cares about without ever leaving it half written
// or gone: the new content goes to a temporary file in the same folder, is
// flushed to disk and renamed over the old one (atomic on POSIX), and the
// folder is flushed too. Until that rename the old file is untouched; after
// it, the new one is complete. A crash in between leaves one or the other.
#include <cstddef>
#include <wx/string.h>

struct stat;

namespace wxBasis {

class TijdelijkBestand {
public:
    // Creates the temporary file beside `doel` (a hidden name with a random
    // part, made exclusively). `doel` is the file that will be replaced.
    // When `doel` is no regular file (a FIFO, a device, a socket) it is
    // opened and written where it is, and nothing is renamed.
    explicit TijdelijkBestand(const wxString& doel);
    // Removes the temporary file unless it was put in place.
    ~TijdelijkBestand();
    TijdelijkBestand(const TijdelijkBestand&) = delete;
    TijdelijkBestand& operator=(const TijdelijkBestand&) = delete;

    bool geldig() const { return fd >= 0 || (!terPlaatse && !tijdelijkPad.empty()); }
    // The temporary file; empty when the target is written in place.
    const wxString& pad() const { return tijdelijkPad; }
    // Why creating, writing or placing failed.
    const wxString& fout() const { return reden; }

    bool schrijf(const void* data, size_t lengte);
    // Flushes the content (also when another program wrote the file by its
    // name), gives the file the mode the old one had (or the usual mode for
    // a new file), renames it over the target and flushes the folder.
    bool zetOpZijnPlaats();

private:
    bool mislukt(const wxString& wat, int nummer);
    void openTerPlaatse(const struct stat& st);

    wxString doelPad;
    wxString tijdelijkPad;
    int fd = -1;
    bool geplaatst = false;
    bool terPlaatse = false; // a FIFO or device, written where it is
    wxString reden;
};

// The whole content at once, as above. False with the reason in `fout`; the
// old file is then as it was.
bool schrijfAtomisch(const wxString& pad, const void* data, size_t lengte, wxString& fout);

// What a path is when it is a symbolic link: where it leads, and whether
// that exists.
struct Link {
    bool isLink = false;
    bool bestaat = false;
    wxString doel; // the real file when it exists, else the link's own text
};
Link bekijkLink(const wxString& pad);

// A private folder under the system's temporary directory: made
// exclusively (nobody can plant a file under a name we are about to use)
// and removed with its content whatever the outcome.
class TijdelijkeMap {
public:
    TijdelijkeMap();
    ~TijdelijkeMap();
    TijdelijkeMap(const TijdelijkeMap&) = delete;
    TijdelijkeMap& operator=(const TijdelijkeMap&) = delete;
    // Empty when it could not be made.
    const wxString& map() const { return pad; }

private:
    wxString pad;
};

// The text of a system error number, safe on any thread.
wxString systeemFout(int nummer);

// Whether two paths name the same file (device and inode, so links and
// different spellings count); false when either does not exist.
bool zelfdeBestand(const wxString& a, const wxString& b);

} // namespace wxBasis
