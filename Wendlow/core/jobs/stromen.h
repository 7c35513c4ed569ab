#pragma once
// The streams both front ends run beside the jobs: SWO captured by the
// probe, RTT, and the watch's sampling (also the memory view's). Each is a
// Stroom for the job controller, with what it reports on the owner's thread.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "jobs/taakBeheer.h"
#include "watch/bemonsteraar.h"

namespace taken {

// How far a stream may run ahead of its owner: bytes handed over and not
// yet taken (and, when the owner says so, what it has taken but not yet
// passed on, such as output still to be written), at most. A stream with no
// room reads nothing until there is: a slow owner slows the stream (the
// probe's own buffer then fills, and says so), it never fills memory.
struct Achterstand {
    size_t maximum = 256 * 1024;
    // The owner's own backlog, asked from the worker; none when empty.
    std::function<size_t()> vanEigenaar;
};

// SWO captured by the probe, beside the jobs: the bytes as they come reach
// `bytes` on the owner's thread, until the stream is stopped or fails;
// `afgelopen` runs after the last of them.
struct SwoOpnameOpties {
    uint32_t cpuFrequentie = 0; // Hz
    uint32_t snelheid = 0;      // Hz (kHz with alleenKhz); 0: the fastest the clock allows
    bool alleenKhz = false;     // chosen in kHz: the speed of that many kHz
    uint32_t poortMasker = 1;
    Achterstand achterstand{1 << 20, {}};
};
Stroom swoOpname(const SwoOpnameOpties& opties, std::function<void(std::vector<uint8_t>)> bytes,
                 std::function<void()> afgelopen);

// RTT beside the jobs. Text for the target goes into an RttInvoer from any
// thread; the stream writes it into the down buffer as the target takes it.
class RttInvoer {
public:
    void stuur(uint32_t kanaal, std::string bytes);
    // The oldest text not yet taken, taken out; false when there is none.
    bool neem(uint32_t& kanaal, std::string& bytes);
    // What the target did not take goes back in front.
    void terug(uint32_t kanaal, std::string rest);
    size_t wachtend() const;

private:
    mutable std::mutex slot;
    std::deque<std::pair<uint32_t, std::string>> rij;
    size_t bytes = 0;
};

struct RttOpties {
    Rtt::Blok blok;
    std::optional<uint32_t> alleenKanaal; // read only this up buffer
    std::chrono::milliseconds zoekTijd{10000};
    // A MiB takes what the fastest probe delivers between two polls.
    Achterstand achterstand{1 << 20, {}};
};

// What the stream reports, each on the owner's thread.
struct RttMeldingen {
    std::function<void(const std::vector<Rtt::Buffer>& op, const std::vector<Rtt::Buffer>& neer)>
        gevonden;
    std::function<void(uint32_t kanaal, std::vector<uint8_t> bytes)> bytes;
    // About once a second, and at once when the library's host buffer
    // overflowed again (data was lost).
    std::function<void(const Rtt::Status&)> status;
    std::function<void()> nietGevonden; // after zoekTijd, with its line; the stream ends
    std::function<void()> geweken;      // ended for a job that changes the flash
    std::function<void()> afgelopen;
};
Stroom rtt(const RttOpties& opties, std::shared_ptr<RttInvoer> invoer, RttMeldingen meldingen);

// The watch beside the jobs: the ranges read while the core runs, at a
// rate (0: as fast as the probe allows), handed over a few times a second.
// Jobs pause it (streams are polled between them); a disconnect ends it.
struct WatchOpties {
    std::vector<watch::Bemonsteraar::Plek> plekken;
    double hz = 10;
    uint32_t gat = 64, maximum = 1024; // see Bemonsteraar
    bool eenmaal = false;              // one sample, then the stream ends
    // An owner that cannot keep up (a slow reader of the command line's
    // output) makes the stream skip samples rather than queue them.
    Achterstand achterstand{1 << 20, {}};
};
struct WatchMeldingen {
    std::function<void(watch::Monsters)> monsters;
    std::function<void(double perSeconde)> tempo; // about once a second
    // Samples skipped so far because the owner had not taken the earlier
    // ones; told when it grows.
    std::function<void(uint64_t overgeslagen)> overgeslagen;
    std::function<void()> afgelopen;
};
Stroom watch(const WatchOpties& opties, WatchMeldingen meldingen);

} // namespace taken
