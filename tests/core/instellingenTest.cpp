/*
 * Tests the settings layout in three parts. The first reads a hand-written Configuratie group with
 * defaults for missing or unreadable values. The second saves the keys in a fixed order and form.
 * The third writes target records and reads them back under keys suffixed with their index,
 * checking how targetIndices treats a stored count. Each test works in its own temporary folder
 * through a wxFileConfig on a local file, and what it writes reaches the file only after Flush.
 */
#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/fileconf.h>
#include <wx/tokenzr.h>

#include "helpers.h"
#include "model/instellingenIndeling.h"

using namespace instellingen;

namespace {
// A known home folder, so defaults taken from it, such as SWOBestandDir and BestandPad, can be
// compared.
Standaarden stand() {
    Standaarden s;
    s.thuisMap = "/home/gebruiker";
    return s;
}

// Only the given local file is used, so the tests read and write nothing but their temporary
// folder.
std::unique_ptr<wxFileConfig> open(const wxString& pad) {
    return std::make_unique<wxFileConfig>("Wendlow", "Brennik", pad, wxEmptyString,
                                          wxCONFIG_USE_LOCAL_FILE);
}

// Writes raw text, so a test can hold forms the saver never writes, such as a lowercase key.
void schrijfTekst(const wxString& pad, const wxString& tekst) {
    wxFFile f(pad, "w");
    f.Write(tekst);
}

wxString leesTekst(const wxString& pad) {
    wxFFile f(pad, "r");
    wxString tekst;
    f.ReadAll(&tekst);
    return tekst;
}

// Key names of one group, in file order.
wxArrayString sleutelsVan(const wxString& tekst, const wxString& groep) {
    // Keys are taken before the first '='. Duplicates are kept, so a key saved twice would change
    // the count compared below.
    wxArrayString sleutels;
    bool binnen = false;
    wxStringTokenizer regels(tekst, "\n");
    while (regels.HasMoreTokens()) {
        const wxString regel = regels.GetNextToken();
        // Every group header switches binnen, so keys of other groups after this one are not
        // counted.
        if (regel.StartsWith("["))
            binnen = regel == "[" + groep + "]";
        else if (binnen && regel.Contains("="))
            sleutels.Add(regel.BeforeFirst('='));
    }
    return sleutels;
}
} // namespace

TEST(Instellingen, HandgeschrevenBestandWordtGelezen) {
    TijdelijkeMap map;
    schrijfTekst(map / "cfg", "[Configuratie]\n"
                              "JLinkVerbindingInterface=1\n"
                              "SeggerDir=/opt/vendor/JLink\n"
                              "armdir=/opt/arm\n"
                              "Favoriete\\ Fabrikant=Nordic Semi\n"
                              "Snelheid=65535\n"
                              "Niceness=-5\n"
                              "GDBSingleRun=1\n"
                              "GDBSilentRun=0\n"
                              "SWOMaskBits=5\n"
                              "Debugpoort=abc\n");
    auto config = open(map / "cfg");
    ConfiguratieWaarden w;
    laadConfiguratie(*config, w, stand());
    EXPECT_EQ(w.JLinkVerbindingInterface, 1);
    EXPECT_EQ(w.SeggerDir, "/opt/vendor/JLink");
    EXPECT_EQ(w.ARMDir, "/opt/arm"); // key names ignore case
    // Absent from the file, so the default path is used; SWOBestandDir falls back to the home
    // folder given by stand().
    EXPECT_EQ(w.DDDpad, "/usr/local/bin");
    EXPECT_EQ(w.SWOBestandDir, "/home/gebruiker");
    EXPECT_EQ(w.favorieteFabrikant, "Nordic Semi");
    EXPECT_EQ(w.Snelheid, 65535);
    EXPECT_EQ(w.Niceness, -5);
    EXPECT_TRUE(w.GDBSingleRun);
    EXPECT_FALSE(w.GDBSilentRun);
    EXPECT_EQ(w.SWOMaskBits, 5u);
    EXPECT_EQ(w.Debugpoort, 2331); // not a number: the default
    EXPECT_TRUE(w.DebugLocalhost); // missing: localhost only
    EXPECT_TRUE(w.GDBStartTargetHalt);
    EXPECT_TRUE(w.GDBVerifyAan);
    EXPECT_EQ(w.SWOFrequency, 1);
}

