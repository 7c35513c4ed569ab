// Stand-in for the probe vendor's GDB server: takes its options, names each
// one it received, listens on the GDB port and streams ITM text on the SWO
// ports until SIGTERM (or, with -singlerun, until its first GDB client goes).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "standin.h"

namespace {
struct Optie {
    const char* naam;
    bool metWaarde;
};
const Optie opties[] = {
    {"-device", true},
    {"-endian", true},
    {"-if", true},
    {"-select", true},
    {"-ir", false},
    {"-localhostonly", true},
    {"-nolocalhostonly", false},
    {"-port", true},
    {"-speed", true},
    {"-vd", false},
    {"-novd", false},
    {"-singlerun", false},
    {"-silent", false},
    {"-nosilent", false},
    {"-swoport", true},
    {"-telnetport", true},
};

int omgevingsGetal(const char* naam, int standaard) {
    const char* w = std::getenv(naam);
    return w && *w ? std::atoi(w) : standaard;
}

// The SWO wire as the raw port carries it: ITM packets. A sync, then per
// line a local timestamp and the text of one stimulus port, four bytes to a
// packet where it can.
const std::string itmSync("\0\0\0\0\0\x80", 6);

std::string itmTijd(uint32_t delta) {
    std::string uit(1, static_cast<char>(0xC0));
    do {
        uint8_t b = delta & 0x7F;
        delta >>= 7;
        if (delta)
            b |= 0x80;
        uit += static_cast<char>(b);
    } while (delta && uit.size() < 5);
    return uit;
}

std::string itmTekst(unsigned poort, const std::string& tekst) {
    std::string uit;
    size_t i = 0;
    for (; i + 4 <= tekst.size(); i += 4) {
        uit += static_cast<char>((poort << 3) | 0x03);
        uit += tekst.substr(i, 4);
    }
    for (; i < tekst.size(); ++i) {
        uit += static_cast<char>((poort << 3) | 0x01);
        uit += tekst[i];
    }
    return uit;
}

// A PC sample from the DWT: hardware source 2, four bytes.
std::string itmPcMonster(uint32_t pc) {
    std::string uit(1, static_cast<char>((2 << 3) | 0x04 | 0x03));
    for (int i = 0; i < 4; ++i)
        uit += static_cast<char>((pc >> (8 * i)) & 0xFF);
    return uit;
}

// The counter of bytes sent is replaced whole, so a reader never sees half.
void schrijfTeller(const char* pad, unsigned long long waarde) {
    const std::string tijdelijk = std::string(pad) + ".tmp";
    if (std::FILE* f = std::fopen(tijdelijk.c_str(), "w")) {
        std::fprintf(f, "%llu\n", waarde);
        std::fclose(f);
        std::rename(tijdelijk.c_str(), pad);
    }
}
} // namespace

