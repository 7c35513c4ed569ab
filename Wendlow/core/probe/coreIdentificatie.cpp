/*
 * Identifies the target behind the probe and turns what it finds into display texts. The
 * constructor fills two maps, both keyed by STM32 device ID, from one table. identificeer reads
 * the ID code and core code and picks where the device-ID register is read. geefFamilie reads and
 * masks the device ID that geefSTM32IDentificatie and geefSTM32UniqueID look up, so it must run
 * before them. The voltage and unique ID are kept for the number getters only once their texts are
 * asked for.
 */
#include "probe/coreIdentificatie.h"

namespace {
// One row per family: the device ID that is read, its display name, and the address its unique ID
// is read from.
struct Stm32Familie {
    uint32_t id;
    const char* tekst;
    uint32_t uniekAdres;
};
const Stm32Familie families[] = {
    {0x440, "STM32 F05x entry Level Cortex-M0", 0x1FFFF7AC},
    {0x448, "STM32 F07x entry Level Cortex-M0", 0x1FFFF7AC},
    {0x412, "STM32 F1 Low Density", 0x1FFFF7E0},
    {0x410, "STM32 F1 Medium Density", 0x1FFFF7E0},
    {0x414, "STM32 F1 High Density", 0x1FFFF7E0},
    {0x428, "STM32 F1 Very Large High Density Cortex-M3", 0x1FFFF7E0},
    {0x418, "STM32 F1 Connectivity Line Cortex-M3", 0x1FFFF7E0},
    {0x420, "STM32 F1 Very Large Medium Density Cortex-M3", 0x1FFFF7E0},
    {0x411, "STM32 F2 High Performance Cortex-M3", 0x1FFF7A10},
    {0x422, "STM32 F30x Mixed Signal Cortex-M4", 0x1FFFF7AC},
    {0x432, "STM32 F37x Mixed Signal Cortex-M4", 0x1FFFF7AC},
    {0x413, "STM32 F40/1x High Performance Cortex-M4", 0x1FFF7A10},
    {0x431, "STM32 F411 Dynamic Efficiency Cortex-M4", 0x1FFF7A10},
    {0x419, "STM32 F42/3x High Performance Cortex-M4", 0x1FFF7A10},
    {0x449, "STM32F7 series of very high-performance MCUs with ARM Cortex-M7 core", 0x1FF0F420},
    {0x417, "STM32 L0 Ultra Low Power Cortex-M0+", 0x1FF80050},
    {0x416, "STM32 L1 Low Power Medium Density Cortex-M3", 0x1FFFF7E0},
    {0x436, "STM32 L1 Low Power High Density Cortex-M3", 0x1FFFF7E0},
    {0x415, "STM32 L4 Ultra Low Power Cortex-M4F", 0x1FFF7590},
};

// Cortex-M0 and M0+ keep their device-ID register elsewhere.
const uint32_t idCodeCortexM0 = 0x0BB11477;
const uint32_t idCodeCortexM0Plus = 0x0BC11477;
const uint32_t coreCodeCortexM4 = 0x0E0000FF;
} // namespace

// Both maps take the same key, so a family's name and its unique-ID address are found with one
// device ID.
JLinkCoreIdentificatie::JLinkCoreIdentificatie() {
    for (const auto& f : families) {
        stm32Familie[f.id] = f.tekst;
        stm32UniqueIDAdres[f.id] = f.uniekAdres;
    }
}

void JLinkCoreIdentificatie::identificeer(const JLinkApi& api) {
    jlink = &api;
    deviceID = 0; // nothing of the previous target may show
    // Cleared so that uniekID and spanningMv stay empty for this target until their texts are
    // asked for again.
    uniek.reset();
    spanning.reset();
    idCode = jlink->JLINKARM_GetId();
    coreCode = jlink->JLINKARM_CORE_GetFound();
    // Only the M0 and M0+ ID codes select the first address. Any other code selects the second,
    // including 0 when nothing answered.
    chipIDAdres =
        (idCode == idCodeCortexM0 || idCode == idCodeCortexM0Plus) ? 0x40015800 : 0xE0042000;
}

wxString JLinkCoreIdentificatie::geefCoreID() const {
    if (coreCode == 0)
        return "ARM Core ID 0x0 : Is your cable plugged in correctly?";
    return wxString::Format("ARM Core ID 0x%.8x", coreCode);
}

wxString JLinkCoreIdentificatie::geefCoreNaam() const {
    if (coreCode == 0)
        return "Unknown core name";
    return wxString::Format("Core Type : %s (0x%.8x)", kaleCoreNaam(), coreCode);
}

wxString JLinkCoreIdentificatie::kaleCoreNaam() const {
    if (coreCode == 0)
        return wxString();
    // The buffer is zeroed and its last byte forced to zero, so a name that fills all 50 bytes
    // still ends there.
    char naam[50] = {};
    jlink->JLINKARM_Core2CoreName(coreCode, naam, sizeof naam);
    naam[sizeof naam - 1] = '\0';
    return wxString::FromAscii(naam);
}

wxString JLinkCoreIdentificatie::geefChipID() const {
    return wxString::Format("Chip ID : 0x%08x", idCode);
}

wxString JLinkCoreIdentificatie::geefCoreSpanning() const {
    JLINKARM_HW_STATUS status = {};
    if (jlink->JLINKARM_GetHWStatus(&status) != 0)
        return "Unknown target voltage";
    const unsigned v = status.VTarget;
    spanning = v;
    // The voltage is formatted from millivolts with three zero-padded decimals: 3300 gives
    // "3.300V" and 3050 gives "3.050V".
    return wxString::Format("VTarget : %d.%.3dV", v / 1000, v % 1000);
}

int JLinkCoreIdentificatie::geefFamilie() {
    // The result is the number of words read: a failed read leaves the
    // family unknown.
    if (jlink->JLINKARM_ReadMemU32(chipIDAdres, 1, &deviceID, nullptr) != 1)
        deviceID = 0;
    // Only the low 12 bits are kept: a word of 0x10016413 gives 0x413. A failed read leaves 0,
    // which matches no row.
    deviceID &= 0xFFF;
    if (deviceID == 0x411 && coreCode == coreCodeCortexM4)
        deviceID = 0x413; // F4 revision A reports the F2's ID
    const auto gevonden = stm32UniqueIDAdres.find(deviceID);
    // The result is STM32 only for a device ID in the table whose unique-ID address is not zero.
    return (gevonden != stm32UniqueIDAdres.end() && gevonden->second != 0) ? STM32 : Onbekend;
}

wxString JLinkCoreIdentificatie::geefSTM32IDentificatie() {
    const auto gevonden = stm32Familie.find(deviceID);
    return gevonden != stm32Familie.end() ? gevonden->second : wxString();
}

wxString JLinkCoreIdentificatie::geefSTM32UniqueID() {
    const auto gevonden = stm32UniqueIDAdres.find(deviceID);
    uint32_t woord = 0;
    if (jlink->JLINKARM_ReadMemU32(gevonden != stm32UniqueIDAdres.end() ? gevonden->second : 0, 1,
                                   &woord, nullptr) != 1)
        return "Unique ID:  unknown";
    // Only a successful read fills uniek, so a failed read leaves it empty.
    uniek = woord;
    return wxString::Format("Unique ID:  0x%.8x", woord);
}
