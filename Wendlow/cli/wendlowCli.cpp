// wendlow-cli: the probe work of the window for scripts, Makefiles and CI,
// on the same probe session, with the target records of the settings file
// (read, never written) and exit statuses a script can act on.
#include <cstdio>
#include <unistd.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include "cli/cliOpties.h"
#include "cli/cliUitvoer.h"
#include "probe/probeSessie.h"
#include "probe/versieTeksten.h"
#include "model/instellingenIndeling.h"
#include "wxBasis/consoleApp.h"
#include "wxBasis/veiligBestand.h"

namespace {

enum Status { Gelukt = 0, Mislukt = 1, Gebruik = 2, GeenBibliotheek = 3, Verschil = 4 };

// What the settings file holds for this run, options applied.
struct Instellingen {
    DeviceConfig target;
    bool ethernet = false;
    uint16_t snelheid = 0;
    wxString armDir;
};

// The toolchain the settings name, or else the one on the PATH (a CI
// machine has Debian's in /usr/bin).
wxString vindToolchain(const wxString& ingesteld) {
    if (wxFileName::IsFileExecutable(ingesteld + "/bin/arm-none-eabi-objcopy"))
        return ingesteld;
    wxPathList pad;
    pad.AddEnvList("PATH");
    const wxString gevonden = pad.FindAbsoluteValidPath("arm-none-eabi-objcopy");
    return gevonden.empty() ? ingesteld : wxFileName(gevonden).GetPath().BeforeLast('/');
}

std::optional<Instellingen> leesInstellingen(const cli::Opties& o, wxString& fout) {
    const wxString pad = o.config.empty() ? wxFileConfig::GetLocalFileName("Wendlow") : o.config;
    wxFileConfig config(wxEmptyString, wxEmptyString, pad, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    config.DisableAutoSave(); // the command line never writes settings
    instellingen::Standaarden stand;
    stand.thuisMap = wxGetHomeDir();
    instellingen::ConfiguratieWaarden waarden;
    instellingen::laadConfiguratie(config, waarden, stand);

    config.SetPath(instellingen::targetGroep);
    std::vector<DeviceConfig> targets;
    const long aantal = instellingen::leesGetal(config, instellingen::aantalTargetsSleutel, 1);
    for (long i : instellingen::targetIndices(config, std::max(aantal, 0L)))
        targets.push_back(instellingen::laadTarget(config, static_cast<int>(i), stand));
    if (targets.empty())
        targets.push_back(instellingen::standaardTarget(stand));

    Instellingen uit{targets.front(), false, 0, wxString()};
    if (o.target) {
        const auto gevonden =
            std::find_if(targets.begin(), targets.end(),
                         [&](const DeviceConfig& t) { return t.DebugTarget == *o.target; });
        if (gevonden == targets.end()) {
            fout = wxString::Format("No target %s in %s.", *o.target, pad);
            return std::nullopt;
        }
        uit.target = *gevonden;
    } else {
        const long huidig = instellingen::leesGetal(config, instellingen::huidigeTargetSleutel, 0);
        if (huidig >= 0 && static_cast<size_t>(huidig) < targets.size())
            uit.target = targets[static_cast<size_t>(huidig)];
    }
    uit.ethernet = o.ip || waarden.JLinkVerbindingInterface == 1;
    uit.snelheid = o.snelheid.value_or(waarden.Snelheid);
    uit.armDir = vindToolchain(waarden.ARMDir);
    if (o.device)
        uit.target.DebugTarget = *o.device;
    if (o.serie)
        uit.target.SerNumberID = *o.serie;
    if (o.swd)
        uit.target.DebugInterface = *o.swd ? 1 : 0;
    return uit;
}

wxString hex32(uint32_t waarde) {
    return cli::jsonTekst(wxString::Format("0x%08x", waarde));
}

class CliApp : public ConsoleApp {
public:
    CliApp() : ConsoleApp("wendlow-cli") {}
    // The toolkit's own option parsing would refuse ours.
    bool OnInit() override { return true; }
    int OnRun() override;

private:
    int voerUit(const cli::Opties& o, const Instellingen& inst, cli::Uitvoer& uit,
                ProbeSessie& sessie, wxString& leden);
};

int CliApp::OnRun() {
    wxLog::SetLogLevel(wxLOG_Info); // no toolkit debug lines among ours
    std::vector<wxString> argumenten;
    for (int i = 1; i < argc; ++i)
        argumenten.push_back(argv[i]);
    const cli::Uitkomst gelezen = cli::lees(argumenten);
    const cli::Opties& o = gelezen.opties;
    cli::Uitvoer uit(o.json, o.stil, stdout, stderr, isatty(STDERR_FILENO) == 1);

    auto klaar = [&](int status, const wxString& leden = wxString()) {
        if (uit.isJson())
            uit.gebeurtenis("result", wxString::Format("\"ok\":%s,\"command\":%s",
                                                       status == Gelukt ? "true" : "false",
                                                       cli::jsonTekst(cli::naam(o.opdracht))) +
                                          (leden.empty() ? wxString() : "," + leden));
        return status;
    };
    if (!gelezen.fout.empty()) {
        uit.fout(gelezen.fout);
        if (!uit.isJson())
            std::fputs("Try wendlow-cli --help.\n", stderr);
        return klaar(Gebruik);
    }
    if (o.opdracht == cli::Opdracht::Hulp) {
        std::fputs(cli::hulpTekst().utf8_str(), stdout);
        return Gelukt;
    }
    if (o.opdracht == cli::Opdracht::Versie) {
        std::printf("wendlow-cli %s\n", WENDLOW_VERSIE);
        return Gelukt;
    }
    wxString fout;
    const auto inst = leesInstellingen(o, fout);
    if (!inst) {
        uit.fout(fout);
        return klaar(Gebruik);
    }
    JLinkLader lader;
    ProbeSessie sessie(lader, uit);
    if (!sessie.bibliotheek())
        return klaar(GeenBibliotheek);
    wxString leden;
    const int status = voerUit(o, *inst, uit, sessie, leden);
    sessie.verbreek();
    return klaar(status, leden);
}

int CliApp::voerUit(const cli::Opties& o, const Instellingen& inst, cli::Uitvoer& uit,
                    ProbeSessie& sessie, wxString& leden) {
    if (o.opdracht == cli::Opdracht::Lijst) {
        const bool beide = o.usb == o.ip;
        const auto probes = sessie.probes(beide || o.usb, beide || o.ip);
        if (!probes)
            return uit.aantalFouten() > 0 ? Mislukt : Gelukt;
        for (size_t i = 0; i < probes->size(); ++i) {
            const JLINKARM_EMU_CONNECT_INFO& p = (*probes)[i];
            const bool ip = p.Connection == JLINKARM_HOSTIF_IP;
            const wxString product = wxString::FromUTF8(p.acProduct);
            if (uit.isJson())
                uit.gebeurtenis(
                    "probe",
                    wxString::Format("\"serial\":%u,\"interface\":%s,"
                                     "\"product\":%s",
                                     p.SerialNumber, ip ? "\"ip\"" : "\"usb\"",
                                     cli::jsonTekst(product)) +
                        (ip ? ",\"ip\":" + cli::jsonTekst(ipAdresTekst(p.aIPAddr)) : wxString()));
            else
                uit.goed(wxString::Format("Unit %zu : %s [%u] %s", i, product, p.SerialNumber,
                                          ip ? ipAdresTekst(p.aIPAddr) : wxString("USB")));
        }
        return Gelukt;
    }

    ProbeSessie::VerbindOpties v;
    v.ethernet = inst.ethernet;
    v.serie = inst.target.SerNumberID;
    v.device = inst.target.DebugTarget;
    v.swd = inst.target.DebugInterface != 0;
    v.snelheid = inst.snelheid;
    v.cpuFrequentie = static_cast<uint32_t>(inst.target.CPUFreq);
    v.swoSnelhedenBekend = true; // nothing here needs them
    const ProbeSessie::VerbindUitkomst verbinding = sessie.verbind(v, uit);
    if (verbinding.usbProbeOntbreekt)
        uit.fout(wxString::Format("No USB J-Link unit with serial number %u number present on "
                                  "USB bus.",
                                  v.serie));
    if (!verbinding.verbonden)
        return Mislukt;

    const uint32_t adres = o.adres.value_or(static_cast<uint32_t>(inst.target.FlashLaadAdres));
    const ProbeSessie::BeeldOpties beeld{o.bestand, inst.armDir, adres};
    switch (o.opdracht) {
    case cli::Opdracht::Info:
        for (const wxString& item : verbinding.boom)
            if (!uit.isJson())
                uit.goed(item);
        if (uit.isJson()) {
            wxString info =
                wxString::Format("\"core\":%s,\"chip_id\":%s", cli::jsonTekst(verbinding.kern),
                                 hex32(verbinding.idCode));
            info +=
                ",\"family\":" + (verbinding.familie.empty() ? wxString("null")
                                                             : cli::jsonTekst(verbinding.familie));
            info += ",\"unique_id\":" +
                    (verbinding.uniekID ? hex32(*verbinding.uniekID) : wxString("null"));
            info += ",\"vtarget_mv\":" + (verbinding.spanningMv
                                              ? wxString::Format("%u", *verbinding.spanningMv)
                                              : wxString("null"));
            info += ",\"dll_version\":" + cli::jsonTekst(verbinding.dllVersie);
            info += ",\"firmware\":" + cli::jsonTekst(verbinding.firmware);
            uit.gebeurtenis("info", info);
        }
        return Gelukt;
    case cli::Opdracht::Schrijf: {
        const auto u = sessie.schrijf(beeld, o.verifieer, uit);
        leden = wxString::Format("\"bytes\":%llu,\"seconds\":%.3f",
                                 static_cast<unsigned long long>(u.bytes), u.seconden);
        const auto& verificatie = sessie.laatsteVerificatie();
        if (verificatie && verificatie->gelukt && !verificatie->gelijk) {
            leden +=
                wxString::Format(",\"first_difference\":%s,\"differing_bytes\":%llu",
                                 hex32(verificatie->eersteVerschil),
                                 static_cast<unsigned long long>(verificatie->verschillendeBytes));
            return Verschil;
        }
        return u.gelukt ? Gelukt : Mislukt;
    }
    case cli::Opdracht::Verifieer: {
        const auto u = sessie.verifieer(beeld, uit);
        leden = wxString::Format("\"bytes\":%llu", static_cast<unsigned long long>(u.bytes));
        if (!u.gelukt)
            return Mislukt;
        if (u.gelijk)
            return Gelukt;
        leden += wxString::Format(",\"first_difference\":%s,\"differing_bytes\":%llu",
                                  hex32(u.eersteVerschil),
                                  static_cast<unsigned long long>(u.verschillendeBytes));
        return Verschil;
    }
    case cli::Opdracht::Lees: {
        const uint64_t bytes = uint64_t{o.kib} * 1024;
        if (!sessie.inGeheugen(adres, bytes)) {
            uit.fout(wxString::Format("%u KiB from 0x%08x lie beyond the memory of %s.", o.kib,
                                      adres, v.device));
            return Gebruik;
        }
        const auto begin = wxGetLocalTimeMillis();
        const auto data = sessie.lees(adres, static_cast<uint32_t>(bytes), uit);
        if (!data)
            return Mislukt;
        wxString reden;
        if (!wxBasis::schrijfAtomisch(o.bestand, data->data(), data->size(), reden)) {
            uit.fout(wxString::Format("Writing the flash data to %s failed (%s); the file was "
                                      "left as it was.",
                                      o.bestand, reden));
            return Mislukt;
        }
        uit.goed(wxString::Format("Successfully read %u KBytes from memory to file ", o.kib) +
                 wxFileName(o.bestand).GetFullName());
        leden = wxString::Format("\"bytes\":%llu,\"seconds\":%.3f",
                                 static_cast<unsigned long long>(bytes),
                                 (wxGetLocalTimeMillis() - begin).ToDouble() / 1000.0);
        return Gelukt;
    }
    case cli::Opdracht::Wis:
        return sessie.wis(uit) ? Gelukt : Mislukt;
    case cli::Opdracht::Reset:
        sessie.reset(JLINKARM_RESET_TYPE_NORMAL, 250);
        return Gelukt;
    case cli::Opdracht::Halt:
        return sessie.halt() ? Gelukt : Mislukt;
    case cli::Opdracht::Go:
        sessie.go();
        return Gelukt;
    default:
        return Gebruik;
    }
}

} // namespace

wxIMPLEMENT_APP_CONSOLE(CliApp);
