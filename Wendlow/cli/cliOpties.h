#pragma once
// The command line of wendlow-cli, read into one plain record. Everything a
// user can get wrong in it is found here, before the library is touched:
// an unknown command or option, a number or address that does not parse, a
// size of 0, an image that is no ELF/HEX/BIN file or is missing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include <wx/string.h>

#include "watch/symbolen.h"

namespace cli {

enum class Opdracht {
    Lijst,
    Info,
    Schrijf,
    Verifieer,
    Lees,
    Wis,
    Reset,
    Halt,
    Go,
    SwoDecodeer, // swo decode
    SwoOpname,   // swo capture
    Rtt,
    Watch,
    Hulp,
    Versie
};

struct Opties {
    Opdracht opdracht = Opdracht::Hulp;
    wxString bestand; // the image of flash/verify, the file of read
    std::optional<uint32_t> adres;
    uint32_t kib = 0; // read --size
    bool verifieer = false;
    bool usb = false; // list --usb
    bool ip = false;  // list --ip; otherwise: the probe is a network probe
    std::optional<wxString> target, device;
    std::optional<uint32_t> serie;
    std::optional<bool> swd;
    std::optional<uint16_t> snelheid; // 0 automatic, 0xFFFF adaptive, else kHz
    wxString config;                  // empty: the user's own settings file
    bool json = false;
    bool stil = false;
    bool wacht = false; // while another Wendlow has the probe
    // swo capture
    std::optional<double> seconden;        // until a signal when not given
    std::optional<uint32_t> swoSnelheid;   // Hz; the fastest the clock allows when not given
    std::optional<uint32_t> poortMasker;   // the settings' channels when not given
    std::optional<uint32_t> cpuFrequentie; // Hz; the target record's when not given
    wxString rauw;                         // the bytes as captured go here too
    // rtt (and --seconds)
    uint32_t rttKanaal = 0;
    std::optional<uint32_t> rttAdres;                       // the control block's address
    std::optional<std::pair<uint32_t, uint32_t>> rttBereik; // search range: start, size
    bool rttTijden = false;                                 // host timestamps per line
    // watch (and --seconds; the image in `bestand`)
    std::vector<watch::Variabele> variabelen; // found in the image before anything is sent
    double hz = 10;                           // 0: as fast as the probe allows
};

struct Ontleding {
    Opties opties;
    wxString fout; // not empty: a usage error, to be told with status 2
    wxString hulp; // the help text asked for (of the command, when one was named)
    wxString naam; // the command as typed, also when it is no command
};

// The arguments after the program's name, as the bytes they are.
Ontleding lees(const std::vector<std::string>& argumenten);

// The name of a command as typed ("flash"), for the JSON result.
wxString naam(Opdracht opdracht);

// What the parser knows of a command's options (with an empty name: of the
// options every command takes), for the texts made from it: the man page's
// synopsis and the completion.
struct OptieInfo {
    std::string naam;    // "--if"
    std::string waarden; // what it takes, "swd|jtag"; empty for a flag
};
std::vector<OptieInfo> optiesVan(const std::string& commando);

} // namespace cli
