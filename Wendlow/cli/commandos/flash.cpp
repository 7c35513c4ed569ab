// flash and verify: an image written to flash (and read back when asked),
// or compared with what the flash holds.
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "cli/commando.h"
#include "cli/werkplaats.h"
#include "flash/bereik.h"
#include "flash/conversie.h"
#include "jobs/taken.h"

namespace cli {

namespace {
// An image must be what its name says before anything is sent to a probe.
wxString controleerBeeld(const wxString& pad) {
    // The checks run from cheapest to most specific and the first failure returns its sentence.
    // First the file must exist, then its lower-cased extension must name a format conversie
    // knows, then an ELF must be built for ARM and a HEX must start like one. An empty string
    // means the image passed.
    const wxFileName naam(pad);
    if (const wxString fout = bereik::geenBestand(pad); !fout.empty())
        return _("The image ") + fout + ".";
    const wxString ext = naam.GetExt().Lower();
    if (!conversie::formaatVoor(ext))
        return wxString::Format(_("%s is not an ELF, HEX or BIN image."), pad);
    // A BIN image has no header to inspect, so existence and its extension are all it is checked
    // for.
    if (ext == "elf") {
        const auto machine = conversie::elfMachine(pad);
        if (!machine)
            return wxString::Format(_("%s is not an ELF file."), pad);
        // The machine number from the ELF header goes into the message as it is, so a wrong build
        // can be recognised.
        if (*machine != conversie::elfMachineArm)
            return wxString::Format(_("%s is an ELF file for machine %u, not for ARM."), pad,
                                    *machine);
    } else if (ext == "hex") {
        wxFFile f(pad, "rb");
        char eerste = 0;
        // Only the first byte is read, because every Intel HEX record starts with ':'. An empty
        // file, a file that cannot be opened and a wrong first byte all give the same message.
        if (!f.IsOpened() || f.Read(&eerste, 1) != 1 || eerste != ':')
            return wxString::Format(_("%s is not an Intel HEX file."), pad);
    }
    return wxString();
}

void beeldOpties(CLI::App& c, Woorden& w) {
    c.add_option("IMAGE", w.bestand, "an ELF, HEX or BIN image")->required()->type_name("");
    c.add_option("--addr", w.adres, "the load address")->type_name("HEX");
}

void flashOpties(CLI::App& c, Woorden& w, Opties& o) {
    beeldOpties(c, w);
    c.add_flag("--verify", o.verifieer, "read the flash back and compare");
}

void verifieerOpties(CLI::App& c, Woorden& w, Opties&) {
    beeldOpties(c, w);
}

void controleer(const Woorden&, const Gegeven&, Opties& o, const ZegFout& fout) {
    // flash and verify share this check, so both refuse a bad image before any probe is connected.
    fout(controleerBeeld(o.bestand));
}

// The load address is --addr when it is given, otherwise the target record's FlashLaadAdres. For
// example, with no --addr and FlashLaadAdres 0x08000000, the image is placed at 0x08000000.
Flash::BeeldOpties beeld(const Context& c) {
    return {c.o.bestand, c.inst.armDir,
            c.o.adres.value_or(static_cast<uint32_t>(c.inst.target.FlashLaadAdres))};
}

// The first differing address is shown as in JSON ("0x%08x"), beside the count of bytes that
// differ.
void verschil(Json& leden, const Flash::Vergelijking& v) {
    leden["first_difference"] = hex32(v.eersteVerschil);
    leden["differing_bytes"] = v.verschillendeBytes;
}

ExitCode schrijf(Context& c) {
    // u starts as cancelled, so it stays cancelled if the task ends without calling back, and
    // exitCode then reports a cancelled run.
    auto u = Uitkomst<Flash::Geschreven>::geannuleerd();
    c.werk->voerUit(taken::schrijf(beeld(c), c.o.verifieer,
                                   [&u](const Uitkomst<Flash::Geschreven>& w) { u = w; }));
    // bytes and seconds are always present in the result, as 0 when the write did not succeed.
    c.leden = {{"bytes", u ? u->bytes : 0}, {"seconds", u ? afgerond(u->seconden) : 0.0}};
    if (!u)
        return exitCode(u);
    // A written image whose read-back did not match adds where the flash first differs.
    if (!u->goed())
        verschil(c.leden, *u->verificatie);
    // The second argument tells exitCode that the write itself worked but the verification found
    // differences.
    return exitCode(u, !u->goed());
}

ExitCode verifieer(Context& c) {
    auto u = Uitkomst<Flash::Vergelijking>::geannuleerd();
    c.werk->voerUit(
        taken::verifieer(beeld(c), [&u](const Uitkomst<Flash::Vergelijking>& w) { u = w; }));
    c.leden = {{"bytes", u ? u->bytes : 0}};
    // The difference is only added when the comparison ran and the flash does not match the image.
    if (u && !u->gelijk())
        verschil(c.leden, *u);
    return exitCode(u, u && !u->gelijk());
}
} // namespace

// nodig keeps its default Verbinding, so the probe is connected before schrijf runs, and no vooraf
// step is set.
Commando flashCommando() {
    Commando c;
    c.naam = "flash";
    c.opdracht = Opdracht::Schrijf;
    c.uitleg = "write an ELF, HEX or BIN image to flash";
    c.synopsis = "IMAGE [--addr HEX] [--verify]";
    c.bestanden = "elf|hex|bin";
    c.opties = flashOpties;
    c.controleer = controleer;
    c.voerUit = schrijf;
    return c;
}

Commando verifieerCommando() {
    Commando c;
    c.naam = "verify";
    c.opdracht = Opdracht::Verifieer;
    c.uitleg = "compare the flash with an image";
    c.synopsis = "IMAGE [--addr HEX]";
    c.bestanden = "elf|hex|bin";
    c.opties = verifieerOpties;
    c.controleer = controleer;
    c.voerUit = verifieer;
    return c;
}

} // namespace cli
