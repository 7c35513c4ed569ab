/*
 * Holds the program's state behind Model and tells listeners of each change. Every setter changes
 * a field and then calls meld, which marks the settings as unsaved for some kinds of change and
 * calls each listener. The current target is edited in a working copy (bewerkt) that is copied
 * back into the list only when another record is chosen or the settings are saved. laad rebuilds
 * everything from the config and announces every kind of change; slaOp writes only when something
 * changed. leesUSBSerialID picks the serial number to connect to from the typed text or the list.
 */
#include "model/model.h"
#include "model/getallen.h"
#include "probe/melder.h"
#include "wxBasis/configuratie.h"

#include <algorithm>
#include <set>
#include <wx/intl.h>
#include <wx/log.h>

using namespace instellingen;

// stand is declared before bewerkt, so it is built when standaardTarget reads it. The list starts
// with one record, so huidig 0 always names a record.
Model::Model() : bewerkt(standaardTarget(stand)) {
    targets.Add(bewerkt);
}

// Numbers start at 1 and only grow, so a number that was never issued removes nothing in vergeet.
int Model::luister(Luisteraar luisteraar) {
    luisteraars.emplace_back(volgendNummer, std::move(luisteraar));
    return volgendNummer++;
}

void Model::vergeet(int nummer) {
    luisteraars.erase(std::remove_if(luisteraars.begin(), luisteraars.end(),
                                     [nummer](const auto& l) { return l.first == nummer; }),
                      luisteraars.end());
}

// Getypt, Verbinding, Lopend and Gereedschap never set gewijzigd here; zetGereedschap sets it
// itself, and only when a path really differs.
void Model::meld(Wijziging wijziging) {
    // What is saved changed (tool locations are told apart by their setters).
    switch (wijziging) {
    case Wijziging::Targets:
    case Wijziging::TargetGekozen:
    case Wijziging::TargetGewijzigd:
    case Wijziging::Probes:
    case Wijziging::Instellingen:
        gewijzigd = true;
        break;
    default:
        break;
    }
    // A listener may forget itself (or another) while it is told.
    const auto kopie = luisteraars;
    // Each listener in the copy is called only if it is still in the live list, so one forgotten
    // by an earlier callback is skipped. One added during the loop is not told this change.
    for (const auto& [nummer, luisteraar] : kopie)
        if (std::any_of(luisteraars.begin(), luisteraars.end(),
                        [n = nummer](const auto& l) { return l.first == n; }))
            luisteraar(wijziging);
}

// ------------------------------------------------------------------ settings

int Model::laad(wxConfigBase& config, const Standaarden& standaarden) {
    wxBasis::KlachtenTeller klachten;
    stand = standaarden;
    laadConfiguratie(config, w, stand);

    targets.Empty();
    serienummers.Empty();
    config.SetPath(targetGroep);
    // Checked before leesGetal, whose default of 1 hides a missing key. A missing count then loads
    // record 0 only, and the file is marked to be written.
    const bool zonderTargets = !config.HasEntry(aantalTargetsSleutel);
    const long aantal = leesGetal(config, aantalTargetsSleutel, 1);
    const std::vector<long> indices = targetIndices(config, aantal);
    targets.Alloc(indices.size());
    // Each SerNumberID adds its serial text once, in the order first seen, without searching
    // serienummers for every record.
    std::set<uint32_t> gezien; // thousands of records must not cost a search each
    for (long i : indices) {
        targets.Add(laadTarget(config, static_cast<int>(i), stand));
        const DeviceConfig& target = targets.Last();
        if (gezien.insert(target.SerNumberID).second)
            serienummers.Add(target.convSerialID());
    }
    const long opgeslagen = leesGetal(config, huidigeTargetSleutel, 0);
    // An empty list gets a default record. voegSerieToeStil sends no notice because every kind is
    // announced below anyway.
    if (targets.IsEmpty()) {
        targets.Add(standaardTarget(stand));
        voegSerieToeStil(targets[0].convSerialID());
    }
    // Example: stored 5 with 3 records, or a negative value, gives a warning and record 0.
    if (opgeslagen < 0 || opgeslagen >= static_cast<long>(targets.GetCount())) {
        wxLogWarning(_("The stored current target (%ld) is not in the list of %zu targets; the "
                       "first target is used."),
                     opgeslagen, targets.GetCount());
        huidig = 0;
    } else {
        huidig = static_cast<unsigned>(opgeslagen);
    }
    bewerkt = targets[huidig];
    neemTypenOver();
    // These notices set gewijzigd through meld, so the assignment after the loop must come last.
    for (Wijziging wijziging : {Wijziging::Instellingen, Wijziging::Gereedschap, Wijziging::Probes,
                                Wijziging::Targets, Wijziging::TargetGekozen})
        meld(wijziging);
    // A damaged or new file is written at the first save.
    gewijzigd = klachten.aantal > 0 || zonderTargets;
    return klachten.aantal;
}

