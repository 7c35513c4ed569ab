/*
 * Simulates one probe session and the board behind it. Selection picks an entry from the
 * configured probes, and open() enters this process in a per-probe list in the state folder. A
 * device= command builds erased flash areas and a zeroed RAM image. Connecting through
 * kiesInterface or verbindJtag then starts the firmware's RTT block and variables. Reads and
 * writes go byte by byte over flash, RAM and device registers. The flash areas are mirrored to
 * files that other processes may change, so they are reloaded before use and written whole under
 * an flock. Flash writes gather in verzameld until eindDownload compares, erases, programs and
 * verifies whole sectors.
 */
#include "wereld.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace sim {

namespace {
// A zero or negative duration does not sleep.
void wacht(double seconden) {
    if (seconden > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(seconden));
}
// An flock on a file of the state folder for as long as it lives: the
// simulated library's files are shared by every process that loads it.
class Slot {
public:
    Slot(const std::string& pad, int soort)
        : fd(open(pad.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        // If open fails, fd stays -1 and no lock is taken; flock is retried only when a signal
        // interrupted it.
        if (fd >= 0)
            while (flock(fd, soort) != 0 && errno == EINTR) {
            }
    }
    ~Slot() {
        if (fd >= 0)
            close(fd); // the lock goes with the descriptor
    }
    int fd;
};

// The time `bytes` take at `kibPerS`; 0 is instant.
double duur(uint64_t bytes, unsigned kibPerS) {
    // For example, 2048 bytes at 512 KiB/s take 2048 / 1024 / 512, about 0.0039 s.
    return kibPerS == 0 ? 0.0 : static_cast<double>(bytes) / 1024.0 / kibPerS;
}
} // namespace

Wereld::Wereld(Configuratie configuratie, std::string staatMap)
    : gestopt(configuratie.gestopt), cfg(std::move(configuratie)), staat(std::move(staatMap)) {}

int Wereld::kiesUsb(uint32_t serie) {
    for (size_t i = 0; i < cfg.probes.size(); ++i) {
        const Probe& p = cfg.probes[i];
        // Serial 0 takes the first USB probe; network probes never match here.
        if (!p.netwerk && (serie == 0 || p.serie == serie)) {
            gekozen = static_cast<int>(i);
            selectieFout.clear();
            return 0;
        }
    }
    // The failure text is kept so the next open() reports it instead of choosing a probe itself.
    gekozen = -1;
    selectieFout = "No J-Link with S/N " + std::to_string(serie) + " found on USB";
    return -1;
}

void Wereld::kiesNetwerk(uint32_t serie) {
    for (size_t i = 0; i < cfg.probes.size(); ++i) {
        const Probe& p = cfg.probes[i];
        if (p.netwerk && (serie == 0 || p.serie == serie)) {
            gekozen = static_cast<int>(i);
            selectieFout.clear();
            return;
        }
    }
    gekozen = -1;
    selectieFout = "Could not connect to J-Link with S/N " + std::to_string(serie) + " via TCP/IP";
}

size_t Wereld::aantalProbes(int hostIFs) const {
    size_t n = 0;
    for (const Probe& p : cfg.probes)
        if (hostIFs & (p.netwerk ? 2 : 1))
            ++n;
    return n;
}

const Probe* Wereld::gekozenProbe() const {
    return gekozen >= 0 ? &cfg.probes[static_cast<size_t>(gekozen)] : nullptr;
}

// Failures are checked in order: the configured openFout, then a failed earlier selection, then,
// with nothing chosen, any USB probe followed by any network probe. Null means success.
const char* Wereld::open() {
    if (!cfg.openFout.empty()) {
        fout = true;
        return cfg.openFout.c_str();
    }
    if (!selectieFout.empty()) {
        fout = true;
        return selectieFout.c_str();
    }
    if (gekozen < 0 && kiesUsb(0) < 0) {
        kiesNetwerk(0);
        if (gekozen < 0) {
            fout = true;
            selectieFout.clear();
            return "No J-Link found";
        }
    }
    geopend = true;
    overgedragen = 0;
    // ander becomes the first other live process found in the list, or 0 if there is none.
    ander = werkOpenLijstBij(true);
    wacht(cfg.verbindMs / 1000.0);
    return nullptr;
}

long Wereld::werkOpenLijstBij(bool zelf) {
    const Probe* p = gekozenProbe();
    if (staat.empty() || !p)
        return 0;
    // There is one list per serial; for serial 123 it is open-123, guarded by open-123.lock so
    // that one process's read-and-rewrite cannot interleave with another's.
    const std::string pad = staat + "/open-" + std::to_string(p->serie);
    Slot slot(pad + ".lock", LOCK_EX);
    std::vector<long> levend;
    {
        std::ifstream in(pad);
        for (long pid; in >> pid;)
            if (pid != getpid() && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM))
                levend.push_back(pid);
    }
    std::ostringstream uit;
    for (long pid : levend)
        uit << pid << "\n";
    if (zelf)
        uit << getpid() << "\n";
    // The list is rewritten whole, as the live pids plus this one when zelf is true.
    std::ofstream(pad, std::ios::trunc) << uit.str();
    return levend.empty() ? 0 : levend.front();
}

