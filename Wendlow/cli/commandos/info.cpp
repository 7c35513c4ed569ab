// info: connect and show the probe, the core and the chip.
#include "cli/commando.h"

namespace cli {

namespace {
ExitCode voerUit(Context& c) {
    const Verbinding::Verbonden& v = c.verbinding;
    // Text output prints the connection's tree lines as they are. JSON output builds a single
    // "info" event instead.
    if (!c.uit.isJson()) {
        for (const wxString& item : v.boom)
            c.uit.goed(item);
        return Gelukt;
    }
    Json info = {{"core", utf8(v.kern)}, {"chip_id", hex32(v.idCode)}};
    // A missing family, unique ID or voltage is written as JSON null, so each key is always
    // present in the event.
    info["family"] = v.familie.empty() ? Json() : Json(utf8(v.familie));
    info["unique_id"] = v.uniekID ? Json(hex32(*v.uniekID)) : Json();
    info["vtarget_mv"] = v.spanningMv ? Json(*v.spanningMv) : Json();
    info["dll_version"] = utf8(v.dllVersie);
    info["firmware"] = utf8(v.firmware);
    c.uit.gebeurtenis("info", info);
    return Gelukt;
}
} // namespace

Commando infoCommando() {
    Commando c;
    c.naam = "info";
    c.opdracht = Opdracht::Info;
    c.uitleg = "connect and show the probe, core and chip";
    c.voerUit = voerUit;
    return c;
}

} // namespace cli