// The flag is cleared first. legVast copies the edits into the list so that the file holds them.
void Model::slaOp(wxConfigBase& config) {
    if (!gewijzigd)
        return;
    gewijzigd = false;
    legVast();
    slaConfiguratieOp(config, w);
    // The path is set again after slaConfiguratieOp, so the count and the records go into the
    // targets group.
    config.SetPath(targetGroep);
    config.Write(aantalTargetsSleutel, wxString::Format("%zu", targets.GetCount()));
    for (size_t i = 0; i < targets.GetCount(); ++i)
        slaTargetOp(config, static_cast<int>(i), targets[i]);
    config.Write(huidigeTargetSleutel, wxString::Format("%u", huidig));
}

void Model::wijzigWaarden(const std::function<void(ConfiguratieWaarden&)>& wijzig) {
    // One Instellingen notice follows, and it marks the settings as unsaved even if the callback
    // changed nothing.
    wijzig(w);
    meld(Wijziging::Instellingen);
}

// ------------------------------------------------------------------- targets

// The fields show the current record as it is stored.
void Model::neemTypenOver() {
    const DeviceConfig& t = huidigeTarget();
    getypteTekst.target = t.DebugTarget;
    getypteTekst.serie = t.convSerialID();
    // Example: FlashLaadAdres 134217728 shows as "0x8000000".
    getypteTekst.laadAdres = wxString::Format("0x%x", static_cast<unsigned>(t.FlashLaadAdres));
}

// Must run before huidig changes, or the edits would land in the wrong record.
void Model::legVast() {
    targets[huidig] = bewerkt;
}

void Model::wijzigHuidigeTarget(const std::function<void(DeviceConfig&)>& wijzig) {
    wijzig(bewerkt);
    meld(Wijziging::TargetGewijzigd);
}

// An index out of range is ignored, with no notice.
void Model::kiesTarget(unsigned index) {
    if (index >= targets.GetCount())
        return;
    legVast();
    huidig = index;
    bewerkt = targets[huidig];
    neemTypenOver();
    meld(Wijziging::TargetGekozen);
}

void Model::voegTargetToe(const DeviceConfig& target) {
    // There is no legVast here. The stored copy of the previous record stays as it was, and its
    // edits are replaced by the new record.
    targets.Add(target);
    huidig = static_cast<unsigned>(targets.GetCount() - 1);
    bewerkt = target;
    neemTypenOver();
    meld(Wijziging::Targets);
    meld(Wijziging::TargetGekozen);
}

bool Model::verwijderTarget(unsigned index) {
    // The last record is never removed, so huidig always stays valid.
    if (targets.GetCount() <= 1 || index >= targets.GetCount())
        return false;
    targets.RemoveAt(index);
    const bool wasHuidig = index == huidig;
    // When the current record goes, the record now first becomes current. A record removed before
    // the current one shifts it down: with huidig 3, removing 1 gives 2.
    if (wasHuidig) {
        huidig = 0;
        bewerkt = targets[0];
    } else if (index < huidig) {
        --huidig;
    }
    // The typed device name is reset to the current record's name even when the current record did
    // not change.
    getypteTekst.target = huidigeTarget().DebugTarget;
    meld(Wijziging::Targets);
    if (wasHuidig) {
        neemTypenOver();
        meld(Wijziging::TargetGekozen);
    }
    return true;
}

int Model::vindDeviceConfigIndex(const wxString& naam) const {
    for (size_t i = 0; i < targets.GetCount(); ++i)
        if (targets[i].DebugTarget == naam)
            return static_cast<int>(i);
    return -1;
}

