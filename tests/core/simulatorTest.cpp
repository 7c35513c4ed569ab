// The simulated probe, loaded through the program's own loader.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <wx/utils.h>
#include <memory>
#include <sstream>
#include <wx/ffile.h>
#include <wx/filefn.h>

#include "flash/flashReeksen.h"
#include "probe/jlinkLader.h"
#include "simulatorProef.h"

namespace {
struct Simulator : SimulatorProef {
    JLinkLader lader;
    const JLinkApi* j = nullptr;

    void SetUp() override {
        std::string fout;
        j = lader.laad(fout);
        ASSERT_NE(j, nullptr) << fout;
    }
    // Select, open, name the device and take SWD, as the program does.
    std::string verbind(const char* device = "STM32F103ZE") {
        j->JLINKARM_EMU_SelectByUSBSN(0);
        if (const char* fout = j->JLINKARM_Open())
            return fout;
        char fout[24];
        j->JLINKARM_ExecCommand((std::string("device=") + device).c_str(), fout, sizeof fout);
        if (fout[0])
            return fout;
        return j->JLINKARM_TIF_Select(1) == 0 ? "" : "no SWD";
    }
    // RTT started on a board of this configuration, nothing read for `ms`:
    // the library's status then.
    JLINK_RTTERMINAL_STATUS rttNa(const std::string& rtt, int ms) {
        configuratie(rtt);
        JLINK_RTTERMINAL_STATUS s{};
        EXPECT_EQ(verbind(), "");
        EXPECT_EQ(j->JLINK_RTTERMINAL_Control(JLINKARM_RTTERMINAL_CMD_START, nullptr), 0);
        wxMilliSleep(ms);
        EXPECT_EQ(j->JLINK_RTTERMINAL_Control(JLINKARM_RTTERMINAL_CMD_GETSTAT, &s), 0);
        return s;
    }
};
} // namespace

TEST_F(Simulator, ProbesPerInterface) {
    configuratie("[probe]\nserial = 111\nproduct = J-Link PLUS\n"
                 "[probe]\nserial = 222\ninterface = ip\nip = 192.168.1.10\nproduct = J-Link PRO\n"
                 "[probe]\nserial = 333\n");
    EXPECT_EQ(j->JLINKARM_EMU_GetNumDevices(), 2u); // USB only
    EXPECT_EQ(j->JLINKARM_EMU_GetList(JLINKARM_HOSTIF_USB | JLINKARM_HOSTIF_IP, nullptr, 0), 3);
    JLINKARM_EMU_CONNECT_INFO lijst[3];
    ASSERT_EQ(j->JLINKARM_EMU_GetList(JLINKARM_HOSTIF_USB, lijst, 3), 2);
    EXPECT_EQ(lijst[0].SerialNumber, 111u);
    EXPECT_STREQ(reinterpret_cast<const char*>(&lijst[0]) + 50, "J-Link PLUS");
    EXPECT_EQ(lijst[1].SerialNumber, 333u);
    ASSERT_EQ(j->JLINKARM_EMU_GetList(JLINKARM_HOSTIF_IP, lijst, 3), 1);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&lijst[0]);
    EXPECT_EQ(bytes[12], 10);
    EXPECT_EQ(bytes[15], 192);
    // The number found, also when fewer records fit.
    std::memset(lijst, 0, sizeof lijst);
    EXPECT_EQ(j->JLINKARM_EMU_GetList(JLINKARM_HOSTIF_USB, lijst, 1), 2);
    EXPECT_EQ(lijst[0].SerialNumber, 111u);
    EXPECT_EQ(lijst[1].SerialNumber, 0u);

    EXPECT_LT(j->JLINKARM_EMU_SelectByUSBSN(222), 0); // that one is on the network
    // A network selection answers nothing; a wrong one shows at Open.
    j->JLINKARM_EMU_SelectIPBySN(999);
    const char* fout = j->JLINKARM_Open();
    ASSERT_NE(fout, nullptr);
    EXPECT_STREQ(fout, "Could not connect to J-Link with S/N 999 via TCP/IP");
    j->JLINKARM_EMU_SelectIPBySN(222);
    EXPECT_FALSE(j->JLINKARM_EMU_IsConnected()); // not before Open
    EXPECT_EQ(j->JLINKARM_Open(), nullptr);
    EXPECT_TRUE(j->JLINKARM_EMU_IsConnected());
    char naam[256];
    j->JLINKARM_EMU_GetProductName(naam, sizeof naam);
    EXPECT_STREQ(naam, "J-Link PRO");
    EXPECT_EQ(j->JLINKARM_EMU_SelectByUSBSN(0), 0); // 0: the first USB probe
    j->JLINKARM_EMU_GetProductName(naam, sizeof naam);
    EXPECT_STREQ(naam, "J-Link PLUS");
}

