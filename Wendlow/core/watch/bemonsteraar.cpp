/*
 * Groups the watched variables' address ranges into reads and lays those reads end to end in one
 * sample buffer. Each variable's byte offset in that buffer is recorded, along with the read that
 * brings it.
 */
#include "watch/bemonsteraar.h"

#include <algorithm>
#include <numeric>

namespace watch {

Bemonsteraar::Bemonsteraar(const std::vector<Plek>& plekken, uint32_t gat, uint32_t maximum)
    : plaats(plekken.size()) {
    std::vector<size_t> volgorde(plekken.size());
    std::iota(volgorde.begin(), volgorde.end(), 0);
    // Ranges are visited in address order so that each range only has to be checked against the
    // read being built. plaats is still indexed by the caller's order.
    std::sort(volgorde.begin(), volgorde.end(),
              [&](size_t a, size_t b) { return plekken[a].adres < plekken[b].adres; });
    uint64_t eind = 0; // of the read being built
    for (const size_t i : volgorde) {
        const Plek& p = plekken[i];
        const uint64_t pEind = uint64_t{p.adres} + p.grootte;
        // A range joins the current read if it starts before eind + gat and the read then spans at
        // most maximum bytes. For example, a read 0x100-0x110 with gat 64 takes a range at 0x140,
        // since 0x140 < 0x150.
        const bool erbij = !reeks.empty() && p.adres < eind + gat &&
                           std::max(eind, pEind) - reeks.back().adres <= maximum;
        if (!erbij) {
            // A new read's offset is the sum of all earlier reads' sizes.
            if (!reeks.empty())
                totaal += reeks.back().grootte;
            reeks.push_back({p.adres, p.grootte, totaal});
            eind = pEind;
        } else {
            eind = std::max(eind, pEind);
            reeks.back().grootte = static_cast<uint32_t>(eind - reeks.back().adres);
        }
        plaats[i] = {reeks.back().offset + (p.adres - reeks.back().adres),
                     static_cast<uint32_t>(reeks.size() - 1)};
    }
    // The last read's size is added here, so totaal covers every read.
    if (!reeks.empty())
        totaal += reeks.back().grootte;
}

} // namespace watch
