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
    void einde();
    uint64_t bytes() const { return totaal; }

private:
    double seconden() const;
    void regels(std::vector<RttTerminals::Regel>& r);

    Uitvoer& uit;
    uint32_t kanaal;
    bool tijden;
    bool regelBegin = true;
    uint64_t totaal = 0;
    RttTerminals terminals;
    std::chrono::steady_clock::time_point begin = std::chrono::steady_clock::now();
};

// Reads standard input on a thread of its own until it ends or this goes.
class InvoerLezer {
public:
    InvoerLezer(int fd, std::shared_ptr<taken::RttInvoer> invoer);
    ~InvoerLezer();
    InvoerLezer(const InvoerLezer&) = delete;
    InvoerLezer& operator=(const InvoerLezer&) = delete;

private:
    std::atomic<bool> stop{false};
    std::thread draad;
};

} // namespace cli