TEST_F(Simulator, ApparatenEnFoutBuffer) {
    ASSERT_EQ(verbind("stm32f103zet6"), "");
    EXPECT_EQ(flash(), std::string(512 * 1024, '\xFF'));
    EXPECT_EQ(j->JLINKARM_CORE_GetFound(), 0x030000FFu);
    U32 woord = 0;
    j->JLINKARM_ReadMemU32(0xE0042000, 1, &woord, nullptr);
    EXPECT_EQ(woord & 0xFFF, 0x414u);

    char fout[32];
    std::memset(fout, 'x', sizeof fout);
    j->JLINKARM_ExecCommand("device=GEEN_CHIP_MET_DEZE_NAAM", fout, 24);
    EXPECT_EQ(std::strlen(fout), 23u);
    EXPECT_EQ(fout[24], 'x'); // the capacity is honoured
}

TEST_F(Simulator, FlashGedraagtZichAlsFlash) {
    ASSERT_EQ(verbind(), "");
    static std::string fasen;
    fasen.clear();
    j->JLINK_SetFlashProgProgressCallback([](const char* fase, const char*, int procent) {
        fasen += std::string(fase) + " " + std::to_string(procent) + "\n";
    });
    std::vector<uint8_t> sector(4096, 0x11);
    j->JLINKARM_BeginDownload(0);
    j->JLINKARM_WriteMem(0x08000800, 2048, sector.data());
    j->JLINKARM_WriteMem(0x08001800, 2048, sector.data());
    EXPECT_EQ(j->JLINKARM_EndDownload(), 4096);
    EXPECT_EQ(fasen, "Compare 0\nCompare 100\nErase 50\nErase 100\nProgram 50\nProgram 100\n"
                     "Verify 50\nVerify 100\n");
    j->JLINK_SetFlashProgProgressCallback(nullptr);
    sector.resize(2048);

    // 100 bytes in the middle of that sector: the rest of the sector keeps
    // its content, the other sectors stay erased.
    std::vector<uint8_t> stuk(100, 0x22);
    j->JLINKARM_BeginDownload(0);
    EXPECT_EQ(j->JLINKARM_WriteMem(0x08000900, 100, stuk.data()), 100);
    EXPECT_EQ(j->JLINKARM_EndDownload(), 2048);
    std::string verwacht(512 * 1024, '\xFF');
    std::fill(verwacht.begin() + 0x800, verwacht.begin() + 0x1000, '\x11');
    std::fill(verwacht.begin() + 0x1800, verwacht.begin() + 0x2000, '\x11');
    std::fill(verwacht.begin() + 0x900, verwacht.begin() + 0x964, '\x22');
    EXPECT_EQ(flash(), verwacht);

    // Writing the same again programs nothing.
    j->JLINKARM_BeginDownload(0);
    j->JLINKARM_WriteMem(0x08000900, 100, stuk.data());
    EXPECT_EQ(j->JLINKARM_EndDownload(), 0);

    std::vector<uint8_t> terug(0x200);
    // ReadMem: 0 on success, 1 on failure.
    EXPECT_EQ(j->JLINKARM_ReadMem(0x08000800, 0x200, terug.data()), 0);
    EXPECT_EQ(std::string(terug.begin(), terug.end()), verwacht.substr(0x800, 0x200));
    EXPECT_EQ(j->JLINKARM_ReadMem(0x30000000, 4, terug.data()), 1);
    EXPECT_EQ(j->JLINKARM_ReadMem(0x0807FFFE, 4, terug.data()), 1); // runs off the end
    EXPECT_LT(j->JLINKARM_WriteMem(0x0807FFFE, 4, terug.data()), 0);

    j->JLINKARM_BeginDownload(0);
    EXPECT_EQ(j->JLINKARM_WriteMem(0x08000000, 0, terug.data()), 0);
    EXPECT_EQ(j->JLINKARM_EndDownload(), 0);

    const wxString log = calls();
    EXPECT_TRUE(log.Contains("JLINKARM_WriteMem(0x08000900, 100, 100 bytes) = 100\n")) << log;
    EXPECT_TRUE(log.Contains("JLINKARM_ExecCommand(\"device=STM32F103ZE\", 24 bytes) = 0\n"));
}

