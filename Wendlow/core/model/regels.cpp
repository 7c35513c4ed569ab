/*
 * Decides which user actions are allowed and why not. toestand copies what matters from a Model
 * into flat booleans. The two-argument mag maps each action to a rule over that copy, and the
 * four-argument mag adds what still works while a probe task runs. waaromNiet explains a refusal
 * by trying changed copies of the state against the same rules.
 */
#include "model/regels.h"
#include "model/model.h"

#include <wx/intl.h>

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
    // Any nonzero DebugInterface of the edited current record counts as SWD.
    t.swd = m.huidigeTarget().DebugInterface != 0;
    t.automatisch = m.waarden().SWOAutoSnelheid;
    t.targetBekend = m.targetBekend();
    t.swoOpname = m.lopend().swoOpname;
    t.rtt = m.lopend().rtt;
    t.watch = m.lopend().watch;
    t.geheugen = m.lopend().geheugen;
    return t;
}

bool mag(Actie actie, const Toestand& t) {
    switch (actie) {
    case Actie::SchrijfFlash:
    case Actie::Verifieer:
    case Actie::LeesFlash:
    case Actie::Wis:
    case Actie::Halt:
    case Actie::Go:
    case Actie::Reset:
    case Actie::UpdateFirmware:
    case Actie::VolgVoortgang:
        return verbondenZonderGereedschap(t);
    case Actie::ZoekDevice:
    case Actie::WijzigTarget:
    case Actie::ZetGereedschapMappen:
    case Actie::Stop:
    case Actie::WisLogs:
        return losZonderGereedschap(t);
    case Actie::VoegDeviceToe:
        return magDeviceToevoegen(t);
    case Actie::VerwijderDevice:
        return magDeviceVerwijderen(t);
    case Actie::GdbServer:
    case Actie::GdbOpties:
    case Actie::BewaarSpoor:
        return debugStand(t);
    case Actie::Ddd:
        return dddStand(t);
    case Actie::SwoClient:
        return debugSWOStand(t);
    case Actie::Verbind:
        return connectStand(t);
    case Actie::SwoViewer:
        return swdStand(t);
    case Actie::SwoSnelheden:
        return swoNegStand(t);
    case Actie::SwoOpties:
        return swoStand(t, false);
    case Actie::SwoSnelheidOpties:
        return swoStand(t, true);
    case Actie::SwoOpname:
        return swoOpnameStand(t);
    case Actie::Rtt:
        return rttStand(t);
    case Actie::Watch:
        return liveStand(t.watch, t);
    case Actie::GeheugenLive:
        return liveStand(t.geheugen, t);
    case Actie::SchrijfRam:
    case Actie::LeesGeheugen:
        // Memory access needs only a connection, even while the GDB server runs.
        return t.verbonden;
    // Where the block is cannot change while RTT runs.
    case Actie::KiesRttBlok:
        return !t.rtt;
    case Actie::GereedschapOpties:
        return zonderGereedschap(t);
    case Actie::SlaInstellingenOp:
        return t.magOpslaan;
    case Actie::ZoekProbes:
    case Actie::Converteer:
    case Actie::Altijd:
        return true;
    // Geen, and any value not listed, is refused.
    case Actie::Geen:
        break;
    }
    return false;
}

// These actions keep their plain rule while a probe task runs.
bool magTijdensTaak(Actie actie) {
    switch (actie) {
    case Actie::SwoOpname:
    case Actie::Rtt:
    case Actie::Watch:
    case Actie::GeheugenLive:
    case Actie::KiesRttBlok:
    case Actie::GereedschapOpties:
    case Actie::SwoOpties:
    case Actie::SwoSnelheidOpties:
    case Actie::SlaInstellingenOp:
        return true;
    default:
        return false;
    }
}

// While a task runs, the action that started it stays allowed only for these.
bool annuleerbaar(Actie actie) {
    switch (actie) {
    case Actie::Verbind:
    case Actie::SchrijfFlash:
    case Actie::Verifieer:
    case Actie::LeesFlash:
    case Actie::Wis:
        return true;
    default:
        return false;
    }
}

bool mag(Actie actie, const Toestand& t, bool taakLoopt, Actie vanTaak) {
    if (!taakLoopt || magTijdensTaak(actie))
        return mag(actie, t);
    // Example: while SchrijfFlash runs, SchrijfFlash is allowed in any state, Stop and WisLogs are
    // allowed, and Wis is refused.
    return (actie == vanTaak && annuleerbaar(actie)) || actie == Actie::Stop ||
           actie == Actie::WisLogs || (actie == Actie::VolgVoortgang && mag(actie, t));
}