bool Wereld::magOverdragen(uint64_t aantal) {
    // With no limit configured every transfer passes. A refused transfer is not counted: with
    // limit 100 and 60 used, 50 fails but 40 passes.
    if (cfg.faalNaBytes && overgedragen + aantal > *cfg.faalNaBytes)
        return false;
    overgedragen += aantal;
    return true;
}

void Wereld::sluit() {
    // Only an opened session was entered in the list.
    if (geopend)
        werkOpenLijstBij(false);
    ander = 0;
    geopend = false;
    verbonden = false;
    interfaceNr = -1;
    // Dropping these objects makes the next connection start the firmware afresh through
    // firmwareStart; a new device= is needed before memory works again.
    swoLijn.reset();
    rttDoel.reset();
    firmwareVariabelen.reset();
    rttAdres = 0;
    rttBereiken.clear();
    apparaatNr = -1;
    flash.clear();
    ram.clear();
    inDownload = false;
    verzameld.clear();
}

std::string Wereld::opdracht(const std::string& tekst) {
    // The refused command must match the whole text.
    if (!cfg.weigerOpdracht.empty() && tekst == cfg.weigerOpdracht)
        return "Command refused by the probe";
    if (tekst.rfind("SetRTTAddr ", 0) == 0) {
        char* einde = nullptr;
        // Hex is parsed after the 11-character prefix, and the rest must parse completely, so
        // "SetRTTAddr 1000" gives 0x1000 while a trailing space fails.
        const unsigned long a = std::strtoul(tekst.c_str() + 11, &einde, 16);
        if (!einde || *einde != '\0' || a > 0xFFFFFFFFul)
            return "SetRTTAddr needs one hexadecimal address";
        rttAdres = static_cast<uint32_t>(a);
        return std::string();
    }
    if (tekst.rfind("SetRTTSearchRanges ", 0) == 0) {
        std::vector<std::pair<uint32_t, uint32_t>> bereiken;
        const char* p = tekst.c_str() + 19;
        // The input is pairs of hex address and size separated by spaces or commas, such as
        // "SetRTTSearchRanges 1000 200, 3000 100". Any parse error leaves the earlier ranges
        // untouched.
        while (*p) {
            char* einde = nullptr;
            const unsigned long begin = std::strtoul(p, &einde, 16);
            if (einde == p)
                return "SetRTTSearchRanges needs pairs of address and size";
            p = einde;
            const unsigned long grootte = std::strtoul(p, &einde, 16);
            if (einde == p || begin > 0xFFFFFFFFul || grootte > 0xFFFFFFFFul)
                return "SetRTTSearchRanges needs pairs of address and size";
            bereiken.push_back({static_cast<uint32_t>(begin), static_cast<uint32_t>(grootte)});
            p = einde;
            while (*p == ' ' || *p == ',')
                ++p;
        }
        if (bereiken.empty())
            return "SetRTTSearchRanges needs pairs of address and size";
        rttBereiken = bereiken;
        return std::string();
    }
    const std::string voorvoegsel = "device=";
    // Any other command is accepted and does nothing.
    if (tekst.compare(0, voorvoegsel.size(), voorvoegsel) != 0)
        return std::string();
    const std::string naam = tekst.substr(voorvoegsel.size());
    const int nr = zoekApparaat(naam);
    if (nr < 0)
        return "Unknown device \"" + naam + "\" selected";
    apparaatNr = nr;
    const Apparaat& a = apparaten()[static_cast<size_t>(nr)];
    // Selecting a device resets flash to erased 0xFF bytes and RAM to zeros and drops the RTT and
    // variables. laadFlash then overlays the saved flash files.
    flash.clear();
    for (const FlashGebied& f : a.flash)
        flash.push_back({f.start, f.sectoren, std::vector<uint8_t>(f.grootte(), 0xFF)});
    rttDoel.reset();
    firmwareVariabelen.reset();
    ram.assign(a.ramGrootte, 0);
    laadFlash();
    return std::string();
}