TEST_F(Simulator, FoutSleutels) {
    configuratie("[library]\nopen_error = Cannot connect to J-Link\n");
    EXPECT_EQ(verbind(), "Cannot connect to J-Link");
    EXPECT_TRUE(j->JLINKARM_HasError());

    configuratie("[target]\ninterfaces = 1\n");
    EXPECT_EQ(verbind(), "no SWD");
    configuratie("[target]\ncore_found = 0\n");
    verbind();
    EXPECT_NE(j->JLINKARM_Connect(), 0);
    EXPECT_EQ(j->JLINKARM_CORE_GetFound(), 0u);

    configuratie("[library]\nrefuse_command = Map Reset\n");
    ASSERT_EQ(verbind(), "");
    char fout[24];
    j->JLINKARM_ExecCommand("Map Reset", fout, sizeof fout);
    EXPECT_NE(fout[0], '\0');

    configuratie("[target]\nwrite_mem = -270\nend_download = -3\nread_mem = 1\n"
                 "device_index = -1\nswo_speeds = -1\nhw_status = -1\nvoltage_mv = 1800\n"
                 "readmem_u32 = -1\nis_halted = -1\ndevice_info = empty\n"
                 "[library]\nconnect_result = 1\n");
    ASSERT_EQ(verbind(), "");
    EXPECT_EQ(j->JLINKARM_Connect(), 1);
    uint8_t data[4] = {};
    EXPECT_EQ(j->JLINKARM_WriteMem(0x08000000, 4, data), -270);
    j->JLINKARM_BeginDownload(0);
    EXPECT_EQ(j->JLINKARM_EndDownload(), -3);
    EXPECT_EQ(j->JLINKARM_ReadMem(0x08000000, 4, data), 1);
    U32 woord = 0;
    EXPECT_EQ(j->JLINKARM_ReadMemU32(0xE0042000, 1, &woord, nullptr), -1);
    EXPECT_EQ(j->JLINKARM_IsHalted(), -1);
    JLINKARM_DEVICE_INFO info{};
    info.SizeOfStruct = sizeof info;
    EXPECT_GT(j->JLINKARM_DEVICE_GetInfo(0, &info), 0); // the number of devices known
    EXPECT_EQ(info.sName, nullptr);
    EXPECT_EQ(info.aFlashArea[0].Size, 0u);
    EXPECT_EQ(j->JLINKARM_DEVICE_GetIndex(nullptr), -1);
    U32 snelheden[4];
    EXPECT_EQ(j->JLINKARM_SWO_GetCompatibleSpeeds(72000000, 0, snelheden, 4), -1);
    JLINKARM_HW_STATUS status;
    EXPECT_EQ(j->JLINKARM_GetHWStatus(&status), -1);
}

TEST_F(Simulator, SwoSnelhedenEnRunControl) {
    ASSERT_EQ(verbind(), "");
    U32 snelheden[512];
    EXPECT_EQ(j->JLINKARM_SWO_GetCompatibleSpeeds(72000000, 0, snelheden, 3), 3);
    EXPECT_EQ(snelheden[0], 7200000u); // 72 MHz / 10, the first at most 7.5 MHz
    EXPECT_EQ(snelheden[1], 72000000u / 11);
    EXPECT_EQ(j->JLINKARM_SWO_GetCompatibleSpeeds(72000000, 0, snelheden, 512), 512);

    EXPECT_FALSE(j->JLINKARM_IsHalted());
    j->JLINKARM_Halt();
    EXPECT_TRUE(j->JLINKARM_IsHalted());
    j->JLINKARM_Go();
    EXPECT_FALSE(j->JLINKARM_IsHalted());
    j->JLINKARM_Reset();
    EXPECT_TRUE(j->JLINKARM_IsHalted());
}

