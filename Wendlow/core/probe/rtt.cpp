/*
 * Drives the library's RTT terminal: mogelijk() checks for the three RTT functions, and begin()
 * sends an optional search range and then START. gevonden() is then polled until the control block
 * is found, lees(), schrijf() and status() work on the buffers it listed, and einde() sends STOP.
 * Each failing call except status() says an error line through the session's reporter before it
 * returns.
 */
#include "probe/rtt.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <wx/intl.h>

#include "probe/bibliotheekTekst.h"

// Gives the place for the start line and the not-found line; a range names its last byte, so
// 0x20000000 with size 0x10000 reads "in 0x20000000 to 0x2000FFFF".
wxString Rtt::Blok::beschrijving() const {
    switch (soort) {
    case Soort::Adres:
        return wxString::Format(_("at 0x%08X"), adres);
    case Soort::Bereik:
        // The end is summed in 64 bits; for any range begin() accepted it is at most 0xFFFFFFFF,
        // so narrowing back to 32 bits loses nothing.
        return wxString::Format(_("in 0x%08X to 0x%08X"), adres,
                                static_cast<uint32_t>(uint64_t{adres} + grootte - 1));
    case Soort::Automatisch:
        break;
    }
    return _("in the target's RAM");
}

// When loading fails, bibliotheek() has already said its own line, so this line is said only for a
// loaded library that lacks one of the three functions.
bool Rtt::mogelijk() {
    const JLinkApi* j = basis.bibliotheek();
    if (j && !heeftRtt(*j))
        basis.melder.fout(_("This J-Link library has no RTT (it lacks JLINK_RTTERMINAL_Control)."));
    return j && heeftRtt(*j);
}

bool Rtt::begin(const Blok& blok) {
    if (!mogelijk())
        return false;
    const JLinkApi& j = basis.api();
    // Summed in 64 bits so it cannot wrap: 0xFFFFFF00 with size 0x100 ends exactly at 2^32 and
    // passes, while size 0x101 is refused.
    if (blok.soort == Blok::Soort::Bereik &&
        (blok.grootte == 0 || uint64_t{blok.adres} + blok.grootte > (uint64_t{1} << 32))) {
        basis.melder.fout(_("The RTT search range must hold at least one byte and end within "
                            "0xFFFFFFFF."));
        return false;
    }
    // The range goes to the library as a command before START, so the search begins with it; a
    // failed command has already said its own lines.
    if (blok.soort == Blok::Soort::Bereik &&
        !basis.voerOpdrachtUit(
            wxString::Format("SetRTTSearchRanges 0x%08X 0x%X", blok.adres, blok.grootte)))
        return false;
    // The record only with an address; a search gets none, as the library's
    // other users pass it.
    JLINK_RTTERMINAL_START start{};
    start.ConfigBlockAddress = blok.adres;
    const int r = j.JLINK_RTTERMINAL_Control(JLINKARM_RTTERMINAL_CMD_START,
                                             blok.soort == Blok::Soort::Adres ? &start : nullptr);
    if (r < 0) {
        basis.melder.fout(wxString::Format(_("RTT could not start (error code %d)."), r));
        return false;
    }
    basis.melder.goed(wxString::Format(_("RTT started: searching for the control block %s."),
                                       blok.beschrijving()));
    return true;
}

namespace {
// The library's texts are NUL-padded fixed arrays.
wxString bufferNaam(const char (&naam)[32]) {
    // strnlen stops at the array's end, so a name that fills all 32 bytes with no NUL is still
    // read only within the array.
    return bibliotheekTekst(std::string(naam, strnlen(naam, sizeof naam)).c_str());
}
} // namespace

