// watch: variables sampled while the core runs, a CSV row (or a JSON
// sample event) per sample, until a signal or --seconds.
#include <cmath>
#include <wx/filename.h>
#include <wx/intl.h>

#include "cli/commando.h"
#include "cli/watchCli.h"
#include "cli/werkplaats.h"
#include "jobs/stromen.h"

namespace cli {

namespace {
void opties(CLI::App& c, Woorden& w, Opties&) {
    c.add_option("IMAGE", w.bestand, "the ELF image the firmware was built as")
        ->required()
        ->type_name("");
    c.add_option("NAME", w.namen, "a variable (motor.speed, buf[3]) or ADDRESS:TYPE")
        ->required()
        ->type_name("");
    c.add_option("--rate", w.tempo, "samples a second, or max (default 10)")->type_name("HZ|max");
    c.add_option("--seconds", w.seconden, "how long (default: until Ctrl+C)")->type_name("S");
    c.add_flag("--csv", w.csv, "CSV on standard output (the default without --json)");
}

// Every name is found in the image before the probe is touched.
void zoekNamen(const Woorden& w, Opties& o, const ZegFout& fout) {
    // Without the image no name can be looked up, so only this one error is said.
    if (!wxFileName::FileExists(o.bestand)) {
        fout(wxString::Format(_("The image %s does not exist."), o.bestand));
        return;
    }
    const auto symbolen = watch::Symbolen::lees(o.bestand);
    wxString onbekend; // every name that is not there, not just the first
    // Names that are found are appended to o.variabelen in command-line order, and that order is
    // then used for the output.
    for (const std::string& naam : w.namen) {
        wxString waarom;
        if (const auto v = symbolen->zoek(tekst(naam), &waarom))
            o.variabelen.push_back(*v);
        else
            onbekend += (onbekend.empty() ? "" : " ") + symbolen->waaromNiet(tekst(naam), waarom);
    }
    // The reasons for all unknown names are joined with spaces into one error, so every bad name
    // is reported in a single run.
    if (!onbekend.empty())
        fout(onbekend);
}

void controleer(const Woorden& w, const Gegeven& gegeven, Opties& o, const ZegFout& fout) {
    // --json is not one of this command's own options, so its value comes from o.
    if (w.csv && o.json)
        fout(_("watch takes --csv or --json, not both."));
    controleerSeconden(w, gegeven, o, fout);
    if (gegeven("--rate")) {
        double hz = 0;
        // "max" sets hz to 0. A number must be above 0 and at most 100000, so for example "2.5" is
        // accepted while "0" is refused.
        if (w.tempo == "max")
            o.hz = 0;
        else if (!tekst(w.tempo).ToCDouble(&hz) || !(hz > 0) || hz > 100000)
            fout(wxString::Format(_("--rate takes samples a second from above 0 to 100000, or "
                                    "max, not %s."),
                                  tekst(w.tempo)));
        else
            o.hz = hz;
    }
    // Names are looked up even after an earlier error, but because fout keeps only the first
    // error, that earlier one is what gets reported.
    zoekNamen(w, o, fout);
}

// Until a signal or --seconds; how many samples in the result.
ExitCode voerUit(Context& c) {
    taken::WatchOpties wo;
    // Output not yet written holds the stream back, not memory.
    wo.achterstand.vanEigenaar = [&uit = c.uit] { return uit.achter(); };
    for (const auto& v : c.o.variabelen)
        wo.plekken.push_back({v.adres, v.type.grootte});
    wo.hz = c.o.hz;
    // The plan is built from the same places and from WatchOpties' gat and maximum, so the table's
    // columns match what the task samples.
    const watch::Bemonsteraar plan(wo.plekken, wo.gat, wo.maximum);
    const int foutenVoor = c.uit.aantalFouten();
    WatchUitvoer tabel(c.uit, c.o.variabelen, plan);
    double laatste = 0; // seconds
    taken::WatchMeldingen m;
    // laatste holds the time of the most recent sample, taken from the last entry of each batch.
    m.monsters = [&](watch::Monsters r) {
        tabel.voegToe(r);
        if (r.aantal())
            laatste = r.t.back();
    };
    // A reader slower than the sampling: samples are skipped, not queued.
    uint64_t overgeslagen = 0;
    // The count passed in replaces the previous value rather than being added to it.
    m.overgeslagen = [&](uint64_t n) { overgeslagen = n; };
    c.werk->voerStroomUit(taken::watch(wo, m), c.o.seconden);
    // The rate is the number of intervals divided by the time of the last sample. For example, 101
    // samples with the last at 10.0 s give 10.0 a second, and no sample after 0 s gives 0.
    const double tempo = laatste > 0 ? static_cast<double>(tabel.aantal() - 1) / laatste : 0.0;
    c.leden = {{"samples", tabel.aantal()},
               {"rate", std::round(tempo * 10) / 10},
               {"dropped", overgeslagen}};
    if (overgeslagen)
        c.uit.waarschuwing(wxString::Format("%llu samples were skipped: the output did not keep "
                                            "up with the sampling.",
                                            static_cast<unsigned long long>(overgeslagen)));
    // The summary line is only printed in text output, so JSON output carries the figures in the
    // result alone.
    if (!c.uit.isJson())
        c.uit.goed(wxString::Format("%llu samples, %.1f a second.",
                                    static_cast<unsigned long long>(tabel.aantal()), tempo));
    return c.uit.aantalFouten() > foutenVoor ? Mislukt : Gelukt;
}
} // namespace

Commando watchCommando() {
    Commando c;
    c.naam = "watch";
    c.opdracht = Opdracht::Watch;
    c.uitleg = "sample variables while the core runs: a CSV row (or with --json a sample event) "
               "per sample";
    c.synopsis = "IMAGE.elf NAME... [--rate HZ|max] [--seconds S] [--csv | --json]";
    c.stroom = true;
    c.bestanden = "elf";
    c.opties = opties;
    c.controleer = controleer;
    c.voerUit = voerUit;
    return c;
}

} // namespace cli
