/*
 * A fixed table of simulated boards, built once on first use, with a lookup by name and a display
 * name for each core code. maakTabel fills each entry in the field order of Apparaat; apparaten()
 * hands out that one table, zoekApparaat returns an index into it and coreNaam maps the core
 * constants the entries use.
 */
#include "apparaten.h"

#include <algorithm>
#include <cctype>

namespace sim {
namespace {
// Stored in Apparaat::coreCode; coreNaam recognises only these three.
const uint32_t cortexM0 = 0x060000FF;
const uint32_t cortexM3 = 0x030000FF;
const uint32_t cortexM4 = 0x0E0000FF;

// An area of equal sectors: gelijk(64, 1024) gives 64 sectors of 1 KiB, 64 KiB in all.
std::vector<uint32_t> gelijk(uint32_t aantal, uint32_t grootte) {
    return std::vector<uint32_t>(aantal, grootte);
}

std::vector<Apparaat> maakTabel() {
    std::vector<Apparaat> t;
    t.push_back({"STM32F103ZE",
                 cortexM3,
                 0x1BA01477,
                 {{0xE0042000, 0x10036414}, {0x1FFFF7E0, 0x066DFF34}},
                 {{0x08000000, gelijk(256, 2048)}},
                 0x20000000,
                 64 * 1024});
    t.push_back({"STM32F051R8",
                 cortexM0,
                 0x0BB11477,
                 {{0x40015800, 0x20006440}, {0x1FFFF7AC, 0x0041002B}},
                 {{0x08000000, gelijk(64, 1024)}},
                 0x20000000,
                 8 * 1024});
    // Sectors of unequal size: four of 16 KiB, one of 64 KiB and seven of 128 KiB, so 64 + 64 +
    // 896 = 1024 KiB from 0x08000000.
    std::vector<uint32_t> f4 = gelijk(4, 16 * 1024);
    f4.push_back(64 * 1024);
    for (int i = 0; i < 7; ++i)
        f4.push_back(128 * 1024);
    t.push_back({"STM32F407VG",
                 cortexM4,
                 0x2BA01477,
                 {{0xE0042000, 0x10076413}, {0x1FFF7A10, 0x00330038}},
                 {{0x08000000, f4}},
                 0x20000000,
                 128 * 1024});
    t.push_back({"STM32L476RG",
                 cortexM4,
                 0x2BA01477,
                 {{0xE0042000, 0x10076415}, {0x1FFF7590, 0x00440027}},
                 {{0x08000000, gelijk(512, 2048)}},
                 0x20000000,
                 96 * 1024});
    // Flash here begins at address 0, and the board has no identification registers.
    t.push_back({"nRF52832_xxAA",
                 cortexM4,
                 0x2BA01477,
                 {},
                 {{0x00000000, gelijk(128, 4096)}},
                 0x20000000,
                 64 * 1024});
    // Test boards for the erase paths.
    t.push_back({"SIM_THREE_AREAS",
                 cortexM3,
                 0x1BA01477,
                 {},
                 {{0x08000000, gelijk(16, 1024)},
                  {0x08100000, gelijk(8, 1024)},
                  {0x08200000, gelijk(4, 1024)}},
                 0x20000000,
                 16 * 1024});
    // A board with no flash areas at all; the next has 33 areas of one 1 KiB sector each, 0x10000
    // apart, so the last starts at 0x08200000.
    t.push_back({"SIM_NO_FLASH", cortexM3, 0x1BA01477, {}, {}, 0x20000000, 16 * 1024});
    std::vector<FlashGebied> veel;
    for (uint32_t i = 0; i < 33; ++i)
        veel.push_back({0x08000000 + i * 0x10000, gelijk(1, 1024)});
    t.push_back({"SIM_33_AREAS", cortexM3, 0x1BA01477, {}, veel, 0x20000000, 16 * 1024});
    return t;
}

std::string hoofdletters(std::string s) {
    // The cast to unsigned char keeps toupper defined for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}
} // namespace

const std::vector<Apparaat>& apparaten() {
    // A function-local static is built on the first call only, once even when first calls come
    // from several threads; later calls get the same table.
    static const std::vector<Apparaat> tabel = maakTabel();
    return tabel;
}

int zoekApparaat(const std::string& naam) {
    const std::string gezocht = hoofdletters(naam);
    const auto& tabel = apparaten();
    int beste = -1;
    size_t besteLengte = 0;
    // The longest table name that begins the query wins: "stm32f103zet6" becomes "STM32F103ZET6",
    // which begins with "STM32F103ZE" (11 characters), so that entry is chosen. A query shorter
    // than a table name never matches it, and on equal length the earlier entry is kept.
    for (size_t i = 0; i < tabel.size(); ++i) {
        const std::string kandidaat = hoofdletters(tabel[i].naam);
        if (gezocht.compare(0, kandidaat.size(), kandidaat) == 0 &&
            kandidaat.size() > besteLengte) {
            beste = static_cast<int>(i);
            besteLengte = kandidaat.size();
        }
    }
    return beste;
}

const char* coreNaam(uint32_t coreCode) {
    switch (coreCode) {
    case cortexM0:
        return "Cortex-M0";
    case cortexM3:
        return "Cortex-M3";
    case cortexM4:
        return "Cortex-M4";
    default:
        return "Unknown core";
    }
}

} // namespace sim