int Rtt::gevonden(std::vector<Buffer>& op, std::vector<Buffer>& neer) {
    const JLinkApi& j = basis.api();
    op.clear();
    neer.clear();
    for (U32 richting :
         {U32{JLINKARM_RTTERMINAL_BUFFER_DIR_UP}, U32{JLINKARM_RTTERMINAL_BUFFER_DIR_DOWN}}) {
        U32 r = richting;
        const int aantal = j.JLINK_RTTERMINAL_Control(JLINKARM_RTTERMINAL_CMD_GETNUMBUF, &r);
        // Still searching is not an error: the caller asks again later, and the lists then hold
        // only what was listed so far.
        if (aantal == JLINKARM_RTTERMINAL_SEARCHING)
            return 0;
        if (aantal < 0) {
            basis.melder.fout(wxString::Format(_("RTT failed (error code %d)."), aantal));
            return -1;
        }
        // A block in RAM says how many it has; more than a firmware could
        // hold is no block.
        for (int i = 0; i < std::min(aantal, 64); ++i) {
            JLINK_RTTERMINAL_BUFDESC d{};
            d.BufferIndex = i;
            d.Direction = richting;
            const int g = j.JLINK_RTTERMINAL_Control(JLINKARM_RTTERMINAL_CMD_GETDESC, &d);
            if (g == JLINKARM_RTTERMINAL_SEARCHING)
                return 0;
            // A buffer whose record cannot be read is still added, empty, so each buffer's
            // position in its list stays its channel index.
            Buffer b;
            if (g >= 0) {
                b.naam = bufferNaam(d.acName);
                b.grootte = d.SizeOfBuffer;
                b.vlaggen = d.Flags;
            }
            (richting == JLINKARM_RTTERMINAL_BUFFER_DIR_UP ? op : neer).push_back(b);
        }
    }
    return 1;
}

// The vector grows by `maximum` before the read and is cut back to what was read, so earlier bytes
// stay in front: with 10 held, maximum 1024 and 300 read, it ends at 310; after an error nothing
// is added.
bool Rtt::lees(uint32_t kanaal, std::vector<uint8_t>& uit, size_t maximum) {
    const JLinkApi& j = basis.api();
    const size_t begin = uit.size();
    uit.resize(begin + maximum);
    const int n = j.JLINK_RTTERMINAL_Read(kanaal, reinterpret_cast<char*>(uit.data() + begin),
                                          static_cast<U32>(maximum));
    uit.resize(begin + static_cast<size_t>(std::clamp(n, 0, static_cast<int>(maximum))));
    if (n < 0) {
        basis.melder.fout(
            wxString::Format(_("Reading RTT channel %u failed (error code %d)."), kanaal, n));
        return false;
    }
    return true;
}

int Rtt::schrijf(uint32_t kanaal, const uint8_t* data, size_t lengte) {
    // At most 1 MiB goes in one call, so the length fits U32 and the answer fits int; the caller
    // sends any rest again.
    const size_t hoogstens = std::min<size_t>(lengte, 1u << 20);
    const int n = basis.api().JLINK_RTTERMINAL_Write(kanaal, reinterpret_cast<const char*>(data),
                                                     static_cast<U32>(hoogstens));
    if (n < 0) {
        basis.melder.fout(
            wxString::Format(_("Writing to RTT channel %u failed (error code %d)."), kanaal, n));
        return -1;
    }
    return std::min(n, static_cast<int>(hoogstens));
}

std::optional<Rtt::Status> Rtt::status() {
    JLINK_RTTERMINAL_STATUS s{};
    if (basis.api().JLINK_RTTERMINAL_Control(JLINKARM_RTTERMINAL_CMD_GETSTAT, &s) < 0)
        return std::nullopt;
    return Status{s.NumBytesRead, s.NumBytesTransferred, s.HostOverflowCount};
}

void Rtt::nietGevonden(const Blok& blok, int seconden) {
    basis.melder.fout(wxString::Format(
        _("The RTT control block was not found %s within %d s: is the firmware running, and "
          "does it set up RTT (the _SEGGER_RTT symbol) there?"),
        blok.beschrijving(), seconden));
}

// bibliotheek() loads the library if it is not loaded yet; STOP goes only to a library with RTT,
// and its answer is not checked.
void Rtt::einde() {
    const JLinkApi* j = basis.bibliotheek();
    if (j && heeftRtt(*j))
        j->JLINK_RTTERMINAL_Control(JLINKARM_RTTERMINAL_CMD_STOP, nullptr);
}
