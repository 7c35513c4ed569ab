#include "swoDraad.h"

#include <algorithm>
#include <cstring>

namespace sim {

namespace {
// The ITM's own FIFO: a few packets. A tick that finds it this full is lost
// and an overflow packet takes its place, as the hardware does.
constexpr size_t fifoBytes = 64;
} // namespace

SwoDraad::SwoDraad(const SwoInstellingen& instellingen, uint32_t cpuHz, uint32_t swoHz,
                   uint32_t poortMasker, bool passend, Klok::time_point nu)
    : in(instellingen), bron(cpuHz / 1000 * std::max(instellingen.tikMs, 1u)),
      bytesPerSeconde(swoHz / 10.0), masker(poortMasker), passend(passend), vorige(nu) {
    onderweg = ItmBron::sync();
}

void SwoDraad::bij(Klok::time_point nu, bool loopt) {
    const double verstreken = std::chrono::duration<double>(nu - vorige).count();
    vorige = nu;
    if (verstreken <= 0)
        return;
    const double tikSeconden = std::max(in.tikMs, 1u) / 1000.0;
    const double doel = draadTijd + verstreken;
    if (loopt) {
        // The ticks of the time the core ran, each at its moment on the line.
        const double firmwareEinde = firmwareTijd + verstreken;
        const double verschuiving = draadTijd - firmwareTijd;
        while ((tikken + 1) * tikSeconden <= firmwareEinde) {
            ++tikken;
            stuur(tikken * tikSeconden + verschuiving);
            if (onderweg.size() > fifoBytes)
                onderweg += '\x70';
            else
                onderweg += bron.tik(in.overflowElke, masker);
        }
        firmwareTijd = firmwareEinde;
    }
    stuur(doel);
}

void SwoDraad::stuur(double tot) {
    if (tot <= draadTijd)
        return;
    draadKrediet += (tot - draadTijd) * bytesPerSeconde;
    draadTijd = tot;
    const size_t n = std::min(onderweg.size(), static_cast<size_t>(draadKrediet));
    // A line with nothing to send does not save up for later.
    draadKrediet = onderweg.size() > n ? draadKrediet - static_cast<double>(n) : 0;
    for (size_t i = 0; i < n; ++i) {
        uint8_t b = static_cast<uint8_t>(onderweg[i]);
        ++overgedragen;
        if (!passend)
            b = static_cast<uint8_t>(toeval()); // sampled at the wrong rate
        else if (in.bederfElke && overgedragen % in.bederfElke == 0)
            b ^= static_cast<uint8_t>(1u << (toeval() % 8));
        if (buffer.size() < in.bufferBytes)
            buffer += static_cast<char>(b);
    }
    onderweg.erase(0, n);
}

size_t SwoDraad::lees(uint8_t* doel, size_t vanaf, size_t aantal) const {
    if (vanaf >= buffer.size())
        return 0;
    const size_t n = std::min(aantal, buffer.size() - vanaf);
    std::memcpy(doel, buffer.data() + vanaf, n);
    return n;
}

void SwoDraad::verwijder(size_t aantal) {
    buffer.erase(0, std::min(aantal, buffer.size()));
}

} // namespace sim
