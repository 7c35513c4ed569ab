#pragma once
// Sampling the watched variables: their ranges merged into as few reads as
// neighbouring addresses allow, each sample read straight into one buffer
// (the reads side by side) where every variable finds its bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace watch {

class Bemonsteraar {
public:
    struct Plek {
        uint32_t adres = 0, grootte = 0;
    };
    // Two ranges less than `gat` bytes apart are read as one (overlapping
    // ones always), up to `maximum` bytes a read.
    explicit Bemonsteraar(const std::vector<Plek>& plekken, uint32_t gat = 64,
                          uint32_t maximum = 1024);

    struct Lezing {
        uint32_t adres = 0, grootte = 0, offset = 0; // offset in a sample's bytes
    };
    const std::vector<Lezing>& lezingen() const { return reeks; }
    // Bytes of one sample: all the reads side by side.
    uint32_t breedte() const { return totaal; }
    // Where variable `i` is in a sample, and which read brings it.
    uint32_t offset(size_t i) const { return plaats[i].offset; }
    uint32_t lezing(size_t i) const { return plaats[i].lezing; }

    // One sample into `bytes` (breedte() of them); `gelukt[k]` says whether
    // read k succeeded. `lees(adres, grootte, doel)` answers bytes read or < 0.
    template <class Lees> void neem(Lees&& lees, uint8_t* bytes, uint8_t* gelukt) const {
        for (size_t k = 0; k < reeks.size(); ++k) {
            const Lezing& l = reeks[k];
            gelukt[k] = lees(l.adres, l.grootte, bytes + l.offset) == static_cast<int>(l.grootte);
        }
    }

private:
    struct Plaats {
        uint32_t offset = 0, lezing = 0;
    };
    std::vector<Lezing> reeks;
    std::vector<Plaats> plaats;
    uint32_t totaal = 0;
};

// Samples as a stream hands them over: rows of breedte() bytes and, per
// row, one success byte per read.
struct Monsters {
    uint32_t breedte = 0, lezingen = 0;
    std::vector<double> t; // seconds since the sampling began
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> gelukt;
    size_t aantal() const { return t.size(); }
    const uint8_t* rij(size_t i) const { return bytes.data() + i * breedte; }
    bool goed(size_t i, uint32_t lezing) const { return gelukt[i * lezingen + lezing] != 0; }
};

} // namespace watch
