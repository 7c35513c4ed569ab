#pragma once
// Which controls may be used, computed afresh from the model. Plain
// functions, so they can be checked as a truth table without a window.
class Model;

namespace regels {

struct Toestand {
    bool verbonden = false;    // a probe is connected
    bool gdbServer = false;    // GDB server runs
    bool swoClient = false;    // SWO trace clients run
    bool swoViewer = false;    // SWO viewer runs
    bool seggerBekend = false; // Segger directory known
    bool armBekend = false;    // toolchain known
    bool dddBekend = false;    // DDD known
    bool swd = false;          // the current target is reached through SWD
    bool automatisch = false;  // automatic SWO speed
    bool targetBekend = false; // typed target is listed
    bool swoOpname = false;    // the probe captures SWO
    bool rtt = false;          // RTT runs
    bool watch = false;        // the watch samples
    bool geheugen = false;     // the memory view reads live
};

// The state the rules read, taken from the model.
Toestand toestand(const Model& model);

bool magDeviceToevoegen(const Toestand& t);
bool magDeviceVerwijderen(const Toestand& t);
bool connectKnopAktief(const Toestand& t);
bool knopMagAan(const Toestand& t);
bool nicenessAan(const Toestand& t);
bool debugStand(const Toestand& t);
bool dddStand(const Toestand& t);
bool debugSWOStand(const Toestand& t);
bool connectStand(const Toestand& t);
bool swoStand(const Toestand& t, bool isSnelheidInvoer);
bool swdStand(const Toestand& t);
bool swoNegStand(const Toestand& t);
// Capturing SWO through the probe: connected over SWD, to start or to stop.
bool swoOpnameStand(const Toestand& t);
// RTT: connected (any interface), to start or to stop.
bool rttStand(const Toestand& t);
// What reads while the core runs (the watch, the memory view): connected,
// to start or to stop.
inline bool liveStand(bool loopt, const Toestand& t) {
    return loopt || t.verbonden;
}

} // namespace regels
