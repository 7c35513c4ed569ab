#pragma once
// The memory view's contents: a range of target memory as last read, which
// bytes changed since the read before, and which parts could not be read.
// Read in chunks of its own on KiB boundaries, so a failure names the part
// that failed.
#include <cstdint>
#include <utility>
#include <vector>
#include <wx/string.h>

#include "watch/bemonsteraar.h"

namespace watch {

class GeheugenBeeld {
public:
    static constexpr uint32_t maximum = 64 * 1024;
    static constexpr uint32_t stuk = 1024; // bytes a read

    // A new range: nothing read yet.
    void zet(uint32_t adres, uint32_t lengte);
    uint32_t adres() const { return begin; }
    uint32_t lengte() const { return static_cast<uint32_t>(bytes.size()); }
    // The reads of the range, one per chunk.
    std::vector<Bemonsteraar::Plek> plekken() const;

    // The last sample of a stream over plekken() with gat 0 and maximum stuk.
    void neem(const Monsters& m);
    bool gelezen() const { return gelezenOoit; }
    bool geldig(uint32_t i) const { return goed[stukVan(i)] != 0; }
    bool veranderd(uint32_t i) const { return anders[i] != 0; }
    uint8_t byte(uint32_t i) const { return bytes[i]; }
    // The ranges that failed at the last read, as first and last address.
    std::vector<std::pair<uint32_t, uint32_t>> mislukt() const;

    // Row r of 16 bytes: "20000010  41 42 … |AB..|", -- before the first
    // read, ?? where the last read failed.
    size_t rijen() const { return (bytes.size() + 15) / 16; }
    wxString rij(size_t r) const;

private:
    // Chunks lie on KiB boundaries of the address space, as memory ends do.
    size_t stukVan(uint32_t i) const { return (uint64_t{begin} + i) / stuk - begin / stuk; }
    uint32_t begin = 0;
    std::vector<uint8_t> bytes, anders, goed;
    bool gelezenOoit = false;
};

} // namespace watch
