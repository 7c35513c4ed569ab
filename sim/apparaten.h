#pragma once
// The boards the simulator knows: core, debug-port ID, the chip's
// identification registers and its memory map.
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

struct FlashGebied {
    uint32_t start;
    std::vector<uint32_t> sectoren; // sizes, in address order
    uint32_t grootte() const {
        uint32_t som = 0;
        for (uint32_t s : sectoren)
            som += s;
        return som;
    }
};

struct Register {
    uint32_t adres;
    uint32_t waarde;
};

struct Apparaat {
    std::string naam;
    uint32_t coreCode;
    uint32_t idCode;
    std::vector<Register> registers; // device ID, unique ID
    std::vector<FlashGebied> flash;
    uint32_t ramStart;
    uint32_t ramGrootte;
};

const std::vector<Apparaat>& apparaten();
// Case-insensitive; a name that extends a table name (STM32F103ZET6)
// selects it. -1 when unknown.
int zoekApparaat(const std::string& naam);
const char* coreNaam(uint32_t coreCode);

} // namespace sim