TEST_F(Simulator, SchrijfEnWisReeksen) {
    ASSERT_EQ(verbind(), "");
    std::vector<uint8_t> beeld(5000);
    for (size_t i = 0; i < beeld.size(); ++i)
        beeld[i] = static_cast<uint8_t>(i * 13);
    VerzamelMelder melder;
    VerzamelVoortgang voortgang;
    const flash::SchrijfUitkomst s = flash::schrijf(*j, 0x08001000, beeld, voortgang, melder);
    EXPECT_TRUE(s.gelukt());
    EXPECT_EQ(flash().substr(0x1000, 5000), std::string(beeld.begin(), beeld.end()));

    const flash::WisUitkomst w = flash::wis(*j, voortgang);
    EXPECT_TRUE(w.gelukt());
    EXPECT_EQ(w.deviceNaam, "STM32F103ZE");
    EXPECT_EQ(w.gebieden, 1);
    EXPECT_EQ(flash(), std::string(512 * 1024, '\xFF'));
    EXPECT_TRUE(j->JLINKARM_IsHalted());
}

TEST_F(Simulator, WissenPerAantalGebieden) {
    const struct {
        const char* device;
        const char* simulator;
        int gebieden;
        bool maximum;
        bool gelukt;
        const char* schrijfRegels;
    } gevallen[] = {
        // Nothing to erase is no success, and nothing is sent.
        {"SIM_NO_FLASH", "", 0, false, false, ""},
        {"STM32F103ZE", "[target]\ndevice_info = empty\n", 0, false, false, ""},
        // Areas go in pieces of at most 8 KiB here.
        {"SIM_THREE_AREAS", "", 3, false, true,
         "JLINKARM_WriteMem(0x08000000, 8192, 8192 bytes) = 8192\n"
         "JLINKARM_WriteMem(0x08002000, 8192, 8192 bytes) = 8192\n"
         "JLINKARM_WriteMem(0x08100000, 8192, 8192 bytes) = 8192\n"
         "JLINKARM_WriteMem(0x08200000, 4096, 4096 bytes) = 4096\n"},
        {"SIM_33_AREAS", "", 32, true, true, nullptr},
    };
    for (const auto& g : gevallen) {
        if (wxFileExists(map / "calls.log"))
            wxRemoveFile(map / "calls.log");
        configuratie(g.simulator);
        ASSERT_EQ(verbind(g.device), "");
        GeenVoortgang voortgang;
        const flash::WisUitkomst w = flash::wis(*j, voortgang, 8192);
        EXPECT_EQ(w.gebieden, g.gebieden) << g.device;
        EXPECT_EQ(w.maximumBereikt, g.maximum) << g.device;
        EXPECT_EQ(w.gelukt(), g.gelukt) << g.device;
        wxString schrijven;
        wxString log = calls();
        for (const wxString& regel : wxSplit(log, '\n'))
            if (regel.StartsWith("JLINKARM_WriteMem"))
                schrijven += regel + "\n";
        if (g.schrijfRegels) {
            EXPECT_EQ(schrijven, g.schrijfRegels) << g.device;
        }
        EXPECT_EQ(log.Contains("JLINKARM_BeginDownload(0x00000000)\n"), g.gebieden > 0);
        EXPECT_EQ(log.Contains("JLINKARM_EndDownload() = "), g.gebieden > 0);
        j->JLINKARM_Close();
    }

    GeenVoortgang voortgang;
    configuratie("[target]\ndevice_index = -1\n");
    ASSERT_EQ(verbind(), "");
    EXPECT_TRUE(flash::wis(*j, voortgang).geenDevice);
    configuratie("[target]\nend_download = -1\n");
    ASSERT_EQ(verbind(), "");
    flash::WisUitkomst w = flash::wis(*j, voortgang);
    EXPECT_FALSE(w.gelukt());
    EXPECT_EQ(w.einde, -1);
    // A refused write stops the erase; the download is still ended.
    configuratie("[target]\nwrite_mem = -270\nis_halted = -1\n");
    ASSERT_EQ(verbind(), "");
    wxRemoveFile(map / "calls.log");
    w = flash::wis(*j, voortgang, 8192);
    EXPECT_FALSE(w.gelukt());
    EXPECT_EQ(w.eersteSchrijfFout, -270);
    EXPECT_EQ(w.runToestand, -1);
    size_t schrijfAanroepen = 0;
    for (const wxString& regel : wxSplit(calls(), '\n'))
        schrijfAanroepen += regel.StartsWith("JLINKARM_WriteMem(");
    EXPECT_EQ(schrijfAanroepen, 1u);
    EXPECT_TRUE(calls().Contains("JLINKARM_Halt()")); // an unknown run state is halted
    EXPECT_TRUE(calls().EndsWith("JLINKARM_EndDownload() = 0\n"));
}

