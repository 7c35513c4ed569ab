#include "cli/cliOpties.h"
#include "cli/exitCodes.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <map>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "flash/bereik.h"
#include "flash/conversie.h"
#include "model/getallen.h"

namespace cli {

namespace {
const std::map<std::string, Opdracht>& opdrachten() {
    static const std::map<std::string, Opdracht> tabel = {{"list", Opdracht::Lijst},
                                                          {"info", Opdracht::Info},
                                                          {"flash", Opdracht::Schrijf},
                                                          {"verify", Opdracht::Verifieer},
                                                          {"read", Opdracht::Lees},
                                                          {"erase", Opdracht::Wis},
                                                          {"reset", Opdracht::Reset},
                                                          {"halt", Opdracht::Halt},
                                                          {"go", Opdracht::Go},
                                                          {"swo decode", Opdracht::SwoDecodeer},
                                                          {"swo capture", Opdracht::SwoOpname},
                                                          {"rtt", Opdracht::Rtt},
                                                          {"watch", Opdracht::Watch}};
    return tabel;
}

// A word of the command line as the program's text; file names go back to
// the same bytes through the file-name conversion.
wxString tekst(const std::string& s) {
    return wxString(s.c_str(), *wxConvFileName, s.size());
}

// An image must be what its name says before anything is sent to a probe.
wxString controleerBeeld(const wxString& pad) {
    const wxFileName naam(pad);
    if (const wxString fout = bereik::geenBestand(pad); !fout.empty())
        return _("The image ") + fout + ".";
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

// The values as typed; they are checked once the line has been read.
struct Woorden {
    std::string bestand, adres, size, target, device, serie, iface, snelheid, config;
    std::string seconden, swoSnelheid, masker, cpu, rauw;
    std::string kanaal, rttAdres, zoekBereik;
    std::vector<std::string> namen;
    std::string tempo;
    bool csv = false;
};

// The commands and options; one parser for reading and for the help text.
struct Parser {
    CLI::App app{"J-Link probe work from scripts, Makefiles and CI.", "wendlow-cli"};
    Woorden w;
    std::map<std::string, CLI::App*> commando;
    std::map<std::string, CLI::App*> swoCommando;

    explicit Parser(Opties& o) {
        app.fallthrough();
        app.set_help_flag();
        app.footer("Options after a command override the target record of the settings file.\n"
                   "Exit status: " +
                   std::string(exitCodeTekst()));
        app.add_option("--target", w.target,
                       "the target record of that device name (default: the current one)")
            ->type_name("NAME");
        app.add_option("--device", w.device, "the device name as the J-Link software knows it")
            ->type_name("NAME");
        app.add_option("--serial", w.serie, "the probe's serial number")->type_name("N");
        app.add_flag("--ip", o.ip, "the probe is a network probe");
        app.add_option("--if", w.iface, "the target interface")->type_name("swd|jtag");
        app.add_option("--speed", w.snelheid, "the interface speed, kHz from 5 to 12000")
            ->type_name("auto|adaptive|KHZ");
        app.add_option("--config", w.config,
                       "the settings file to read (default ~/.Wendlow; never written)")
            ->type_name("FILE");
        app.add_flag("--wait", o.wacht, "wait while another Wendlow has the probe");
        app.add_flag("--json", o.json, "JSON Lines on standard output");
        app.add_flag("-q,--quiet", o.stil, "errors and warnings only");
        app.add_flag("--version", "the program's version");
        app.add_flag("-h,--help", "this text, or a command's");

        auto* list = voegToe("list", "the probes on USB, the network, or both");
        list->add_flag("--usb", o.usb, "only the probes on USB");
        voegToe("info", "connect and show the probe, core and chip");
        auto* flash = voegToe("flash", "write an ELF, HEX or BIN image to flash");
        flash->add_option("IMAGE", w.bestand, "an ELF, HEX or BIN image")
            ->required()
            ->type_name("");
        flash->add_option("--addr", w.adres, "the load address")->type_name("HEX");
        flash->add_flag("--verify", o.verifieer, "read the flash back and compare");
        auto* verify = voegToe("verify", "compare the flash with an image");
        verify->add_option("IMAGE", w.bestand, "an ELF, HEX or BIN image")
            ->required()
            ->type_name("");
        verify->add_option("--addr", w.adres, "the load address")->type_name("HEX");
        auto* read = voegToe("read", "read memory into a file");
        read->add_option("FILE", w.bestand, "the file to write")->required()->type_name("");
        read->add_option("--size", w.size, "how much")->required()->type_name("KIB");
        read->add_option("--addr", w.adres, "where from")->type_name("HEX");
        voegToe("erase", "erase the whole flash");
        voegToe("reset", "reset the core");
        voegToe("halt", "halt the core");
        voegToe("go", "let the core run");

        auto* swo = voegToe("swo", "SWO trace: decode a raw capture, or capture through the probe");
        swo->require_subcommand(1, 1);
        auto* decode =
            swo->add_subcommand("decode", "decode a raw SWO capture (- for standard input)");
        decode->add_option("FILE", w.bestand, "the capture")->required()->type_name("");
        auto* capture = swo->add_subcommand("capture", "capture SWO through the probe (SWD)");
        capture->add_option("--seconds", w.seconden, "how long (default: until Ctrl+C)")
            ->type_name("S");
        capture
            ->add_option("--speed", w.swoSnelheid,
                         "the SWO speed in Hz (default: the fastest the CPU clock allows)")
            ->type_name("HZ");
        capture
            ->add_option("--mask", w.masker,
                         "the stimulus ports (default: the channels of the settings)")
            ->type_name("HEX");
        capture->add_option("--cpu", w.cpu, "the CPU clock in Hz (default: the target record's)")
            ->type_name("HZ");
        capture->add_option("--raw", w.rauw, "also write the bytes as captured to this file")
            ->type_name("FILE");
        auto* rtt = voegToe("rtt", "the target's RTT terminal: up buffer to standard output, "
                                   "standard input to down buffer 0");
        rtt->add_option("--channel", w.kanaal, "the up buffer to show (default 0)")->type_name("N");
        rtt->add_option("--address", w.rttAdres, "the control block's address")->type_name("HEX");
        rtt->add_option("--search", w.zoekBereik, "search the control block in this range")
            ->type_name("HEX:SIZE");
        rtt->add_option("--seconds", w.seconden, "how long (default: until Ctrl+C)")
            ->type_name("S");
        rtt->add_flag("--timestamps", o.rttTijden, "the host's time before every line");
        auto* watch = voegToe("watch", "sample variables while the core runs: a CSV row (or with "
                                       "--json a sample event) per sample");
        watch->add_option("IMAGE", w.bestand, "the ELF image the firmware was built as")
            ->required()
            ->type_name("");
        watch->add_option("NAME", w.namen, "a variable (motor.speed, buf[3]) or ADDRESS:TYPE")
            ->required()
            ->type_name("");
        watch->add_option("--rate", w.tempo, "samples a second, or max (default 10)")
            ->type_name("HZ|max");
        watch->add_option("--seconds", w.seconden, "how long (default: until Ctrl+C)")
            ->type_name("S");
        watch->add_flag("--csv", w.csv, "CSV on standard output (the default without --json)");
        swoCommando["decode"] = decode;
        swoCommando["capture"] = capture;
    }
    // Whether the word is an option, written without "=", whose value is the next word.
    bool neemtWaarde(const std::string& woord) const {
        if (woord.rfind("-", 0) != 0 || woord.find('=') != std::string::npos)
            return false;
        const CLI::Option* optie = app.get_option_no_throw(woord);
        for (const auto& lijst : {commando, swoCommando})
            for (const auto& [naam, c] : lijst)
                if (!optie)
                    optie = c->get_option_no_throw(woord);
        return optie && optie->get_items_expected_min() > 0;
    }
    // The parser of a command by its name ("swo capture"); null for none.
    CLI::App* commandoVoor(const std::string& naam) {
        if (naam.rfind("swo ", 0) == 0)
            return swoCommando[naam.substr(4)];
        const auto it = commando.find(naam);
        return it == commando.end() ? nullptr : it->second;
    }
    CLI::App* voegToe(const std::string& naam, const std::string& uitleg) {
        CLI::App* c = app.add_subcommand(naam, uitleg);
        commando[naam] = c;
        return c;
    }
};

// CLI11's complaints in the words the program uses.
wxString fout(const CLI::ParseError& e, const std::string& commandoNaam) {
    const std::string wat = e.what();
    if (dynamic_cast<const CLI::ExtrasError*>(&e) || dynamic_cast<const CLI::RequiredError*>(&e)) {
        const std::string extra = wat.substr(wat.rfind(' ') + 1);
        if (extra == "--verify")
            return _("--verify goes with flash.");
        if (dynamic_cast<const CLI::ExtrasError*>(&e) && extra.rfind("-", 0) == 0 && extra != "-")
            return wxString::Format(_("Unknown option %s."), tekst(extra));
        if (commandoNaam.empty())
            return wxString::Format(_("Unknown command %s."), tekst(extra));
        if (commandoNaam == "swo")
            return _("swo takes decode FILE or capture.");
        if (commandoNaam == "watch" && extra.rfind("-", 0) != 0)
            return _(
                "watch takes an image and the names of its variables: watch IMAGE.elf NAME...");
        if (dynamic_cast<const CLI::RequiredError*>(&e) && wat.find("--size") != std::string::npos)
            return _("read needs --size KIB.");
        const bool metBestand = commandoNaam == "flash" || commandoNaam == "verify" ||
                                commandoNaam == "read" || commandoNaam == "swo decode";
        return wxString::Format(metBestand ? _("%s takes one file.") : _("%s takes no file."),
                                commandoNaam);
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
        const std::string optie = wat.substr(0, wat.find(':'));
        return wxString::Format(_("Option %s needs a value."), tekst(optie));
    }
    return tekst(wat);
}
} // namespace

wxString naam(Opdracht opdracht) {
    for (const auto& [tekst, o] : opdrachten())
        if (o == opdracht)
            return tekst;
    return opdracht == Opdracht::Versie ? "version" : "help";
}

Uitkomst lees(const std::vector<std::string>& argumenten) {
    Uitkomst u;
    Opties& o = u.opties;
    Parser p(o);
    const Woorden& w = p.w;

    // The first command word, also an unknown one, names the result; the
    // value of an option before it (--config FILE info) is no command word.
    // "swo" names the command with the word after it.
    std::string commandoNaam;
    for (size_t i = 0; i < argumenten.size(); ++i) {
        const std::string& a = argumenten[i];
        if (!a.empty() && a[0] != '-') {
            std::string naam = a;
            if (a == "swo") {
                for (size_t j = i + 1; j < argumenten.size(); ++j) {
                    const std::string& b = argumenten[j];
                    if (b == "decode" || b == "capture")
                        naam += " " + b;
                    if (b.empty() || b[0] != '-')
                        break;
                }
            }
            u.naam = tekst(naam);
            if (opdrachten().count(naam) || naam == "swo")
                commandoNaam = naam;
            break;
        }
        if (p.neemtWaarde(a))
            ++i;
    }
    // Help and version win wherever they stand; help is the named command's.
    o.json = std::find(argumenten.begin(), argumenten.end(), "--json") != argumenten.end();
    for (const std::string& a : argumenten) {
        if (a == "--help" || a == "-h") {
            o.opdracht = Opdracht::Hulp;
            u.hulp =
                tekst(commandoNaam.empty() ? p.app.help() : p.commandoVoor(commandoNaam)->help());
            return u;
        }
        if (a == "--version") {
            o.opdracht = Opdracht::Versie;
            return u;
        }
    }
    auto zegFout = [&u](const wxString& tekst) {
        if (u.fout.empty())
            u.fout = tekst;
    };
    if (argumenten.empty()) {
        zegFout(_("No command given."));
        return u;
    }
    // CLI11 takes the words last first.
    std::vector<std::string> omgekeerd(argumenten.rbegin(), argumenten.rend());
    try {
        p.app.parse(omgekeerd);
    } catch (const CLI::ParseError& e) {
        zegFout(fout(e, commandoNaam));
        return u;
    }
    if (commandoNaam.empty()) {
        zegFout(_("No command given."));
        return u;
    }
    if (!opdrachten().count(commandoNaam)) {
        zegFout(_("swo takes decode FILE or capture."));
        return u;
    }
    o.opdracht = opdrachten().at(commandoNaam);
    o.bestand = tekst(w.bestand);

    // Given on the line, also when its value is empty.
    auto gegeven = [&](const std::string& naam) {
        const CLI::App* waar[] = {&p.app, p.commandoVoor(commandoNaam)};
        for (const CLI::App* app : waar)
            if (const CLI::Option* optie = app ? app->get_option_no_throw(naam) : nullptr;
                optie && optie->count() > 0)
                return true;
        return false;
    };
    if (gegeven("--addr")) {
        o.adres = leesHexAdres(tekst(w.adres));
        if (!o.adres)
            zegFout(wxString::Format(_("%s is not a hexadecimal 32-bit address."), tekst(w.adres)));
    }
    if (o.opdracht == Opdracht::Lees) {
        const auto kib = leesOngetekend(tekst(w.size), 10);
        if (!kib || *kib == 0 || *kib > 4u * 1024 * 1024)
            zegFout(
                wxString::Format(_("%s is not a size in KiB from 1 to 4194304."), tekst(w.size)));
        else
            o.kib = static_cast<uint32_t>(*kib);
    }
    if (gegeven("--target"))
        o.target = tekst(w.target);
    if (gegeven("--device"))
        o.device = tekst(w.device);
    if (gegeven("--serial")) {
        wxString reden;
        o.serie = leesSerienummer(tekst(w.serie), reden);
        if (!o.serie)
            zegFout(reden);
    }
    if (gegeven("--if")) {
        const wxString i = tekst(w.iface).Lower();
        if (i == "swd")
            o.swd = true;
        else if (i == "jtag")
            o.swd = false;
        else
            zegFout(wxString::Format(_("--if takes swd or jtag, not %s."), tekst(w.iface)));
    }
    // --speed before a command is the interface's; swo capture has its own.
    if (p.app.get_option_no_throw("--speed")->count() > 0) {
        const wxString s = tekst(w.snelheid);
        const auto khz = leesOngetekend(s, 10);
        if (s == "auto")
            o.snelheid = 0;
        else if (s == "adaptive")
            o.snelheid = 0xFFFF;
        else if (khz && *khz >= 5 && *khz <= 12000)
            o.snelheid = static_cast<uint16_t>(*khz);
        else
            zegFout(wxString::Format(
                _("--speed takes auto, adaptive or kHz from 5 to 12000, not %s."), s));
    }
    if (gegeven("--config")) {
        o.config = tekst(w.config);
        if (!wxFileName::FileExists(o.config)) {
            zegFout(wxString::Format(_("The settings file %s does not exist."), o.config));
        } else {
            // The settings reader takes a relative name from the home folder.
            wxFileName absoluut(o.config);
            absoluut.MakeAbsolute();
            o.config = absoluut.GetFullPath();
        }
    }
    if (o.opdracht == Opdracht::Schrijf || o.opdracht == Opdracht::Verifieer)
        zegFout(controleerBeeld(o.bestand));
    if (o.opdracht == Opdracht::SwoDecodeer && o.bestand != "-") {
        if (wxFileName::DirExists(o.bestand))
            zegFout(wxString::Format(_("%s is a folder, not an SWO capture."), o.bestand));
        else if (!wxFileName::FileExists(o.bestand))
            zegFout(wxString::Format(_("The SWO capture %s does not exist."), o.bestand));
    }
    if ((o.opdracht == Opdracht::SwoOpname || o.opdracht == Opdracht::Rtt ||
         o.opdracht == Opdracht::Watch) &&
        gegeven("--seconds")) {
        double s = 0;
        if (!tekst(w.seconden).ToCDouble(&s) || !(s > 0) || s > 7 * 24 * 3600.0)
            zegFout(
                wxString::Format(_("--seconds takes a time above 0, not %s."), tekst(w.seconden)));
        else
            o.seconden = s;
    }
    if (o.opdracht == Opdracht::Rtt) {
        if (gegeven("--channel")) {
            const auto k = leesOngetekend(tekst(w.kanaal), 10);
            if (!k || *k > 255)
                zegFout(wxString::Format(_("--channel takes an up buffer from 0 to 255, not %s."),
                                         tekst(w.kanaal)));
            else
                o.rttKanaal = static_cast<uint32_t>(*k);
        }
        if (gegeven("--address") && gegeven("--search"))
            zegFout(_("rtt takes --address or --search, not both."));
        if (gegeven("--address")) {
            o.rttAdres = leesHexAdres(tekst(w.rttAdres));
            if (!o.rttAdres || *o.rttAdres == 0)
                zegFout(wxString::Format(_("%s is not a hexadecimal 32-bit address."),
                                         tekst(w.rttAdres)));
        }
        if (gegeven("--search")) {
            const auto bereik = leesBereik(tekst(w.zoekBereik));
            if (!bereik)
                zegFout(wxString::Format(_("--search takes START:SIZE in hexadecimal within the "
                                           "address space, not %s."),
                                         tekst(w.zoekBereik)));
            else
                o.rttBereik = std::make_pair(bereik->begin, bereik->grootte);
        }
    }
    if (o.opdracht == Opdracht::Watch) {
        if (w.csv && o.json)
            zegFout(_("watch takes --csv or --json, not both."));
        if (gegeven("--rate")) {
            double hz = 0;
            if (w.tempo == "max")
                o.hz = 0;
            else if (!tekst(w.tempo).ToCDouble(&hz) || !(hz > 0) || hz > 100000)
                zegFout(wxString::Format(_("--rate takes samples a second from above 0 to 100000, "
                                           "or max, not %s."),
                                         tekst(w.tempo)));
            else
                o.hz = hz;
        }
        // Every name is found in the image before the probe is touched.
        if (!wxFileName::FileExists(o.bestand)) {
            zegFout(wxString::Format(_("The image %s does not exist."), o.bestand));
        } else {
            const auto symbolen = watch::Symbolen::lees(o.bestand);
            for (const std::string& naam : w.namen) {
                wxString waarom;
                const auto v = symbolen.zoek(tekst(naam), &waarom);
                if (v) {
                    o.variabelen.push_back(*v);
                    continue;
                }
                zegFout(symbolen.waaromNiet(tekst(naam), waarom));
            }
        }
    }
    if (o.opdracht == Opdracht::SwoOpname) {
        const CLI::App* opname = p.commandoVoor("swo capture");
        auto gegeven = [opname](const char* naam) {
            return opname->get_option_no_throw(naam)->count() > 0;
        };
        auto hertz = [&](const char* optie, const std::string& woord,
                         std::optional<uint32_t>& doel) {
            if (!gegeven(optie))
                return;
            const auto hz = leesOngetekend(tekst(woord), 10);
            if (!hz || *hz == 0 || *hz > 4000000000ull)
                zegFout(wxString::Format(_("%s takes a frequency in Hz, not %s."), optie,
                                         tekst(woord)));
            else
                doel = static_cast<uint32_t>(*hz);
        };
        hertz("--speed", w.swoSnelheid, o.swoSnelheid);
        hertz("--cpu", w.cpu, o.cpuFrequentie);
        if (gegeven("--mask")) {
            const auto masker = leesHexAdres(tekst(w.masker));
            if (!masker || *masker == 0)
                zegFout(wxString::Format(_("--mask takes the stimulus ports as a hexadecimal "
                                           "mask other than 0, not %s."),
                                         tekst(w.masker)));
            else
                o.poortMasker = *masker;
        }
        if (gegeven("--raw")) {
            o.rauw = tekst(w.rauw);
            const wxString map = wxFileName(o.rauw).GetPath();
            if (!map.empty() && !wxFileName::DirExists(map))
                zegFout(wxString::Format(_("The folder %s does not exist."), map));
        }
    }
    if (o.opdracht == Opdracht::Lees) {
        const wxString map = wxFileName(o.bestand).GetPath();
        if (!map.empty() && !wxFileName::DirExists(map))
            zegFout(wxString::Format(_("The folder %s does not exist."), map));
    }
    return u;
}

} // namespace cli
