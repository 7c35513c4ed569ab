#pragma once
// One small unit per command of wendlow-cli, all of them listed in one table
// (commandos()) that the option parser, the help, the man page's synopsis
// and the bash completion follow. A unit says which options it takes, how
// their values are checked, what it needs before it runs (the settings, the
// library, a connected probe) and how it runs and prints.
#include <CLI/CLI.hpp>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>
#include <wx/string.h>

#include "cli/cliOpties.h"
#include "cli/cliUitvoer.h"
#include "cli/exitCodes.h"
#include "cli/instellingen.h"
#include "probe/verbinding.h"

namespace cli {

class Werkplaats;
using Json = nlohmann::ordered_json;

// The values as typed; each unit checks its own once the line has been read.
struct Woorden {
    std::string bestand, adres, size, target, device, serie, iface, snelheid, config;
    std::string seconden, swoSnelheid, masker, cpu, rauw;
    std::string kanaal, rttAdres, zoekBereik;
    std::vector<std::string> namen;
    std::string tempo;
    bool csv = false;
};

// Whether an option was given on the line (also with an empty value).
using Gegeven = std::function<bool(const std::string& optie)>;
// Keeps the first usage error said.
using ZegFout = std::function<void(const wxString& tekst)>;

// What a running command has at hand.
struct Context {
    const Opties& o;
    const Instellingen& inst; // empty for a command that needs no settings
    Uitvoer& uit;
    Werkplaats* werk = nullptr;       // once the library is loaded
    Json& leden;                      // the result's members
    Verbinding::Verbonden verbinding; // once connected
};

struct Commando {
    enum class Nodig {
        Niets,       // no settings, no library (decoding a file)
        Bibliotheek, // the settings and the library, no connection (listing probes)
        Verbinding,  // connected as the window connects
    };
    std::string naam; // as typed: "flash", "swo capture"
    Opdracht opdracht;
    std::string uitleg;   // one line, for the help
    std::string synopsis; // what follows the name, for the man page: "IMAGE [--addr HEX]"
    Nodig nodig = Nodig::Verbinding;
    // It runs until it is stopped (a signal ends it as planned); its data
    // owns standard output, its lines go to standard error.
    bool stroom = false;
    // It needs the library's RTT functions (exit 3 without them).
    bool rtt = false;
    // What its positional argument is, for completion: "" none, "file", or
    // the extensions of an image ("elf|hex|bin").
    std::string bestanden;
    void (*opties)(CLI::App& app, Woorden& w, Opties& o) = nullptr;
    void (*controleer)(const Woorden& w, const Gegeven& gegeven, Opties& o,
                       const ZegFout& fout) = nullptr;
    // Before the library is touched, with the settings read: Gelukt to go on.
    ExitCode (*vooraf)(Context& c) = nullptr;
    ExitCode (*voerUit)(Context& c) = nullptr;
};

// Every command, in the order the help lists them.
const std::vector<Commando>& commandos();
const Commando* zoekCommando(const std::string& naam);
const Commando& commandoVoor(Opdracht opdracht);

// The units, each in its own file.
Commando lijstCommando();
Commando infoCommando();
Commando flashCommando();
Commando verifieerCommando();
Commando leesCommando();
Commando wisCommando();
Commando resetCommando();
Commando haltCommando();
Commando goCommando();
Commando swoDecodeerCommando();
Commando swoOpnameCommando();
Commando rttCommando();
Commando watchCommando();

// Shared by the units: what a run's seconds look like in the result, and an
// address as JSON shows it.
double afgerond(double seconden);
std::string hex32(uint32_t waarde);
// Checks --seconds for the streaming commands.
void controleerSeconden(const Woorden& w, const Gegeven& gegeven, Opties& o, const ZegFout& fout);
// A word of the command line as the program's text; file names go back to
// the same bytes through the file-name conversion.
wxString tekst(const std::string& s);

} // namespace cli