TEST(Instellingen, OpslaanInVasteVolgordeEnVorm) {
    TijdelijkeMap map;
    // An empty file, so every value starts at its default and only the two changed ones differ.
    auto config = open(map / "cfg");
    ConfiguratieWaarden w;
    laadConfiguratie(*config, w, stand());
    w.SWOMaskBits = 0xFFFFFFFF;
    w.DebugLocalhost = false;
    // Without Flush the file on disk would still be empty when read as text.
    slaConfiguratieOp(*config, w);
    config->Flush();
    const wxString tekst = leesTekst(map / "cfg");

    const wxString verwacht[] = {"JLinkVerbindingInterface",
                                 "SeggerDir",
                                 "ARMDir",
                                 "DDDpad",
                                 "SWOBestandDir",
                                 "Favoriete\\ Fabrikant",
                                 "Snelheid",
                                 "Niceness",
                                 "DebugLocalhost",
                                 "Debugpoort",
                                 "GDBStartTargetHalt",
                                 "GDBVerifyAan",
                                 "GDBSingleRun",
                                 "GDBSilentRun",
                                 "SWOAutoSnelheid",
                                 "SWORauwPoort",
                                 "SWOFormattedPoort",
                                 "SWOFrequency",
                                 "SWOMaskBits",
                                 "VerifyNaSchrijven",
                                 "RTTControlBlock",
                                 "RTTBlockAddress",
                                 "RTTLineEnding",
                                 "RTTTimestamps",
                                 "WatchVariables",
                                 "WatchRate",
                                 "WatchStartOnConnect"};
    const wxArrayString sleutels = sleutelsVan(tekst, "Configuratie");
    // ASSERT stops the test on a wrong count, so the loop below never indexes past the end of
    // either list.
    ASSERT_EQ(sleutels.size(), std::size(verwacht)) << tekst;
    for (size_t i = 0; i < sleutels.size(); ++i)
        EXPECT_EQ(sleutels[i], verwacht[i]);
    // The all-ones mask is written as unsigned decimal, and it reads back as 0xFFFFFFFF below.
    EXPECT_TRUE(tekst.Contains("SWOMaskBits=4294967295")) << tekst;
    EXPECT_TRUE(tekst.Contains("DebugLocalhost=0")) << tekst;
    EXPECT_TRUE(tekst.Contains("GDBVerifyAan=1")) << tekst;

    // A stored 0 for the localhost flag is honoured on the way back.
    auto terug = open(map / "cfg");
    ConfiguratieWaarden w2;
    laadConfiguratie(*terug, w2, stand());
    EXPECT_FALSE(w2.DebugLocalhost);
    EXPECT_EQ(w2.SWOMaskBits, 0xFFFFFFFFu);
}