// A record naming an area past the end of the address space is bogus: no
// buffer of that size is made, nothing is written.
TEST(Wissen, OnmogelijkGebiedWordtGeweigerd) {
    static int geschreven = 0;
    JLinkApi api;
    api.JLINKARM_DEVICE_GetIndex = [](const char*) { return 7; };
    api.JLINKARM_IsHalted = []() -> signed char { return 1; };
    api.JLINKARM_DEVICE_GetInfo = [](int, JLINKARM_DEVICE_INFO* info) {
        info->aFlashArea[0] = {0x08000000, 0x10000};
        info->aFlashArea[1] = {0xF0000000, 0x20000000};
        return 1000;
    };
    api.JLINKARM_BeginDownload = [](U32) { ++geschreven; };
    api.JLINKARM_WriteMem = [](U32, U32, const void*) { return ++geschreven; };
    GeenVoortgang voortgang;
    const flash::WisUitkomst w = flash::wis(api, voortgang);
    EXPECT_TRUE(w.ongeldigGebied);
    EXPECT_EQ(w.gebied.Addr, 0xF0000000u);
    EXPECT_FALSE(w.gelukt());
    EXPECT_EQ(geschreven, 0);
}

// RTT as a firmware and the library make it: the control block in RAM where
// any memory read sees it, the library's search taking its time, the
// firmware's ticks only while the core runs, typed lines echoed through a
// down buffer too small for them, and a full buffer in skip mode counted.
TEST_F(Simulator, RttAanBeideKanten) {
    configuratie("[rtt]\nfound_after_ms = 150\nlines_per_s = 200\n");
    ASSERT_EQ(verbind(), "");
    uint8_t blok[24 + 3 * 24];
    ASSERT_EQ(j->JLINKARM_ReadMem(0x20000400, sizeof blok, blok), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(blok), 16),
              std::string("SEGGER RTT\0\0\0\0\0\0", 16));
    auto woord = [&](size_t a) {
        return uint32_t{blok[a]} | uint32_t{blok[a + 1]} << 8 | uint32_t{blok[a + 2]} << 16 |
               uint32_t{blok[a + 3]} << 24;
    };
    EXPECT_EQ(woord(16), 2u); // up buffers
    EXPECT_EQ(woord(20), 1u); // down buffers
    EXPECT_EQ(woord(24 + 8), 1024u);
    EXPECT_EQ(woord(24 + 2 * 24 + 8), 16u);
    char naam[16] = {};
    ASSERT_EQ(j->JLINKARM_ReadMem(woord(24), 9, naam), 0);
    EXPECT_STREQ(naam, "Terminal");

    U32 op = JLINKARM_RTTERMINAL_BUFFER_DIR_UP;
    EXPECT_EQ(j->JLINK_RTTERMINAL_Control(JLINKARM_RTTERMINAL_CMD_GETNUMBUF, &op), -1);
    EXPECT_EQ(j->JLINK_RTTERMINAL_Control(JLINKARM_RTTERMINAL_CMD_STOP, nullptr), 1);
    ASSERT_EQ(j->JLINK_RTTERMINAL_Control(JLINKARM_RTTERMINAL_CMD_START, nullptr), 0);
    EXPECT_EQ(j->JLINK_RTTERMINAL_Control(JLINKARM_RTTERMINAL_CMD_GETNUMBUF, &op), -2);
    wxMilliSleep(200);
    EXPECT_EQ(j->JLINK_RTTERMINAL_Control(JLINKARM_RTTERMINAL_CMD_GETNUMBUF, &op), 2);
    JLINK_RTTERMINAL_BUFDESC d{};
    d.BufferIndex = 1;
    d.Direction = JLINKARM_RTTERMINAL_BUFFER_DIR_UP;
    ASSERT_EQ(j->JLINK_RTTERMINAL_Control(JLINKARM_RTTERMINAL_CMD_GETDESC, &d), 0);
    EXPECT_STREQ(d.acName, "Log");

    auto lees = [&](U32 kanaal) {
        std::string alles;
        char buf[4096];
        int n;
        while ((n = j->JLINK_RTTERMINAL_Read(kanaal, buf, sizeof buf)) > 0)
            alles.append(buf, static_cast<size_t>(n));
        EXPECT_GE(n, 0);
        return alles;
    };
    wxMilliSleep(100);
    const std::string ticks = lees(0);
    EXPECT_EQ(ticks.rfind("tick 1\ntick 2\n", 0), 0u) << ticks;
    EXPECT_NE(lees(1).find("log 1: temperature"), std::string::npos);

    // A halted core writes nothing.
    j->JLINKARM_Halt();
    lees(0);
    wxMilliSleep(50);
    EXPECT_EQ(lees(0), "");
    j->JLINKARM_Go();

    // Twenty bytes into a 16-byte buffer: the rest once the firmware has read.
    const std::string regel = "hello, target one\n";
    const int genomen = j->JLINK_RTTERMINAL_Write(0, regel.data(), static_cast<U32>(regel.size()));
    EXPECT_EQ(genomen, 15);
    wxMilliSleep(10);
    EXPECT_EQ(j->JLINK_RTTERMINAL_Write(0, regel.data() + genomen, 3), 3);
    wxMilliSleep(20);
    EXPECT_NE(lees(0).find("echo: hello, target one\n"), std::string::npos);

    JLINK_RTTERMINAL_STATUS s{};
    ASSERT_EQ(j->JLINK_RTTERMINAL_Control(JLINKARM_RTTERMINAL_CMD_GETSTAT, &s), 0);
    EXPECT_EQ(s.NumUpBuffers, 2);
    EXPECT_EQ(s.HostOverflowCount, 0);
    EXPECT_EQ(j->JLINK_RTTERMINAL_Control(JLINKARM_RTTERMINAL_CMD_STOP, nullptr), 0);
}

