#pragma once
// What wendlow-cli makes of an RTT terminal: the up buffer's bytes as they
// come on standard output (with --timestamps the host's time before every
// line), or with --json one "rtt" event per line; and the lines typed on
// standard input, for down buffer 0.
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "cli/cliUitvoer.h"
#include "jobs/stromen.h"
#include "trace/rttTerminals.h"

namespace cli {

class RttUitvoer {
public:
    RttUitvoer(Uitvoer& uit, uint32_t kanaal, bool tijden);
    void voegToe(const std::vector<uint8_t>& bytes);
    // The library's counts: a host buffer that overflowed (data lost) is
    // said on standard error, at most once a second.
    void status(const Rtt::Status& s);
    void einde();
    uint64_t bytes() const { return totaal; }
    int overlopen() const { return verlies; }

private:
    double seconden() const;
    void regels(std::vector<RttTerminals::Regel>& r);
    void meldVerlies();

    Uitvoer& uit;
    uint32_t kanaal;
    bool tijden;
    bool regelBegin = true;
    uint64_t totaal = 0;
    int verlies = 0, gemeld = 0; // host overflows, and how many were said
    std::chrono::steady_clock::time_point volgendeMelding;
    RttTerminals terminals;
    std::chrono::steady_clock::time_point begin = std::chrono::steady_clock::now();
};

// Reads standard input on a thread of its own, whole lines for the target,
// only as fast as the target takes them: while `grens` bytes wait, input is
// not read (a writer into the pipe then waits). A line longer than that goes
// in pieces; at the end of input, or at stop(), a line begun goes as it is.
class InvoerLezer {
public:
    InvoerLezer(int fd, std::shared_ptr<taken::RttInvoer> invoer, size_t grens = 64 * 1024);
    ~InvoerLezer() { stop(); }
    InvoerLezer(const InvoerLezer&) = delete;
    InvoerLezer& operator=(const InvoerLezer&) = delete;

    // Reading ends; what was read is in the queue afterwards.
    void stop();
    // Input not read: the rest of a regular file, what waits in a pipe (its
    // writer may have more), 0 for a terminal.
    uint64_t ongelezen() const;

private:
    void lees();

    int fd;
    std::shared_ptr<taken::RttInvoer> invoer;
    size_t grens;
    std::atomic<bool> stoppen{false};
    std::thread draad;
};

} // namespace cli
