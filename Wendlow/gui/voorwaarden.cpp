/*
 * Maps each control and menu identifier to the action it carries out, and asks the rules in regels
 * whether that action may be used now or why not. The rules are fed the model's state, the save
 * check, whether a job runs and which action it is. The table is built once and copied into each
 * Voorwaarden. pas answers wxUpdateUIEvent and waaromNiet gives the reason, both building the same
 * Toestand the same way. knopVoor goes the other way, from a cancellable action to its control.
 */
#include "gui/voorwaarden.h"
#include "gui/ids.h"
#include "jobs/taakBeheer.h"
#include "model/model.h"

#include <wx/defs.h>
#include <wx/event.h>

namespace {
// Every control and menu item whose use depends on the state, with the
// action it carries out. A menu item shares its control's identifier.
const std::map<int, Actie>& acties() {
    // Several identifiers may share one action, such as the six GDB option controls that all map
    // to GdbOpties, so they are always enabled or disabled together.
    static const std::map<int, Actie> tabel = {
        {ID_SCHRIJF_FLASH, Actie::SchrijfFlash},
        {ID_VERIFIEER, Actie::Verifieer},
        {ID_LEES_FLASH, Actie::LeesFlash},
        {ID_VOORTGANG, Actie::VolgVoortgang},
        {ID_UPDATE_FIRMWARE, Actie::UpdateFirmware},
        {ID_RESET_TARGET, Actie::Reset},
        {ID_HALT_TARGET, Actie::Halt},
        {ID_RESTART_TARGET, Actie::Go},
        {ID_ERASE_FLASH, Actie::Wis},
        {wxID_INDEX, Actie::Altijd},
        {wxID_ADD, Actie::VoegDeviceToe},
        {wxID_REMOVE, Actie::VerwijderDevice},
        {wxID_FIND, Actie::ZoekDevice},
        {wxID_DELETE, Actie::WisLogs},
        {wxID_EXIT, Actie::Stop},
        {ID_SEGGER_DIR, Actie::ZetGereedschapMappen},
        {ID_ARM_DIR, Actie::ZetGereedschapMappen},
        {ID_DEBUG_INTERFACE, Actie::WijzigTarget},
        {ID_ENDIAN, Actie::WijzigTarget},
        {ID_TARGET, Actie::WijzigTarget},
        {ID_CPU_FREQ, Actie::WijzigTarget},
        {ID_FREQ_DIMENSIE, Actie::WijzigTarget},
        {ID_SPEED, Actie::WijzigTarget},
        {ID_GDB_SERVER, Actie::GdbServer},
        {ID_GDB_LOCALHOST, Actie::GdbOpties},
        {ID_GDB_START_HALT, Actie::GdbOpties},
        {ID_GDB_POORT, Actie::GdbOpties},
        {ID_GDB_VERIFY, Actie::GdbOpties},
        {ID_GDB_SILENT, Actie::GdbOpties},
        {ID_GDB_SINGLE_RUN, Actie::GdbOpties},
        {ID_KOPIEER_SWO, Actie::BewaarSpoor},
        {wxID_SAVE, Actie::BewaarSpoor},
        {ID_DDD, Actie::Ddd},
        {ID_GDB_SWO_CLIENT, Actie::SwoClient},
        {ID_VERBIND, Actie::Verbind},
        {ID_SWO_VIEWER, Actie::SwoViewer},
        {ID_SWO_SNELHEDEN, Actie::SwoSnelheden},
        {ID_SWO_OPNAME, Actie::SwoOpname},
        {ID_RTT, Actie::Rtt},
        {ID_WATCH_START, Actie::Watch},
        {ID_GEHEUGEN_LIVE, Actie::GeheugenLive},
        {ID_WATCH_SCHRIJF, Actie::SchrijfRam},
        {ID_GEHEUGEN_SCHRIJF, Actie::SchrijfRam},
        {ID_GEHEUGEN_LEES, Actie::LeesGeheugen},
        {ID_RTT_BLOK, Actie::KiesRttBlok},
        {ID_RTT_BLOK_ADRES, Actie::KiesRttBlok},
        {ID_NICENESS, Actie::GereedschapOpties},
        {ID_DDD_PAD, Actie::GereedschapOpties},
        {ID_GDB_INIT_SCRIPT, Actie::GereedschapOpties},
        {ID_SWO_RAUW_POORT, Actie::SwoOpties},
        {ID_SWO_FORMATTED_POORT, Actie::SwoOpties},
        {ID_SWO_KANALEN, Actie::SwoOpties},
        {ID_SWO_AUTO_SNELHEID, Actie::SwoOpties},
        {ID_SWO_SNELHEID, Actie::SwoSnelheidOpties},
        {ID_SLA_OP_CONFIG, Actie::SlaInstellingenOp},
    };
    // The function-local static is built on the first call, and C++ makes that initialisation
    // happen once even with concurrent callers.
    return tabel;
}
} // namespace

// model and taken are held by reference, so both must outlive this object. In the window they are
// members declared before voorwaarden, so they are built first and destroyed later.
Voorwaarden::Voorwaarden(const Model& model, const TaakBeheer& taken,
                         std::function<bool()> magOpslaan)
    : model(model), taken(taken), magOpslaan(std::move(magOpslaan)), tabel(acties()) {}

bool Voorwaarden::pas(wxUpdateUIEvent& event) const {
    const auto gevonden = tabel.find(event.GetId());
    // For an unknown identifier the event is left untouched, and false lets the caller handle it
    // some other way.
    if (gevonden == tabel.end())
        return false;
    regels::Toestand t = regels::toestand(model);
    // The save check is called on every update rather than stored, so its answer is never stale.
    t.magOpslaan = magOpslaan();
    // The verdict depends on the action, the current state, whether a job runs and which action
    // that job carries out.
    event.Enable(regels::mag(gevonden->second, t, taken.bezig(), taken.actie()));
    return true;
}

wxString Voorwaarden::waaromNiet(int id) const {
    const auto gevonden = tabel.find(id);
    if (gevonden == tabel.end())
        return wxString();
    regels::Toestand t = regels::toestand(model);
    t.magOpslaan = magOpslaan();
    // The job's name is lower-cased at its first letter to fit mid-sentence; a name beginning
    // "Writing" becomes "writing". The empty check keeps taak[0] from indexing an empty string.
    wxString taak = taken.naam();
    if (!taak.empty())
        taak[0] = wxTolower(taak[0]);
    return regels::waaromNiet(gevonden->second, t, taken.bezig(), taken.actie(), taak);
}

// The controls of the jobs they can cancel.
int Voorwaarden::knopVoor(Actie actie) {
    // A non-cancellable action returns 0 before the switch. Cancellable actions without a control
    // of their own also fall to 0 in the default case.
    if (!regels::annuleerbaar(actie))
        return 0;
    switch (actie) {
    case Actie::Verbind:
        return ID_VERBIND;
    case Actie::SchrijfFlash:
        return ID_SCHRIJF_FLASH;
    case Actie::Verifieer:
        return ID_VERIFIEER;
    case Actie::LeesFlash:
        return ID_LEES_FLASH;
    case Actie::Wis:
        return ID_ERASE_FLASH;
    default:
        return 0;
    }
}