wxString waaromNiet(Actie actie, const Toestand& t, bool taakLoopt, Actie vanTaak,
                    const wxString& taak) {
    if (mag(actie, t, taakLoopt, vanTaak))
        return wxString();
    // When only the running task stands in the way, the user is told to wait.
    if (taakLoopt && mag(actie, t))
        return taak.empty() ? wxString(_("Wait for the probe work to finish."))
                            : wxString::Format(_("Wait for %s to finish."), taak);
    // What the user can change, each with what to say; the first that is
    // enough on its own is said, else all that apply together.
    struct Stap {
        bool Toestand::*veld;
        bool nodig;
        const char* tekst;
    };
    // wxTRANSLATE only marks the texts; they are translated when used, through wxGetTranslation.
    static const Stap stappen[] = {
        {&Toestand::gdbServer, false, wxTRANSLATE("stop the GDB server")},
        {&Toestand::swoViewer, false, wxTRANSLATE("stop the SWO viewer")},
        {&Toestand::swoClient, false, wxTRANSLATE("stop the GDB SWO client")},
        {&Toestand::verbonden, false, wxTRANSLATE("disconnect")},
        {&Toestand::verbonden, true, wxTRANSLATE("connect to the probe")},
        {&Toestand::gdbServer, true, wxTRANSLATE("start the GDB server")},
        {&Toestand::swd, true, wxTRANSLATE("choose SWD for the target")},
        {&Toestand::seggerBekend, true, wxTRANSLATE("set the J-Link folder (Settings)")},
        {&Toestand::armBekend, true, wxTRANSLATE("set the toolchain folder (Settings)")},
        {&Toestand::dddBekend, true, wxTRANSLATE("set where DDD is (Settings)")},
        {&Toestand::automatisch, false, wxTRANSLATE("untick the automatic SWO speed")},
    };
    auto zin = [](wxString stuk) {
        stuk[0] = wxToupper(stuk[0]);
        return stuk + _(" first.");
    };
    // Each step whose flag is not already as needed is tried on its own. Example: Ddd refused only
    // because the GDB server is stopped gives "Start the GDB server first."
    for (const Stap& s : stappen) {
        if (t.*s.veld == s.nodig)
            continue;
        Toestand anders = t;
        anders.*s.veld = s.nodig;
        if (mag(actie, anders))
            return zin(wxGetTranslation(s.tekst));
    }
    // Several things that run, stopped one after the other.
    Toestand anders = t;
    wxString samen;
    // Running flags are cleared one after another in table order, and their texts are joined.
    // Example: Verbind with both the GDB server and the SWO viewer running gives "Stop the GDB
    // server, stop the SWO viewer first." A refusal that also needs something set ends in "Not
    // now."
    for (const Stap& s : stappen) {
        if (s.nodig || !(t.*s.veld))
            continue;
        anders.*s.veld = false;
        samen += (samen.empty() ? wxString() : wxString(_(", "))) + wxGetTranslation(s.tekst);
        if (mag(actie, anders))
            return zin(samen);
    }
    return _("Not now.");
}

// Nothing that changes the target or the probe set-up may be touched while a
// probe is connected or one of the tools owns the probe.
bool magDeviceToevoegen(const Toestand& t) {
    // Adding needs a typed name that no record has, in any letter case; removing needs one that a
    // record has.
    return !t.targetBekend && !t.verbonden && !t.gdbServer && !t.swoViewer;
}
bool magDeviceVerwijderen(const Toestand& t) {
    return t.targetBekend && !t.verbonden && !t.gdbServer && !t.swoViewer;
}
bool verbondenZonderGereedschap(const Toestand& t) {
    return t.verbonden && !t.gdbServer && !t.swoViewer;
}
bool losZonderGereedschap(const Toestand& t) {
    return !t.verbonden && !t.gdbServer && !t.swoViewer;
}
bool zonderGereedschap(const Toestand& t) {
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
// The speed field is also locked while the automatic SWO speed is on.
bool swoStand(const Toestand& t, bool isSnelheidInvoer) {
    return t.seggerBekend && !t.swoViewer && !t.gdbServer && !t.verbonden && t.swd &&
           !(isSnelheidInvoer && t.automatisch);
}
bool swdStand(const Toestand& t) {
    return t.seggerBekend && !t.gdbServer && !t.verbonden && t.swd;
}
bool rttStand(const Toestand& t) {
    // RTT that runs stays allowed without a connection; otherwise a connection is needed.
    return t.rtt || t.verbonden;
}

bool swoOpnameStand(const Toestand& t) {
    return t.swoOpname || (t.verbonden && t.swd);
}
bool swoNegStand(const Toestand& t) {
    // Unlike swoStand, offering SWO speeds needs a connected probe.
    return t.seggerBekend && !t.swoViewer && !t.gdbServer && t.verbonden && t.swd;
}

} // namespace regels
