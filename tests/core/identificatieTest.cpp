#include <cstring>
#include <gtest/gtest.h>
#include <map>

#include "probe/coreIdentificatie.h"
#include "probe/versieTeksten.h"

namespace {
// What the library answers in these tests; branches no simulated board has.
struct Antwoorden {
    // Defaults give a found core, a successful hardware status and a voltage in millivolts: 3300
    // shows as "3.300V" and 50 as "0.050V".
    uint32_t idCode = 0x2BA01477;
    uint32_t coreCode = 0x0E0000FF;
    int hwStatus = 0;
    uint16_t spanning = 3300;
    // Address to word. A read of any address not in the map fails.
    std::map<uint32_t, uint32_t> geheugen;
    // Each read address in call order. Front() is the first register the identification reads.
    std::vector<uint32_t> gelezenAdressen;
} antwoorden;

// The lambdas capture nothing, so they can only reach the answers through the global.
JLinkApi nepBibliotheek() {
    JLinkApi api;
    api.JLINKARM_GetId = [] { return antwoorden.idCode; };
    api.JLINKARM_CORE_GetFound = [] { return antwoorden.coreCode; };
    // The name is the same for every core code, so only the codes in the tests decide the other
    // texts.
    api.JLINKARM_Core2CoreName = [](U32, char* buffer, unsigned grootte) {
        std::strncpy(buffer, "Cortex-M4", grootte);
    };
    api.JLINKARM_GetHWStatus = [](JLINKARM_HW_STATUS* s) {
        s->VTarget = antwoorden.spanning;
        return antwoorden.hwStatus;
    };
    // On a miss it returns -1 and leaves *data as it was.
    api.JLINKARM_ReadMemU32 = [](U32 adres, U32, U32* data, U8*) {
        antwoorden.gelezenAdressen.push_back(adres);
        const auto it = antwoorden.geheugen.find(adres);
        if (it == antwoorden.geheugen.end())
            return -1; // nothing written: the old value stays
        *data = it->second;
        return 1;
    };
    return api;
}

struct Identificatie : testing::Test {
    // The global outlives each test, so this keeps one test's answers out of the next.
    void SetUp() override { antwoorden = Antwoorden{}; }
    JLinkApi api = nepBibliotheek();
    JLinkCoreIdentificatie id;
};
} // namespace

TEST_F(Identificatie, GeenCoreGevonden) {
    antwoorden.coreCode = 0;
    id.identificeer(api);
    // With a core code of 0, the texts point at the cable and an unknown name, while the chip ID
    // still shows in lowercase hex.
    EXPECT_EQ(id.geefCoreID(), "ARM Core ID 0x0 : Is your cable plugged in correctly?");
    EXPECT_EQ(id.geefCoreNaam(), "Unknown core name");
    EXPECT_EQ(id.geefChipID(), "Chip ID : 0x2ba01477");
}

TEST_F(Identificatie, CoreEnSpanning) {
    id.identificeer(api);
    EXPECT_EQ(id.geefCoreID(), "ARM Core ID 0x0e0000ff");
    EXPECT_EQ(id.geefCoreNaam(), "Core Type : Cortex-M4 (0x0e0000ff)");
    EXPECT_EQ(id.geefCoreSpanning(), "VTarget : 3.300V");
    // No new identificeer comes first: the voltage text follows the hardware status at the time of
    // the getter's call, and a negative status gives the unknown text.
    antwoorden.spanning = 50;
    EXPECT_EQ(id.geefCoreSpanning(), "VTarget : 0.050V");
    antwoorden.hwStatus = -1;
    EXPECT_EQ(id.geefCoreSpanning(), "Unknown target voltage");
}