const Apparaat* Wereld::apparaat() const {
    return apparaatNr >= 0 ? &apparaten()[static_cast<size_t>(apparaatNr)] : nullptr;
}

int Wereld::kiesInterface(int interface) {
    // Only interface 0 or 1 is allowed, and only if its bit is set in cfg.interfaces. verbonden
    // also needs an open session, a device and a found core; otherwise the interface is still
    // taken but stays unconnected.
    if (interface < 0 || interface > 1 || !(cfg.interfaces & (1u << interface)))
        return 1;
    interfaceNr = interface;
    verbonden = geopend && apparaatNr >= 0 && cfg.coreGevonden;
    firmwareStart();
    return 0;
}

int Wereld::swoAan(uint32_t cpuHz, uint32_t swoHz, int modus, uint32_t masker) {
    if (!verbonden || interfaceNr != 1 || modus != 0 || cpuHz == 0 || swoHz == 0)
        return -1;
    // Only a whole divisor of the core's clock gives the speed asked for.
    const bool passend = swoHz <= 7500000 && swoHz <= cpuHz && cpuHz / (cpuHz / swoHz) == swoHz;
    swoLijn =
        std::make_unique<SwoDraad>(cfg.swo, cpuHz, swoHz, masker, passend, SwoDraad::Klok::now());
    return 0;
}

SwoDraad* Wereld::swo() {
    // The line is moved on as running whenever the core is not halted.
    if (swoLijn)
        swoLijn->bij(SwoDraad::Klok::now(), !gestopt);
    return swoLijn.get();
}

int Wereld::verbindJtag() {
    if (!geopend || !(cfg.interfaces & 1u) || apparaatNr < 0 || !cfg.coreGevonden)
        return -1;
    interfaceNr = 0;
    verbonden = true;
    firmwareStart();
    // The configured outcome is returned even though the session now counts as connected.
    return cfg.verbindUitkomst;
}

// The firmware has been running since power-on: its RTT block is in RAM
// when the probe first looks.
void Wereld::firmwareStart() {
    const Apparaat* a = apparaat();
    // The firmware objects are made only when missing, so reconnecting keeps their state until
    // sluit or a new device= drops them.
    if (verbonden && a && !rttDoel)
        rttDoel = std::make_unique<Rtt>(cfg.rtt, ram, a->ramStart, Rtt::Klok::now());
    if (verbonden && a && !firmwareVariabelen)
        firmwareVariabelen = std::make_unique<Variabelen>(cfg.variabelen, Variabelen::Klok::now());
}

void Wereld::firmwareBij() {
    // rtt() is called for its side effect of bringing the RTT block up to now.
    rtt();
    if (firmwareVariabelen && apparaat())
        firmwareVariabelen->bij(Variabelen::Klok::now(), !gestopt, ram, apparaat()->ramStart);
}

void Wereld::zetGestopt(bool stop) {
    // Catching up before the flag changes makes the time until now count under the old state.
    firmwareBij(); // what the firmware did until now
    gestopt = stop;
}

int Wereld::leesLive(uint32_t adres, uint32_t aantal, uint8_t* doel) {
    // A fixed per-call cost in microseconds comes on top of lees's throughput wait.
    wacht(cfg.leesMemUs / 1e6);
    return lees(adres, aantal, doel) ? static_cast<int>(aantal) : -1;
}

Rtt* Wereld::rtt() {
    if (rttDoel)
        rttDoel->bij(Rtt::Klok::now(), !gestopt);
    return verbonden ? rttDoel.get() : nullptr;
}

std::string Wereld::bestandVan(const Gebied& g) const {
    char adres[16];
    std::snprintf(adres, sizeof adres, "%08x", g.start);
    // apparaat() must not be null here; flash areas exist only after a device is chosen. An area
    // at 0x1000 maps to flash-<name>-00001000.bin.
    return staat + "/flash-" + apparaat()->naam + "-" + adres + ".bin";
}

