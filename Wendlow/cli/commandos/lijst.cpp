// list: the probes on USB, on the network, or both.
#include "cli/commando.h"
#include "cli/werkplaats.h"
#include "jobs/taken.h"
#include "probe/bibliotheekTekst.h"
#include "probe/versieTeksten.h"

namespace cli {

namespace {
void opties(CLI::App& c, Woorden&, Opties& o) {
    c.add_flag("--usb", o.usb, "only the probes on USB");
}

ExitCode voerUit(Context& c) {
    // When --usb and --ip are the same (neither given, or both), both kinds are listed. Otherwise
    // only the kind that was asked for is listed.
    const bool beide = c.o.usb == c.o.ip;
    Uitkomst<taken::Probes> probes = Uitkomst<taken::Probes>::geannuleerd();
    c.werk->voerUit(taken::probes(beide || c.o.usb, beide || c.o.ip,
                                  [&probes](const Uitkomst<taken::Probes>& p) { probes = p; }));
    if (!probes)
        return exitCode(probes);
    // The index i is the unit number shown in text output, starting at 0, in the order the task
    // returned the probes.
    for (size_t i = 0; i < probes->size(); ++i) {
        const JLINKARM_EMU_CONNECT_INFO& p = (*probes)[i];
        const bool ip = p.Connection == JLINKARM_HOSTIF_IP;
        const wxString product = bibliotheekTekst(p.acProduct);
        if (c.uit.isJson()) {
            Json probe = {{"serial", p.SerialNumber},
                          {"interface", ip ? "ip" : "usb"},
                          {"product", utf8(product)}};
            // The "ip" key exists only for network probes, while USB probes carry just serial,
            // interface and product.
            if (ip)
                probe["ip"] = utf8(ipAdresTekst(p.aIPAddr));
            c.uit.gebeurtenis("probe", probe);
        } else {
            c.uit.goed(wxString::Format("Unit %zu : %s [%u] %s", i, product, p.SerialNumber,
                                        ip ? ipAdresTekst(p.aIPAddr) : wxString("USB")));
        }
    }
    return Gelukt;
}
} // namespace

Commando lijstCommando() {
    Commando c;
    c.naam = "list";
    c.opdracht = Opdracht::Lijst;
    c.uitleg = "the probes on USB, the network, or both";
    c.synopsis = "[--usb | --ip]";
    // Listing needs the settings and the library but no connection, so no probe has to be
    // attached.
    c.nodig = Commando::Nodig::Bibliotheek;
    c.opties = opties;
    c.voerUit = voerUit;
    return c;
}

} // namespace cli
