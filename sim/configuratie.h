#pragma once
// The simulator's configuration: library facts, probes and the target's
// health and faults, read from the file named by JLINKSIM_CONFIG.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

struct Probe {
    uint32_t serie = 123456789;
    bool netwerk = false;
    uint8_t ip[4] = {192, 168, 1, 10};
    std::string product = "J-Link Simulator";
    std::string firmware = "J-Link Simulator compiled Dec 12 2026 10:00:00";
    uint32_t hardwareVersie = 100000;
    uint32_t firmwareUpdate = 0;
};

// [swo]: the library's own SWO capture.
struct SwoInstellingen {
    unsigned tikMs = 100;           // how often the firmware sends a tick
    uint64_t bederfElke = 0;        // one flipped bit every this many bytes (0: never)
    unsigned overflowElke = 0;      // an overflow packet every this many ticks (0: never)
    uint32_t bufferBytes = 1 << 20; // the probe's buffer; what does not fit is lost
};

// [rtt]: the firmware's RTT control block and what it writes.
struct RttInstellingen {
    std::optional<uint32_t> adres; // of the control block (default: RAM start + 0x400)
    unsigned gevondenNaMs = 100;   // how long the library's search takes
    unsigned opBuffers = 2;        // "Terminal", "Log", then "Up2", …
    unsigned neerBuffers = 1;      // "Terminal", then "Down1", …
    uint32_t opGrootte = 1024;     // bytes of each up buffer
    uint32_t neerGrootte = 16;     // bytes of each down buffer
    int modus = 0;               // what a write into a full up buffer does: 0 skip, 1 trim, 2 block
    unsigned regelsPerS = 10;    // "tick N" on up 0, every 5th tick "log N: …" on up 1
    uint64_t bytesPerS = 0;      // above 0: numbered lines at this rate on up 0 instead
    bool echo = true;            // lines on down 0 come back on up 0 as "echo: …"
    bool terminalWissel = false; // every 3rd tick on virtual terminal 1
};

// [variable]: a value of the firmware that changes while the core runs.
struct VariabeleInstelling {
    uint32_t adres = 0;
    enum class Soort { U8, U16, U32, I32, F32, F64 } soort = Soort::U32;
    // counter A per second; sine of amplitude A at B Hz; square between A
    // and B at C Hz; random between A and B.
    enum class Wet { Teller, Sinus, Blok, Toeval } wet = Wet::Teller;
    double a = 1, b = 0, c = 1;
    uint32_t grootte() const {
        switch (soort) {
        case Soort::U8:
            return 1;
        case Soort::U16:
            return 2;
        case Soort::F64:
            return 8;
        default:
            return 4;
        }
    }
};

struct Configuratie {
    // [library]
    uint32_t dllVersie = 51204;
    std::string compileDatum = "Dec 12 2026 10:00:00";
    std::string openFout;
    std::string weigerOpdracht;
    int verbindUitkomst = 0; // JLINKARM_Connect when it succeeds (any value >= 0)
    // [probe] sections, in discovery order
    std::vector<Probe> probes;
    // [target]
    uint16_t spanningMv = 3300;
    int hwStatus = 0;
    uint32_t interfaces = 3; // bit 0 JTAG, bit 1 SWD
    bool coreGevonden = true;
    bool gestopt = false;
    int swoSnelheden = 0; // negative: the speed query fails with it
    std::optional<int> schrijfGeheugen;
    std::optional<int> eindDownload;
    std::optional<int> leesGeheugen; // every ReadMem answers this
    std::optional<int> leesU32;      // every ReadMemU32 answers this
    std::optional<int> isGestopt;    // every IsHalted answers this
    int resetUitkomst = 0;           // what Reset answers
    std::optional<int> deviceIndex;
    bool legeDeviceInfo = false; // DEVICE_GetInfo leaves the record zeroed
    std::string hangt; // this library function never returns (a probe pulled out mid-call)
    std::optional<uint64_t> faalNaBytes; // programming and reading stop after this many bytes
    // [timing]: 0 is instant
    unsigned verbindMs = 0;
    unsigned flashKibPerS = 0;
    unsigned leesKibPerS = 0;
    unsigned wisMsPerGebied = 0;
    unsigned leesMemUs = 0; // the cost of one ReadMemEx call
    SwoInstellingen swo;
    RttInstellingen rtt;
    std::vector<VariabeleInstelling> variabelen;
};

// Without a file: one USB probe and a healthy target.
Configuratie standaardConfiguratie();
// Reads a file; keys it does not know are an error naming the line.
Configuratie leesConfiguratie(const std::string& pad, std::string& fout);

} // namespace sim
