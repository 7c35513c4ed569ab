// The probe session against the simulated library, without a display: the
// lines it tells, its results, its progress and where it stops.
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

#include "flash/flashReeksen.h"
#include "probe/probeSessie.h"
#include "simulatorProef.h"

namespace {
// Runs the probe session against the simulated library; SimulatorProef supplies the simulator's
// configuration, the flash file and the call log.
struct Sessie : SimulatorProef {
    JLinkLader lader;
    VerzamelMelder melder;
    // Declared after the loader and the reporter it is built from, so both exist before the
    // session is constructed.
    ProbeSessie sessie{lader, melder};
    GeenVoortgang geen;

    // Serial 123456789, SWD and a 72 MHz CPU clock unless a test asks for another device or
    // interface.
    static Verbinding::Opties opties(const wxString& device = "STM32F103ZE", bool swd = true) {
        Verbinding::Opties o;
        o.serie = 123456789;
        o.device = device;
        o.swd = swd;
        o.cpuFrequentie = 72000000;
        return o;
    }
    // Optionally writes a simulator configuration first, then connects and clears the reported
    // lines and statuses, so a test sees only what its own steps report.
    void verbonden(const std::string& sim = std::string()) {
        if (!sim.empty())
            configuratie(sim);
        ASSERT_TRUE(sessie.verbinding().verbind(opties(), geen)) << melder.alles();
        melder.regels.clear();
        melder.statussen.clear();
    }
    Flash::BeeldOpties beeld(const wxString& bestand = FIXTURES "/blink.elf") const {
        // The image file, the toolchain that converts it, and 0x08000000 as the flash base.
        return {bestand, TOOLCHAIN, 0x08000000};
    }
};
} // namespace

TEST_F(Sessie, VerbindenInVolgorde) {
    const auto u = sessie.verbinding().verbind(opties(), geen);
    ASSERT_TRUE(u) << melder.alles();
    const std::vector<wxString> verwacht = {
        "goed: J-Link library " SIM_LIB " loaded (version V5.12d).",
        "goed: USB connection procedure initiated",
        "goed: Debugger : J-Link Simulator",
        "goed: Found 512 possible SWO speeds.",
        "goed: Speed Selection: start speed   : Auto detection.",
        "bericht: Speed Selection: current speed : 4000 kHz.",
        "goed: DLL version V5.12d, compiled Dec 12 2026 10:00:00",
        "goed: Firmware: J-Link Simulator compiled Dec 12 2026 10:00:00",
        "goed: Hardware: V10.00",
        "goed: ARM Core ID 0x030000ff",
        "goed: Chip ID : 0x1ba01477"};
    // The lines of a connection in order, each with its kind; SIM_LIB is spliced into the first
    // line as a literal.
    EXPECT_EQ(melder.regels, verwacht) << melder.alles();
    EXPECT_EQ(melder.statussen, std::vector<wxString>{"Connected to JLink target"});
    const std::vector<wxString> boom = {"Core Type : Cortex-M3 (0x030000ff)",
                                        "Chip ID : 0x1ba01477", "STM32 F1 High Density",
                                        "Unique ID:  0x066dff34", "VTarget : 3.300V"};
    EXPECT_EQ(u->boom, boom);
    EXPECT_EQ(u->snelheid, 4000);
    ASSERT_TRUE(u->swoSnelheden);
    // The SWO speeds the library offers come with the result, fastest first.
    EXPECT_EQ(u->swoSnelheden->front(), 7200u);
}

