/*
 * Carries messages, progress and trace output to the streams given at construction. In JSON mode
 * each message and progress report becomes one event line on uit; otherwise info goes to uit,
 * warnings and errors to foutUit, and a progress bar is redrawn in place on foutUit and erased
 * before any other line is written. Trace lines and raw stream bytes go to gegevens when it is
 * set, else to uit. The first failed write to standard output is kept in schrijfFout as an errno
 * value, and a stream equal to dicht is taken as closed and reported as EBADF.
 */
#include "cli/cliUitvoer.h"

#include <cerrno>
#include <wx/strconv.h>

namespace cli {

// Where the toolkit's UTF-8 conversion puts a byte that is no UTF-8 (its
// MAP_INVALID_UTF8_TO_PUA): the byte's value above this code point.
constexpr wxUint32 wxUnicodePUA = 0x100000, wxUnicodePUAEnd = wxUnicodePUA + 0x100;

// Example: a byte 0xE9 that was no valid UTF-8 arrives as U+1000E9 and is written as the four
// characters \xE9; every other character is encoded as UTF-8 unchanged.
std::string utf8(const wxString& tekst) {
    // A byte of a file name that was no UTF-8 travels as a private code
    // point; it is shown as the byte it was.
    wxString zichtbaar;
    for (wxUniChar c : tekst) {
        const wxUint32 code = c.GetValue();
        if (code >= wxUnicodePUA && code < wxUnicodePUAEnd)
            zichtbaar << wxString::Format("\\x%02X", code - wxUnicodePUA);
        else
            zichtbaar << c;
    }
    const wxScopedCharBuffer b = zichtbaar.utf8_str();
    return std::string(b.data(), b.length());
}

Uitvoer::Uitvoer(bool json, bool stil, std::FILE* uit, std::FILE* fout, bool terminal)
    : json(json), stil(stil), uit(uit), foutUit(fout), terminal(terminal) {}

void Uitvoer::gebeurtenis(const std::string& soort, const nlohmann::ordered_json& leden,
                          bool spoelen) {
    nlohmann::ordered_json lijn = {{"event", soort}};
    // update overwrites, so a member named "event" in leden replaces the kind, while a null or
    // other non-object leden adds nothing.
    if (leden.is_object())
        lijn.update(leden);
    // Text that is no valid UTF-8 still makes valid JSON.
    schrijf(lijn.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n", uit,
            spoelen);
}

void Uitvoer::spoorRegel(const std::string& regel) {
    wisBalk();
    std::FILE* doel = gegevens ? gegevens : uit;
    // A closed standard output is reported as EBADF without calling fwrite, and only the first
    // error is kept.
    if (doel == dicht) {
        if (schrijfFout == 0)
            schrijfFout = EBADF;
        return;
    }
    if (std::fwrite(regel.data(), 1, regel.size(), doel) != regel.size() ||
        std::fputc('\n', doel) == EOF) {
        if (schrijfFout == 0)
            schrijfFout = errno ? errno : EIO;
        // clearerr lets the next write try again and be checked on its own.
        clearerr(doel);
    }
}

void Uitvoer::spoorRegels(const std::string& regels) {
    if (regels.empty())
        return;
    // An empty block returns before clearing, so the bar stays when nothing would be written.
    wisBalk();
    ruw(regels.data(), regels.size());
}

void Uitvoer::ruw(const void* data, size_t lengte) {
    std::FILE* doel = gegevens ? gegevens : uit;
    if (lengte > 0 && doel == dicht) {
        if (schrijfFout == 0)
            schrijfFout = EBADF;
        return;
    }
    if (lengte > 0 && std::fwrite(data, 1, lengte, doel) != lengte) {
        if (schrijfFout == 0)
            schrijfFout = errno ? errno : EIO;
        clearerr(doel);
    }
}

void Uitvoer::spoel() {
    // The empty write only flushes uit: schrijf skips its closed-output check when the text is
    // empty.
    schrijf(std::string(), uit);
    if (gegevens && std::fflush(gegevens) != 0) {
        if (schrijfFout == 0)
            schrijfFout = errno ? errno : EIO;
        clearerr(gegevens);
    }
}

void Uitvoer::schrijf(const std::string& tekst, std::FILE* waar, bool spoelen) {
    if (waar == dicht && !tekst.empty()) {
        // Errors are recorded only for uit; a failed write to foutUit is cleared and otherwise not
        // kept.
        if (waar == uit && schrijfFout == 0)
            schrijfFout = EBADF;
        return;
    }
    if (std::fwrite(tekst.data(), 1, tekst.size(), waar) != tekst.size() ||
        (spoelen && std::fflush(waar) != 0)) {
        if (waar == uit && schrijfFout == 0)
            schrijfFout = errno ? errno : EIO;
        clearerr(waar);
    }
}

void Uitvoer::wisBalk() {
    if (balkStaat) {
        // The carriage return goes back to the start of the line, and ESC [ K erases to its end.
        std::fputs("\r\033[K", foutUit);
        balkStaat = false;
    }
}

void Uitvoer::regel(const char* niveau, const wxString& tekst, std::FILE* waar) {
    // In JSON mode waar is not used: the line goes to uit as a log event.
    if (json) {
        gebeurtenis("log", {{"level", niveau}, {"text", utf8(tekst)}});
        return;
    }
    wisBalk();
    schrijf(utf8(tekst + "\n"), waar);
}

void Uitvoer::goed(const wxString& tekst) {
    // Quiet mode silences info only as text; JSON still gets it as a log event.
    if (!stil || json)
        regel("info", tekst, uit);
}

void Uitvoer::bericht(const wxString& tekst) {
    goed(tekst);
}

void Uitvoer::waarschuwing(const wxString& tekst) {
    regel("warning", json ? tekst : "Warning: " + tekst, json ? uit : foutUit);
}

void Uitvoer::fout(const wxString& tekst) {
    // Counted in every mode, for aantalFouten.
    ++fouten;
    regel("error", json ? tekst : "Error: " + tekst, json ? uit : foutUit);
}

void Uitvoer::meld(Fase fase, uint64_t gedaan, uint64_t totaal) {
    VoortgangsMelding m;
    m.fase = fase;
    m.gedaan = gedaan;
    m.totaal = totaal;
    toon(m);
}

void Uitvoer::meldStap(Fase fase, Stap stap, int procent, const wxString& wat) {
    VoortgangsMelding m;
    m.fase = fase;
    m.stap = stap;
    m.procent = procent;
    m.wat = wat;
    toon(m);
}

// At most ten times a second, and always the end of a phase or step. Bytes
// where bytes are counted; otherwise the library's step and its percentage,
// or what the step works on.
void Uitvoer::toon(const VoortgangsMelding& m) {
    const auto nu = std::chrono::steady_clock::now();
    // Stap::Geen means bytes are counted, and einde is then gedaan >= totaal, so a total of 0
    // counts as finished.
    const bool bytes = m.stap == Stap::Geen;
    const bool einde = bytes ? m.gedaan >= m.totaal : m.procent >= 100;
    // A new kind of report is always shown and restarts the rate clock; within the same kind, a
    // report less than 100 ms after the last one shown is dropped unless it ends the phase.
    if (!heeftFase || !m.zelfdeSoort(fase)) {
        fase = m;
        heeftFase = true;
        faseBegin = nu;
    } else if (!einde && nu - vorige < std::chrono::milliseconds(100)) {
        return;
    }
    vorige = nu;
    if (json) {
        if (bytes)
            gebeurtenis("progress",
                        {{"phase", faseNaam(m.fase)}, {"done", m.gedaan}, {"total", m.totaal}});
        else if (m.procent >= 0)
            gebeurtenis("progress", {{"phase", stapNaam(m.stap)}, {"percent", m.procent}});
        else
            gebeurtenis("progress",
                        {{"phase", stapNaam(m.stap)}, {"percent", nullptr}, {"text", utf8(m.wat)}});
        return;
    }
    if (!terminal || stil)
        return;
    const int breedte = 30;
    wxString balk;
    if (!bytes && m.procent < 0) {
        balk = wxString::Format("\r%-7s %s", stapNaam(m.stap), m.wat);
    } else {
        const uint64_t gedaan = bytes ? m.gedaan : static_cast<uint64_t>(m.procent);
        const uint64_t totaal = bytes ? m.totaal : 100;
        // A byte report with a total of 0 draws nothing, which keeps the divisions below defined.
        if (totaal == 0)
            return;
        // Example: 512 KiB of 2048 KiB gives vol = 524288 * 30 / 2097152 = 7 (7.5 truncated) and
        // 25%.
        const int vol = static_cast<int>(gedaan * breedte / totaal);
        balk =
            wxString::Format("\r%-7s [%s%s] %3llu%%", bytes ? faseNaam(m.fase) : stapNaam(m.stap),
                             wxString('#', vol), wxString(' ', breedte - vol),
                             static_cast<unsigned long long>(gedaan * 100 / totaal));
        const double seconden = std::chrono::duration<double>(nu - faseBegin).count();
        if (bytes) {
            balk +=
                wxString::Format(" %llu/%llu KiB", static_cast<unsigned long long>(gedaan / 1024),
                                 static_cast<unsigned long long>(totaal / 1024));
            // The rate appears only after a second has passed and something is done.
            if (seconden >= 1.0 && gedaan > 0)
                balk += wxString::Format(" %.1f KiB/s", gedaan / 1024.0 / seconden);
        }
    }
    // ESC [ K erases what a longer earlier bar left on the line.
    std::fputs((balk + "\033[K").utf8_str(), foutUit);
    std::fflush(foutUit);
    balkStaat = true;
    // A finished bar is erased right away, so the next text starts on an empty line.
    if (einde)
        wisBalk();
}

} // namespace cli
