#pragma once
// The probe jobs, described once for both front ends: the window and
// wendlow-cli make the same job from the same record and read the same
// outcome. Each job's follow-up gets the outcome on the owner's thread.
#include <cstdint>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "jobs/taakBeheer.h"
#include "model/deviceConfig.h"
#include "watch/bemonsteraar.h"

namespace taken {

template <class U> using Na = std::function<void(const U&)>;

// What a target record (with the probe's interface and the speed of the
// settings) means for a connect.
ProbeSessie::VerbindOpties verbindOpties(const DeviceConfig& target, bool ethernet,
                                         uint16_t snelheid);

Taak verbind(const ProbeSessie::VerbindOpties& opties, Na<ProbeSessie::VerbindUitkomst> na);
Taak verbreek();
Taak schrijf(const ProbeSessie::BeeldOpties& beeld, bool verifieer,
             Na<ProbeSessie::SchrijfUitkomst> na);
Taak verifieer(const ProbeSessie::BeeldOpties& beeld, Na<ProbeSessie::VerifieerUitkomst> na);
// Reads `bytes` from `adres`; nothing when it failed or was cancelled.
using Gelezen = std::optional<std::vector<uint8_t>>;
Taak lees(uint32_t adres, uint64_t bytes, Na<Gelezen> na);
Taak wis(Na<bool> na);
// Writes into RAM while the core runs (the watch's edits); flash is refused.
Taak schrijfRam(uint32_t adres, std::vector<uint8_t> bytes, Na<bool> na);
Taak halt(Na<bool> na = {});
Taak go(Na<bool> na = {});
Taak reset(int type, unsigned vertragingMs, Na<bool> na = {});
using Probes = std::optional<std::vector<JLINKARM_EMU_CONNECT_INFO>>;
Taak probes(bool usb, bool ip, Na<Probes> na);
Taak updateFirmware();
using SwoSnelheden = std::optional<std::vector<uint32_t>>;
Taak swoSnelheden(uint32_t cpuFrequentie, Na<SwoSnelheden> na);
// 0 done, 1 nothing to do, 2 failed (see ProbeSessie::converteer).
Taak converteer(const wxString& armDir, const wxString& bron, const wxString& doel, Na<int> na);

// SWO captured by the probe, beside the jobs: the bytes as they come reach
// `bytes` on the owner's thread, until the stream is stopped or fails;
// `afgelopen` runs after the last of them.
struct SwoOpnameOpties {
    uint32_t cpuFrequentie = 0; // Hz
    uint32_t snelheidKhz = 0;   // 0: the fastest the clock allows
    uint32_t poortMasker = 1;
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
    ProbeSessie::RttBlok blok;
    std::optional<uint32_t> alleenKanaal; // read only this up buffer
    std::chrono::milliseconds zoekTijd{10000};
};

// What the stream reports, each on the owner's thread.
struct RttMeldingen {
    std::function<void(const std::vector<ProbeSessie::RttBuffer>& op,
                       const std::vector<ProbeSessie::RttBuffer>& neer)>
        gevonden;
    std::function<void(uint32_t kanaal, std::vector<uint8_t> bytes)> bytes;
    std::function<void(const ProbeSessie::RttStatus&)> status; // about once a second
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
};
struct WatchMeldingen {
    std::function<void(watch::Monsters)> monsters;
    std::function<void(double perSeconde)> tempo; // about once a second
    std::function<void()> afgelopen;
};
Stroom watch(const WatchOpties& opties, WatchMeldingen meldingen);

} // namespace taken
