/*
 * Settings are read and written through tables of Sleutel entries, each naming the key as read and
 * as written, how it is stored, the member it fills and its default. The generic lees and schrijf
 * do the per-key work. The configuratie table is walked in read order on load and in
 * opslagVolgorde on save, while target keys are printf-style names completed with the record
 * index. targetIndices decides which record indices a load visits, and leesGetal keeps every
 * stored number within 32 bits.
 */
#include "model/instellingenIndeling.h"
#include "wxBasis/configuratie.h"

#include <algorithm>
#include <variant>
#include <wx/intl.h>
#include <wx/log.h>
#include <vector>

namespace instellingen {
namespace {

// How a value is written; numbers are read back as 32-bit ints either way,
// which gives the same bits.
enum class Vorm { Getal, Ongetekend, Vlag, Tekst };

using TekstStandaard = wxString (*)(const Standaarden&);

template <class W> struct Sleutel {
    const char* leesNaam; // the loader's spelling (key names ignore case)
    const char* schrijfNaam;
    Vorm vorm;
    // The member pointer's type picks the conversion in lees and schrijf. The default must be a
    // long for number members and a TekstStandaard for wxString members, since lees and
    // standaardTarget fetch it with std::get by that rule.
    std::variant<int W::*, bool W::*, uint16_t W::*, uint32_t W::*, wxString W::*> veld;
    std::variant<long, TekstStandaard> standaard;
    // Makes any nonzero stored value read as 1, as DebugInterface uses it.
    bool nietNulIsEen = false; // an int field that holds a flag
};

template <class W>
void lees(const wxConfigBase& config, W& doel, const Sleutel<W>& s, const wxString& naam,
          const Standaarden& stand) {
    // Text members take their default from a function of Standaarden; it is called even when the
    // key exists, because Read's argument is evaluated first.
    if (auto* tekst = std::get_if<wxString W::*>(&s.veld)) {
        doel.** tekst = config.Read(naam, std::get<TekstStandaard>(s.standaard)(stand));
        // Kept byte for byte (and written back so) until it is changed.
        if (wxBasis::bevatGeenUtf8(doel.**tekst))
            wxLogWarning(_("The settings file holds %s with bytes that are no UTF-8; it is kept "
                           "as it is until you change it."),
                         config.GetPath() + "/" + naam);
        return;
    }
    // Numbers go through leesGetal, so an out-of-range stored value has already fallen back to the
    // default here.
    const long waarde = leesGetal(config, naam, std::get<long>(s.standaard));
    std::visit(
        [&](auto veld) {
            using T = std::remove_reference_t<decltype(doel.*veld)>;
            if constexpr (std::is_same_v<T, bool>)
                doel.*veld = waarde != 0;
            else if constexpr (!std::is_same_v<T, wxString>)
                doel.*veld = static_cast<T>(s.nietNulIsEen ? (waarde != 0) : waarde);
        },
        s.veld);
}

template <class W>
void schrijf(wxConfigBase& config, const W& bron, const Sleutel<W>& s, const wxString& naam) {
    std::visit(
        [&](auto veld) {
            const auto& waarde = bron.*veld;
            using T = std::remove_cv_t<std::remove_reference_t<decltype(waarde)>>;
            if constexpr (std::is_same_v<T, wxString>) {
                config.Write(naam, waarde);
            } else {
                // Vlag writes a bool. Ongetekend writes the decimal of the 32-bit pattern, so an
                // int holding -1 is stored as 4294967295. Getal writes a signed long.
                switch (s.vorm) {
                case Vorm::Vlag:
                    config.Write(naam, waarde != 0);
                    break;
                case Vorm::Ongetekend:
                    config.Write(naam, wxString::Format("%u", static_cast<uint32_t>(waarde)));
                    break;
                default:
                    config.Write(naam, static_cast<long>(waarde));
                    break;
                }
            }
        },
        s.veld);
}

using C = ConfiguratieWaarden;
using D = DeviceConfig;

// Text defaults: the tool paths and the home folder come from the Standaarden passed in, and the
// rest are fixed.
wxString standaardSegger(const Standaarden& s) {
    return s.seggerDir;
}
wxString standaardArm(const Standaarden& s) {
    return s.armDir;
}
wxString standaardDdd(const Standaarden& s) {
    return s.dddPad;
}
wxString thuis(const Standaarden& s) {
    return s.thuisMap;
}
wxString fabrikant(const Standaarden&) {
    return "ST";
}
wxString leeg(const Standaarden&) {
    return wxString();
}
wxString eersteTarget(const Standaarden&) {
    return "STM32F051R8";
}

// /Configuratie, in the order the loader reads the keys.
const std::vector<Sleutel<C>> configuratieSleutels = {
    {"JLinkVerbindingInterface", "JLinkVerbindingInterface", Vorm::Getal,
     &C::JLinkVerbindingInterface, 0L},
    {"SeggerDir", "SeggerDir", Vorm::Tekst, &C::SeggerDir, standaardSegger},
    {"ARMdir", "ARMDir", Vorm::Tekst, &C::ARMDir, standaardArm},
    {"DDDpad", "DDDpad", Vorm::Tekst, &C::DDDpad, standaardDdd},
    {"SWOBestandDir", "SWOBestandDir", Vorm::Tekst, &C::SWOBestandDir, thuis},
    {"Favoriete Fabrikant", "Favoriete Fabrikant", Vorm::Tekst, &C::favorieteFabrikant, fabrikant},
    {"Snelheid", "Snelheid", Vorm::Ongetekend, &C::Snelheid, 0L},
    {"Niceness", "Niceness", Vorm::Getal, &C::Niceness, 0L},
    // Ticked when missing: a GDB server open to the whole network lets anyone
    // nearby reprogram the board. A stored 0 is honoured.
    {"DebugLocalhost", "DebugLocalhost", Vorm::Vlag, &C::DebugLocalhost, 1L},
    {"Debugpoort", "Debugpoort", Vorm::Getal, &C::Debugpoort, 2331L},
    {"GDBStartTargetHalt", "GDBStartTargetHalt", Vorm::Vlag, &C::GDBStartTargetHalt, 1L},
    {"GDBVerifyAan", "GDBVerifyAan", Vorm::Vlag, &C::GDBVerifyAan, 1L},
    {"GDBSingleRun", "GDBSingleRun", Vorm::Vlag, &C::GDBSingleRun, 0L},
    {"GDBSilentRun", "GDBSilentRun", Vorm::Vlag, &C::GDBSilentRun, 0L},
    {"SWOAutoSnelheid", "SWOAutoSnelheid", Vorm::Vlag, &C::SWOAutoSnelheid, 0L},
    {"SWORauwPoort", "SWORauwPoort", Vorm::Getal, &C::SWORauwPoort, 2332L},
    {"SWOFormattedPoort", "SWOFormattedPoort", Vorm::Getal, &C::SWOFormattedPoort, 2333L},
    {"SWOMaskBits", "SWOMaskBits", Vorm::Ongetekend, &C::SWOMaskBits, 1L},
    {"SWOFrequency", "SWOFrequency", Vorm::Getal, &C::SWOFrequency, 1L},
    {"VerifyNaSchrijven", "VerifyNaSchrijven", Vorm::Vlag, &C::VerifyNaSchrijven, 0L},
    {"RTTControlBlock", "RTTControlBlock", Vorm::Getal, &C::RTTBlokSoort, 0L},
    {"RTTBlockAddress", "RTTBlockAddress", Vorm::Tekst, &C::RTTBlok, leeg},
    {"RTTLineEnding", "RTTLineEnding", Vorm::Getal, &C::RTTRegelEinde, 0L},
    {"RTTTimestamps", "RTTTimestamps", Vorm::Vlag, &C::RTTTijden, 0L},
    {"WatchVariables", "WatchVariables", Vorm::Tekst, &C::WatchVariabelen, leeg},
    {"WatchRate", "WatchRate", Vorm::Getal, &C::WatchTempo, 2L},
    {"WatchStartOnConnect", "WatchStartOnConnect", Vorm::Vlag, &C::WatchBijVerbinden, 0L},
};
// The saver writes SWOMaskBits and SWOFrequency the other way round.
const size_t opslagVolgorde[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                 14, 15, 16, 18, 17, 19, 20, 21, 22, 23, 24, 25, 26};

// One target record; the name is formed with the record's index.
const std::vector<Sleutel<D>> targetSleutels = {
    {"DebugTarget%d", "DebugTarget%d", Vorm::Tekst, &D::DebugTarget, eersteTarget},
    {"CPUFreq%d", "CPUFreq%d", Vorm::Ongetekend, &D::CPUFreq, 48000000L},
    {"DebugInterface%d", "DebugInterface%d", Vorm::Ongetekend, &D::DebugInterface, 0L, true},
    {"Endianess%d", "Endianess%d", Vorm::Vlag, &D::Endianess, 0L},
    {"BestandPad%d", "BestandPad%d", Vorm::Tekst, &D::BestandPad, thuis},
    {"FlashLaadAdres%d", "FlashLaadAdres%d", Vorm::Ongetekend, &D::FlashLaadAdres, 0x8000000L},
    {"GDBInitScript%d", "GDBInitScript%d", Vorm::Tekst, &D::GDBInitScript, leeg},
    {"SerNumberID%d", "SerNumberID%d", Vorm::Ongetekend, &D::SerNumberID, 0L},
    {"MemLaadGrootte%d", "MemLaadGrootte%d", Vorm::Ongetekend, &D::MemLaadGrootte, 64L},
};

} // namespace

// A failed Read gives the default without a message. A value from INT32_MIN to UINT32_MAX is
// folded into int32: 4294967295 comes back as -1 and 3000000000 as -1294967296, which the unsigned
// members turn back into the same value.
long leesGetal(const wxConfigBase& config, const wxString& sleutel, long standaard) {
    long waarde = standaard;
    if (!config.Read(sleutel, &waarde))
        return standaard;
    // Every number kept here has 32 bits. A longer one cut to 32 bits would
    // be another serial number or address, so it is refused.
    if (waarde < INT32_MIN || waarde > static_cast<long>(UINT32_MAX)) {
        wxLogError(_("The settings file holds %s = %ld, which is no 32-bit number; %ld is used "
                     "instead."),
                   config.GetPath() + "/" + sleutel, waarde, standaard);
        return standaard;
    }
    // Unsigned values above 2^31 come back as the same 32 bits.
    return static_cast<long>(static_cast<int32_t>(static_cast<uint32_t>(waarde)));
}

void laadConfiguratie(wxConfigBase& config, ConfiguratieWaarden& waarden,
                      const Standaarden& stand) {
    // Key names are relative, so the group is set first; the path is left there for the caller.
    config.SetPath(configuratieGroep);
    for (const auto& s : configuratieSleutels)
        lees(config, waarden, s, s.leesNaam, stand);
}

void slaConfiguratieOp(wxConfigBase& config, const ConfiguratieWaarden& waarden) {
    config.SetPath(configuratieGroep);
    // Keys are written in opslagVolgorde and under their write names, which differ from the read
    // names only for ARMDir.
    for (size_t i : opslagVolgorde)
        schrijf(config, waarden, configuratieSleutels[i], configuratieSleutels[i].schrijfNaam);
}

DeviceConfig standaardTarget(const Standaarden& stand) {
    // Every field is then set from the table defaults, for example CPUFreq 48000000,
    // FlashLaadAdres 0x8000000 and MemLaadGrootte 64, with the target name and the home folder
    // coming from the text defaults.
    DeviceConfig target(wxString(), 0, false, false, 0, 0, wxString(), 0, wxString());
    for (const auto& s : targetSleutels) {
        std::visit(
            [&](auto veld) {
                using T = std::remove_reference_t<decltype(target.*veld)>;
                if constexpr (std::is_same_v<T, wxString>)
                    target.*veld = std::get<TekstStandaard>(s.standaard)(stand);
                else
                    target.*veld = static_cast<T>(std::get<long>(s.standaard));
            },
            s.veld);
    }
    return target;
}

DeviceConfig laadTarget(wxConfigBase& config, int i, const Standaarden& stand) {
    DeviceConfig target = standaardTarget(stand);
    // Each key is formed with the index, so record 3 reads CPUFreq3; a missing key gives the same
    // table default the record started with.
    for (const auto& s : targetSleutels)
        lees(config, target, s, wxString::Format(s.leesNaam, i), stand);
    return target;
}

void slaTargetOp(wxConfigBase& config, int i, const DeviceConfig& target) {
    // No group is set here: the keys land in whatever path the caller chose.
    for (const auto& s : targetSleutels)
        schrijf(config, target, s, wxString::Format(s.schrijfNaam, i));
}

std::vector<long> targetIndices(wxConfigBase& config, long aantal) {
    // The records that have keys, whatever the count says.
    std::vector<long> gevonden;
    wxString naam;
    long cookie = 0;
    std::vector<wxString> voorvoegsels;
    // The prefix of each key name before %d is lower-cased, since key names ignore case:
    // "DebugTarget%d" gives "debugtarget".
    for (const auto& s : targetSleutels)
        voorvoegsels.push_back(wxString(s.leesNaam).BeforeFirst('%').Lower());
    for (bool meer = config.GetFirstEntry(naam, cookie); meer;
         meer = config.GetNextEntry(naam, cookie)) {
        const wxString klein = naam.Lower();
        for (const wxString& voorvoegsel : voorvoegsels) {
            unsigned long i = 0;
            if (!klein.StartsWith(voorvoegsel))
                continue;
            const wxString rest = naam.Mid(voorvoegsel.length());
            // Only a plain decimal rest up to INT32_MAX counts as an index; the break stops at the
            // first prefix that matches, whether or not its rest was a number.
            if (rest.IsNumber() && rest.ToULong(&i) && i <= static_cast<unsigned long>(INT32_MAX))
                gevonden.push_back(static_cast<long>(i));
            break;
        }
    }
    std::sort(gevonden.begin(), gevonden.end());
    // A record has up to nine keys, so its index appears several times and is kept once.
    gevonden.erase(std::unique(gevonden.begin(), gevonden.end()), gevonden.end());
    // A count that covers every record found is taken as it is: a record
    // may hold only defaults. One that does not (negative, too small, or
    // far more than the file could hold) would lose records or keep the
    // start-up busy for hours: then every record found is loaded.
    const long ruimte = static_cast<long>(config.GetNumberOfEntries());
    // With no count key, the caller's aantal is used as it is. Otherwise a count of 5 with records
    // 0 and 1 found loads 0 to 4, the rest from defaults. A count of 3 with records 0, 1 and 4
    // found, or a count above the number of entries in the group, loads just the records found.
    const bool klopt =
        !config.HasEntry(aantalTargetsSleutel) ||
        (aantal >= 0 && aantal <= ruimte && (gevonden.empty() || gevonden.back() < aantal));
    if (klopt) {
        std::vector<long> indices;
        for (long i = 0; i < aantal; ++i)
            indices.push_back(i);
        return indices;
    }
    wxLogWarning(_("The settings file claims %ld targets but holds %zu target records; every "
                   "record found is loaded."),
                 aantal, gevonden.size());
    return gevonden;
}

} // namespace instellingen
