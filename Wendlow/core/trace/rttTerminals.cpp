/*
 * Splits an RTT up-buffer byte stream into lines per virtual terminal, keeping one line stream per
 * terminal. voegToe scans for 0xFF switch bytes, hands each run of text to the current terminal
 * through geef, and keeps a pending switch across calls. einde flushes what each terminal still
 * holds.
 */
#include "trace/rttTerminals.h"

namespace {
// Only upper-case hex digits name a terminal (0-15); any other byte, lower-case 'a'-'f' included,
// answers -1.
int terminalVan(uint8_t b) {
    if (b >= '0' && b <= '9')
        return b - '0';
    if (b >= 'A' && b <= 'F')
        return b - 'A' + 10;
    return -1;
}
} // namespace

RttTerminals::RttTerminals(size_t maxRegel) {
    for (RegelStroom& s : stromen)
        s = RegelStroom(maxRegel);
}

void RttTerminals::geef(const uint8_t* data, size_t lengte, std::vector<Regel>& uit) {
    if (lengte == 0)
        return;
    // The scratch list is reused across calls, so lines from an earlier chunk must not be handed
    // out again.
    regels.clear();
    stromen[static_cast<size_t>(huidig)].voegToe(reinterpret_cast<const char*>(data), lengte,
                                                 regels);
    for (wxString& r : regels)
        uit.push_back({huidig, std::move(r)});
}

void RttTerminals::voegToe(const uint8_t* data, size_t lengte, std::vector<Regel>& uit) {
    size_t begin = 0;
    for (size_t i = 0; i < lengte; ++i) {
        // The previous byte was 0xFF, possibly at the end of the last chunk, so this byte decides
        // whether a switch happens.
        if (wissel) {
            wissel = false;
            const int t = terminalVan(data[i]);
            if (t >= 0) {
                huidig = t;
                begin = i + 1;
                continue;
            }
            // No switch after all: the 0xFF was text (and is shown as U+FFFD).
            const uint8_t ff = 0xFF;
            // The current byte is then handled as ordinary data below, so a second 0xFF can start
            // a new pending switch.
            geef(&ff, 1, uit);
        }
        if (data[i] == 0xFF) {
            // Text before the 0xFF still belongs to the terminal that was current.
            geef(data + begin, i - begin, uit);
            wissel = true;
            begin = i + 1;
        }
    }
    // A chunk ending in 0xFF already gave its text; for example "ab\xFF" then "3cd" sends "ab" to
    // terminal 0 and "cd" to terminal 3.
    if (!wissel)
        geef(data + begin, lengte - begin, uit);
}

void RttTerminals::einde(std::vector<Regel>& uit) {
    for (size_t t = 0; t < stromen.size(); ++t) {
        const wxString rest = stromen[t].rest();
        if (!rest.empty())
            uit.push_back({static_cast<int>(t), rest});
    }
}