// Another process (a test, the GDB server stand-in) may have changed the
// flash files: they are read again at every access.
void Wereld::laadFlash() {
    if (staat.empty())
        return;
    std::vector<const Gebied*> nieuw;
    {
        // The shared lock lets readers overlap, while bewaarFlash takes it exclusively.
        Slot slot(staat + "/.flash.lock", LOCK_SH);
        for (Gebied& g : flash) {
            std::ifstream in(bestandVan(g), std::ios::binary);
            if (!in) {
                // Missing files are saved after this block because bewaarFlash opens the lock file
                // again, and that exclusive flock would wait on this shared one.
                nieuw.push_back(&g);
                continue;
            }
            // Filling first means a file shorter than the area leaves the rest erased.
            std::fill(g.inhoud.begin(), g.inhoud.end(), 0xFF);
            in.read(reinterpret_cast<char*>(g.inhoud.data()),
                    static_cast<std::streamsize>(g.inhoud.size()));
        }
    }
    for (const Gebied* g : nieuw)
        bewaarFlash(*g);
}

// Written whole under the lock through a file of a name no other process
// uses, so a reader never sees half a flash.
void Wereld::bewaarFlash(const Gebied& g) const {
    if (staat.empty())
        return;
    // The pid and a per-process counter keep temporary names apart across processes and threads.
    static std::atomic<unsigned> teller{0};
    const std::string pad = bestandVan(g);
    const std::string tijdelijk =
        pad + ".tmp." + std::to_string(getpid()) + "." + std::to_string(++teller);
    Slot slot(staat + "/.flash.lock", LOCK_EX);
    {
        std::ofstream uit(tijdelijk, std::ios::binary | std::ios::trunc);
        uit.write(reinterpret_cast<const char*>(g.inhoud.data()),
                  static_cast<std::streamsize>(g.inhoud.size()));
    }
    // rename swaps in the complete file in one step.
    std::rename(tijdelijk.c_str(), pad.c_str());
}

Wereld::Gebied* Wereld::flashBij(uint32_t adres) {
    for (Gebied& g : flash)
        if (g.bevat(adres))
            return &g;
    return nullptr;
}

bool Wereld::leesByte(uint32_t adres, uint8_t& byte) {
    if (Gebied* g = flashBij(adres)) {
        byte = g->inhoud[adres - g->start];
        return true;
    }
    const Apparaat* a = apparaat();
    if (!a)
        return false;
    // The unsigned subtraction makes an address below ramStart wrap large, so one compare checks
    // both ends.
    if (adres - a->ramStart < ram.size()) {
        byte = ram[adres - a->ramStart];
        return true;
    }
    for (const Register& r : a->registers) {
        // Each register covers 4 little-endian bytes; the address r.adres + 2 yields bits 16 to
        // 23.
        if (adres - r.adres < 4) {
            byte = static_cast<uint8_t>(r.waarde >> (8 * (adres - r.adres)));
            return true;
        }
    }
    return false;
}

bool Wereld::lees(uint32_t adres, uint32_t aantal, uint8_t* doel) {
    // The bytes are counted against the limit before the read, so a read that then fails on an
    // unmapped byte still uses up its share.
    if (!verbonden || !magOverdragen(aantal))
        return false;
    wacht(duur(aantal, cfg.leesKibPerS));
    const Apparaat* a = apparaat();
    // The flash files only matter when the range touches flash.
    if (!a || adres - a->ramStart >= ram.size() || aantal > ram.size() - (adres - a->ramStart))
        laadFlash();
    firmwareBij(); // RAM as the firmware has left it by now
    // Bytes go to a temporary buffer first, so doel is untouched when any byte fails.
    std::vector<uint8_t> buffer(aantal);
    for (uint32_t i = 0; i < aantal; ++i)
        if (!leesByte(adres + i, buffer[i]))
            return false;
    std::copy(buffer.begin(), buffer.end(), doel);
    return true;
}

int Wereld::schrijf(uint32_t adres, uint32_t aantal, const uint8_t* bron) {
    // A configured negative result fails every write before anything else is checked.
    if (cfg.schrijfGeheugen && *cfg.schrijfGeheugen < 0)
        return *cfg.schrijfGeheugen;
    if (!verbonden)
        return -1;
    // verbonden is only set with a device chosen, so a is not null below.
    const Apparaat* a = apparaat();
    // Nothing is taken unless every byte lands in mapped memory.
    for (uint32_t i = 0; i < aantal; ++i) {
        const uint32_t p = adres + i;
        if (!flashBij(p) && !(p - a->ramStart < ram.size()))
            return -1;
    }
    for (uint32_t i = 0; i < aantal; ++i) {
        const uint32_t p = adres + i;
        if (flashBij(p))
            verzameld[p] = bron[i];
        else
            ram[p - a->ramStart] = bron[i];
    }
    if (!inDownload && !verzameld.empty())
        eindDownload(); // outside a download, flash is programmed at once
    return static_cast<int>(aantal);
}