// Each row gives the device ID register and the word in it, the expected family and text, and the
// address of the unique ID. In the last row, word 0x10000430 gives family 3 and an empty text.
TEST_F(Identificatie, FamiliesUitHetDeviceIdRegister) {
    const struct {
        uint32_t idCode, coreCode, register_, woord;
        int familie;
        const char* tekst;
        uint32_t uniekAdres;
    } gevallen[] = {
        {0x2BA01477, 0x0E0000FF, 0xE0042000, 0x10006411, 0,
         "STM32 F40/1x High Performance Cortex-M4", 0x1FFF7A10},
        {0x1BA01477, 0x030000FF, 0xE0042000, 0x20000411, 0, "STM32 F2 High Performance Cortex-M3",
         0x1FFF7A10},
        {0x1BA01477, 0x030000FF, 0xE0042000, 0x10000436, 0,
         "STM32 L1 Low Power High Density Cortex-M3", 0x1FFFF7E0},
        {0x0BB11477, 0x060000FF, 0x40015800, 0x20006440, 0, "STM32 F05x entry Level Cortex-M0",
         0x1FFFF7AC},
        {0x0BC11477, 0x060100FF, 0x40015800, 0x10006417, 0, "STM32 L0 Ultra Low Power Cortex-M0+",
         0x1FF80050},
        {0x1BA01477, 0x030000FF, 0xE0042000, 0x10000430, 3, "", 0},
    };
    for (const auto& g : gevallen) {
        // Also clears gelezenAdressen, so front() is this case's first read and not one from an
        // earlier case.
        antwoorden = Antwoorden{};
        antwoorden.idCode = g.idCode;
        antwoorden.coreCode = g.coreCode;
        antwoorden.geheugen[g.register_] = g.woord;
        // The word 0x12AB shows as eight hex digits in the unique ID text.
        antwoorden.geheugen[g.uniekAdres] = 0x12AB;
        JLinkCoreIdentificatie nieuw;
        nieuw.identificeer(api);
        EXPECT_EQ(nieuw.geefFamilie(), g.familie) << std::hex << g.woord;
        EXPECT_EQ(antwoorden.gelezenAdressen.front(), g.register_);
        EXPECT_EQ(nieuw.geefSTM32IDentificatie(), g.tekst);
        if (g.familie == 0) {
            EXPECT_EQ(nieuw.geefSTM32UniqueID(), "Unique ID:  0x000012ab");
        }
    }
}

// The same object identifies the next target: a read that fails then must
// not leave the earlier board's family or unique ID on show.
TEST_F(Identificatie, MisluktLezenToontOnbekend) {
    // 0x10006413 in the register marks an STM32 target.
    antwoorden.geheugen[0xE0042000] = 0x10006413;
    antwoorden.geheugen[0x1FFF7A10] = 0x12AB;
    id.identificeer(api);
    ASSERT_EQ(id.geefFamilie(), JLinkCoreIdentificatie::STM32);
    // From here every memory read fails for the second identification.
    antwoorden.geheugen.clear();
    id.identificeer(api);
    EXPECT_EQ(id.geefFamilie(), JLinkCoreIdentificatie::Onbekend);
    EXPECT_EQ(id.geefSTM32IDentificatie(), "");
    EXPECT_EQ(id.geefSTM32UniqueID(), "Unique ID:  unknown");
}

TEST(VersieTeksten, BibliotheekHardwareEnSnelheid) {
    // The expected texts split the number as major = n/10000 and minor = (n/100)%100, with the
    // last two digits as a letter: 05 gives "e", 00 gives none, and 27 runs past "z" into "z01".
    EXPECT_EQ(dllVersieTekst(49805), "V4.98e");
    EXPECT_EQ(dllVersieTekst(50000), "V5.00");
    EXPECT_EQ(dllVersieTekst(49827), "V4.98z01");
    EXPECT_EQ(dllVersieTekst(51204), "V5.12d");
    EXPECT_EQ(hardwareVersieTekst(0), "");
    // The same split without the letter: 80100 gives V8.01, and 0 gives an empty text.
    EXPECT_EQ(hardwareVersieTekst(100000), "V10.00");
    EXPECT_EQ(hardwareVersieTekst(80100), "V8.01");
    EXPECT_EQ(snelheidOmschrijving(0), "Auto detection.");
    EXPECT_EQ(snelheidOmschrijving(65535), "Adaptive clocking.");
    EXPECT_EQ(snelheidOmschrijving(4000), "4000 kHz.");
    // The bytes are printed in reverse order, so {10,1,168,192} reads 192.168.1.10.
    const uint8_t ip[4] = {10, 1, 168, 192};
    EXPECT_EQ(ipAdresTekst(ip), "192.168.1.10");
}
