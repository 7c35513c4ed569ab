#include "cli/uitvoeren.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <wx/log.h>

#include "cli/commando.h"
#include "cli/signalen.h"
#include "cli/werkplaats.h"
#include "jobs/taken.h"
#include "wxBasis/veiligBestand.h"

namespace cli {

namespace {
// The result line and the final status: a stream ended by a signal ended as
// planned; another command stopped by one reports the signal's status; and
// output that did not arrive is a failure, whatever the probe did.
class Afsluiting {
public:
    Afsluiting(Uitvoer& uit, const Ontleding& gelezen, const Commando* commando,
               Schrijver* schrijver)
        : uit(uit), stroom(commando && commando->stroom), schrijver(schrijver) {
        // The result names the command as given: a usage error may name
        // one that does not exist, or none.
        naam = !gelezen.fout.empty() ? (gelezen.naam.empty() ? Json() : Json(utf8(gelezen.naam)))
                                     : Json(utf8(cli::naam(gelezen.opties.opdracht)));
    }
    int operator()(int status, const Json& leden = {}) const {
        const bool gestopt = signaal() && !(stroom && status == Gelukt);
        if (gestopt)
            status = signaalStatus(signaal());
        if (uit.isJson()) {
            Json resultaat = {{"ok", status == Gelukt}, {"command", naam}};
            if (gestopt)
                resultaat["cancelled"] = true;
            if (leden.is_object())
                resultaat.update(leden);
            uit.gebeurtenis("result", resultaat);
        }
        if (schrijver)
            status = afmaken(status);
        // Output that did not arrive is a failure, whatever the probe did;
        // a reader that went away (`| head`) is not.
        if (const int fout = uit.uitvoerFout(); fout && fout != EPIPE) {
            std::fprintf(stderr, "wendlow-cli: standard output could not be written (%s).\n",
                         utf8(wxBasis::systeemFout(fout)).c_str());
            if (status == Gelukt)
                status = Mislukt;
        }
        return status;
    }
    // The probe did not answer after a signal: said, and the result line.
    void geenAntwoord() const {
        uit.fout("The probe did not answer: wendlow-cli ends without waiting for it.");
        if (uit.isJson())
            uit.gebeurtenis("result", {{"ok", false},
                                       {"command", naam},
                                       {"cancelled", true},
                                       {"error", "the probe did not answer"}});
    }

private:
    // The stream's output that its reader has not taken yet gets a second
    // more, or as long as the reader keeps taking it unless a signal came.
    int afmaken(int status) const {
        using Klok = std::chrono::steady_clock;
        const bool naSignaal = signaal() != 0;
        const auto begin = Klok::now();
        const size_t over = schrijver->afmaken(std::chrono::seconds(1), [&] {
            return naSignaal ? Klok::now() - begin >= std::chrono::seconds(1) : signaal() != 0;
        });
        if (over > 0 && schrijver->fout() == 0) {
            std::fprintf(stderr,
                         "wendlow-cli: %zu bytes were not written to standard output: its "
                         "reader was not taking them.\n",
                         over);
            if (status == Gelukt)
                status = Mislukt;
        }
        return status;
    }

