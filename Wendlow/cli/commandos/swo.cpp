// swo decode and swo capture: a raw SWO capture decoded without a probe, or
// the SWO line captured by the probe itself.
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "cli/commando.h"
#include "cli/signalen.h"
#include "cli/swoCli.h"
#include "cli/werkplaats.h"
#include "jobs/stromen.h"
#include "jobs/taken.h"
#include "model/getallen.h"
#include "wxBasis/veiligBestand.h"

namespace cli {

namespace {
void decodeerOpties(CLI::App& c, Woorden& w, Opties&) {
    c.add_option("FILE", w.bestand, "the capture")->required()->type_name("");
}

// Any file, pipe or device that can be read is a capture to decode.
void controleerDecodeer(const Woorden&, const Gegeven&, Opties& o, const ZegFout& fout) {
    // "-" means standard input, which has nothing to stat.
    if (o.bestand == "-")
        return;
    // stat follows symbolic links, so pipes and devices pass as well. Only a missing path, a
    // folder or an unreadable file is refused.
    struct stat st {};
    if (stat(o.bestand.fn_str(), &st) != 0)
        fout(wxString::Format(_("The SWO capture %s does not exist."), o.bestand));
    else if (S_ISDIR(st.st_mode))
        fout(wxString::Format(_("%s is a folder, not an SWO capture."), o.bestand));
    else if (access(o.bestand.fn_str(), R_OK) != 0)
        fout(wxString::Format(_("%s is not a readable file."), o.bestand));
}

ExitCode decodeer(Context& c) {
    // swoDecodeer's return value is used directly as the exit code.
    return static_cast<ExitCode>(swoDecodeer(c.o.bestand, c.uit, c.leden));
}

void opnameOpties(CLI::App& c, Woorden& w, Opties&) {
    c.add_option("--seconds", w.seconden, "how long (default: until Ctrl+C)")->type_name("S");
    c.add_option("--speed", w.swoSnelheid,
                 "the SWO speed in Hz (default: the fastest the CPU clock allows)")
        ->type_name("HZ");
    c.add_option("--mask", w.masker, "the stimulus ports (default: the channels of the settings)")
        ->type_name("HEX");
    c.add_option("--cpu", w.cpu, "the CPU clock in Hz (default: the target record's)")
        ->type_name("HZ");
    c.add_option("--raw", w.rauw, "also write the bytes as captured to this file")
        ->type_name("FILE");
}

void hertz(const Gegeven& gegeven, const char* optie, const std::string& woord,
           std::optional<uint32_t>& doel, const ZegFout& fout) {
    if (!gegeven(optie))
        return;
    // The frequency is a decimal value from 1 to 4000000000 Hz, which fits in uint32_t. For
    // example, "2000000" is accepted, while "0" is refused.
    const auto hz = leesOngetekend(tekst(woord), 10);
    if (!hz || *hz == 0 || *hz > 4000000000ull)
        fout(wxString::Format(_("%s takes a frequency in Hz, not %s."), optie, tekst(woord)));
    else
        doel = static_cast<uint32_t>(*hz);
}

void controleerOpname(const Woorden& w, const Gegeven& gegeven, Opties& o, const ZegFout& fout) {
    controleerSeconden(w, gegeven, o, fout);
    // An option that was not given leaves its optional empty, so the defaults are applied later in
    // opname.
    hertz(gegeven, "--speed", w.swoSnelheid, o.swoSnelheid, fout);
    hertz(gegeven, "--cpu", w.cpu, o.cpuFrequentie, fout);
    if (gegeven("--mask")) {
        // The mask is parsed with the same hexadecimal parser as an address, and a mask of 0 is
        // refused because it selects no port.
        const auto masker = leesHexAdres(tekst(w.masker));
        if (!masker || *masker == 0)
            fout(wxString::Format(_("--mask takes the stimulus ports as a hexadecimal mask other "
                                    "than 0, not %s."),
                                  tekst(w.masker)));
        else
            o.poortMasker = *masker;
    }
    if (gegeven("--raw")) {
        // Only the raw file's folder is checked now. The file is created when the capture starts.
        o.rauw = tekst(w.rauw);
        const wxString map = wxFileName(o.rauw).GetPath();
        if (!map.empty() && !wxFileName::DirExists(map))
            fout(wxString::Format(_("The folder %s does not exist."), map));
    }
}

// The capture's bytes as they came, kept beside the decoding.
struct Rauw {
    // half is built from bestand.pad(), so bestand must be declared before half for it to exist
    // when half is constructed.
    explicit Rauw(const wxString& pad) : bestand(pad), half(bestand.pad()) {}
    wxBasis::TijdelijkBestand bestand;
    HalfBestand half;
    // mislukt stays true after the first failed write. Later chunks are not written but are still
    // counted in bytes.
    bool mislukt = false;
    uint64_t bytes = 0;
};

ExitCode opname(Context& c) {
    taken::SwoOpnameOpties so;
    // Output not yet written holds the stream back, not memory.
    so.achterstand.vanEigenaar = [&uit = c.uit] { return uit.achter(); };
    // --cpu and --mask fall back to the target record's CPU clock and the settings' SWO mask.
    so.cpuFrequentie = c.o.cpuFrequentie.value_or(static_cast<uint32_t>(c.inst.target.CPUFreq));
    so.poortMasker = c.o.poortMasker.value_or(c.inst.swoMasker);
    // A speed the probe cannot make exactly is refused before the capture.
    auto gekozen = Uitkomst<uint32_t>::geannuleerd();
    // When --speed is not given, 0 is passed, which by the option's help means the fastest speed
    // the CPU clock allows.
    c.werk->voerUit(
        taken::kiesSwoSnelheid(so.cpuFrequentie, c.o.swoSnelheid.value_or(0),
                               [&gekozen](const Uitkomst<uint32_t>& u) { gekozen = u; }));
    if (!gekozen)
        return exitCode(gekozen);
    so.snelheid = *gekozen;
    // The raw file is opened before the capture starts, so a path that cannot be written fails
    // without streaming anything.
    std::unique_ptr<Rauw> rauw;
    if (!c.o.rauw.empty()) {
        rauw = std::make_unique<Rauw>(c.o.rauw);
        if (!rauw->bestand.geldig()) {
            c.uit.fout(
                wxString::Format("%s could not be written (%s).", c.o.rauw, rauw->bestand.fout()));
            return Mislukt;
        }
    }
    const int foutenVoor = c.uit.aantalFouten();
    SwoUitvoer swo(c.uit, so.poortMasker);
    // Each chunk goes first to the raw file and then to the decoder, in the order it arrived.
    const auto bytes = [&](std::vector<uint8_t> b) {
        if (rauw && !rauw->mislukt)
            rauw->mislukt = !rauw->bestand.schrijf(b.data(), b.size());
        if (rauw)
            rauw->bytes += b.size();
        swo.voegToe(b.data(), b.size());
    };
    // The --seconds limit goes to the stream loop, no stop flag is given, and each tick lets the
    // decoder flush what it holds.
    c.werk->voerStroomUit(taken::swoOpname(so, bytes, {}), c.o.seconden, nullptr,
                          [&swo] { swo.tik(); });
    swo.einde();
    // The ITM counters are set before the raw file is finished, so a failed raw file still reports
    // what was decoded.
    c.leden = itmTellers(swo.tellers());
    if (rauw) {
        // zetOpZijnPlaats moves the temporary file into place. If a write failed or the move
        // fails, the existing file at that path is left as it was.
        if (rauw->mislukt || !rauw->bestand.zetOpZijnPlaats()) {
            c.uit.fout(wxString::Format("The raw SWO capture could not be written to %s (%s); "
                                        "the file was left as it was.",
                                        c.o.rauw, rauw->bestand.fout()));
            return Mislukt;
        }
        c.uit.goed(wxString::Format("The raw SWO capture (%llu bytes) was saved to %s.",
                                    static_cast<unsigned long long>(rauw->bytes), c.o.rauw));
    }
    return c.uit.aantalFouten() > foutenVoor ? Mislukt : Gelukt;
}
} // namespace

Commando swoDecodeerCommando() {
    Commando c;
    c.naam = "swo decode";
    c.opdracht = Opdracht::SwoDecodeer;
    c.uitleg = "decode a raw SWO capture (- for standard input)";
    c.synopsis = "FILE|-";
    // Decoding a file needs neither the settings nor the library, so it works without any probe.
    c.nodig = Commando::Nodig::Niets;
    c.bestanden = "file";
    c.opties = decodeerOpties;
    c.controleer = controleerDecodeer;
    c.voerUit = decodeer;
    return c;
}

Commando swoOpnameCommando() {
    Commando c;
    c.naam = "swo capture";
    c.opdracht = Opdracht::SwoOpname;
    c.uitleg = "capture SWO through the probe (SWD)";
    c.synopsis = "[--seconds S] [--speed HZ] [--mask HEX] [--cpu HZ] [--raw FILE]";
    c.stroom = true;
    c.opties = opnameOpties;
    c.controleer = controleerOpname;
    c.voerUit = opname;
    return c;
}

} // namespace cli