TEST_F(Simulator, RttVolInSkipModus) {
    // 1 MB/s into a 256-byte buffer drained once a millisecond: most writes
    // find it full. That loss is the firmware's own: the library cannot see
    // it, and its host buffer (nobody read it) did not overflow.
    const JLINK_RTTERMINAL_STATUS s =
        rttNa("[rtt]\nfound_after_ms = 0\nup_size = 256\nbytes_per_s = 1000000\n", 50);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(s.HostOverflowCount, 0);
    char buf[8192];
    const int n = j->JLINK_RTTERMINAL_Read(0, buf, sizeof buf);
    ASSERT_GT(n, 0);
    // Whole lines only: a skipped write loses the line, never part of it.
    EXPECT_EQ(n % 64, 0);
}

TEST_F(Simulator, RttTellingenAlsDeBibliotheek) {
    // 8 KiB a millisecond that nobody reads: the library keeps emptying the target's
    // buffer, its own 1 MiB fills, and the rest is a host overflow.
    JLINK_RTTERMINAL_STATUS s =
        rttNa("[rtt]\nfound_after_ms = 0\nup_size = 8192\nbytes_per_s = 20000000\n", 200);
    ASSERT_FALSE(HasFailure());
    EXPECT_GT(s.HostOverflowCount, 0);
    // Read: from the target, more than the host buffer holds.
    EXPECT_GT(s.NumBytesRead, 1u << 20);
    EXPECT_EQ(s.NumBytesTransferred, 0u);
    std::vector<char> buf(4u << 20);
    EXPECT_EQ(j->JLINK_RTTERMINAL_Read(0, buf.data(), static_cast<U32>(buf.size())), 1 << 20);
    // Transferred: to the target.
    EXPECT_EQ(j->JLINK_RTTERMINAL_Write(0, "hi\n", 3), 3);
    ASSERT_EQ(j->JLINK_RTTERMINAL_Control(JLINKARM_RTTERMINAL_CMD_GETSTAT, &s), 0);
    EXPECT_EQ(s.NumBytesTransferred, 3u);
}