    Uitvoer& uit;
    bool stroom;
    Schrijver* schrijver;
    Json naam;
};

// With --json even these are JSON: a result with the text.
int hulpOfVersie(const Ontleding& gelezen, Uitvoer& uit, const Afsluiting& klaar) {
    const std::string tekst = gelezen.opties.opdracht == Opdracht::Hulp
                                  ? utf8(gelezen.hulp)
                                  : std::string("wendlow-cli ") + WENDLOW_VERSIE + "\n";
    if (uit.isJson())
        return klaar(Gelukt, {{"text", tekst}});
    std::fputs(tekst.c_str(), stdout);
    return Gelukt;
}

// Which record and device this run uses, first of all.
void zegRecord(const Instellingen& inst, Uitvoer& uit) {
    uit.bericht(inst.record.empty()
                    ? wxString::Format("Target record: none; device %s.", inst.target.DebugTarget)
                    : wxString::Format("Target record %s of %s; device %s.", inst.record, inst.pad,
                                       inst.target.DebugTarget));
}

// The same connect as the window's, from the same record.
Uitkomst<Verbinding::Verbonden> verbind(const Opties& o, const Instellingen& inst,
                                        Werkplaats& werk) {
    Verbinding::Opties v = taken::verbindOpties(inst.target, inst.ethernet, inst.snelheid);
    v.swoSnelhedenBekend = true; // nothing here needs them
    v.wachtOpProbe = o.wacht;
    auto verbinding = Uitkomst<Verbinding::Verbonden>::geannuleerd();
    werk.voerUit(taken::verbind(
        v, [&verbinding](const Uitkomst<Verbinding::Verbonden>& u) { verbinding = u; }));
    return verbinding;
}

// The library loaded (and connected, when the command needs it), then the command.
ExitCode metProbe(const Commando& commando, Context& c, const Afsluiting& klaar) {
    Werkplaats werk(c.uit);
    werk.bijGeenAntwoord([&klaar] { klaar.geenAntwoord(); });
    c.werk = &werk;
    auto bibliotheek = Uitkomst<Leeg>::geannuleerd();
    werk.voerUit(
        taken::laadBibliotheek(commando.rtt, [&](const Uitkomst<Leeg>& u) { bibliotheek = u; }));
    if (!bibliotheek)
        return bibliotheek.afloop() == Afloop::Geannuleerd ? Mislukt : GeenBibliotheek;
    if (commando.nodig == Commando::Nodig::Verbinding) {
        const auto verbinding = verbind(c.o, c.inst, werk);
        if (!verbinding)
            return exitCode(verbinding);
        c.verbinding = *verbinding;
    }
    const ExitCode status = commando.voerUit(c);
    werk.sluit();
    return status;
}
} // namespace

int voerUit(const std::vector<std::string>& argumenten) {
    wxLog::SetLogLevel(wxLOG_Info); // no toolkit debug lines among ours
    const Ontleding gelezen = lees(argumenten);
    const Opties& o = gelezen.opties;
    const Commando* commando =
        gelezen.fout.empty() ? zoekCommando(utf8(naam(o.opdracht))) : nullptr;
    // A stream's output is written by a thread of its own: a reader that
    // stalls cannot hold the command.
    std::unique_ptr<Schrijver> schrijver;
    if (commando && commando->stroom && !standaardUitGesloten())
        schrijver = std::make_unique<Schrijver>(STDOUT_FILENO);
    std::FILE* standaardUit = schrijver && schrijver->bestand() ? schrijver->bestand() : stdout;
    // A stream as text owns standard output; the lines go to standard error.
    const bool gegevensUit = commando && commando->stroom && !o.json;
    Uitvoer uit(o.json, o.stil, gegevensUit ? stderr : standaardUit, stderr,
                isatty(STDERR_FILENO) == 1);
    if (gegevensUit)
        uit.zetGegevens(standaardUit);
    if (schrijver && schrijver->bestand())
        uit.zetSchrijver(schrijver.get());
    if (standaardUitGesloten())
        uit.zetUitGesloten(stdout);
    const Afsluiting klaar(uit, gelezen, commando, schrijver.get());
    if (!gelezen.fout.empty()) {
        uit.fout(gelezen.fout);
        if (!uit.isJson())
            std::fputs("Try wendlow-cli --help.\n", stderr);
        return klaar(Gebruik);
    }
    if (!commando)
        return hulpOfVersie(gelezen, uit, klaar);
    Json leden;
    Instellingen inst;
    Context c{o, inst, uit, nullptr, leden, {}};
    if (commando->nodig == Commando::Nodig::Niets)
        return klaar(commando->voerUit(c), leden);
    wxString fout;
    const auto gelezenInst = leesInstellingen(o, fout);
    if (!gelezenInst) {
        uit.fout(fout);
        return klaar(Gebruik);
    }
    inst = *gelezenInst;
    if (commando->vooraf)
        if (const ExitCode status = commando->vooraf(c); status != Gelukt)
            return klaar(status);
    if (o.opdracht != Opdracht::Lijst)
        zegRecord(inst, uit);
    const ExitCode status = metProbe(*commando, c, klaar);
    return klaar(status, leden);
}

} // namespace cli
