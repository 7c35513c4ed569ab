/*
 * Turns the argument words of wendlow-cli into an Ontleding. A Parser builds one CLI11 app holding
 * the shared options and a subcommand for each Commando, and a two-word command hangs under a
 * group subcommand named by its first word. lees first finds the command word by scanning the raw
 * words, so that help, version and error texts can name it even when CLI11 rejects the line. It
 * then lets CLI11 parse, translates CLI11's exceptions through fout, and checks the shared options
 * and then the command's own. Values land in the parser's Woorden first and are converted and
 * checked into Opties afterwards, and only the first usage error found is kept.
 */
#include "cli/cliOpties.h"
#include "cli/commando.h"
#include "cli/exitCodes.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <map>
#include <wx/filename.h>
#include <wx/intl.h>

#include "model/getallen.h"

namespace cli {

// Arguments arrive as raw bytes and are converted with the file-name conversion and their exact
// length; a byte that is no UTF-8 travels on as a private code point, which utf8() prints again as
// \xNN.
wxString tekst(const std::string& s) {
    return wxString(s.c_str(), *wxConvFileName, s.size());
}

namespace {
// Commands that share a first word ("swo capture", "swo decode") hang under
// that word, which says what they are together.
const std::map<std::string, std::string>& groepen() {
    // Every word before the first space of a command name needs an entry here, because voegToe
    // looks it up with at(), which throws for a missing one.
    static const std::map<std::string, std::string> tabel = {
        {"swo", "SWO trace: decode a raw capture, or capture through the probe"}};
    return tabel;
}

// The commands and options; one parser for reading and for the help text.
struct Parser {
    CLI::App app{"J-Link probe work from scripts, Makefiles and CI.", "wendlow-cli"};
    Woorden w;
    std::map<std::string, CLI::App*> commando; // by the full name: "swo capture"
    // Group subcommands by their word, created when the first command using that word is added.
    std::map<std::string, CLI::App*> groep;

