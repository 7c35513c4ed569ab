#include "gui/voorwaarden.h"
#include "gui/ids.h"
#include "jobs/taakBeheer.h"
#include "model/model.h"

#include <wx/defs.h>
#include <wx/event.h>

namespace {
bool altijd(const regels::Toestand&) {
    return true;
}
} // namespace

void Voorwaarden::zet(std::initializer_list<int> ids, bool (*regel)(const regels::Toestand&)) {
    for (int id : ids)
        tabel[id] = {[regel](const regels::Toestand& t, int) { return regel(t); }, false};
}

Voorwaarden::Voorwaarden(const Model& model, const TaakBeheer& taken,
                         std::function<bool()> magOpslaan)
    : model(model), taken(taken) {
    using namespace regels;
    zet({ID_SCHRIJF_FLASH, ID_VERIFIEER, ID_LEES_FLASH, ID_VOORTGANG, ID_UPDATE_FIRMWARE,
         ID_RESET_TARGET, ID_HALT_TARGET, ID_RESTART_TARGET, ID_ERASE_FLASH},
        connectKnopAktief);
    zet({wxID_INDEX}, altijd);
    zet({wxID_ADD}, magDeviceToevoegen);
    zet({wxID_REMOVE}, magDeviceVerwijderen);
    zet({wxID_FIND, wxID_DELETE, wxID_EXIT, ID_SEGGER_DIR, ID_ARM_DIR, ID_DEBUG_INTERFACE,
         ID_ENDIAN, ID_TARGET, ID_CPU_FREQ, ID_FREQ_DIMENSIE, ID_SPEED},
        knopMagAan);
    zet({ID_GDB_SERVER, ID_GDB_LOCALHOST, ID_GDB_START_HALT, ID_GDB_POORT, ID_GDB_VERIFY,
         ID_GDB_SILENT, ID_GDB_SINGLE_RUN, ID_KOPIEER_SWO, wxID_SAVE},
        debugStand);
    zet({ID_DDD}, dddStand);
    zet({ID_GDB_SWO_CLIENT}, debugSWOStand);
    zet({ID_VERBIND}, connectStand);
    zet({ID_SWO_VIEWER}, swdStand);
    zet({ID_SWO_SNELHEDEN}, swoNegStand);
    // These follow their rule whatever runs.
    tabel[ID_SWO_OPNAME] = {[](const Toestand& t, int) { return regels::swoOpnameStand(t); }, true};
    tabel[ID_RTT] = {[](const Toestand& t, int) { return regels::rttStand(t); }, true};
    tabel[ID_WATCH_START] = {[](const Toestand& t, int) { return liveStand(t.watch, t); }, true};
    tabel[ID_GEHEUGEN_LIVE] = {[](const Toestand& t, int) { return liveStand(t.geheugen, t); },
                               true};
    for (int id : {ID_WATCH_SCHRIJF, ID_GEHEUGEN_LEES, ID_GEHEUGEN_SCHRIJF})
        tabel[id] = {[](const Toestand& t, int) { return t.verbonden; }, false};
    // Where the block is cannot change while RTT runs.
    for (int id : {ID_RTT_BLOK, ID_RTT_BLOK_ADRES})
        tabel[id] = {[](const Toestand& t, int) { return !t.rtt; }, true};
    for (int id : {ID_NICENESS, ID_DDD_PAD, ID_GDB_INIT_SCRIPT})
        tabel[id] = {[](const Toestand& t, int) { return nicenessAan(t); }, true};
    for (int id : {ID_SWO_RAUW_POORT, ID_SWO_FORMATTED_POORT, ID_SWO_KANALEN, ID_SWO_SNELHEID,
                   ID_SWO_AUTO_SNELHEID})
        tabel[id] = {[](const Toestand& t, int id) { return swoStand(t, id == ID_SWO_SNELHEID); },
                     true};
    // Another instance owns the settings file.
    tabel[ID_SLA_OP_CONFIG] = {[magOpslaan](const Toestand&, int) { return magOpslaan(); }, true};
}

bool Voorwaarden::pas(wxUpdateUIEvent& event) const {
    const int id = event.GetId();
    const auto gevonden = tabel.find(id);
    if (gevonden == tabel.end())
        return false;
    const Voorwaarde& v = gevonden->second;
    const bool regel = v.regel(regels::toestand(model), id);
    if (v.tijdensTaak || !taken.bezig())
        event.Enable(regel);
    else
        event.Enable(id == taken.knop() || id == wxID_EXIT || id == wxID_DELETE ||
                     (id == ID_VOORTGANG && regel));
    return true;
}
