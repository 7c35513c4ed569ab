/*
 * Moves each configured variable on by its law while the core runs and writes the result into the
 * RAM image in its type's little-endian bytes. Time is taken between successive calls to bij, so
 * calls need nondecreasing instants. Counters keep their exact value in tellers, while the sine,
 * block and random laws derive from the total run time or the generator alone.
 */
#include "variabelen.h"

#include <cmath>
#include <cstring>

namespace sim {

Variabelen::Variabelen(std::vector<VariabeleInstelling> instellingen, Klok::time_point nu)
    : lijst(std::move(instellingen)), tellers(lijst.size(), 0.0), vorige(nu) {}

namespace {
// The value as the variable's type stores it, little-endian.
void zet(uint8_t* doel, VariabeleInstelling::Soort soort, double v) {
    // w gathers the bits to store; n is the byte count, 4 unless the type says otherwise.
    uint64_t w = 0;
    size_t n = 4;
    switch (soort) {
    case VariabeleInstelling::Soort::U8:
        // Going through int64_t makes the narrowing wrap: 257.0 stores 1 and -1.0 stores 255.
        w = static_cast<uint8_t>(static_cast<int64_t>(v));
        n = 1;
        break;
    case VariabeleInstelling::Soort::U16:
        w = static_cast<uint16_t>(static_cast<int64_t>(v));
        n = 2;
        break;
    case VariabeleInstelling::Soort::U32:
        w = static_cast<uint32_t>(static_cast<int64_t>(v));
        break;
    case VariabeleInstelling::Soort::I32:
        // Stored as two's-complement bits, so -2 becomes the four bytes FE FF FF FF.
        w = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int64_t>(v)));
        break;
    case VariabeleInstelling::Soort::F32: {
        const float f = static_cast<float>(v);
        uint32_t b;
        std::memcpy(&b, &f, 4);
        w = b;
        break;
    }
    case VariabeleInstelling::Soort::F64:
        std::memcpy(&w, &v, 8);
        n = 8;
        break;
    }
    for (size_t i = 0; i < n; ++i)
        doel[i] = static_cast<uint8_t>(w >> (8 * i));
}
} // namespace

void Variabelen::bij(Klok::time_point nu, bool loopt, std::vector<uint8_t>& ram,
                     uint32_t ramStart) {
    // vorige moves on even while halted, so halted time is never counted by a later call.
    const double stap = std::chrono::duration<double>(nu - vorige).count();
    vorige = nu;
    if (!loopt || stap <= 0)
        return; // a halted core leaves its variables as they are
    looptijd += stap;
    constexpr double tweePi = 6.283185307179586;
    for (size_t i = 0; i < lijst.size(); ++i) {
        const VariabeleInstelling& v = lijst[i];
        // The address test comes first because v.adres - ramStart is unsigned and would wrap for
        // an address below RAM.
        if (v.adres < ramStart || v.adres - ramStart + v.grootte() > ram.size())
            continue;
        uint8_t* plaats = &ram[v.adres - ramStart];
        double waarde = 0;
        switch (v.wet) {
        case VariabeleInstelling::Wet::Teller: {
            // From what RAM holds now: a value the host wrote counts on from there.
            double huidig = tellers[i];
            uint8_t nu8[8];
            // The kept counter is re-encoded and compared with RAM's bytes; a difference means
            // something else wrote there, and the decoded RAM value becomes the new start.
            std::memcpy(nu8, plaats, v.grootte());
            uint8_t verwacht[8];
            zet(verwacht, v.soort, huidig);
            if (std::memcmp(nu8, verwacht, v.grootte()) != 0) {
                uint64_t w = 0;
                for (size_t b = 0; b < v.grootte() && b < 8; ++b)
                    w |= uint64_t{nu8[b]} << (8 * b);
                if (v.soort == VariabeleInstelling::Soort::F32) {
                    float f;
                    const auto x = static_cast<uint32_t>(w);
                    std::memcpy(&f, &x, 4);
                    huidig = f;
                } else if (v.soort == VariabeleInstelling::Soort::F64) {
                    std::memcpy(&huidig, &w, 8);
                } else if (v.soort == VariabeleInstelling::Soort::I32) {
                    huidig = static_cast<int32_t>(static_cast<uint32_t>(w));
                } else {
                    // U8, U16 and U32 are read back as unsigned.
                    huidig = static_cast<double>(w);
                }
            }
            waarde = huidig + v.a * stap;
            // Integers wrap as the firmware's would.
            if (v.soort != VariabeleInstelling::Soort::F32 &&
                v.soort != VariabeleInstelling::Soort::F64) {
                // The range is 2 to the power of 8 times the size. For a U8 counter at 250 with a
                // = 20 per second, after 0.5 s the value is 260, and fmod gives 4.
                const double bereik = std::ldexp(1.0, static_cast<int>(8 * v.grootte()));
                waarde = std::fmod(waarde, bereik);
                // fmod keeps the sign, so a U8 counter that reaches -3 wraps to 253.
                if (waarde < 0)
                    waarde += bereik;
            }
            tellers[i] = waarde;
            break;
        }
        case VariabeleInstelling::Wet::Sinus:
            // Amplitude a at b cycles per second of run time, not wall time.
            waarde = v.a * std::sin(tweePi * v.b * looptijd);
            break;
        case VariabeleInstelling::Wet::Blok:
            // A block wave with c cycles per second, a in the first half and b in the second; with
            // c = 2 and 0.3 s run, fmod gives 0.6, so the value is b.
            waarde = std::fmod(looptijd * v.c, 1.0) < 0.5 ? v.a : v.b;
            break;
        case VariabeleInstelling::Wet::Toeval:
            // The generator has a fixed seed, so every run yields the same sequence.
            waarde = std::uniform_real_distribution<double>(v.a, v.b)(toeval);
            break;
        }
        zet(plaats, v.soort, waarde);
    }
}

} // namespace sim