TEST_F(Sessie, VerbindFouten) {
    const struct {
        const char* simulator;
        const char* device;
        bool swd;
        bool ethernet;
        const char* laatsteRegel;
        const char* status;
    } gevallen[] = {
        {"[probe]\nserial = 1\n", "STM32F103ZE", true, false,
         "fout: No USB J-Link unit with serial number 123456789 number present on USB bus.", ""},
        {"", "STM32F103ZE", true, true, "fout: Connection setup error",
         "JLink target connection wasn't established."},
        {"[library]\nopen_error = USB communication failed\n", "STM32F103ZE", true, false,
         "fout: Connection setup error", "JLink target connection wasn't established."},
        {"", "ONBEKEND", true, false, "fout: Selecting \"ONBEKEND\" as target was not successfull.",
         ""},
        {"[target]\ninterfaces = 2\n", "STM32F103ZE", false, false,
         "fout: NO JTAG connection logic present on the target", "NO JTAG interface present."},
        {"[target]\ninterfaces = 1\n", "STM32F103ZE", true, false,
         "fout: No SWD interface logic is present on target.", "NO SWD interface present."},
        {"[library]\nrefuse_command = Map Reset\n", "STM32F103ZE", true, false,
         "fout: Memory Map Reset on \"STM32F103ZE\" was not successfull.",
         "Connected to JLink target"},
    };
    // Each case sets up the simulator again and clears the lines and the call log, so the checks
    // see only this attempt.
    for (const auto& g : gevallen) {
        configuratie(g.simulator);
        melder.regels.clear();
        melder.statussen.clear();
        if (wxFileExists(map / "calls.log"))
            wxRemoveFile(map / "calls.log");
        auto o = opties(g.device, g.swd);
        o.ethernet = g.ethernet;
        const auto u = sessie.verbinding().verbind(o, geen);
        // Every case fails, and the reporter's last line and last status name the cause.
        EXPECT_EQ(u.afloop(), Afloop::Mislukt) << g.laatsteRegel;
        EXPECT_EQ(melder.laatste(), g.laatsteRegel) << melder.alles();
        EXPECT_EQ(melder.laatsteStatus(), g.status);
        EXPECT_FALSE(u.reden().tekst.empty()) << g.laatsteRegel;
        // Whatever failed after Open, the library is closed again.
        if (calls().Contains("JLINKARM_Open() = NULL")) {
            EXPECT_TRUE(calls().EndsWith("JLINKARM_Close()\n")) << g.laatsteRegel;
        }
    }
}

TEST_F(Sessie, SchrijvenMetVoortgangEnVerifieren) {
    verbonden();
    VerzamelVoortgang voortgang;
    // Writes blink.elf and then verifies it; 5224 bytes is 5.10 KBytes in the messages.
    const auto u = sessie.flash().schrijf(beeld(), true, voortgang);
    ASSERT_TRUE(u) << melder.alles();
    EXPECT_EQ(u->bytes, 5224u);
    ASSERT_TRUE(u->verificatie);
    EXPECT_TRUE(u->goed());
    EXPECT_TRUE(melder.bevat("blink.elf was converted to bin format."));
    EXPECT_TRUE(melder.bevat("goed: blink.elf (size = 5.10 KBytes) was written to flash "
                             "successfully in "));
    EXPECT_TRUE(melder.bevat("goed: blink.elf matches the flash at 0x08000000 (5.10 KBytes)."));
    EXPECT_EQ(melder.laatsteStatus(), "Flash matches the image");
    // The library's steps with their percentages (no bytes are claimed
    // that were not programmed), the whole image once it is done, then the
    // verify's chunks.
    ASSERT_GE(voortgang.meldingen.size(), 4u);
    std::vector<wxString> stappen;
    // Only the write phase is checked here; reports with a step must stay within 0 to 100 percent,
    // and those without a step carry the whole 5224 bytes.
    for (const auto& m : voortgang.meldingen) {
        if (m.fase != "write")
            break;
        if (!m.stap.empty()) {
            // Consecutive reports of the same step count once, leaving the list of steps in order.
            if (stappen.empty() || stappen.back() != m.stap)
                stappen.push_back(m.stap);
            EXPECT_GE(m.procent, 0);
            EXPECT_LE(m.procent, 100);
        } else {
            EXPECT_EQ(m.gedaan, 5224u) << "bytes only once the download has ended";
        }
    }
    EXPECT_EQ(stappen, (std::vector<wxString>{"compare", "erase", "program", "verify"}));
    ASSERT_FALSE(voortgang.meldingen.empty());
    EXPECT_EQ(voortgang.meldingen.back().fase, "verify");
    EXPECT_EQ(voortgang.meldingen.back().gedaan, 5224u);

    // Three bytes changed behind the session's back.
    std::string inhoud = flash();
    // Inverting the bytes at offsets 0x100, 0x101 and 0x1000 of the simulated flash gives three
    // differing bytes, the first at 0x08000100.
    for (size_t i : {0x100u, 0x101u, 0x1000u})
        inhoud[i] = static_cast<char>(~inhoud[i]);
    std::ofstream(map / "flash-STM32F103ZE-08000000.bin", std::ios::binary) << inhoud;
    const auto v = sessie.flash().verifieer(beeld(), geen);
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->gelijk());
    EXPECT_EQ(v->eersteVerschil, 0x08000100u);
    EXPECT_EQ(v->verschillendeBytes, 3u);
    EXPECT_EQ(melder.laatste(), "fout: blink.elf differs from the flash: first difference at "
                                "0x08000100, 3 bytes differ.");
    EXPECT_EQ(melder.laatsteStatus(), "Flash differs from the image");
}

