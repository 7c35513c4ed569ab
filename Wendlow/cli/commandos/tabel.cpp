// The table of commands: the one list the parser, the help, the man page's
// synopsis and the completion are made from.
#include <cmath>
#include <wx/intl.h>

#include "cli/commando.h"

namespace cli {

const std::vector<Commando>& commandos() {
    // The table is built once, on the first call, as a function-local static. The help and every
    // other user read it in this order.
    static const std::vector<Commando> tabel = {
        lijstCommando(), infoCommando(),        flashCommando(),     verifieerCommando(),
        leesCommando(),  wisCommando(),         resetCommando(),     haltCommando(),
        goCommando(),    swoDecodeerCommando(), swoOpnameCommando(), rttCommando(),
        watchCommando()};
    return tabel;
}

// Names are compared exactly, so two-word commands such as "swo capture" have to be passed as one
// string.
const Commando* zoekCommando(const std::string& naam) {
    for (const Commando& c : commandos())
        if (c.naam == naam)
            return &c;
    return nullptr;
}

const Commando& commandoVoor(Opdracht opdracht) {
    for (const Commando& c : commandos())
        if (c.opdracht == opdracht)
            return c;
    // An opdracht with no entry falls back to the first command in the table, which is list.
    return commandos().front();
}

double afgerond(double seconden) {
    // The value is rounded to milliseconds. For example, 1.23456 becomes 1.235.
    return std::round(seconden * 1000.0) / 1000.0;
}

std::string hex32(uint32_t waarde) {
    // The value is always eight hex digits with a 0x prefix. For example, 255 becomes
    // "0x000000ff".
    return utf8(wxString::Format("0x%08x", waarde));
}

void controleerSeconden(const Woorden& w, const Gegeven& gegeven, Opties& o, const ZegFout& fout) {
    if (!gegeven("--seconds"))
        return;
    double s = 0;
    // !(s > 0) also rejects NaN. Values over 604800 s (7 days) are refused as well, although the
    // message only mentions the lower bound.
    if (!tekst(w.seconden).ToCDouble(&s) || !(s > 0) || s > 7 * 24 * 3600.0)
        fout(wxString::Format(_("--seconds takes a time above 0, not %s."), tekst(w.seconden)));
    else
        o.seconden = s;
}

} // namespace cli
