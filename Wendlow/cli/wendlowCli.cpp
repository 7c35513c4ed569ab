// wendlow-cli: the probe work of the window for scripts, Makefiles and CI.
// It hands the window's jobs to the same job controller, with the target
// records of the settings file (read, never written), and turns their
// outcomes into exit statuses a script can act on.
#include <chrono>
#include <cmath>
#include <memory>
#include <csignal>
#include <cstdio>
#include <unistd.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include "cli/cliOpties.h"
#include "cli/cliUitvoer.h"
#include "cli/rttCli.h"
#include "cli/watchCli.h"
#include "cli/swoCli.h"
#include "cli/exitCodes.h"
#include "flash/bereik.h"
#include "jobs/taken.h"
#include "jobs/wachtrij.h"
#include "model/instellingenIndeling.h"
#include "probe/bibliotheekTekst.h"
#include "probe/versieTeksten.h"
#include "wxBasis/configuratie.h"
#include "wxBasis/consoleApp.h"
#include "wxBasis/veiligBestand.h"

namespace {

using namespace cli;

// The arguments as the bytes they are: file names are no text in any
// locale, and the toolkit's conversion would lose what does not fit.
std::vector<std::string> ruweArgumenten;

// SIGINT, SIGTERM and SIGHUP stop the running job at its next safe point
// (a read-back between chunks, a write once its download is done); the
// result line still comes. A second Ctrl+C ends the program at once.
volatile std::sig_atomic_t signaal = 0;
// A signal ended a running RTT terminal or watch, which is how one ends them.
bool stroomGestopt = false;
volatile std::sig_atomic_t onderbrekingen = 0;
void opSignaal(int s) {
    if (s == SIGINT && ++onderbrekingen >= 2)
        _exit(signaalStatus(SIGINT));
    if (!signaal)
        signaal = s;
}

void vangSignalen() {
    struct sigaction actie {};
    actie.sa_handler = opSignaal;
    actie.sa_flags = SA_RESTART;
    for (int s : {SIGINT, SIGTERM, SIGHUP})
        sigaction(s, &actie, nullptr);
    // A reader that went away is told by the failing write, not by a signal.
    std::signal(SIGPIPE, SIG_IGN);
}
using Json = nlohmann::ordered_json;

// What the settings file holds for this run, options applied.
struct Instellingen {
    DeviceConfig target;
    bool ethernet = false;
    uint16_t snelheid = 0;
    wxString armDir;
    wxString record;        // the target record used, empty: none
    wxString pad;           // of the settings file
    uint32_t swoMasker = 1; // the SWO channels ticked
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

std::optional<Instellingen> leesInstellingen(const Opties& o, wxString& fout) {
    const wxString pad = o.config.empty() ? wxFileConfig::GetLocalFileName("Wendlow") : o.config;
    wxFileConfig config(wxEmptyString, wxEmptyString, pad, wxEmptyString, wxCONFIG_USE_LOCAL_FILE,
                        wxBasis::byteGetrouw());
    config.DisableAutoSave(); // the command line never writes settings
    // A file named on purpose must hold settings; one that yields nothing
    // usable would quietly mean a default device.
    if (!o.config.empty() && config.GetNumberOfEntries(true) == 0) {
        fout = wxString::Format("The settings file %s holds no settings.", pad);
        return std::nullopt;
    }
    instellingen::Standaarden stand;
    stand.thuisMap = wxGetHomeDir();
    instellingen::ConfiguratieWaarden waarden;
    instellingen::laadConfiguratie(config, waarden, stand);

    // Only records the file really holds count: without them no device is
    // chosen for the user.
    config.SetPath(instellingen::targetGroep);
    std::vector<DeviceConfig> targets;
    if (config.HasEntry(instellingen::aantalTargetsSleutel)) {
        const long aantal = instellingen::leesGetal(config, instellingen::aantalTargetsSleutel, 1);
        for (long i : instellingen::targetIndices(config, aantal))
            targets.push_back(instellingen::laadTarget(config, static_cast<int>(i), stand));
    }
    const bool bestaat = wxFileName::FileExists(pad);

    Instellingen uit{
        instellingen::standaardTarget(stand), false, 0, wxString(), wxString(), wxString()};
    if (o.target) {
        if (!bestaat) {
            fout = wxString::Format("There is no settings file %s: --target names a record in "
                                    "it.",
                                    pad);
            return std::nullopt;
        }
        const auto gevonden =
            std::find_if(targets.begin(), targets.end(),
                         [&](const DeviceConfig& t) { return t.DebugTarget == *o.target; });
        if (gevonden == targets.end()) {
            fout = wxString::Format("No target %s in %s.", *o.target, pad);
            return std::nullopt;
        }
        uit.target = *gevonden;
        uit.record = *o.target;
    } else if (!targets.empty()) {
        const long huidig = instellingen::leesGetal(config, instellingen::huidigeTargetSleutel, 0);
        uit.target = targets[huidig >= 0 && static_cast<size_t>(huidig) < targets.size()
                                 ? static_cast<size_t>(huidig)
                                 : 0];
        uit.record = uit.target.DebugTarget;
    } else if (!o.device && o.opdracht != Opdracht::Lijst) {
        fout = "no device: give --device or --target, or save a target in the window.";
        return std::nullopt;
    }
    uit.pad = pad;
    uit.ethernet = o.ip || waarden.JLinkVerbindingInterface == 1;
    uit.snelheid = o.snelheid.value_or(waarden.Snelheid);
    uit.armDir = vindToolchain(waarden.ARMDir);
    uit.swoMasker = waarden.SWOMaskBits ? waarden.SWOMaskBits : 1;
    if (o.device)
        uit.target.DebugTarget = *o.device;
    if (o.serie)
        uit.target.SerNumberID = *o.serie;
    if (o.swd)
        uit.target.DebugInterface = *o.swd ? 1 : 0;
    return uit;
}

std::string hex32(uint32_t waarde) {
    return utf8(wxString::Format("0x%08x", waarde));
}

double afgerond(double seconden) {
    return std::round(seconden * 1000.0) / 1000.0;
}

// The job controller on this thread: a job runs on the worker while this
// thread shows its lines and progress, and waits for its end.
class Werkplaats {
public:
    explicit Werkplaats(Uitvoer& uit) : taken(uit, bezorger) {
        taken.bijVoortgang([&uit](const VoortgangsMelding& m) { uit.toon(m); });
    }
    ~Werkplaats() { sluit(); }
    // Runs the job to its end; its follow-up has run then. After a signal
    // nothing more is started.
    void voerUit(Taak taak) {
        if (signaal || !taken.start(std::move(taak)))
            return;
        bool geannuleerd = false;
        while (taken.bezig()) {
            bezorger.voerUit(50);
            if (signaal && !geannuleerd) {
                geannuleerd = true;
                taken.annuleer();
            }
        }
    }
    // Runs the stream until it ends, until a signal, or until `seconden`
    // have passed; then it is stopped and its last pieces shown.
    void voerStroomUit(Stroom stroom, std::optional<double> seconden,
                       const bool* stopNu = nullptr) {
        auto afgelopen = std::make_shared<bool>(false);
        stroom.afgelopen = [afgelopen, eigen = std::move(stroom.afgelopen)] {
            *afgelopen = true;
            if (eigen)
                eigen();
        };
        const unsigned nr = signaal ? 0 : taken.startStroom(std::move(stroom));
        if (!nr)
            return;
        const auto einde =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconden.value_or(0));
        bool gestopt = false;
        while (!*afgelopen) {
            bezorger.voerUit(50);
            if (!gestopt && (signaal || (stopNu && *stopNu) ||
                             (seconden && std::chrono::steady_clock::now() >= einde))) {
                gestopt = true;
                taken.stopStroom(nr);
            }
        }
    }
    // The probe session closed, the library's last lines shown.
    void sluit() {
        taken.sluit();
        bezorger.voerUit();
    }

private:
    WachtrijBezorger bezorger;
    TaakBeheer taken;
};

// rtt: until a signal or --seconds; the bytes that came in the result.
ExitCode rtt(const Opties& o, Uitvoer& uit, Werkplaats& werk, Json& leden) {
    taken::RttOpties ro;
    if (o.rttAdres) {
        ro.blok.soort = ProbeSessie::RttBlok::Soort::Adres;
        ro.blok.adres = *o.rttAdres;
    } else if (o.rttBereik) {
        ro.blok.soort = ProbeSessie::RttBlok::Soort::Bereik;
        ro.blok.adres = o.rttBereik->first;
        ro.blok.grootte = o.rttBereik->second;
    }
    ro.alleenKanaal = o.rttKanaal;
    const int foutenVoor = uit.aantalFouten();
    auto invoer = std::make_shared<taken::RttInvoer>();
    RttUitvoer terminal(uit, o.rttKanaal, o.rttTijden);
    bool stop = false;
    taken::RttMeldingen m;
    m.gevonden = [&](const std::vector<ProbeSessie::RttBuffer>& op,
                     const std::vector<ProbeSessie::RttBuffer>& neer) {
        if (o.rttKanaal >= op.size()) {
            uit.fout(
                wxString::Format("The firmware has %zu RTT up buffers: there is no channel %u.",
                                 op.size(), o.rttKanaal));
            stop = true;
            return;
        }
        uit.goed(wxString::Format("RTT control block found: %zu up and %zu down buffers; up "
                                  "buffer %u is \"%s\".",
                                  op.size(), neer.size(), o.rttKanaal, op[o.rttKanaal].naam));
    };
    m.bytes = [&terminal](uint32_t, std::vector<uint8_t> b) { terminal.voegToe(b); };
    {
        InvoerLezer lezer(STDIN_FILENO, invoer);
        stroomGestopt = true;
        werk.voerStroomUit(taken::rtt(ro, invoer, m), o.seconden, &stop);
    }
    terminal.einde();
    leden = {{"bytes", terminal.bytes()}};
    return uit.aantalFouten() > foutenVoor ? Mislukt : Gelukt;
}

// watch: until a signal or --seconds; how many samples in the result.
ExitCode watchUit(const Opties& o, Uitvoer& uit, Werkplaats& werk, Json& leden) {
    taken::WatchOpties wo;
    for (const auto& v : o.variabelen)
        wo.plekken.push_back({v.adres, v.type.grootte});
    wo.hz = o.hz;
    const watch::Bemonsteraar plan(wo.plekken, wo.gat, wo.maximum);
    const int foutenVoor = uit.aantalFouten();
    WatchUitvoer tabel(uit, o.variabelen, plan);
    double laatste = 0; // seconds
    taken::WatchMeldingen m;
    m.monsters = [&](watch::Monsters r) {
        tabel.voegToe(r);
        if (r.aantal())
            laatste = r.t.back();
    };
    stroomGestopt = true;
    werk.voerStroomUit(taken::watch(wo, m), o.seconden);
    const double tempo = laatste > 0 ? static_cast<double>(tabel.aantal() - 1) / laatste : 0.0;
    leden = {{"samples", tabel.aantal()}, {"rate", std::round(tempo * 10) / 10}};
    if (!uit.isJson())
        uit.goed(wxString::Format("%llu samples, %.1f a second.",
                                  static_cast<unsigned long long>(tabel.aantal()), tempo));
    return uit.aantalFouten() > foutenVoor ? Mislukt : Gelukt;
}

class CliApp : public ConsoleApp {
public:
    CliApp() : ConsoleApp("wendlow-cli") {}
    // The toolkit's own option parsing would refuse ours.
    bool OnInit() override { return true; }
    int OnRun() override;

private:
    int voerOpdrachtUit();
    ExitCode voerUit(const Opties& o, const Instellingen& inst, Uitvoer& uit, Werkplaats& werk,
                     Json& leden);
};

// Whatever goes wrong inside ends as a failure with a line, never as an
// abort without one.
int CliApp::OnRun() {
    try {
        return voerOpdrachtUit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wendlow-cli: internal error: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "wendlow-cli: internal error.\n");
    }
    return Mislukt;
}