TEST_F(Sessie, SchrijvenAnnulerenKanTotDeDownload) {
    verbonden();
    VerzamelVoortgang vooraf;
    // Cancelled before the write starts: no download begins and the 512 KiB flash stays erased
    // (all 0xFF).
    vooraf.annuleer();
    EXPECT_EQ(sessie.flash().schrijf(beeld(), false, vooraf).afloop(), Afloop::Geannuleerd);
    EXPECT_EQ(melder.laatste(), "waarschuwing: Writing flash was cancelled.");
    EXPECT_FALSE(calls().Contains("JLINKARM_BeginDownload"));
    EXPECT_TRUE(flash() == std::string(512 * 1024, '\xFF'));

    // Asked during the download: said once, and the write completes.
    VerzamelVoortgang tijdens;
    // A cancel that comes during the download is answered once with a message, and the write still
    // completes, so the flash holds blink.bin.
    tijdens.annuleerNa = 2;
    EXPECT_TRUE(sessie.flash().schrijf(beeld(), false, tijdens));
    EXPECT_EQ(aantalKeer(melder.alles(), "cannot be interrupted safely"), 1u);
    EXPECT_TRUE(flash().substr(0, 5224) == leesBestand(FIXTURES "/blink.bin"));
}

// A library without the progress callback: pieces that end on 64 KiB
// boundaries, each its own download, counted as progress.
TEST_F(Sessie, ZonderTerugroepInStukken) {
    verbonden();
    std::string fout;
    // A copy of the loaded table with the progress callback removed, so the write in pieces is
    // taken.
    JLinkApi api = *lader.laad(fout);
    api.JLINK_SetFlashProgProgressCallback = nullptr;
    std::vector<uint8_t> beeld(150 * 1024);
    for (size_t i = 0; i < beeld.size(); ++i)
        beeld[i] = static_cast<uint8_t>(i * 7);
    wxRemoveFile(map / "calls.log");
    VerzamelVoortgang voortgang;
    // 150 KiB (153600 bytes) at 0x08008000 cut at 64 KiB boundaries: 32768 bytes up to 0x08010000,
    // then 65536 up to 0x08020000, then the remaining 55296, each with its own BeginDownload.
    const auto s = flash::schrijf(api, 0x08008000, beeld, voortgang, melder);
    EXPECT_TRUE(s.gelukt());
    EXPECT_EQ(s.schrijven, 150 * 1024);
    EXPECT_EQ(aantalKeer(calls(), "JLINKARM_BeginDownload"), 3u);
    EXPECT_TRUE(calls().Contains("JLINKARM_WriteMem(0x08008000, 32768,"));
    EXPECT_TRUE(calls().Contains("JLINKARM_WriteMem(0x08010000, 65536,"));
    EXPECT_TRUE(calls().Contains("JLINKARM_WriteMem(0x08020000, 55296,"));
    std::vector<uint64_t> gedaan;
    for (const auto& m : voortgang.meldingen)
        gedaan.push_back(m.gedaan);
    // Progress starts at 0, adds each piece (32768, 98304, 153600) and ends with one more report
    // of the whole.
    EXPECT_EQ(gedaan, (std::vector<uint64_t>{0, 32768, 98304, 153600, 153600}));
    EXPECT_TRUE(flash().substr(0x8000, beeld.size()) == std::string(beeld.begin(), beeld.end()));
}

