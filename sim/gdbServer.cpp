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

#include "itmBron.h"
#include "standin.h"

namespace {
// One entry per accepted command-line option, with whether the next argument is its value.
struct Optie {
    const char* naam;
    bool metWaarde;
};
// Any argument not named here makes main exit with status 1. A repeated option keeps its last
// value, because gekregen is keyed by name. "-localhostonly" takes a value while
// "-nolocalhostonly" takes none.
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

// An unset or empty variable gives the default. Text that atoi cannot read gives 0.
int omgevingsGetal(const char* naam, int standaard) {
    const char* w = std::getenv(naam);
    return w && *w ? std::atoi(w) : standaard;
}

// The counter of bytes sent is replaced whole, so a reader never sees half.
void schrijfTeller(const char* pad, unsigned long long waarde) {
    // The count is written to a sibling ".tmp" file, and rename then moves it over the target. If
    // the temporary file cannot be opened, this update is skipped without a message.
    const std::string tijdelijk = std::string(pad) + ".tmp";
    if (std::FILE* f = std::fopen(tijdelijk.c_str(), "w")) {
        std::fprintf(f, "%llu\n", waarde);
        std::fclose(f);
        std::rename(tijdelijk.c_str(), pad);
    }
}
} // namespace

// Options are parsed and echoed first, then the listening sockets are opened, then one loop runs
// until a signal sets standin::stoppen. Each pass of the loop accepts clients, drops closed GDB
// clients, sends trace when a tick is due, and sleeps.
int main(int argc, char** argv) {
    standin::vangSignalen();
    std::map<std::string, std::string> gekregen;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const Optie* optie = nullptr;
        // The scan does not stop at a match, but the names are distinct, so at most one entry
        // matches.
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
        // A value-less option stores an empty string. Later code tests whether an option is
        // present with count, not by its value.
        gekregen[arg] = waarde;
        std::printf("Option %s%s%s\n", arg.c_str(), waarde.empty() ? "" : " = ", waarde.c_str());
    }

    // If the option is absent, poort gets the default and the check passes. Otherwise the value
    // must parse as a number from 1 to 65535. For example, "-port 70000" fails, and main reports
    // an invalid port.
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
    // Listening is local-only by default. "-nolocalhostonly", or "-localhostonly 0", opens it up;
    // "-localhostonly 1" stays local.
    const bool lokaal = !gekregen.count("-nolocalhostonly") &&
                        (!gekregen.count("-localhostonly") || gekregen["-localhostonly"] != "0");
    const bool singleRun = gekregen.count("-singlerun") > 0;
    // The SWO sockets are opened only when either SWO port option was given, even though default
    // ports are computed for both.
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
    // Each timestamp delta is the interval in ms times 72000 cycles per ms. A 100 ms interval
    // gives 7,200,000 cycles.
    sim::ItmBron itm(static_cast<uint32_t>(interval) * 72000); // a 72 MHz core
    bool eersteGdbGezien = false;
    auto volgende = std::chrono::steady_clock::now();
    while (!standin::stoppen) {
        // Each loop takes every pending connection until accepteer returns a negative value.
        for (int c; (c = standin::accepteer(gdb)) >= 0;) {
            gdbClients.push_back(c);
            eersteGdbGezien = true;
            std::printf("Connected to GDB client\n");
        }
        if (swoTelnet >= 0)
            for (int c; (c = standin::accepteer(swoTelnet)) >= 0;)
                telnetClients.push_back(c);
        if (swoRauw >= 0) {
            // A raw client first gets the sync sequence. It is kept only if nieuw still holds it
            // after that send.
            for (int c; (c = standin::accepteer(swoRauw)) >= 0;) {
                std::vector<int> nieuw = {c};
                standin::stuurAanIedereen(nieuw, sim::ItmBron::sync());
                if (!nieuw.empty())
                    rauwClients.push_back(c);
            }
        }
        // A GDB client that closed its end is gone.
        for (auto it = gdbClients.begin(); it != gdbClients.end();) {
            char buffer[256];
            // The non-blocking recv discards whatever GDB sent. Only a return of 0 (peer closed)
            // removes the client; no data or an error keeps it.
            const ssize_t n = recv(*it, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n == 0) {
                close(*it);
                it = gdbClients.erase(it);
                std::printf("GDB client disconnected\n");
            } else {
                ++it;
            }
        }
        // A single run ends only after at least one GDB client has come and all have gone, so
        // starting with no client does not end it.
        if (singleRun && eersteGdbGezien && gdbClients.empty()) {
            std::printf("Single run: GDB client gone, shutting down\n");
            return 0;
        }
        // The next deadline advances from the previous one, not from now. After a stall, overdue
        // ticks are sent on successive passes until the schedule catches up.
        if (swo && std::chrono::steady_clock::now() >= volgende) {
            std::string tekst, rauw;
            for (int i = 0; i < regelsPerTik; ++i) {
                // tik() advances the tick number and tekst() reads it, so this order makes both
                // strings carry the same number.
                rauw += itm.tik();
                tekst += itm.tekst();
            }
            if (!telnetClients.empty()) {
                standin::stuurAanIedereen(telnetClients, tekst);
                // The count grows once per batch, however many telnet clients there are, and only
                // when at least one exists.
                verzonden += tekst.size();
                if (teller)
                    schrijfTeller(teller, verzonden);
            }
            if (!rauwClients.empty())
                standin::stuurAanIedereen(rauwClients, rauw);
            volgende += std::chrono::milliseconds(interval);
        }
        // The sleep is capped at 20 ms, so new and closed connections are noticed quickly even
        // with a long trace interval.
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
