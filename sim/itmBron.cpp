#include "itmBron.h"

namespace sim {

namespace {
// Local timestamp with continuation bytes, relation 0 (in step with the data).
std::string tijd(uint32_t delta) {
    std::string uit(1, static_cast<char>(0xC0));
    do {
        uint8_t b = delta & 0x7F;
        delta >>= 7;
        if (delta)
            b |= 0x80;
        uit += static_cast<char>(b);
    } while (delta && uit.size() < 5);
    return uit;
}

// Text on a stimulus port, four bytes to a packet where it can.
std::string tekstOp(unsigned poort, const std::string& tekst) {
    std::string uit;
    size_t i = 0;
    for (; i + 4 <= tekst.size(); i += 4) {
        uit += static_cast<char>((poort << 3) | 0x03);
        uit += tekst.substr(i, 4);
    }
    for (; i < tekst.size(); ++i) {
        uit += static_cast<char>((poort << 3) | 0x01);
        uit += tekst[i];
    }
    return uit;
}

// A PC sample from the DWT: hardware source 2, four bytes.
std::string pcMonster(uint32_t pc) {
    std::string uit(1, static_cast<char>((2 << 3) | 0x04 | 0x03));
    for (int i = 0; i < 4; ++i)
        uit += static_cast<char>((pc >> (8 * i)) & 0xFF);
    return uit;
}
} // namespace

std::string ItmBron::sync() {
    return std::string("\0\0\0\0\0\x80", 6);
}

std::string ItmBron::tik(unsigned overflowElke, uint32_t poortMasker) {
    const long n = ++nummer;
    std::string uit;
    if (poortMasker & 1u)
        uit += tekstOp(0, "tick " + std::to_string(n) + "\n");
    if (n % 5 == 0 && (poortMasker & 2u))
        uit += tekstOp(1, "temperature " + std::to_string(20 + n % 7) + " C\n");
    if (n % 7 == 0 && (poortMasker & 4u))
        uit += tekstOp(2, "state " + std::to_string(n % 3) + "\n");
    if (n % 10 == 0)
        uit += pcMonster(0x08000100u + static_cast<uint32_t>(n % 64) * 2);
    if (overflowElke && n % overflowElke == 0)
        uit += '\x70'; // a busy wire loses a packet now and then
    return uit + tijd(cycles);
}

std::string ItmBron::tekst() const {
    return "ITM ch0: tick " + std::to_string(nummer) + "\n";
}

} // namespace sim