    explicit Parser(Opties& o) {
        // With fallthrough, a top-level option such as --target may stand after a command's word
        // and is still matched by the parent app.
        app.fallthrough();
        // Called without arguments, this removes CLI11's own help flag; -h and --help come back as
        // a plain flag in algemeen, so help is answered by hulpOfVersie and not by a CLI11
        // exception.
        app.set_help_flag();
        app.footer("Options after a command override the target record of the settings file.\n"
                   "Exit status: " +
                   std::string(exitCodeTekst()));
        algemeen(o);
        for (const Commando& c : commandos())
            voegToe(c, o);
    }
    void algemeen(Opties& o) {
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
    }
    void voegToe(const Commando& c, Opties& o) {
        CLI::App* ouder = &app;
        std::string naam = c.naam;
        if (const size_t spatie = naam.find(' '); spatie != std::string::npos) {
            const std::string eerste = naam.substr(0, spatie);
            if (!groep.count(eerste)) {
                groep[eerste] = app.add_subcommand(eerste, groepen().at(eerste));
                // Exactly one command must follow a group word, so a bare "swo" is a parse error,
                // which fout turns into the swo usage text.
                groep[eerste]->require_subcommand(1, 1);
            }
            ouder = groep[eerste];
            naam = naam.substr(spatie + 1);
        }
        CLI::App* sub = ouder->add_subcommand(naam, c.uitleg);
        if (c.opties)
            c.opties(*sub, w, o);
        // The subcommand got only the word after the space, but it is keyed here by the full name,
        // as zoekCommando and commandoWoord use it.
        commando[c.naam] = sub;
    }
    // Whether the word is an option, written without "=", whose value is the next word.
    bool neemtWaarde(const std::string& woord) const {
        // A word that does not start with '-', or that carries its value after '=', never takes
        // the next word.
        if (woord.rfind("-", 0) != 0 || woord.find('=') != std::string::npos)
            return false;
        const CLI::Option* optie = app.get_option_no_throw(woord);
        // The top level is searched first, then each command until one has the option, so a name
        // shared by several commands is judged by the first of them in the map's alphabetical
        // order.
        for (const auto& [naam, c] : commando)
            if (!optie)
                optie = c->get_option_no_throw(woord);
        // A flag expects no items: --json gives false, and --config gives true because it takes
        // FILE.
        return optie && optie->get_items_expected_min() > 0;
    }
    CLI::App* commandoVoor(const std::string& naam) {
        const auto it = commando.find(naam);
        if (it != commando.end())
            return it->second;
        // A bare group word ("swo") has no command entry, so its group subcommand is returned, for
        // help on it.
        const auto g = groep.find(naam);
        return g == groep.end() ? nullptr : g->second;
    }
    // The one command that has this option, if only one has it.
    const Commando* enigeMet(const std::string& optie) {
        const Commando* gevonden = nullptr;
        for (const Commando& c : commandos()) {
            // The constructor entered every Commando in this map, so the lookup by name finds its
            // subcommand.
            if (!commando[c.naam]->get_option_no_throw(optie))
                continue;
            // A second command with the option leaves no single one to point to.
            if (gevonden)
                return nullptr;
            gevonden = &c;
        }
        return gevonden;
    }
};

// CLI11's complaints in the words the program uses.
wxString fout(const CLI::ParseError& e, const std::string& commandoNaam, Parser& p) {
    const std::string wat = e.what();
    const bool extra = dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr;
    if (extra || dynamic_cast<const CLI::RequiredError*>(&e)) {
        // CLI11 ends these messages with the offending word, taken as the text after the last
        // space; with no space, rfind gives npos, npos + 1 wraps to 0, and the whole message is
        // taken.
        const std::string woord = wat.substr(wat.rfind(' ') + 1);
        // A lone "-" counts as a word, not as an option.
        const bool optie = woord.rfind("-", 0) == 0 && woord != "-";
        if (extra && optie) {
            // If exactly one command defines the option, the user is pointed to that command; if
            // none or several do, it is called unknown.
            if (const Commando* c = p.enigeMet(woord))
                return wxString::Format(_("%s goes with %s."), tekst(woord), c->naam);
            return wxString::Format(_("Unknown option %s."), tekst(woord));
        }
        if (commandoNaam.empty())
            return wxString::Format(_("Unknown command %s."), tekst(woord));
        const Commando* c = zoekCommando(commandoNaam);
        // commandoWoord accepted this name without it being a command, so it is a group word, and
        // the group's usage is given.
        if (!c)
            return _("swo takes decode FILE or capture.");
        if (c->opdracht == Opdracht::Watch && !optie)
            return _(
                "watch takes an image and the names of its variables: watch IMAGE.elf NAME...");
        // Only a missing required option points to --size here; an extra word is answered by the
        // file texts below.
        if (!extra && wat.find("--size") != std::string::npos)
            return _("read needs --size KIB.");
        return wxString::Format(
            c->bestanden.empty() ? _("%s takes no file.") : _("%s takes one file."), commandoNaam);
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
        // The option's name is the part of CLI11's message before the first colon.
        const std::string optie = wat.substr(0, wat.find(':'));
        return wxString::Format(_("Option %s needs a value."), tekst(optie));
    }
    return tekst(wat);
}

// The first command word, also an unknown one, names the result; the value
// of an option before it (--config FILE info) is no command word. A group's
// word names the command with the word after it ("swo capture").
std::string commandoWoord(const std::vector<std::string>& argumenten, const Parser& p,
                          std::string& zoalsGetypt) {
    // Example: "--config f.ini swo capture --seconds 2" skips --config with its value f.ini, stops
    // at swo, and, since "swo capture" is a command, gives "swo capture".
    for (size_t i = 0; i < argumenten.size(); ++i) {
        const std::string& a = argumenten[i];
        if (a.empty() || a[0] == '-') {
            if (p.neemtWaarde(a))
                ++i;
            continue;
        }
        std::string naam = a;
        if (groepen().count(a)) {
            // After a group word, option words are passed over up to the first plain word; if the
            // group word and that word form a command, the word is appended.
            for (size_t j = i + 1; j < argumenten.size(); ++j) {
                const std::string& b = argumenten[j];
                if (zoekCommando(a + " " + b))
                    naam += " " + b;
                if (b.empty() || b[0] != '-')
                    break;
            }
        }
        zoalsGetypt = naam;
        // An unknown word still reaches the caller through zoalsGetypt, for the JSON result, but
        // the return value is empty, as when no command is given.
        return zoekCommando(naam) || groepen().count(naam) ? naam : std::string();
    }
    return std::string();
}

// The options every command shares, checked once the line has been read.
void controleerAlgemeen(const Woorden& w, const Gegeven& gegeven, const CLI::App& app, Opties& o,
                        const ZegFout& zegFout) {
    // Each option is converted only when given, so the other optionals stay empty; a bad value
    // reports an error and leaves its field unset.
    if (gegeven("--addr")) {
        o.adres = leesHexAdres(tekst(w.adres));
        if (!o.adres)
            zegFout(wxString::Format(_("%s is not a hexadecimal 32-bit address."), tekst(w.adres)));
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
        // The interface name is compared without case, so "SWD" and "Jtag" are accepted.
        const wxString i = tekst(w.iface).Lower();
        if (i == "swd" || i == "jtag")
            o.swd = i == "swd";
        else
            zegFout(wxString::Format(_("--if takes swd or jtag, not %s."), tekst(w.iface)));
    }
    // --speed before a command is the interface's; swo capture has its own.
    if (app.get_option_no_throw("--speed")->count() > 0) {
        // "auto" and "adaptive" match only in lower case; a number is read in base 10 and must lie
        // in 5..12000, so 4 or 12001 is an error.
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
        // A settings file that does not exist is an error; it is not read as empty settings.
        if (!wxFileName::FileExists(o.config)) {
            zegFout(wxString::Format(_("The settings file %s does not exist."), o.config));
        } else {
            // The settings reader takes a relative name from the home folder.
            wxFileName absoluut(o.config);
            // MakeAbsolute resolves the name against the current directory, where the user typed
            // it.
            absoluut.MakeAbsolute();
            o.config = absoluut.GetFullPath();
        }
    }
}

// Help and version win wherever they stand; help is the named command's.
bool hulpOfVersie(const std::vector<std::string>& argumenten, const std::string& commandoNaam,
                  Parser& p, Ontleding& u) {
    // The words are searched in the order typed, so in "--version --help" the version wins;
    // nothing else on the line is checked, not even an unknown option.
    for (const std::string& a : argumenten) {
        if (a == "--help" || a == "-h") {
            u.opties.opdracht = Opdracht::Hulp;
            // "Usage: wendlow-cli swo capture", as it is typed.
            const std::string ouders =
                "wendlow-cli" + (commandoNaam.find(' ') == std::string::npos
                                     ? std::string()
                                     : " " + commandoNaam.substr(0, commandoNaam.find(' ')));
            // commandoNaam is empty, a known command or a group, so commandoVoor finds it; an
            // unknown command word gives the general help.
            u.hulp = tekst(commandoNaam.empty() ? p.app.help()
                                                : p.commandoVoor(commandoNaam)->help(ouders));
            return true;
        }
        if (a == "--version") {
            u.opties.opdracht = Opdracht::Versie;
            return true;
        }
    }
    return false;
}
} // namespace

wxString naam(Opdracht opdracht) {
    for (const Commando& c : commandos())
        if (c.opdracht == opdracht)
            return c.naam;
    // An Opdracht with no Commando entry is called version for Versie and help for anything else.
    return opdracht == Opdracht::Versie ? "version" : "help";
}

std::vector<OptieInfo> optiesVan(const std::string& commando) {
    Opties o;
    // The throwaway Opties and parser serve only to read the definitions; nothing is parsed.
    Parser p(o);
    // An unknown command name gives an empty list.
    const CLI::App* app = commando.empty() ? &p.app : p.commandoVoor(commando);
    std::vector<OptieInfo> uit;
    if (!app)
        return uit;
    for (const CLI::Option* optie : app->get_options()) {
        if (optie->get_lnames().empty())
            continue; // a positional argument
        // A flag gets an empty value text, and an option its type name, e.g. "--if" with
        // "swd|jtag".
        const std::string waarden =
            optie->get_items_expected_min() > 0 ? optie->get_type_name() : std::string();
        // Only the first long name is listed, so "-q,--quiet" appears as "--quiet".
        uit.push_back({"--" + optie->get_lnames().front(), waarden});
    }
    return uit;
}

Ontleding lees(const std::vector<std::string>& argumenten) {
    Ontleding u;
    Opties& o = u.opties;
    Parser p(o);
    std::string getypt;
    // The command is found before parsing, so help, version and error texts can name it even when
    // CLI11 rejects the line.
    const std::string commandoNaam = commandoWoord(argumenten, p, getypt);
    u.naam = tekst(getypt);
    // --json is looked for in the raw words, so that errors in the line itself are already written
    // as JSON; only the exact word counts.
    o.json = std::find(argumenten.begin(), argumenten.end(), "--json") != argumenten.end();
    if (hulpOfVersie(argumenten, commandoNaam, p, u))
        return u;
    // The first error is kept; later checks still run but cannot replace it.
    const ZegFout zegFout = [&u](const wxString& t) {
        if (u.fout.empty())
            u.fout = t;
    };
    if (argumenten.empty()) {
        zegFout(_("No command given."));
        return u;
    }
    try {
        // CLI11 takes the words last first.
        p.app.parse(std::vector<std::string>(argumenten.rbegin(), argumenten.rend()));
    } catch (const CLI::ParseError& e) {
        zegFout(fout(e, commandoNaam, p));
        return u;
    }
    const Commando* c = zoekCommando(commandoNaam);
    // Only options with no command word, or a group word alone, get here without a command.
    if (commandoNaam.empty() || !c) {
        zegFout(commandoNaam.empty() ? _("No command given.")
                                     : _("swo takes decode FILE or capture."));
        return u;
    }
    o.opdracht = c->opdracht;
    o.bestand = tekst(p.w.bestand);
    const CLI::App* sub = p.commandoVoor(commandoNaam);
    // An option counts as given when either the top level or the chosen subcommand received it,
    // since with fallthrough a shared option can be matched by either.
    const Gegeven gegeven = [&](const std::string& optie) {
        for (const CLI::App* app : {static_cast<const CLI::App*>(&p.app), sub})
            if (const CLI::Option* gevonden = app->get_option_no_throw(optie);
                gevonden && gevonden->count() > 0)
                return true;
        return false;
    };
    controleerAlgemeen(p.w, gegeven, p.app, o, zegFout);
    if (c->controleer) {
        // A command's own options are its own, also where a name is shared.
        const Gegeven eigen = [sub](const std::string& optie) {
            const CLI::Option* gevonden = sub->get_option_no_throw(optie);
            return gevonden && gevonden->count() > 0;
        };
        // Runs after the shared checks, so it can read what they have set in Opties.
        c->controleer(p.w, eigen, o, zegFout);
    }
    return u;
}

} // namespace cli
