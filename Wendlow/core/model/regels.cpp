#include "model/regels.h"
#include "model/model.h"

namespace regels {

Toestand toestand(const Model& m) {
    Toestand t;
    t.verbonden = m.verbonden();
    t.gdbServer = m.lopend().gdbServer;
    t.swoClient = m.lopend().swoClient;
    t.swoViewer = m.lopend().swoViewer;
    t.seggerBekend = m.bekend().segger;
    t.armBekend = m.bekend().arm;
    t.dddBekend = m.bekend().ddd;
    t.swd = m.huidigeTarget().DebugInterface != 0;
    t.automatisch = m.waarden().SWOAutoSnelheid;
    t.targetBekend = m.targetBekend();
    t.swoOpname = m.lopend().swoOpname;
    t.rtt = m.lopend().rtt;
    t.watch = m.lopend().watch;
    t.geheugen = m.lopend().geheugen;
    return t;
}

// Nothing that changes the target or the probe set-up may be touched while a
// probe is connected or one of the tools owns the probe.
bool magDeviceToevoegen(const Toestand& t) {
    return !t.targetBekend && !t.verbonden && !t.gdbServer && !t.swoViewer;
}
bool magDeviceVerwijderen(const Toestand& t) {
    return t.targetBekend && !t.verbonden && !t.gdbServer && !t.swoViewer;
}
bool connectKnopAktief(const Toestand& t) {
    return t.verbonden && !t.gdbServer && !t.swoViewer;
}
bool knopMagAan(const Toestand& t) {
    return !t.verbonden && !t.gdbServer && !t.swoViewer;
}
bool nicenessAan(const Toestand& t) {
    return !t.gdbServer && !t.swoViewer;
}
bool debugStand(const Toestand& t) {
    return t.seggerBekend && !t.swoClient && !t.swoViewer && !t.verbonden;
}
bool dddStand(const Toestand& t) {
    return t.armBekend && t.dddBekend && t.gdbServer && !t.swoViewer && !t.verbonden;
}
bool debugSWOStand(const Toestand& t) {
    return t.seggerBekend && t.gdbServer && !t.swoViewer && !t.verbonden && t.swd;
}
bool connectStand(const Toestand& t) {
    return !t.gdbServer && !t.swoViewer;
}
bool swoStand(const Toestand& t, bool isSnelheidInvoer) {
    return t.seggerBekend && !t.swoViewer && !t.gdbServer && !t.verbonden && t.swd &&
           !(isSnelheidInvoer && t.automatisch);
}
bool swdStand(const Toestand& t) {
    return t.seggerBekend && !t.gdbServer && !t.verbonden && t.swd;
}
bool rttStand(const Toestand& t) {
    return t.rtt || t.verbonden;
}

bool swoOpnameStand(const Toestand& t) {
    return t.swoOpname || (t.verbonden && t.swd);
}
bool swoNegStand(const Toestand& t) {
    return t.seggerBekend && !t.swoViewer && !t.gdbServer && t.verbonden && t.swd;
}

} // namespace regels