int CliApp::voerOpdrachtUit() {
    wxLog::SetLogLevel(wxLOG_Info); // no toolkit debug lines among ours
    const Uitkomst gelezen = lees(ruweArgumenten);
    const Opties& o = gelezen.opties;
    // The RTT stream as text owns standard output; the lines go to standard error.
    const bool rttTekst = (o.opdracht == Opdracht::Rtt || o.opdracht == Opdracht::Watch) && !o.json;
    Uitvoer uit(o.json, o.stil, rttTekst ? stderr : stdout, stderr, isatty(STDERR_FILENO) == 1);
    if (rttTekst)
        uit.zetGegevens(stdout);

    // The result names the command as given: a usage error may name one
    // that does not exist, or none.
    const Json commando = !gelezen.fout.empty()
                              ? (gelezen.naam.empty() ? Json() : Json(utf8(gelezen.naam)))
                              : Json(utf8(naam(o.opdracht)));
    auto klaar = [&](int status, const Json& leden = {}) {
        // A terminal runs until it is stopped: Ctrl+C ends it as planned.
        const bool gestopt = signaal && !(stroomGestopt && status == Gelukt);
        if (gestopt)
            status = signaalStatus(signaal);
        if (uit.isJson()) {
            Json resultaat = {{"ok", status == Gelukt}, {"command", commando}};
            if (gestopt)
                resultaat["cancelled"] = true;
            if (leden.is_object())
                resultaat.update(leden);
            uit.gebeurtenis("result", resultaat);
        }
        // Output that did not arrive is a failure, whatever the probe did.
        if (const int fout = uit.uitvoerFout()) {
            std::fprintf(stderr, "wendlow-cli: standard output could not be written (%s).\n",
                         utf8(wxBasis::systeemFout(fout)).c_str());
            if (status == Gelukt)
                status = Mislukt;
        }
        return status;
    };
    if (!gelezen.fout.empty()) {
        uit.fout(gelezen.fout);
        if (!uit.isJson())
            std::fputs("Try wendlow-cli --help.\n", stderr);
        return klaar(Gebruik);
    }
    // With --json even these are JSON: a result with the text.
    if (o.opdracht == Opdracht::Hulp || o.opdracht == Opdracht::Versie) {
        const std::string tekst = o.opdracht == Opdracht::Hulp
                                      ? utf8(gelezen.hulp)
                                      : std::string("wendlow-cli ") + WENDLOW_VERSIE + "\n";
        if (uit.isJson())
            return klaar(Gelukt, {{"text", tekst}});
        std::fputs(tekst.c_str(), stdout);
        return Gelukt;
    }
    // A capture file needs no probe, no library and no settings.
    if (o.opdracht == Opdracht::SwoDecodeer) {
        Json leden;
        const int status = swoDecodeer(o.bestand, uit, leden);
        return klaar(status, leden);
    }
    wxString fout;
    const auto inst = leesInstellingen(o, fout);
    if (!inst) {
        uit.fout(fout);
        return klaar(Gebruik);
    }
    if (o.opdracht == Opdracht::Lees) {
        const uint32_t adres = o.adres.value_or(static_cast<uint32_t>(inst->target.FlashLaadAdres));
        if (const wxString f = bereik::buitenAdresruimte(adres, uint64_t{o.kib} * 1024);
            !f.empty()) {
            uit.fout(f);
            return klaar(Gebruik);
        }
    }
    // Which record and device this run uses, first of all.
    if (o.opdracht != Opdracht::Lijst)
        uit.bericht(
            inst->record.empty()
                ? wxString::Format("Target record: none; device %s.", inst->target.DebugTarget)
                : wxString::Format("Target record %s of %s; device %s.", inst->record, inst->pad,
                                   inst->target.DebugTarget));
    Werkplaats werk(uit);
    bool bibliotheek = false;
    Taak laden;
    laden.naam = "Loading the J-Link library";
    laden.werk = [&bibliotheek](ProbeSessie& s, Voortgang&) {
        bibliotheek = s.bibliotheek() != nullptr;
        return Taak::Daarna();
    };
    werk.voerUit(std::move(laden));
    if (!bibliotheek)
        return klaar(GeenBibliotheek);
    Json leden;
    const ExitCode status = voerUit(o, *inst, uit, werk, leden);
    werk.sluit();
    return klaar(status, leden);
}

