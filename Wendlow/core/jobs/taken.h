#pragma once
// The probe jobs, described once for both front ends: the window and
// wendlow-cli make the same job from the same record and read the same
// typed result. Each job's follow-up gets the result on the owner's thread.
#include <cstdint>
#include <functional>
#include <vector>

#include "jobs/taakBeheer.h"
#include "jobs/uitkomst.h"
#include "model/deviceConfig.h"

namespace taken {

template <class T> using Na = std::function<void(const Uitkomst<T>&)>;

// What a target record (with the probe's interface and the speed of the
// settings) means for a connect.
Verbinding::Opties verbindOpties(const DeviceConfig& target, bool ethernet, uint16_t snelheid);

Taak verbind(const Verbinding::Opties& opties, Na<Verbinding::Verbonden> na);
Taak verbreek();
Taak schrijf(const Flash::BeeldOpties& beeld, bool verifieer, Na<Flash::Geschreven> na);
Taak verifieer(const Flash::BeeldOpties& beeld, Na<Flash::Vergelijking> na);
using Gelezen = std::vector<uint8_t>;
Taak lees(uint32_t adres, uint64_t bytes, Na<Gelezen> na);
Taak wis(Na<Flash::Gewist> na);
// Writes into RAM while the core runs (the watch's edits); flash is refused.
// With a mask only its bits change (see Geheugen::schrijfRam).
Taak schrijfRam(uint32_t adres, std::vector<uint8_t> bytes, Na<Leeg> na,
                std::vector<uint8_t> masker = {});
Taak halt(Na<Leeg> na = {});
Taak go(Na<Leeg> na = {});
Taak reset(int type, unsigned vertragingMs, Na<Leeg> na = {});
using Probes = std::vector<JLINKARM_EMU_CONNECT_INFO>;
Taak probes(bool usb, bool ip, Na<Probes> na);
Taak updateFirmware();
using SwoSnelheden = std::vector<uint32_t>;
Taak swoSnelheden(uint32_t cpuFrequentie, Na<SwoSnelheden> na);
// The SWO speed a capture would run at (Hz), or refused (see Swo::kies).
Taak kiesSwoSnelheid(uint32_t cpuFrequentie, uint32_t snelheidHz, Na<uint32_t> na);
Taak converteer(const wxString& armDir, const wxString& bron, const wxString& doel,
                Na<Flash::Geconverteerd> na);
// Loads the library (with the line naming it), for work that needs it
// before anything else; with `rtt` the library must have RTT too (failed,
// without the library, after the line that says it has not).
Taak laadBibliotheek(bool rtt, Na<Leeg> na);

} // namespace taken
