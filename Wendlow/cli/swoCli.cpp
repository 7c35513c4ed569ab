/*
 * Turns SWO bytes into command-line output. With JSON, each decoded ITM record becomes an "itm"
 * event via itmLeden; otherwise the bytes become text lines through regels. swoDecodeer reads a
 * file or standard input to its end through a SwoUitvoer, reports the decoder's counters via
 * itmTellers and returns an exit code.
 */
#include "cli/swoCli.h"
#include "cli/exitCodes.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>
#include <wx/intl.h>

#include "wxBasis/veiligBestand.h"

namespace cli {

using Json = nlohmann::ordered_json;

Json itmLeden(const itm::Record& r) {
    using S = itm::Record::Soort;
    // Each record kind maps to a short kind name, and hardware packets carry their port number as
    // disc. Fout, and any value no case lists, falls through to an error event naming the reason.
    switch (r.soort) {
    case S::Instrumentatie:
        return {{"kind", "sw"}, {"port", r.poort}, {"size", r.grootte}, {"value", r.waarde}};
    case S::Hardware:
        return {{"kind", "hw"}, {"disc", r.poort}, {"size", r.grootte}, {"value", r.waarde}};
    case S::Overflow:
        return {{"kind", "overflow"}};
    case S::Sync:
        return {{"kind", "sync"}};
    case S::LokaleTijd:
        return {{"kind", "lts"}, {"delta", r.waarde}, {"tc", r.tc}};
    case S::GlobaleTijd1:
        return {{"kind", "gts1"}, {"bits", r.waarde}, {"wrap", r.wrap}, {"clkch", r.klokWissel}};
    case S::GlobaleTijd2:
        return {{"kind", "gts2"}, {"bits", r.waarde}};
    case S::Extensie:
        return {{"kind", "ext"}, {"value", r.waarde}, {"sh", r.sh ? 1 : 0}};
    case S::Fout:
        break;
    }
    return {{"kind", "error"}, {"reason", itm::naam(r.fout)}};
}

Json itmTellers(const itm::Tellers& t) {
    return {
        {"bytes", t.bytes},         {"packets", t.pakketten},    {"syncs", t.syncs},
        {"overflows", t.overflows}, {"errors", t.fouten},        {"bad_headers", t.slechteKoppen},
        {"over_long", t.teLang},    {"truncated", t.afgebroken}, {"hardware", t.hardware}};
}

SwoUitvoer::SwoUitvoer(Uitvoer& uit, uint32_t poortMasker) : uit(uit) {
    // The mask selects which ports become text lines; swoDecodeer passes all bits set.
    regels.zetMasker(poortMasker);
}

void SwoUitvoer::voegToe(const uint8_t* data, size_t lengte) {
    if (uit.isJson())
        decoder.voegToe(data, lengte, [this](const itm::Record& r) {
            uit.gebeurtenis("itm", itmLeden(r), false);
        });
    else {
        blok.clear();
        regels.voegToe(data, lengte, blok);
        uit.spoorRegels(blok);
    }
    uit.spoel();
}

void SwoUitvoer::tik() {
    // Timed line completion applies only to text output.
    if (uit.isJson())
        return;
    blok.clear();
    regels.verloop(std::chrono::steady_clock::now(), blok);
    uit.spoorRegels(blok);
    uit.spoel();
}

void SwoUitvoer::einde() {
    if (uit.isJson()) {
        decoder.einde([this](const itm::Record& r) { uit.gebeurtenis("itm", itmLeden(r), false); });
        uit.spoel();
        return;
    }
    blok.clear();
    regels.einde(blok);
    uit.spoorRegels(blok);
    uit.spoel();
    // Only text mode ends with a summary line.
    uit.goed(regels.samenvatting());
}

// Read as it comes (a pipe gives what it has), to the end.
int swoDecodeer(const wxString& bestand, Uitvoer& uit, Json& leden) {
    // "-" means standard input, which is never closed here.
    const bool standaardInvoer = bestand == "-";
    const int in = standaardInvoer ? STDIN_FILENO : open(bestand.fn_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        uit.fout(wxString::Format(_("%s could not be opened (%s)."), bestand,
                                  wxBasis::systeemFout(errno)));
        return Mislukt;
    }
    SwoUitvoer swo(uit, 0xFFFFFFFF);
    // A 1 MiB buffer; each read hands over whatever is available, such as part of what a pipe
    // holds.
    std::vector<uint8_t> buffer(1 << 20);
    ssize_t n = 0;
    // The loop ends at end of input (0), or on an error other than EINTR.
    while ((n = read(in, buffer.data(), buffer.size())) != 0) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        swo.voegToe(buffer.data(), static_cast<size_t>(n));
    }
    const bool leesFout = n < 0;
    // errno is saved before close and einde can change it.
    const int nummer = errno;
    if (!standaardInvoer)
        close(in);
    // Decoded data is flushed and the counters are reported even when reading failed midway.
    swo.einde();
    leden = itmTellers(swo.tellers());
    if (leesFout) {
        uit.fout(
            wxString::Format(_("Reading %s failed (%s)."), bestand, wxBasis::systeemFout(nummer)));
        return Mislukt;
    }
    return Gelukt;
}

} // namespace cli