void Wereld::beginDownload() {
    inDownload = true;
    verzameld.clear();
}

// Compare, erase and program whole sectors, then verify, telling each phase
// as it goes. The result is the number of bytes programmed: 0 when
// everything already matched.
int Wereld::eindDownload() {
    // Leaving download mode first means every exit ends it.
    inDownload = false;
    // A configured result stands in place of the whole process and discards what was gathered.
    if (cfg.eindDownload) {
        verzameld.clear();
        return *cfg.eindDownload;
    }
    if (verzameld.empty())
        return 0;
    // Reloading first means the untouched bytes of each sector come from the files as other
    // processes left them.
    laadFlash();
    auto meld = [this](const char* fase, size_t gedaan, size_t totaal) {
        if (voortgang)
            voortgang(fase, totaal ? static_cast<int>(gedaan * 100 / totaal) : 100);
    };
    struct Sector {
        Gebied* gebied;
        uint32_t offset;
        std::vector<uint8_t> nieuw;
    };
    std::vector<Sector> werk;
    meld("Compare", 0, 1);
    for (Gebied& g : flash) {
        uint32_t sectorStart = g.start;
        for (uint32_t sectorGrootte : g.sectoren) {
            // The two lower_bound calls select the gathered bytes in [sectorStart, sectorStart +
            // size). With two 1024-byte sectors, a byte at offset 0x500 lands in the second
            // sector.
            const auto begin = verzameld.lower_bound(sectorStart);
            const auto einde = verzameld.lower_bound(sectorStart + sectorGrootte);
            if (begin != einde) {
                const uint32_t offset = sectorStart - g.start;
                std::vector<uint8_t> nieuw(g.inhoud.begin() + offset,
                                           g.inhoud.begin() + offset + sectorGrootte);
                for (auto it = begin; it != einde; ++it)
                    nieuw[it->first - sectorStart] = it->second;
                // A sector that already holds the new contents is skipped, so downloading the same
                // image again programs 0 bytes.
                if (!std::equal(nieuw.begin(), nieuw.end(), g.inhoud.begin() + offset))
                    werk.push_back({&g, offset, std::move(nieuw)});
            }
            sectorStart += static_cast<uint32_t>(sectorGrootte);
        }
    }
    verzameld.clear();
    meld("Compare", 1, 1);
    // Erasing costs its time once per area touched, programming its
    // throughput per sector; the limit of fail_after_bytes stops the
    // programming between sectors, and what was done stays done.
    const Gebied* vorig = nullptr;
    for (size_t i = 0; i < werk.size(); ++i) {
        // werk is built area by area, so the erase wait comes once per area.
        if (werk[i].gebied != vorig)
            wacht(cfg.wisMsPerGebied / 1000.0);
        vorig = werk[i].gebied;
        uint8_t* huidig = werk[i].gebied->inhoud.data() + werk[i].offset;
        // Every sector is erased before any is programmed.
        std::fill(huidig, huidig + werk[i].nieuw.size(), 0xFF);
        meld("Erase", i + 1, werk.size());
    }
    int geprogrammeerd = 0;
    bool afgebroken = false;
    for (size_t i = 0; i < werk.size() && !afgebroken; ++i) {
        // When the limit stops programming, the erased but unprogrammed sectors stay 0xFF.
        if (!magOverdragen(werk[i].nieuw.size())) {
            afgebroken = true;
            break;
        }
        wacht(duur(werk[i].nieuw.size(), cfg.flashKibPerS));
        std::copy(werk[i].nieuw.begin(), werk[i].nieuw.end(),
                  werk[i].gebied->inhoud.begin() + werk[i].offset);
        geprogrammeerd += static_cast<int>(werk[i].nieuw.size());
        meld("Program", i + 1, werk.size());
    }
    // Each touched area is saved once, even after an abort, so the erased and programmed sectors
    // persist.
    for (Gebied& g : flash)
        for (const Sector& s : werk)
            if (s.gebied == &g) {
                bewaarFlash(g);
                break;
            }
    if (afgebroken)
        return -3; // program/erase error
    // Verification compares each sector with what it should hold; a mismatch returns -4.
    for (size_t i = 0; i < werk.size(); ++i) {
        if (!std::equal(werk[i].nieuw.begin(), werk[i].nieuw.end(),
                        werk[i].gebied->inhoud.begin() + werk[i].offset))
            return -4;
        meld("Verify", i + 1, werk.size());
    }
    return geprogrammeerd;
}

} // namespace sim
