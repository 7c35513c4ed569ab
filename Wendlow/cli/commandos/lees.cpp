// read: memory into a file, through the safe writer.
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/time.h>

#include "cli/commando.h"
#include "cli/werkplaats.h"
#include "flash/bereik.h"
#include "jobs/taken.h"
#include "model/getallen.h"
#include "wxBasis/veiligBestand.h"

namespace cli {

namespace {
// 4 Mi KiB is 4 GiB, the whole 32-bit address space.
constexpr uint64_t grootsteKiB = 4u * 1024 * 1024; // the whole address space

void opties(CLI::App& c, Woorden& w, Opties&) {
    c.add_option("FILE", w.bestand, "the file to write")->required()->type_name("");
    c.add_option("--size", w.size, "how much")->required()->type_name("KIB");
    c.add_option("--addr", w.adres, "where from")->type_name("HEX");
}

void controleer(const Woorden& w, const Gegeven&, Opties& o, const ZegFout& fout) {
    // The size is a decimal count of KiB from 1 to 4194304. For example, "64" gives o.kib 64,
    // while "0", "-1" and "abc" are refused.
    const auto kib = leesOngetekend(tekst(w.size), 10);
    if (!kib || *kib == 0 || *kib > grootsteKiB)
        fout(wxString::Format(_("%s is not a size in KiB from 1 to %llu."), tekst(w.size),
                              static_cast<unsigned long long>(grootsteKiB)));
    else
        o.kib = static_cast<uint32_t>(*kib);
    // Only the folder is checked here. A bare file name has an empty path and passes, and the file
    // itself is written later.
    const wxString map = wxFileName(o.bestand).GetPath();
    if (!map.empty() && !wxFileName::DirExists(map))
        fout(wxString::Format(_("The folder %s does not exist."), map));
}

uint32_t adres(const Context& c) {
    return c.o.adres.value_or(static_cast<uint32_t>(c.inst.target.FlashLaadAdres));
}

// A range past the address space is a usage error whatever the device: said
// before the library is loaded.
ExitCode vooraf(Context& c) {
    // The byte count is worked out in 64 bits because 4194304 KiB times 1024 is 2^32, which does
    // not fit in 32 bits.
    if (const wxString f = bereik::buitenAdresruimte(adres(c), uint64_t{c.o.kib} * 1024);
        !f.empty()) {
        c.uit.fout(f);
        return Gebruik;
    }
    return Gelukt;
}

ExitCode voerUit(Context& c) {
    const uint64_t bytes = uint64_t{c.o.kib} * 1024;
    // The seconds cover both the read and the file write, because the end time is taken after
    // schrijfAtomisch.
    const auto begin = wxGetLocalTimeMillis();
    auto data = Uitkomst<taken::Gelezen>::geannuleerd();
    c.werk->voerUit(
        taken::lees(adres(c), bytes, [&data](const Uitkomst<taken::Gelezen>& d) { data = d; }));
    // A failed or cancelled read returns before the file is touched.
    if (!data)
        return exitCode(data);
    wxString reden;
    // On failure reden holds the writer's cause, and the existing file is left as it was.
    if (!wxBasis::schrijfAtomisch(c.o.bestand, data->data(), data->size(), reden)) {
        c.uit.fout(wxString::Format("Writing the flash data to %s failed (%s); the file was left "
                                    "as it was.",
                                    c.o.bestand, reden));
        return Mislukt;
    }
    c.uit.goed(wxString::Format("Successfully read %u KBytes from memory to file ", c.o.kib) +
               wxFileName(c.o.bestand).GetFullName());
    // The result's members are only filled in on success.
    c.leden = {{"bytes", bytes},
               {"seconds", afgerond((wxGetLocalTimeMillis() - begin).ToDouble() / 1000.0)}};
    return Gelukt;
}
} // namespace

Commando leesCommando() {
    Commando c;
    c.naam = "read";
    c.opdracht = Opdracht::Lees;
    c.uitleg = "read memory into a file";
    c.synopsis = "FILE --size KIB [--addr HEX]";
    c.bestanden = "file";
    c.opties = opties;
    c.controleer = controleer;
    c.vooraf = vooraf;
    c.voerUit = voerUit;
    return c;
}

} // namespace cli