namespace {
// A library that refuses the second WriteMem of a write in pieces.
int (*echteSchrijf)(U32, U32, const void*) = nullptr;
// Counts the WriteMem calls so the second can be refused; reset before each use.
int schrijfAanroepen = 0;
int weigertTweede(U32 adres, U32 aantal, const void* data) {
    // Returns -1 on the second call and hands every other call to the library's own WriteMem.
    return ++schrijfAanroepen == 2 ? -1 : echteSchrijf(adres, aantal, data);
}
} // namespace

TEST_F(Sessie, EenGeweigerdStukStoptHetSchrijven) {
    verbonden();
    std::string fout;
    JLinkApi api = *lader.laad(fout);
    api.JLINK_SetFlashProgProgressCallback = nullptr;
    // The library's own WriteMem must be saved before the table's entry is replaced.
    echteSchrijf = api.JLINKARM_WriteMem;
    schrijfAanroepen = 0;
    api.JLINKARM_WriteMem = weigertTweede;
    const std::vector<uint8_t> beeld(150 * 1024, 0x5A);
    wxRemoveFile(map / "calls.log");
    GeenVoortgang geen;
    // At 0x08000000 the 150 KiB image splits into 65536, 65536 and 22528 bytes; the second piece
    // is refused.
    const auto s = flash::schrijf(api, 0x08000000, beeld, geen, melder);
    EXPECT_FALSE(s.gelukt());
    EXPECT_EQ(s.schrijven, -1);
    // The refused piece had begun its download, so BeginDownload appears twice and the third piece
    // never starts.
    EXPECT_EQ(aantalKeer(calls(), "JLINKARM_BeginDownload"), 2u)
        << "no piece after the refused one";
    // The first 64 KiB holds the written 0x5A bytes, while the refused second 64 KiB stays erased.
    EXPECT_EQ(flash().substr(0, 0x10000), std::string(0x10000, '\x5A'));
    EXPECT_EQ(flash().substr(0x10000, 0x10000), std::string(0x10000, '\xFF'));
}

// A difference deep in an image that takes several chunks is found where it is.
TEST_F(Sessie, VerschilVoorbijHetEersteStuk) {
    verbonden();
    std::string inhoud(150 * 1024, '\0');
    for (size_t i = 0; i < inhoud.size(); ++i)
        inhoud[i] = static_cast<char>(i * 13);
    schrijfBestand(map / "groot.bin", inhoud);
    GeenVoortgang geen;
    ASSERT_TRUE(sessie.flash().schrijf(beeld(map / "groot.bin"), false, geen)) << melder.alles();
    std::string opFlash = flash();
    // Offset 0x1FFFF is the last byte of the second 64 KiB, so flipping one bit there gives a
    // single difference at 0x0801FFFF.
    opFlash[0x1FFFF] = static_cast<char>(opFlash[0x1FFFF] ^ 0x40);
    schrijfBestand(map / "flash-STM32F103ZE-08000000.bin", opFlash);
    const auto u = sessie.flash().verifieer(beeld(map / "groot.bin"), geen);
    ASSERT_TRUE(u) << melder.alles();
    EXPECT_FALSE(u->gelijk());
    EXPECT_EQ(u->eersteVerschil, 0x0801FFFFu);
    EXPECT_EQ(u->verschillendeBytes, 1u);
}

