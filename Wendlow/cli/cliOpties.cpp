#include "cli/cliOpties.h"

#include <map>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "flash/conversie.h"
#include "model/getallen.h"

namespace cli {

namespace {
const std::map<wxString, Opdracht>& opdrachten() {
    static const std::map<wxString, Opdracht> tabel = {
        {"list", Opdracht::Lijst},       {"info", Opdracht::Info}, {"flash", Opdracht::Schrijf},
        {"verify", Opdracht::Verifieer}, {"read", Opdracht::Lees}, {"erase", Opdracht::Wis},
        {"reset", Opdracht::Reset},      {"halt", Opdracht::Halt}, {"go", Opdracht::Go}};
    return tabel;
}

// An image must be what its name says before anything is sent to a probe.
wxString controleerBeeld(const wxString& pad) {
    const wxFileName naam(pad);
    if (!naam.FileExists())
        return wxString::Format(_("The image %s does not exist."), pad);
    const wxString ext = naam.GetExt().Lower();
    if (!conversie::formaatVoor(ext))
        return wxString::Format(_("%s is not an ELF, HEX or BIN image."), pad);
    if (ext == "elf") {
        const auto machine = conversie::elfMachine(pad);
        if (!machine)
            return wxString::Format(_("%s is not an ELF file."), pad);
        if (*machine != conversie::elfMachineArm)
            return wxString::Format(_("%s is an ELF file for machine %u, not for ARM."), pad,
                                    *machine);
    } else if (ext == "hex") {
        wxFFile f(pad, "rb");
        char eerste = 0;
        if (!f.IsOpened() || f.Read(&eerste, 1) != 1 || eerste != ':')
            return wxString::Format(_("%s is not an Intel HEX file."), pad);
    }
    return wxString();
}
} // namespace

wxString naam(Opdracht opdracht) {
    for (const auto& [tekst, o] : opdrachten())
        if (o == opdracht)
            return tekst;
    return opdracht == Opdracht::Versie ? "version" : "help";
}

Uitkomst lees(const std::vector<wxString>& argumenten) {
    Uitkomst u;
    Opties& o = u.opties;
    std::vector<wxString> losse;
    auto fout = [&](const wxString& tekst) {
        if (u.fout.empty())
            u.fout = tekst;
    };
    for (size_t i = 0; i < argumenten.size(); ++i) {
        const wxString& a = argumenten[i];
        auto waarde = [&]() -> std::optional<wxString> {
            if (i + 1 >= argumenten.size()) {
                fout(wxString::Format(_("Option %s needs a value."), a));
                return std::nullopt;
            }
            return argumenten[++i];
        };
        if (a == "--help" || a == "-h") {
            o.opdracht = Opdracht::Hulp;
            return u;
        }
        if (a == "--version") {
            o.opdracht = Opdracht::Versie;
            return u;
        }
        if (a == "--json") {
            o.json = true;
        } else if (a == "--quiet" || a == "-q") {
            o.stil = true;
        } else if (a == "--verify") {
            o.verifieer = true;
        } else if (a == "--usb") {
            o.usb = true;
        } else if (a == "--ip") {
            o.ip = true;
        } else if (a == "--addr") {
            if (const auto w = waarde()) {
                o.adres = leesHexAdres(*w);
                if (!o.adres)
                    fout(wxString::Format(_("%s is not a hexadecimal 32-bit address."), *w));
            }
        } else if (a == "--size") {
            if (const auto w = waarde()) {
                const auto kib = leesOngetekend(*w, 10);
                if (!kib || *kib == 0 || *kib > 4u * 1024 * 1024)
                    fout(wxString::Format(_("%s is not a size in KiB from 1 to 4194304."), *w));
                else
                    o.kib = static_cast<uint32_t>(*kib);
            }
        } else if (a == "--target") {
            if (const auto w = waarde())
                o.target = *w;
        } else if (a == "--device") {
            if (const auto w = waarde())
                o.device = *w;
        } else if (a == "--serial") {
            if (const auto w = waarde()) {
                wxString reden;
                o.serie = leesSerienummer(*w, reden);
                if (!o.serie)
                    fout(reden);
            }
        } else if (a == "--if") {
            if (const auto w = waarde()) {
                if (w->Lower() == "swd")
                    o.swd = true;
                else if (w->Lower() == "jtag")
                    o.swd = false;
                else
                    fout(wxString::Format(_("--if takes swd or jtag, not %s."), *w));
            }
        } else if (a == "--speed") {
            if (const auto w = waarde()) {
                const auto khz = leesOngetekend(*w, 10);
                if (*w == "auto")
                    o.snelheid = 0;
                else if (*w == "adaptive")
                    o.snelheid = 0xFFFF;
                else if (khz && *khz >= 5 && *khz <= 12000)
                    o.snelheid = static_cast<uint16_t>(*khz);
                else
                    fout(wxString::Format(
                        _("--speed takes auto, adaptive or kHz from 5 to 12000, not %s."), *w));
            }
        } else if (a == "--config") {
            if (const auto w = waarde()) {
                o.config = *w;
                if (!wxFileName::FileExists(*w))
                    fout(wxString::Format(_("The settings file %s does not exist."), *w));
            }
        } else if (a.StartsWith("-") && a != "-") {
            fout(wxString::Format(_("Unknown option %s."), a));
        } else {
            losse.push_back(a);
        }
    }
    if (losse.empty()) {
        fout(_("No command given."));
        return u;
    }
    const auto gevonden = opdrachten().find(losse.front());
    if (gevonden == opdrachten().end()) {
        fout(wxString::Format(_("Unknown command %s."), losse.front()));
        return u;
    }
    o.opdracht = gevonden->second;
    const bool metBestand = o.opdracht == Opdracht::Schrijf || o.opdracht == Opdracht::Verifieer ||
                            o.opdracht == Opdracht::Lees;
    if (losse.size() != (metBestand ? 2u : 1u)) {
        fout(metBestand ? wxString::Format(_("%s takes one file."), losse.front())
                        : wxString::Format(_("%s takes no file."), losse.front()));
        return u;
    }
    if (metBestand)
        o.bestand = losse[1];
    if (o.opdracht == Opdracht::Schrijf || o.opdracht == Opdracht::Verifieer)
        fout(controleerBeeld(o.bestand));
    if (o.opdracht == Opdracht::Lees) {
        if (o.kib == 0)
            fout(_("read needs --size KIB."));
        const wxString map = wxFileName(o.bestand).GetPath();
        if (!map.empty() && !wxFileName::DirExists(map))
            fout(wxString::Format(_("The folder %s does not exist."), map));
    }
    if (o.verifieer && o.opdracht != Opdracht::Schrijf)
        fout(_("--verify goes with flash."));
    return u;
}

wxString hulpTekst() {
    return _(
        "Usage: wendlow-cli COMMAND [OPTIONS]\n"
        "\n"
        "Commands:\n"
        "  list [--usb | --ip]              the probes on USB, the network, or both\n"
        "  info                             connect and show the probe, core and chip\n"
        "  flash IMAGE [--addr HEX] [--verify]\n"
        "                                   write an ELF, HEX or BIN image to flash\n"
        "  verify IMAGE [--addr HEX]        compare the flash with an image\n"
        "  read FILE --size KIB [--addr HEX]\n"
        "                                   read memory into a file\n"
        "  erase                            erase the whole flash\n"
        "  reset | halt | go                run control of the core\n"
        "\n"
        "Options (they override the target record of the settings file):\n"
        "  --target NAME     the target record of that device name (default: the current one)\n"
        "  --device NAME     the device name as the J-Link software knows it\n"
        "  --serial N        the probe's serial number\n"
        "  --ip              the probe is a network probe\n"
        "  --if swd|jtag     the target interface\n"
        "  --speed auto|adaptive|KHZ\n"
        "  --config FILE     the settings file to read (default ~/.Wendlow; never written)\n"
        "  --json            JSON Lines on standard output\n"
        "  --quiet           errors and warnings only\n"
        "  --version, --help\n"
        "\n"
        "Exit status: 0 success, 1 the operation failed, 2 usage error, 3 the J-Link library\n"
        "could not be loaded, 4 the flash differs from the image.\n");
}

} // namespace cli