int main(int argc, char** argv) {
    standin::vangSignalen();
    std::map<std::string, std::string> gekregen;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const Optie* optie = nullptr;
        for (const Optie& o : opties)
            if (arg == o.naam)
                optie = &o;
        if (!optie) {
            std::fprintf(stderr, "ERROR: Unknown command line parameter %s found.\n", arg.c_str());
            return 1;
        }
        std::string waarde;
        if (optie->metWaarde) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "ERROR: Missing value for parameter %s.\n", arg.c_str());
                return 1;
            }
            waarde = argv[++i];
        }
        gekregen[arg] = waarde;
        std::printf("Option %s%s%s\n", arg.c_str(), waarde.empty() ? "" : " = ", waarde.c_str());
    }

    auto poortVan = [&](const char* optie, long long standaard, long long& poort) {
        const auto it = gekregen.find(optie);
        if (it == gekregen.end()) {
            poort = standaard;
            return true;
        }
        return standin::getal(it->second, poort) && poort > 0 && poort < 65536;
    };
    long long gdbPoort = 0, swoPoort = 0, telnetPoort = 0;
    if (!poortVan("-port", 2331, gdbPoort) || !poortVan("-swoport", 2332, swoPoort) ||
        !poortVan("-telnetport", 2333, telnetPoort)) {
        std::fprintf(stderr, "ERROR: Invalid port number.\n");
        return 1;
    }
    const bool lokaal = !gekregen.count("-nolocalhostonly") &&
                        (!gekregen.count("-localhostonly") || gekregen["-localhostonly"] != "0");
    const bool singleRun = gekregen.count("-singlerun") > 0;
    const bool swo = gekregen.count("-swoport") || gekregen.count("-telnetport");

    std::printf("SEGGER J-Link GDB Server stand-in, process id %d\n", static_cast<int>(getpid()));
    const int gdb = standin::luister(static_cast<int>(gdbPoort), lokaal);
    if (gdb < 0)
        return 1;
    std::printf("Listening on TCP/IP port %lld\n", gdbPoort);
    int swoRauw = -1, swoTelnet = -1;
    if (swo) {
        swoRauw = standin::luister(static_cast<int>(swoPoort), lokaal);
        swoTelnet = standin::luister(static_cast<int>(telnetPoort), lokaal);
        if (swoRauw < 0 || swoTelnet < 0)
            return 1;
        std::printf("SWO raw output on port %lld, formatted output on port %lld\n", swoPoort,
                    telnetPoort);
    }
    std::printf("Waiting for GDB connection...\n");

    // The trace pace can be raised for measurements.
    const int interval = omgevingsGetal("JLINKSIM_SWO_INTERVAL_MS", 100);
    const int regelsPerTik = omgevingsGetal("JLINKSIM_SWO_REGELS", 1);
    // For measurements: the running total of formatted trace bytes sent to
    // one client, in a file.
    const char* teller = std::getenv("JLINKSIM_SWO_TELLER");
    unsigned long long verzonden = 0;
    std::vector<int> gdbClients, rauwClients, telnetClients;
    long tik = 0;
    bool eersteGdbGezien = false;
    auto volgende = std::chrono::steady_clock::now();
    while (!standin::stoppen) {
        for (int c; (c = standin::accepteer(gdb)) >= 0;) {
            gdbClients.push_back(c);
            eersteGdbGezien = true;
            std::printf("Connected to GDB client\n");
        }
        if (swoTelnet >= 0)
            for (int c; (c = standin::accepteer(swoTelnet)) >= 0;)
                telnetClients.push_back(c);
        if (swoRauw >= 0) {
            for (int c; (c = standin::accepteer(swoRauw)) >= 0;) {
                std::vector<int> nieuw = {c};
                standin::stuurAanIedereen(nieuw, itmSync);
                if (!nieuw.empty())
                    rauwClients.push_back(c);
            }
        }
        // A GDB client that closed its end is gone.
        for (auto it = gdbClients.begin(); it != gdbClients.end();) {
            char buffer[256];
            const ssize_t n = recv(*it, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n == 0) {
                close(*it);
                it = gdbClients.erase(it);
                std::printf("GDB client disconnected\n");
            } else {
                ++it;
            }
        }
        if (singleRun && eersteGdbGezien && gdbClients.empty()) {
            std::printf("Single run: GDB client gone, shutting down\n");
            return 0;
        }
        if (swo && std::chrono::steady_clock::now() >= volgende) {
            std::string tekst, rauw;
            for (int i = 0; i < regelsPerTik; ++i) {
                const std::string n = std::to_string(++tik);
                tekst += "ITM ch0: tick " + n + "\n";
                rauw += itmTijd(static_cast<uint32_t>(interval) * 72000) +
                        itmTekst(0, "tick " + n + "\n");
                if (tik % 5 == 0)
                    rauw += itmTekst(1, "temperature " + std::to_string(20 + tik % 7) + " C\n");
                if (tik % 7 == 0)
                    rauw += itmTekst(2, "state " + std::to_string(tik % 3) + "\n");
                if (tik % 10 == 0)
                    rauw += itmPcMonster(0x08000100u + static_cast<uint32_t>(tik % 64) * 2);
                if (tik % 50 == 0)
                    rauw += "\x70"; // an overflow, as a busy wire has now and then
            }
            if (!telnetClients.empty()) {
                standin::stuurAanIedereen(telnetClients, tekst);
                verzonden += tekst.size();
                if (teller)
                    schrijfTeller(teller, verzonden);
            }
            if (!rauwClients.empty())
                standin::stuurAanIedereen(rauwClients, rauw);
            volgende += std::chrono::milliseconds(interval);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(interval, 20)));
    }
    std::printf("Shutting down...\n");
    for (int c : gdbClients)
        close(c);
    for (int c : rauwClients)
        close(c);
    for (int c : telnetClients)
        close(c);
    return 0;
}
