#pragma once
// The simulated world: the probes on the bus, the one library session, and
// the board behind the selected probe with its flash, RAM and core state.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "apparaten.h"
#include "configuratie.h"
#include "rtt.h"
#include "swoDraad.h"
#include "variabelen.h"

namespace sim {

class Wereld {
public:
    Wereld(Configuratie configuratie, std::string staatMap);

    const Configuratie& configuratie() const { return cfg; }
    const std::string& staatMap() const { return staat; }

    // Probes. A selection that finds nothing makes the next Open fail.
    int kiesUsb(uint32_t serie);
    void kiesNetwerk(uint32_t serie);
    const Probe* gekozenProbe() const;
    size_t aantalProbes(int hostIFs) const;

    // Session.
    const char* open();
    void sluit();
    bool isOpen() const { return geopend; }
    // Another live process that has the same probe open (the real library
    // lets it); 0 when none. Known after open().
    long gedeeldMet() const { return ander; }
    bool isVerbonden() const { return verbonden; }
    bool fout = false;
    // Runs a command; an error text when it fails.
    std::string opdracht(const std::string& tekst);
    int kiesInterface(int interface);
    int verbindJtag();
    const Apparaat* apparaat() const;
    int apparaatIndex() const { return apparaatNr; }

    // Core. Halting or starting goes through zetGestopt: the firmware's
    // variables run up to that moment.
    bool gestopt;
    void zetGestopt(bool stop);
    // The firmware's RTT and variables brought up to now.
    void firmwareBij();
    uint32_t snelheid = 0;

    // Memory. A read fails whole when a byte is unmapped; a write answers
    // the bytes taken or a negative failure.
    bool lees(uint32_t adres, uint32_t aantal, uint8_t* doel);
    // ReadMemEx: a read while the core runs, at the configured cost per
    // call; the bytes read or -1.
    int leesLive(uint32_t adres, uint32_t aantal, uint8_t* doel);
    int schrijf(uint32_t adres, uint32_t aantal, const uint8_t* bron);
    void beginDownload();
    int eindDownload();
    // Told the phases of EndDownload: action and percentage.
    std::function<void(const char*, int)> voortgang;

    // SWO captured by the probe: SWD only, UART mode (0) only; -1 otherwise.
    int swoAan(uint32_t cpuHz, uint32_t swoHz, int modus, uint32_t masker);
    void swoUit() { swoLijn.reset(); }
    // The line brought up to now; null while no capture runs.
    SwoDraad* swo();

    // RTT: the firmware's block is in RAM from the connection on; null
    // before. Brought up to now.
    Rtt* rtt();
    // What SetRTTAddr and SetRTTSearchRanges gave, for a START without an address.
    uint32_t rttAdres = 0;
    std::vector<std::pair<uint32_t, uint32_t>> rttBereiken;

private:
    void firmwareStart();
    struct Gebied {
        uint32_t start;
        std::vector<uint32_t> sectoren;
        std::vector<uint8_t> inhoud;
        uint32_t grootte() const { return static_cast<uint32_t>(inhoud.size()); }
        bool bevat(uint32_t adres) const { return adres - start < grootte(); }
    };
    std::string bestandVan(const Gebied& g) const;
    void laadFlash();
    void bewaarFlash(const Gebied& g) const;
    Gebied* flashBij(uint32_t adres);
    bool leesByte(uint32_t adres, uint8_t& byte);

    Configuratie cfg;
    std::string staat;
    int gekozen = -1;         // index in cfg.probes
    std::string selectieFout; // why the last selection found no probe
    bool geopend = false;
    long ander = 0;
    // The processes that have the chosen probe open, kept in the state
    // folder: `zelf` added or removed; the other live ones are answered.
    long werkOpenLijstBij(bool zelf);
    bool verbonden = false;
    int interfaceNr = -1; // 0 JTAG, 1 SWD
    int apparaatNr = -1;
    std::unique_ptr<SwoDraad> swoLijn;
    std::unique_ptr<Rtt> rttDoel;
    std::unique_ptr<Variabelen> firmwareVariabelen;
    std::vector<Gebied> flash;
    std::vector<uint8_t> ram;
    bool inDownload = false;
    uint64_t overgedragen = 0; // bytes programmed or read since Open, for fail_after_bytes
    bool magOverdragen(uint64_t aantal);   // counts them when the limit allows
    std::map<uint32_t, uint8_t> verzameld; // bytes gathered for flash
};

} // namespace sim