TEST(Instellingen, TargetRecordsHeenEnTerug) {
    TijdelijkeMap map;
    auto config = open(map / "cfg");
    // Target records live in their own group, so the path is set before every load and save.
    config->SetPath(targetGroep);
    // No record 0 exists yet: each field takes its default, and BestandPad takes the home folder.
    const DeviceConfig standaard = laadTarget(*config, 0, stand());
    EXPECT_EQ(standaard.DebugTarget, "STM32F051R8");
    EXPECT_EQ(standaard.CPUFreq, 48000000);
    EXPECT_EQ(standaard.DebugInterface, 0);
    EXPECT_FALSE(standaard.Endianess);
    EXPECT_EQ(standaard.BestandPad, "/home/gebruiker");
    EXPECT_EQ(static_cast<uint32_t>(standaard.FlashLaadAdres), 0x8000000u);
    EXPECT_EQ(standaard.GDBInitScript, "");
    EXPECT_EQ(standaard.SerNumberID, 0u);
    EXPECT_EQ(standaard.MemLaadGrootte, 64);

    // 0x90000000 is negative as int, and the serial 3000000000 is past int range; both test the
    // unsigned round trip.
    DeviceConfig hoog("STM32F407VG", 168000000, true, true, static_cast<int>(0x90000000u), 128,
                      "/s.gdb", 3000000000u, "/fw.elf");
    // Saved at index 3 with indices 0 to 2 left empty.
    slaTargetOp(*config, 3, hoog);
    config->Flush();
    // Every field comes back: a key spelt one way when saved and another when
    // read would lose it.
    {
        auto weer = open(map / "cfg");
        weer->SetPath(targetGroep);
        const DeviceConfig t = laadTarget(*weer, 3, stand());
        EXPECT_EQ(t.DebugTarget, hoog.DebugTarget);
        EXPECT_EQ(t.CPUFreq, hoog.CPUFreq);
        EXPECT_EQ(t.DebugInterface, hoog.DebugInterface);
        EXPECT_EQ(t.Endianess, hoog.Endianess);
        EXPECT_EQ(t.FlashLaadAdres, hoog.FlashLaadAdres);
        EXPECT_EQ(t.MemLaadGrootte, hoog.MemLaadGrootte);
        EXPECT_EQ(t.GDBInitScript, hoog.GDBInitScript);
        EXPECT_EQ(t.SerNumberID, hoog.SerNumberID);
        EXPECT_EQ(t.BestandPad, hoog.BestandPad);
    }
    const wxString tekst = leesTekst(map / "cfg");
    // 2415919104 is 0x90000000 written as unsigned decimal, under a key ending in the record index
    // 3.
    EXPECT_TRUE(tekst.Contains("FlashLaadAdres3=2415919104")) << tekst;
    EXPECT_TRUE(tekst.Contains("SerNumberID3=3000000000")) << tekst;
    EXPECT_TRUE(tekst.Contains("Endianess3=1")) << tekst;

    auto terug = open(map / "cfg");
    terug->SetPath(targetGroep);
    // A count far larger than the records present.
    terug->Write(aantalTargetsSleutel, 2147483647L);
    {
        LogVanger log;
        // A count that large does not make the loader walk every index: only the one record found
        // comes back, and a log line names the count.
        EXPECT_EQ(targetIndices(*terug, 2147483647L), std::vector<long>{3});
        EXPECT_TRUE(log.bevat("claims 2147483647 targets"));
    }
    // A count that leaves out a record, or makes no sense, loses nothing:
    // every record found is loaded. One that covers them all is taken.
    for (long aantal : {3L, 2L, 0L, -5L}) { // 3: one short of the record at index 3
        LogVanger log;
        // Counts of 3, 2, 0 and -5 all miss index 3 or make no sense, so each is logged and the
        // record found is still loaded.
        EXPECT_EQ(targetIndices(*terug, aantal), std::vector<long>{3}) << aantal;
        EXPECT_TRUE(log.bevat("holds 1 target records; every record found is loaded")) << aantal;
    }
    // A count that covers the highest record yields every index below it, also those with no
    // record.
    EXPECT_EQ(targetIndices(*terug, 4), (std::vector<long>{0, 1, 2, 3})) << "exactly covers it";
    EXPECT_EQ(targetIndices(*terug, 5), (std::vector<long>{0, 1, 2, 3, 4}));
    // The record read after the count was rewritten keeps every field checked here.
    const DeviceConfig t = laadTarget(*terug, 3, stand());
    EXPECT_EQ(t.DebugTarget, "STM32F407VG");
    EXPECT_EQ(t.DebugInterface, 1);
    EXPECT_TRUE(t.Endianess);
    EXPECT_EQ(static_cast<uint32_t>(t.FlashLaadAdres), 0x90000000u);
    EXPECT_EQ(t.SerNumberID, 3000000000u);
    EXPECT_EQ(t.GDBInitScript, "/s.gdb");
}