void Model::zetGetypt(wxString Getypt::*veld, const wxString& tekst) {
    // An unchanged text sends no notice, so a listener that sets the text it just showed sets off
    // nothing further.
    if (getypteTekst.*veld == tekst)
        return;
    getypteTekst.*veld = tekst;
    meld(Wijziging::Getypt);
}

bool Model::heeftTarget(const wxString& naam) const {
    for (size_t i = 0; i < targets.GetCount(); ++i)
        if (targets[i].DebugTarget.IsSameAs(naam, false))
            return true;
    return false;
}

// -------------------------------------------------------------------- probes

void Model::voegSerieToeStil(const wxString& serie) {
    // Case-sensitive check, and no notice.
    if (serienummers.Index(serie, true) == wxNOT_FOUND)
        serienummers.Add(serie);
}

void Model::zetSerieLijst(const wxArrayString& lijst) {
    serienummers = lijst;
    meld(Wijziging::Probes);
}

// --------------------------------------------------------------------- tools

void Model::zetGereedschap(wxString& veld, bool& vlag, const wxString& pad, bool bekend) {
    // Only a different path marks the settings unsaved. The known flag alone does not, but every
    // call notifies.
    gewijzigd = gewijzigd || veld != pad;
    veld = pad;
    vlag = bekend;
    meld(Wijziging::Gereedschap);
}

void Model::zetSeggerDir(const wxString& map, bool bekend) {
    zetGereedschap(w.SeggerDir, gereedschap.segger, map, bekend);
}

void Model::zetARMDir(const wxString& map, bool bekend) {
    zetGereedschap(w.ARMDir, gereedschap.arm, map, bekend);
}

void Model::zetDDDpad(const wxString& pad, bool bekend) {
    zetGereedschap(w.DDDpad, gereedschap.ddd, pad, bekend);
}

// ---------------------------------------------------------------- connection

void Model::zetVerbonden(uint16_t snelheid, std::vector<wxString> targetInfo) {
    isVerbonden = true;
    probeSnelheid = snelheid;
    info = std::move(targetInfo);
    meld(Wijziging::Verbinding);
}

void Model::zetVerbroken() {
    // probeSnelheid keeps its last value after a disconnect.
    isVerbonden = false;
    info.clear();
    meld(Wijziging::Verbinding);
}

void Model::zetLopend(bool Lopend::*tool, bool loopt) {
    if (tools.*tool == loopt)
        return;
    tools.*tool = loopt;
    meld(Wijziging::Lopend);
}

std::optional<std::vector<uint32_t>> Model::swoSnelheden() const {
    const DeviceConfig& t = huidigeTarget();
    // The cached list counts only while the edited record's device name and CPU clock both match.
    if (!swo || swo->device != t.DebugTarget ||
        swo->cpuFrequentie != static_cast<uint32_t>(t.CPUFreq))
        return std::nullopt;
    return swo->kHz;
}

void Model::bewaarSwoSnelheden(const wxString& device, uint32_t cpuFrequentie,
                               std::vector<uint32_t> snelheden) {
    swo = SwoSnelheden{device, cpuFrequentie, std::move(snelheden)};
}

uint32_t leesUSBSerialID(Model& model, Melder& melder) {
    wxString fout;
    // On failure, leesSerienummer's message is reported first. Then the first listed serial
    // becomes the typed text, which sends a Getypt notice, and is tried once more.
    if (const auto serie = leesSerienummer(model.getypt().serie, fout))
        return *serie;
    melder.fout(fout);
    if (model.serialNummerLijst().IsEmpty()) {
        melder.waarschuwing(_("No serial IDs present - issueing temporary ID 0."));
        return 0;
    }
    model.zetGetypt(&Model::Getypt::serie, model.serialNummerLijst()[0]);
    if (const auto nummer = leesSerienummer(model.getypt().serie, fout)) {
        melder.waarschuwing(wxString::Format(
            _("Serial ID %u is used for this target since its own serial number wasn't known."),
            *nummer));
        return *nummer;
    }
    melder.fout(_("USB Serial ID at index 0 is also not a number - giving up and issueing "
                  "temporary ID 0."));
    return 0;
}