ExitCode CliApp::voerUit(const Opties& o, const Instellingen& inst, Uitvoer& uit, Werkplaats& werk,
                         Json& leden) {
    if (o.opdracht == Opdracht::Lijst) {
        const bool beide = o.usb == o.ip;
        taken::Probes probes;
        werk.voerUit(taken::probes(beide || o.usb, beide || o.ip,
                                   [&probes](const taken::Probes& p) { probes = p; }));
        if (!probes)
            return uit.aantalFouten() > 0 ? Mislukt : Gelukt;
        for (size_t i = 0; i < probes->size(); ++i) {
            const JLINKARM_EMU_CONNECT_INFO& p = (*probes)[i];
            const bool ip = p.Connection == JLINKARM_HOSTIF_IP;
            const wxString product = bibliotheekTekst(p.acProduct);
            if (uit.isJson()) {
                Json probe = {{"serial", p.SerialNumber},
                              {"interface", ip ? "ip" : "usb"},
                              {"product", utf8(product)}};
                if (ip)
                    probe["ip"] = utf8(ipAdresTekst(p.aIPAddr));
                uit.gebeurtenis("probe", probe);
            } else {
                uit.goed(wxString::Format("Unit %zu : %s [%u] %s", i, product, p.SerialNumber,
                                          ip ? ipAdresTekst(p.aIPAddr) : wxString("USB")));
            }
        }
        return Gelukt;
    }

    if (o.opdracht == Opdracht::Rtt) {
        bool heeftRtt = false;
        Taak vraag;
        vraag.naam = "RTT";
        vraag.werk = [&heeftRtt](ProbeSessie& s, Voortgang&) {
            heeftRtt = s.rttMogelijk();
            return Taak::Daarna();
        };
        werk.voerUit(std::move(vraag));
        if (!heeftRtt)
            return GeenBibliotheek;
    }

    // The same connect as the window's, from the same record.
    ProbeSessie::VerbindOpties v = taken::verbindOpties(inst.target, inst.ethernet, inst.snelheid);
    v.swoSnelhedenBekend = true; // nothing here needs them
    v.wachtOpProbe = o.wacht;
    ProbeSessie::VerbindUitkomst verbinding;
    werk.voerUit(taken::verbind(
        v, [&verbinding](const ProbeSessie::VerbindUitkomst& u) { verbinding = u; }));
    if (verbinding.usbProbeOntbreekt)
        uit.fout(wxString::Format("No USB J-Link unit with serial number %u number present on "
                                  "USB bus.",
                                  v.serie));
    if (!verbinding.verbonden)
        return Mislukt;

    const uint32_t adres = o.adres.value_or(static_cast<uint32_t>(inst.target.FlashLaadAdres));
    const ProbeSessie::BeeldOpties beeld{o.bestand, inst.armDir, adres};
    switch (o.opdracht) {
    case Opdracht::Info:
        if (!uit.isJson()) {
            for (const wxString& item : verbinding.boom)
                uit.goed(item);
        } else {
            Json info = {{"core", utf8(verbinding.kern)}, {"chip_id", hex32(verbinding.idCode)}};
            info["family"] = verbinding.familie.empty() ? Json() : Json(utf8(verbinding.familie));
            info["unique_id"] = verbinding.uniekID ? Json(hex32(*verbinding.uniekID)) : Json();
            info["vtarget_mv"] = verbinding.spanningMv ? Json(*verbinding.spanningMv) : Json();
            info["dll_version"] = utf8(verbinding.dllVersie);
            info["firmware"] = utf8(verbinding.firmware);
            uit.gebeurtenis("info", info);
        }
        return Gelukt;
    case Opdracht::Schrijf: {
        ProbeSessie::SchrijfUitkomst u;
        std::optional<ProbeSessie::VerifieerUitkomst> verificatie;
        Taak taak = taken::schrijf(beeld, o.verifieer,
                                   [&u](const ProbeSessie::SchrijfUitkomst& w) { u = w; });
        // The verify that followed the write is the session's to tell.
        auto werkAlleen = std::move(taak.werk);
        taak.werk = [werkAlleen, &verificatie](ProbeSessie& s, Voortgang& vg) {
            Taak::Daarna daarna = werkAlleen(s, vg);
            verificatie = s.laatsteVerificatie();
            return daarna;
        };
        werk.voerUit(std::move(taak));
        leden = {{"bytes", u.bytes}, {"seconds", afgerond(u.seconden)}};
        const ExitCode status = exitCode(u, verificatie);
        if (status == Verschil) {
            leden["first_difference"] = hex32(verificatie->eersteVerschil);
            leden["differing_bytes"] = verificatie->verschillendeBytes;
        }
        return status;
    }
    case Opdracht::Verifieer: {
        ProbeSessie::VerifieerUitkomst u;
        werk.voerUit(
            taken::verifieer(beeld, [&u](const ProbeSessie::VerifieerUitkomst& w) { u = w; }));
        leden = {{"bytes", u.bytes}};
        const ExitCode status = exitCode(u);
        if (status == Verschil) {
            leden["first_difference"] = hex32(u.eersteVerschil);
            leden["differing_bytes"] = u.verschillendeBytes;
        }
        return status;
    }
    case Opdracht::Lees: {
        const uint64_t bytes = uint64_t{o.kib} * 1024;
        bool binnen = true;
        Taak grens;
        grens.naam = "Checking the range";
        grens.werk = [&binnen, adres, bytes](ProbeSessie& s, Voortgang&) {
            binnen = s.inGeheugen(adres, bytes);
            return Taak::Daarna();
        };
        werk.voerUit(std::move(grens));
        if (!binnen) {
            uit.fout(wxString::Format("%u KiB from 0x%08x lie beyond the memory of %s.", o.kib,
                                      adres, v.device));
            return Gebruik;
        }
        const auto begin = wxGetLocalTimeMillis();
        taken::Gelezen data;
        werk.voerUit(taken::lees(adres, bytes, [&data](const taken::Gelezen& d) { data = d; }));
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
        leden = {{"bytes", bytes},
                 {"seconds", afgerond((wxGetLocalTimeMillis() - begin).ToDouble() / 1000.0)}};
        return Gelukt;
    }
    case Opdracht::Wis: {
        const auto begin = wxGetLocalTimeMillis();
        bool gelukt = false;
        werk.voerUit(taken::wis([&gelukt](const bool& g) { gelukt = g; }));
        leden = {{"seconds", afgerond((wxGetLocalTimeMillis() - begin).ToDouble() / 1000.0)}};
        return gelukt ? Gelukt : Mislukt;
    }
    case Opdracht::SwoOpname: {
        taken::SwoOpnameOpties so;
        so.cpuFrequentie = o.cpuFrequentie.value_or(static_cast<uint32_t>(inst.target.CPUFreq));
        so.snelheidKhz = o.swoSnelheid ? *o.swoSnelheid / 1000 : 0;
        so.poortMasker = o.poortMasker.value_or(inst.swoMasker);
        std::unique_ptr<wxBasis::TijdelijkBestand> rauw;
        if (!o.rauw.empty()) {
            rauw = std::make_unique<wxBasis::TijdelijkBestand>(o.rauw);
            if (!rauw->geldig()) {
                uit.fout(wxString::Format("%s could not be written (%s).", o.rauw, rauw->fout()));
                return Mislukt;
            }
        }
        const int foutenVoor = uit.aantalFouten();
        SwoUitvoer swo(uit, so.poortMasker);
        uint64_t bytes = 0;
        bool rauwMislukt = false;
        werk.voerStroomUit(taken::swoOpname(so,
                                            [&](std::vector<uint8_t> b) {
                                                bytes += b.size();
                                                if (rauw && !rauwMislukt)
                                                    rauwMislukt =
                                                        !rauw->schrijf(b.data(), b.size());
                                                swo.voegToe(b.data(), b.size());
                                            },
                                            {}),
                           o.seconden);
        swo.einde();
        leden = itmTellers(swo.tellers());
        if (rauw) {
            if (rauwMislukt || !rauw->zetOpZijnPlaats()) {
                uit.fout(wxString::Format("The raw SWO capture could not be written to %s (%s); "
                                          "the file was left as it was.",
                                          o.rauw, rauw->fout()));
                return Mislukt;
            }
            uit.goed(wxString::Format("The raw SWO capture (%llu bytes) was saved to %s.",
                                      static_cast<unsigned long long>(bytes), o.rauw));
        }
        return uit.aantalFouten() > foutenVoor ? Mislukt : Gelukt;
    }
    case Opdracht::Rtt:
        return rtt(o, uit, werk, leden);
    case Opdracht::Watch:
        return watchUit(o, uit, werk, leden);
    case Opdracht::Reset:
    case Opdracht::Halt:
    case Opdracht::Go: {
        bool gelukt = false;
        const auto na = [&gelukt](const bool& g) { gelukt = g; };
        werk.voerUit(o.opdracht == Opdracht::Reset
                         ? taken::reset(JLINKARM_RESET_TYPE_NORMAL, 250, na)
                     : o.opdracht == Opdracht::Halt ? taken::halt(na)
                                                    : taken::go(na));
        return gelukt ? Gelukt : Mislukt;
    }
    default:
        return Gebruik;
    }
}

} // namespace

wxIMPLEMENT_APP_NO_MAIN(CliApp);

int main(int argc, char** argv) {
    // File names are bytes in any locale (also without one, as in many CI
    // containers): read and used as UTF-8, and a byte that is no UTF-8 is
    // carried through unchanged.
    static wxMBConvUTF8 bytes(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    wxConvFileName = &bytes;
    ruweArgumenten.assign(argv + 1, argv + argc);
    vangSignalen();
    // The toolkit would convert (and complain about) what it never uses.
    int alleenDeNaam = 1;
    return wxEntry(alleenDeNaam, argv);
}