TEST_F(Sessie, LezenInStukkenEnAnnuleren) {
    verbonden();
    VerzamelVoortgang voortgang;
    const auto data = sessie.geheugen().lees(0x08000000, 256 * 1024, voortgang);
    ASSERT_TRUE(data);
    EXPECT_TRUE(std::string(data->begin(), data->end()) == flash().substr(0, 256 * 1024));
    // 256 KiB read in 64 KiB chunks gives a report before the first chunk and one after each of
    // the four.
    EXPECT_EQ(voortgang.meldingen.size(), 5u); // 0, 64, 128, 192 and 256 KiB

    wxRemoveFile(map / "calls.log");
    VerzamelVoortgang stop;
    stop.annuleerNa = 2;
    EXPECT_EQ(sessie.geheugen().lees(0x08000000, 256 * 1024, stop).afloop(), Afloop::Geannuleerd);
    EXPECT_EQ(melder.laatste(), "waarschuwing: Reading from memory was cancelled.");
    // With annuleerNa at 2 the read stops after a single ReadMem call and reports the cancel.
    EXPECT_EQ(aantalKeer(calls(), "JLINKARM_ReadMem("), 1u);
}

// The target gives up part-way: never a success, and the write says what the
// flash now holds.
TEST_F(Sessie, FaaltHalverwege) {
    // The identification's reads count too: room for two 2 KiB sectors.
    verbonden("[target]\nfail_after_bytes = 5000\n");
    // The target stops accepting data part-way, so the write must fail with the library's code
    // (-3) and not claim success.
    const auto u = sessie.flash().schrijf(beeld(), false, geen);
    EXPECT_EQ(u.afloop(), Afloop::Mislukt);
    EXPECT_EQ(u.reden().code, -3) << "the library's code";
    EXPECT_TRUE(melder.bevat("fout: Error during program/erase phase"));
    EXPECT_TRUE(melder.bevat("fout: blink.elf could not be written completely: the flash now "
                             "holds a partly written image."));
    EXPECT_FALSE(melder.bevat("successfully"));
    EXPECT_EQ(melder.laatsteStatus(), "Flash write error");
    const std::string blink = leesBestand(FIXTURES "/blink.bin");
    // Two 2 KiB sectors (4096 bytes) were written; the next sector, bytes 4096 to 6143, is still
    // erased.
    EXPECT_TRUE(flash().substr(0, 4096) == blink.substr(0, 4096)); // two sectors made it
    EXPECT_TRUE(flash().substr(4096, 2048) == std::string(2048, '\xFF'));

    verbonden("[target]\nfail_after_bytes = 100000\n");
    // With room for 100000 bytes, a 256 KiB read fails part-way and reports the read error.
    EXPECT_EQ(sessie.geheugen().lees(0x08000000, 256 * 1024, geen).afloop(), Afloop::Mislukt);
    EXPECT_EQ(melder.laatste(), "fout: Error reading the requested data block from flash "
                                "memory");
}

TEST_F(Sessie, WissenPerGebiedMetAnnuleren) {
    configuratie("");
    // SIM_THREE_AREAS is a simulated device with three flash areas, erased one at a time.
    ASSERT_TRUE(sessie.verbinding().verbind(opties("SIM_THREE_AREAS"), geen));
    VerzamelVoortgang voortgang;
    EXPECT_TRUE(sessie.flash().wis(voortgang));
    std::vector<wxString> gebieden;
    for (const auto& m : voortgang.meldingen)
        gebieden.push_back(
            m.stap.empty()
                ? wxString::Format("%llu bytes", static_cast<unsigned long long>(m.gedaan))
                : m.wat);
    // One report per area, then a closing report of all 28672 bytes (16 + 8 + 4 KiB), which
    // carries no step.
    EXPECT_EQ(gebieden, (std::vector<wxString>{"area 1 of 3, 16 KiB at 0x08000000",
                                               "area 2 of 3, 8 KiB at 0x08100000",
                                               "area 3 of 3, 4 KiB at 0x08200000", "28672 bytes"}));
    // Each area is erased in its own download, so EndDownload appears three times.
    EXPECT_EQ(aantalKeer(calls(), "JLINKARM_EndDownload"), 3u);

    VerzamelVoortgang stop;
    stop.annuleerNa = 2;
    EXPECT_EQ(sessie.flash().wis(stop).afloop(), Afloop::Geannuleerd);
    // With annuleerNa at 2 the erase stops after the first area and says how many of the three
    // were erased.
    EXPECT_EQ(melder.laatste(), "waarschuwing: Erasing was cancelled after 1 of 3 flash areas.");
}
