#pragma once
// The target's memory through the probe: read back in chunks with progress
// (refused before anything is read when the range lies beyond the address
// space or the device's memory), read while the core runs, and written into
// RAM.
#include <cstdint>
#include <optional>
#include <vector>

#include "probe/sessieBasis.h"

class Geheugen {
public:
    explicit Geheugen(SessieBasis& basis) : basis(basis) {}

    static constexpr uint32_t stukGrootte = 64 * 1024;

    // `bytes` from `adres`, a chunk at a time; a cancel stops between chunks.
    Uitkomst<std::vector<uint8_t>> lees(uint32_t adres, uint64_t bytes, Voortgang& voortgang);
    // Done when the range may be read; refused, with the line that says
    // why, when it lies beyond the address space or the device's memory.
    Uitkomst<Leeg> magLezen(uint32_t adres, uint64_t bytes);
    // Whether the range lies in one memory area (flash or RAM) of the
    // device; true when the library names none to check against.
    bool inGeheugen(uint32_t adres, uint64_t bytes);
    // The bytes of all the device's flash areas; nothing when it names none.
    std::optional<uint64_t> flashGrootte();

    // While the core runs: the bytes read, or < 0 without a line (the one
    // who reads says which range failed).
    int leesLive(uint32_t adres, uint32_t bytes, uint8_t* uit);
    // Into RAM only: flash, and memory the device lacks, are refused with a
    // line. With a mask, only its bits change (a bit field): the bytes are
    // read first and the others written back as they were.
    Uitkomst<Leeg> schrijfRam(uint32_t adres, const std::vector<uint8_t>& bytes,
                              const std::vector<uint8_t>& masker = {});

private:
    SessieBasis& basis;
};
