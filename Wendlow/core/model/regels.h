#pragma once
// When each action may be done, computed afresh from the model: plain
// functions, so they can be checked as a truth table without a window.
#include <wx/string.h>

#include "model/actie.h"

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
    bool magOpslaan = true;    // no other window owns the settings file
};

// The state the rules read, taken from the model.
Toestand toestand(const Model& model);

// Whether the action may be done now, no job running.
bool mag(Actie actie, const Toestand& t);
// Whether the action keeps its rule while a job runs (work beside the jobs,
// options that no job reads); the others wait for the job, except the
// job's own action (which cancels it), quitting (which waits for it),
// clearing the panes and the gauge.
bool magTijdensTaak(Actie actie);
// Whether what asked for the job can cancel it while it runs (the long
// probe work); other jobs are short, and their controls just wait.
bool annuleerbaar(Actie actie);
// The same, with the job's own action known.
bool mag(Actie actie, const Toestand& t, bool taakLoopt, Actie vanTaak);

// Why the action may not be done now, as what the user can do about it
// ("Disconnect first."); empty when it may be done. `taak` names the job
// that runs, if any.
wxString waaromNiet(Actie actie, const Toestand& t, bool taakLoopt, Actie vanTaak,
                    const wxString& taak = wxString());

// The state rules the actions share.
bool magDeviceToevoegen(const Toestand& t);
bool magDeviceVerwijderen(const Toestand& t);
// Connected, and no tool owns the probe: probe work may be done.
bool verbondenZonderGereedschap(const Toestand& t);
// Not connected, and no tool owns the probe: the set-up may change.
bool losZonderGereedschap(const Toestand& t);
// Neither the GDB server nor the SWO viewer runs.
bool zonderGereedschap(const Toestand& t);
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
