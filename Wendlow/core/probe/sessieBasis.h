#pragma once
// What every part of the probe session shares: the J-Link library, loaded at
// its first use with a line naming it; the reporter its lines go to; the
// device the probe is connected to; and the ways a part says how its work
// ended (a line and a typed result at once).
#include <optional>
#include <string>
#include <wx/string.h>

#include "jobs/uitkomst.h"
#include "probe/jlinkLader.h"
#include "probe/melder.h"

class SessieBasis {
public:
    SessieBasis(JLinkLader& lader, Melder& melder) : melder(melder), lader(lader) {}

    // The library, loaded at the first use (with a line naming the file and
    // its version); null after an error line saying what to do.
    const JLinkApi* bibliotheek();
    // Once the library is loaded.
    const JLinkApi& api();
    bool geladen() const { return lader.geladen(); }

    // A command for the library ("device=…", "Map Reset"); false after the
    // lines with the library's error text.
    bool voerOpdrachtUit(const wxString& opdracht);
    // The selected device's record (its flash and RAM areas); nothing when
    // the library has no device selected.
    std::optional<JLINKARM_DEVICE_INFO> deviceInfo();

    // Said as an error line, and returned as the result.
    template <class T> Uitkomst<T> faal(const wxString& tekst, int code = 0) {
        melder.fout(tekst);
        return Uitkomst<T>::mislukt(tekst, code);
    }
    template <class T> Uitkomst<T> weiger(const wxString& tekst) {
        melder.fout(tekst);
        return Uitkomst<T>::geweigerd(tekst);
    }
    // After bibliotheek() answered null: its line has been said.
    template <class T> Uitkomst<T> zonderBibliotheek() const {
        return Uitkomst<T>::zonderBibliotheek(laadFout);
    }

    Melder& melder;
    // As connected, for the lines; empty before the first connection.
    wxString device;

private:
    JLinkLader& lader;
    wxString laadFout; // the line that said why the library could not be loaded
};

// "1.234" for a duration, as the log lines give it.
wxString duurTekst(double seconden);
// "5.10" for kilobytes, as the log lines give them.
wxString kBytesTekst(uint64_t bytes);
