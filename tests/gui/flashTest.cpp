// Writing, reading back and erasing flash through the simulated probe, the
// drop targets, and "Save As".
#include <dirent.h>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/gauge.h>
#include <wx/tglbtn.h>

#include "gui/widgets/dropTarget.h"
#include "harnas.h"
#include "wxBasis/veiligBestand.h"
#include "gui/ids.h"

namespace {
// 512 KiB of 0xFF bytes, the whole flash of the simulated STM32F103ZE after an erase. The tests
// compare the simulator's flash with it, and write expectations are built on top of it.
const std::string leeg(512 * 1024, '\xFF');

// Our temporary folders in the system's temporary directory.
int tijdelijkeMappen() {
    // Counts the entries in the temporary directory whose names begin with "Wendlow". A conversion
    // that leaves its folder behind raises this count.
    int aantal = 0;
    // If the directory cannot be opened, d is null and the loop below runs zero times, so the
    // count is 0.
    DIR* d = opendir(wxFileName::GetTempDir().fn_str());
    // rfind with position 0 looks for the prefix only at the start, so "xWendlow" does not count.
    while (dirent* e = d ? readdir(d) : nullptr)
        if (std::string(e->d_name).rfind("Wendlow", 0) == 0)
            ++aantal;
    if (d)
        closedir(d);
    return aantal;
}

// Window fixture that owns one simulated probe. verbonden() gives each test, or each table case, a
// fresh probe and a fresh connected window.
struct FlashTest : VensterTest {
    std::unique_ptr<Simulator> sim;
    void verbonden(const std::string& simulator = std::string(),
                   const wxString& device = "STM32F103ZE", const wxString& extra = wxString()) {
        // The old simulator must go before the new one is built. Its destructor clears the
        // environment, and if it ran after the constructor it would undo the new simulator's
        // settings.
        sim.reset(); // its destructor clears the environment
        sim = std::make_unique<Simulator>(simulator);
        open(instellingenVoor(device, true, extra));
        // Connects through the menu. ASSERT stops the test at once when the connection fails, with
        // the log attached.
        menu(ID_VERBIND);
        ASSERT_TRUE(v->model().verbonden()) << log();
    }
    // The window is torn down first, while the simulator is still alive, and the simulator only
    // afterwards.
    void TearDown() override {
        VensterTest::TearDown();
        sim.reset();
    }
    // Writes through the window and waits for it: true when the gauge ends
    // full, as after a successful write.
    bool schrijf(const wxString& beeld) {
        // Starts the gauge full, so an empty gauge afterwards shows that this job lowered it. An
        // empty gauge left over from an earlier step cannot pass for a failure.
        voortgangsBalk()->SetValue(voortgangsBalk()->GetRange());
        // Returns whether the job started. The job runs in the background, and wachtOpWerk waits
        // for it to end.
        const bool gestart = flash().schrijfFlash(beeld);
        wachtOpWerk();
        return gestart && voortgangsBalk()->GetValue() == voortgangsBalk()->GetRange();
    }
    // True when the gauge is full, which is how a successful job leaves it.
    bool vol() const { return voortgangsBalk()->GetValue() == voortgangsBalk()->GetRange(); }
};
} // namespace

TEST_F(FlashTest, ElfSchrijvenTotOpDeByte) {
    verbonden();
    const int mappenVoor = tijdelijkeMappen();
    menu(ID_SCHRIJF_FLASH);
    // blink.bin is the expected result of converting blink.elf, so it is the reference for what
    // must land in flash.
    const std::string beeld = leesBestand(FIXTURES "/blink.bin");
    std::string verwacht = leeg;
    // The expected flash is erased except for the first beeld.size() bytes, which hold the image
    // at offset 0.
    verwacht.replace(0, beeld.size(), beeld);
    EXPECT_TRUE(sim->flash() == verwacht);
    const wxArrayString r = logRegels();
    // The last four log lines, in order: the conversion, the halt, the write with its size and
    // time, and the exit codes.
    EXPECT_TRUE(r[r.size() - 4].EndsWith(": blink.elf was converted to bin format.")) << log();
    EXPECT_TRUE(r[r.size() - 3].EndsWith(": Target is halted."));
    // In Matches, * stands for any text and each ? for one character, so the time must have
    // exactly three decimals.
    EXPECT_TRUE(r[r.size() - 2].Matches(
        "*: blink.elf (size = 5.10 KBytes) was written to flash successfully in *.??? seconds."))
        << r[r.size() - 2];
    EXPECT_TRUE(r.Last().Matches("*: Flash write cycle exitcodes : (5224,6144)")) << r.Last();
    EXPECT_TRUE(v->GetStatusBar()->GetStatusText(0).Matches("Flash was written in *.??? seconds"));
    EXPECT_TRUE(vol());
    // Compared with the count taken before the write, this shows the temporary folder for the
    // converted image was removed.
    EXPECT_EQ(tijdelijkeMappen(), mappenVoor); // the converted image is cleaned up

    // Another address, as a HEX file, through the button.
    laadAdresInvoer()->SetValue("0x08010000");
    kiesBestand(FIXTURES "/blink.hex");
    knop(schrijfFlashKnop());
    EXPECT_TRUE(sim->flash().substr(0x10000, beeld.size()) == beeld);
    // Writing at the second address does not erase the first copy at offset 0.
    EXPECT_TRUE(sim->flash().substr(0, beeld.size()) == beeld); // the first copy stays
}

TEST_F(FlashTest, SchrijfFouten) {
    // Each case pairs a simulator setting that makes one library call return an error code with
    // the log line and status text that must follow.
    const struct {
        const char* simulator;
        const char* regel;
        const char* status;
    } gevallen[] = {
        {"[target]\nend_download = -1\n", "Error: Segger JLink generic error.",
         "Flash write error"},
        {"[target]\nend_download = -2\n",
         "Error: Error during compare phase (checking if flash content already matches the "
         "programming data)",
         "Flash write error"},
        {"[target]\nend_download = -3\n", "Error: Error during program/erase phase",
         "Flash write error"},
        {"[target]\nend_download = -4\n", "Error: Error during verification phase.",
         "Flash write error"},
        {"[target]\nend_download = -7\n", "Error: The flash download ended with error code -7.",
         "Flash write error"},
        {"[target]\nwrite_mem = -1\n",
         "Error: blink.elf (size = 5.10 KBytes) was written to flash with error code -1.",
         "Memory write error"},
        // A library-wide error code is as much a failure as -1.
        {"[target]\nwrite_mem = -270\n",
         "Error: blink.elf (size = 5.10 KBytes) was written to flash with error code -270.",
         "Memory write error"},
    };
    // Each case gets its own simulator and window, and sluit() closes the window before the next
    // case starts.
    for (const auto& g : gevallen) {
        verbonden(g.simulator);
        EXPECT_FALSE(schrijf(FIXTURES "/blink.elf")) << g.regel;
        EXPECT_TRUE(log().Contains(g.regel)) << g.regel << "\n" << log();
        EXPECT_FALSE(log().Contains("successfully")) << g.regel;
        EXPECT_EQ(v->GetStatusBar()->GetStatusText(0), g.status) << g.regel;
        // A failed write leaves the gauge at 0, not full.
        EXPECT_EQ(voortgangsBalk()->GetValue(), 0) << g.regel;
        sluit();
    }
}

TEST_F(FlashTest, OngeschikteInvoerSchrijftNiets) {
    verbonden();
    const wxString map = thuisMap();
    // Inputs the writer must refuse: text that is not ELF, an empty image, and 600 KiB for a 512
    // KiB flash.
    schrijfBestand(map + "/tekst.elf", "geen firmware\n");
    schrijfBestand(map + "/leeg.bin", "");
    schrijfBestand(map + "/groot.bin", std::string(600 * 1024, 'x'));
    // A host executable is a valid ELF, but not for ARM. The expected log line names its machine
    // number.
    wxCopyFile("/bin/true", map + "/x86.elf");

    // A path that does not exist, chosen and then written through the menu, is refused with the
    // path in the message.
    kiesBestand(map + "/bestaat-niet.elf");
    menu(ID_SCHRIJF_FLASH);
    EXPECT_TRUE(laatsteRegel().EndsWith("Error: File " + map +
                                        "/bestaat-niet.elf does not exist. Writing flash was "
                                        "cancelled."));
    // Both ELF cases fail, each with an Error line, and leave the gauge at 0.
    for (const char* naam : {"tekst.elf", "x86.elf"}) {
        EXPECT_FALSE(schrijf(map + "/" + naam)) << naam;
        EXPECT_TRUE(laatsteRegel().Contains("Error:")) << naam;
        EXPECT_EQ(voortgangsBalk()->GetValue(), 0);
    }
    EXPECT_TRUE(log().Contains("file format not recognized"));
    EXPECT_TRUE(log().Contains("x86.elf is an ELF file for machine 62, not for ARM"));

    // A load address that does not parse stops everything.
    laadAdresInvoer()->SetValue("0x8000000g");
    EXPECT_FALSE(schrijf(FIXTURES "/blink.elf"));
    EXPECT_TRUE(laatsteRegel().EndsWith(
        "Error: Could not convert field value 0x8000000g to hexadecimal load address."));
    // Restores a valid address so the later cases fail only for their own reason.
    laadAdresInvoer()->SetValue("0x8000000");

    // Refused before anything is read or written: an image larger than the
    // flash, one that would reach beyond 0xFFFFFFFF, an empty one, a folder.
    const struct {
        wxString beeld;
        const char* adres;
        const char* regel;
    } geweigerd[] = {
        {map + "/groot.bin", "0x8000000",
         "Error: groot.bin holds 600.00 KBytes, more than the 512.00 KBytes that fit at "
         "0x08000000"},
        {FIXTURES "/blink.bin", "0xFFFFF000",
         "Error: blink.bin holds 5.10 KBytes, more than the 4.00 KBytes that fit at 0xfffff000"},
        {map + "/leeg.bin", "0x8000000", "Error: leeg.bin holds no data: nothing was written."},
    };
    for (const auto& g : geweigerd) {
        laadAdresInvoer()->SetValue(g.adres);
        EXPECT_FALSE(schrijf(g.beeld)) << g.regel;
        EXPECT_TRUE(log().Contains(g.regel)) << g.regel << "\n" << log();
    }
    laadAdresInvoer()->SetValue("0x8000000");
    // A folder chosen as the image is refused by name, like a missing file.
    kiesBestand(map);
    menu(ID_SCHRIJF_FLASH);
    EXPECT_TRUE(laatsteRegel().EndsWith("Error: File " + map +
                                        " is a directory. Writing flash was cancelled."));
    // None of the refusals in this test reached the probe: no download began and the flash is
    // still erased.
    EXPECT_EQ(sim->calls().find("JLINKARM_BeginDownload"), std::string::npos);
    EXPECT_TRUE(sim->flash() == leeg);
}

TEST_F(FlashTest, TerugLezen) {
    verbonden();
    schrijf(FIXTURES "/blink.elf");
    const wxString doel = thuisMap() + "/terug.elf";
    kiesBestand(doel);
    // Answers 8 in the size dialog and keeps what the dialog was given: 64 as the start value and
    // 2048 as the maximum.
    wxExpectModal<wxNumberEntryDialog> grootte(8);
    wxTEST_DIALOG(knop(leesFlashKnop()), grootte);
    EXPECT_EQ(grootte.gezien->begin, 64);
    EXPECT_EQ(grootte.gezien->maximum, 2048);
    // Read-back always produces a .bin file, so terug.elf is renamed to terug.bin with a warning.
    EXPECT_TRUE(log().Contains("Warning: The given file name does not end in .bin. However, your "
                               "loaded file will be a .bin file. Changing extension to .bin"));
    EXPECT_TRUE(
        laatsteRegel().EndsWith(": Successfully read 8 KBytes from memory to file terug.bin"));
    // 8 KiB is 8192 bytes, compared with the start of the simulated flash.
    EXPECT_TRUE(leesBestand(thuisMap() + "/terug.bin") == sim->flash().substr(0, 8192));
    // The accepted size is kept in the target record, and the next size dialog starts from it (see
    // below).
    EXPECT_EQ(v->model().huidigeTarget().MemLaadGrootte, 8);
    EXPECT_TRUE(vol());

    // The question is about the file that will be written; No leaves it alone.
    VraagVanger bestaand(wxID_NO);
    wxTEST_DIALOG(knop(leesFlashKnop()), bestaand);
    EXPECT_EQ(*bestaand.vraag, "Embedded flash data will be written to an already existing "
                               "file:\n" +
                                   thuisMap() + "/terug.bin\nDo you want to proceed?");
    kiesBestand(thuisMap() + "/terug.bin");
    // Now the file to be written is the image itself: the question says so.
    VraagVanger beeld(wxID_NO);
    wxTEST_DIALOG(knop(leesFlashKnop()), beeld);
    EXPECT_EQ(*beeld.vraag, "Embedded flash data will replace " + thuisMap() +
                                "/terug.bin, the image in the target field.\nDo you want to "
                                "proceed?");
    // wxNO_DEFAULT makes No the default button, so pressing Enter does not overwrite the chosen
    // image.
    EXPECT_TRUE(*beeld.stijl & wxNO_DEFAULT) << "Enter must not replace the image";
    wxExpectModal<wxNumberEntryDialog> nul(0);
    // Answers Yes to the question and 0 to the size, which still writes a file, an empty one.
    wxTEST_DIALOG(knop(leesFlashKnop()), wxExpectModal<wxMessageDialog>(wxYES), nul);
    // The dialog starts at 8, the size accepted earlier, not at 64.
    EXPECT_EQ(nul.gezien->begin, 8); // the last accepted size
    EXPECT_TRUE(leesBestand(thuisMap() + "/terug.bin") == "");
    EXPECT_TRUE(laatsteRegel().EndsWith(": Successfully read 0 KBytes from memory to file "
                                        "terug.bin"));

    // Cancelled size dialog: nothing at all.
    const size_t regels = logRegels().size();
    // Yes to the question, then Cancel in the size dialog with 4 typed in. Nothing is logged and
    // the gauge stays at 0.
    wxTEST_DIALOG(knop(leesFlashKnop()), wxExpectModal<wxMessageDialog>(wxYES),
                  wxExpectModal<wxNumberEntryDialog>(4, wxID_CANCEL));
    EXPECT_EQ(logRegels().size(), regels);
    EXPECT_EQ(voortgangsBalk()->GetValue(), 0);

    // More than the device holds is refused before anything is read; so is
    // a range beyond 0xFFFFFFFF. A folder that cannot be written.
    kiesBestand(thuisMap() + "/veel.bin");
    // The ReadMem count before the refusals. The check further down proves that no refusal read
    // any memory.
    const size_t gelezen = aantalKeer(sim->calls(), "JLINKARM_ReadMem(");
    // 2048 KiB from 0x08000000 passes the end of the device's memory and is refused before any
    // read.
    wxTEST_DIALOG(knop(leesFlashKnop()), wxExpectModal<wxNumberEntryDialog>(2048));
    EXPECT_TRUE(laatsteRegel().EndsWith("Error: 2048.00 KBytes from 0x08000000 lie beyond "
                                        "the memory of STM32F103ZE; nothing was read."))
        << laatsteRegel();
    laadAdresInvoer()->SetValue("0xFFFFFC00");
    // The end check works out as 0xFFFFFC00 + 2 KiB (0x800) = 0x1000003FF, past 0xFFFFFFFF. Only
    // 0x400 bytes fit at that address.
    wxTEST_DIALOG(knop(leesFlashKnop()), wxExpectModal<wxNumberEntryDialog>(2));
    EXPECT_TRUE(laatsteRegel().EndsWith(
        "Error: 2048 bytes from 0xfffffc00 reach beyond the 32-bit address space (0xFFFFFFFF); "
        "nothing was sent to the probe."))
        << laatsteRegel();
    laadAdresInvoer()->SetValue("0x8000000");
    EXPECT_EQ(aantalKeer(sim->calls(), "JLINKARM_ReadMem("), gelezen);
    // The refusals do not even create the target file.
    EXPECT_FALSE(wxFileExists(thuisMap() + "/veel.bin"));
    // A path under /proc cannot be written to, and the tool reports it as unsuitable.
    kiesBestand("/proc/onmogelijk.bin");
    wxTEST_DIALOG(knop(leesFlashKnop()), wxExpectModal<wxNumberEntryDialog>(1));
    EXPECT_TRUE(laatsteRegel().EndsWith("Error: The given file is not suitable for writing to."));
}

TEST_F(FlashTest, Wissen) {
    verbonden();
    schrijf(FIXTURES "/blink.elf");
    ASSERT_FALSE(sim->flash() == leeg);
    menu(ID_ERASE_FLASH);
    EXPECT_TRUE(sim->flash() == leeg);
    const wxArrayString r = logRegels();
    EXPECT_TRUE(r[r.size() - 2].EndsWith(": Erasing device (STM32F103ZE)..."));
    EXPECT_TRUE(r.Last().Matches("*: Succesfully erased the entire flash in *.??? seconds."))
        << r.Last();
    EXPECT_EQ(v->GetStatusBar()->GetStatusText(0), "Succesfully erased the entire flash.");
    sluit();

    // With the device named SIM_33_AREAS, the warning and exactly 32 WriteMem calls show the flash
    // ranges are capped at 32.
    verbonden("", "SIM_33_AREAS");
    knop(eraseFlashKnop());
    EXPECT_TRUE(log().Contains("Warning: maximum number of flash ranges (32) reached."));
    EXPECT_EQ(aantalKeer(sim->calls(), "JLINKARM_WriteMem("), 32u);
    sluit();

    // With the simulator reporting no selected device, erasing is refused with the library's own
    // instruction.
    verbonden("[target]\ndevice_index = -1\n");
    knop(eraseFlashKnop());
    EXPECT_TRUE(laatsteRegel().EndsWith(
        "Error: Please select a device with \"device <DeviceName>\" before using this command."));
    sluit();

    // A library that leaves the device record empty erased nothing.
    verbonden("[target]\ndevice_info = empty\n");
    knop(eraseFlashKnop());
    EXPECT_TRUE(log().Contains(": Erasing device (STM32F103ZE)..."));
    EXPECT_TRUE(laatsteRegel().EndsWith("Error: Erasing the flash failed: the library names no "
                                        "flash area for this device; nothing was erased."));
    EXPECT_FALSE(log().Contains("Succesfully erased"));
    EXPECT_EQ(aantalKeer(sim->calls(), "JLINKARM_WriteMem("), 0u);
    sluit();

    // An erase that fails in the download step reports the same program/erase text as a failed
    // write, with its own status text.
    verbonden("[target]\nend_download = -3\n");
    knop(eraseFlashKnop());
    EXPECT_TRUE(laatsteRegel().EndsWith(
        "Error: Erasing the flash failed: Error during program/erase phase"));
    EXPECT_EQ(v->GetStatusBar()->GetStatusText(0), "Flash erase error");
    EXPECT_FALSE(log().Contains("Succesfully erased"));
}

TEST_F(FlashTest, SleepEnLosLaten) {
    sim = std::make_unique<Simulator>();
    open(instellingenVoor());
    // A drop target made on the flash panel directly, separate from the one on the write button.
    ProgrammeerDropTarget doel(&flash());
    wxArrayString bestanden;
    bestanden.Add(FIXTURES "/blink.hex");
    bestanden.Add(FIXTURES "/blink.elf");
    // Refused while not connected, before any message.
    const size_t regels = logRegels().size();
    // Before connecting, both hovering and dropping are refused and nothing is logged.
    EXPECT_EQ(doel.OnDragOver(1, 1, wxDragCopy), wxDragNone);
    EXPECT_FALSE(doel.OnDropFiles(1, 1, bestanden));
    EXPECT_EQ(logRegels().size(), regels);

    menu(ID_VERBIND);
    EXPECT_EQ(doel.OnDragOver(1, 1, wxDragCopy), wxDragCopy);
    // The write button carries its own ProgrammeerDropTarget, and the rest of the test drops files
    // through it.
    auto* knopDoel = dynamic_cast<ProgrammeerDropTarget*>(schrijfFlashKnop()->GetDropTarget());
    ASSERT_NE(knopDoel, nullptr);
    // With two files dropped, only the first is written. It also becomes the chosen file.
    EXPECT_TRUE(knopDoel->OnDropFiles(1, 1, bestanden));
    wachtOpWerk();
    EXPECT_TRUE(log().Contains(": File blink.hex was dragged and dropped on the programmer. "
                               "Programming the file now......"));
    EXPECT_EQ(aantalKeer(log(), "was written to flash successfully"), 1u); // only the first
    EXPECT_EQ(bestandKiezer()->GetPath(), FIXTURES "/blink.hex");

    // Dropped while a job runs (its end reaches the window only through the
    // event loop): one line that says so, and nothing changes.
    wxCommandEvent wis(wxEVT_BUTTON, ID_ERASE_FLASH);
    wis.SetEventObject(eraseFlashKnop());
    // Processing the event directly starts the erase without waiting for it, so the job is still
    // running at the drop below.
    eraseFlashKnop()->ProcessWindowEvent(wis); // not waited for
    ASSERT_TRUE(v->bezig());
    // 123 marks the gauge, so a drop that touched the gauge would show.
    voortgangsBalk()->SetValue(123);
    const size_t voor = logRegels().size();
    wxArrayString ander;
    ander.Add(FIXTURES "/blink.elf");
    // A drop during the job is refused with exactly one warning line. The chosen path, the model's
    // path and the gauge stay as they were.
    EXPECT_FALSE(knopDoel->OnDropFiles(1, 1, ander));
    EXPECT_EQ(logRegels().size(), voor + 1);
    EXPECT_TRUE(laatsteRegel().EndsWith(
        "Warning: Erasing the flash is still running: Writing blink.elf was not started. Wait for "
        "it to end or cancel it."))
        << laatsteRegel();
    EXPECT_EQ(bestandKiezer()->GetPath(), FIXTURES "/blink.hex");
    EXPECT_EQ(v->model().huidigeTarget().BestandPad, FIXTURES "/blink.hex");
    EXPECT_EQ(voortgangsBalk()->GetValue(), 123);
    // Lets the erase end before the fixture tears the window down.
    wachtOpWerk();
}

TEST_F(FlashTest, OpslaanAls) {
    open(instellingenVoor());
    const wxString doel = thuisMap() + "/kopie.hex";
    // Converts directly, without the Save As dialogs. The HEX made from blink.elf must equal the
    // fixture blink.hex.
    flash().conversieGekozen(FIXTURES "/blink.elf", doel);
    wachtOpWerk();
    wxArrayString r = logRegels();
    EXPECT_TRUE(r[r.size() - 2].EndsWith(": blink.elf was converted to hex format."));
    EXPECT_TRUE(
        r.Last().EndsWith(": The conversion from blink.elf to kopie.hex was executed succesfully"));
    EXPECT_TRUE(leesBestand(doel) == leesBestand(FIXTURES "/blink.hex"));
    // The upper-case ".HEX" is refused as no ELF, HEX or BIN file, and the log says the conversion
    // was aborted.
    flash().conversieGekozen(FIXTURES "/blink.hex", thuisMap() + "/kopie.HEX");
    wachtOpWerk();
    r = logRegels();
    EXPECT_TRUE(r[r.size() - 2].EndsWith(
        "Error: Only ELF, HEX or BIN files can be converted to each other."));
    EXPECT_TRUE(r.Last().EndsWith("Error: The conversion from blink.hex to kopie.HEX did not "
                                  "proceed without errors. Aborted."));
    // Onto itself: a warning, and the file stays as it was.
    const std::string hex = leesBestand(doel);
    // Source and target are the same file, so the tool only warns and the bytes stay unchanged.
    flash().conversieGekozen(doel, doel);
    wachtOpWerk();
    r = logRegels();
    EXPECT_TRUE(r.Last().EndsWith("Warning: " + doel + " and " + doel +
                                  " are the same file: nothing was converted."))
        << r.Last();
    EXPECT_TRUE(leesBestand(doel) == hex);

    // Cancelling the first dialog does nothing.
    const size_t regels = logRegels().size();
    // Cancelling the file dialog of Save As adds no log line.
    wxTEST_DIALOG(menu(wxID_SAVEAS), Annuleer<wxFileDialog>());
    EXPECT_EQ(logRegels().size(), regels);
}

// A link as the read-back destination: a dangling one is refused, a live one
// is named in the question and what it leads to is written, the link kept.
TEST_F(FlashTest, TerugLezenNaarEenLink) {
    verbonden();
    schrijf(FIXTURES "/blink.elf");
    const wxString thuis = thuisMap();
    // A link to a path inside a folder that does not exist, which makes it a dangling link.
    ASSERT_EQ(symlink((thuis + "/nergens/weg.bin").fn_str(), (thuis + "/los.bin").fn_str()), 0);
    kiesBestand(thuis + "/los.bin");
    knop(leesFlashKnop());
    EXPECT_TRUE(laatsteRegel().EndsWith("Error: " + thuis + "/los.bin is a link to " + thuis +
                                        "/nergens/weg.bin, which does not exist: nothing was "
                                        "read."))
        << laatsteRegel();
    // Refusing the dangling link does not create the folder it points into.
    EXPECT_FALSE(wxDirExists(thuis + "/nergens"));

    schrijfBestand(thuis + "/echt.bin", "oud");
    ASSERT_EQ(symlink((thuis + "/echt.bin").fn_str(), (thuis + "/link.bin").fn_str()), 0);
    kiesBestand(thuis + "/link.bin");
    VraagVanger vraag(wxID_YES);
    // For a live link, the question names the link and its target. After Yes and 8 KiB, the data
    // lands in echt.bin.
    wxTEST_DIALOG(knop(leesFlashKnop()), vraag, wxExpectModal<wxNumberEntryDialog>(8));
    EXPECT_TRUE(vraag.vraag->StartsWith(thuis + "/link.bin is a link to " + thuis + "/echt.bin."))
        << *vraag.vraag;
    EXPECT_TRUE(leesBestand(thuis + "/echt.bin") == sim->flash().substr(0, 8192));
    // The link itself is left in place as a link.
    EXPECT_TRUE(wxBasis::bekijkLink(thuis + "/link.bin").isLink);
}

// Out of disk space: the earlier read-back file is kept as it was.
TEST_F(FlashTest, VolleSchijfLaatOudeBestandenHeel) {
    KleineSchijf schijf(64);
    // A test disk that cannot be mounted skips the test and gives the reason.
    if (!schijf.gemount())
        GTEST_SKIP() << schijf.reden;
    verbonden();
    const wxString doel = schijf.map + "/firmware.bin";
    schrijfBestand(doel, "vorige firmware");
    const wxString trace = schijf.map + "/trace.txt";
    schrijfBestand(trace, "vorige trace");
    // Fills the small disk after the two files exist, so any new data has no room.
    schijf.vul();
    kiesBestand(doel);
    // Yes to overwriting firmware.bin, then 64 KiB. The write fails for lack of space and the old
    // content stays.
    wxTEST_DIALOG(knop(leesFlashKnop()), wxExpectModal<wxMessageDialog>(wxYES),
                  wxExpectModal<wxNumberEntryDialog>(64));
    EXPECT_TRUE(laatsteRegel().Matches("*Error: Writing the flash data to " + doel +
                                       " failed (*No space left on device); the file was "
                                       "left as it was."))
        << laatsteRegel();
    EXPECT_TRUE(leesBestand(doel) == "vorige firmware");
    EXPECT_FALSE(log().Contains("Successfully read"));

    // So is an earlier saved trace.
    swoFormattedVenster()->AppendText(wxString('x', 5000));
    uitvoer().swoBestandGekozen(trace);
    EXPECT_TRUE(laatsteRegel().Matches("*Error: The SWO output could not be written to " + trace +
                                       " (*); the file was left as it was."))
        << laatsteRegel();
    EXPECT_TRUE(leesBestand(trace) == "vorige trace");
}

// A write that takes its time on the simulated probe: the window goes on
// handling events, the button reads "Cancel", and a cancel during the
// download lets the download finish.
TEST_F(FlashTest, VensterLeeftTijdensLangWerk) {
    // At 10 KiB/s, the 5.10 KiB blink.elf takes about half a second. At 128 KiB/s, a 512 KiB read
    // takes about four seconds, which leaves time to cancel it.
    verbonden("[timing]\nflash_kib_per_s = 10\nread_kib_per_s = 128\n");
    int tikken = 0;
    wxTimer klok;
    // A 10 ms timer counts its ticks. It can only tick while the event loop turns during the
    // write.
    klok.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++tikken; });
    klok.Start(10);

    ASSERT_TRUE(flash().schrijfFlash(FIXTURES "/blink.elf"));
    werkBij();
    EXPECT_EQ(schrijfFlashKnop()->GetLabel(), "Cancel");
    EXPECT_TRUE(schrijfFlashKnop()->IsEnabled());
    EXPECT_FALSE(eraseFlashKnop()->IsEnabled());
    EXPECT_FALSE(verbindKnop()->IsEnabled());
    // Exit stays enabled during the job, because closing waits for the job to end.
    EXPECT_TRUE(stopKnop()->IsEnabled()); // Exit waits for the job
    verwerk(200);
    // The library's step and its percentage: no bytes it has not counted.
    const wxString status = v->GetStatusBar()->GetStatusText(0);
    // The status shows the library's step (a word ending in "ing") and its percentage, never a
    // byte count in KiB.
    EXPECT_TRUE(status.Matches("Writing blink.elf: *ing, * %*")) << status;
    EXPECT_FALSE(status.Contains("KiB")) << status;
    wxCommandEvent annuleer(wxEVT_BUTTON, ID_SCHRIJF_FLASH);
    // Sends the write button's own event, which a running write treats as Cancel. The download
    // still finishes, with one message.
    schrijfFlashKnop()->ProcessWindowEvent(annuleer);
    wachtOpWerk();
    klok.Stop();
    // At least 20 ticks of 10 ms means the loop kept running through the write.
    EXPECT_GE(tikken, 20) << "the event loop stood still during the write";
    EXPECT_EQ(aantalKeer(log(), "The flash download cannot be interrupted safely; it will "
                                "finish."),
              1u);
    EXPECT_TRUE(log().Contains("was written to flash successfully")) << log();
    EXPECT_EQ(schrijfFlashKnop()->GetLabel(), "Write to memory");
    werkBij();
    EXPECT_TRUE(eraseFlashKnop()->IsEnabled());

    // A read-back stops between its chunks and writes nothing.
    const wxString doel = thuisMap() + "/afgebroken.bin";
    // Starts a 512 KiB read-back, which is then stopped through the read button's event.
    wxTEST_DIALOG(flash().leesFlash(doel), wxExpectModal<wxNumberEntryDialog>(512));
    verwerk(100);
    EXPECT_TRUE(v->GetStatusBar()->GetStatusText(0).StartsWith("Reading memory: "))
        << v->GetStatusBar()->GetStatusText(0);
    wxCommandEvent stop(wxEVT_BUTTON, ID_LEES_FLASH);
    leesFlashKnop()->ProcessWindowEvent(stop);
    wachtOpWerk();
    EXPECT_TRUE(laatsteRegel().EndsWith("Warning: Reading from memory was cancelled."));
    // The stopped read-back leaves no file behind.
    EXPECT_FALSE(wxFileExists(doel));
    // Closing waits for the job: asked to stop, it ends, then the window goes.
    EXPECT_EQ(stopKnop()->GetToolTipText(), "Disconnect first");
    ASSERT_TRUE(flash().schrijfFlash(FIXTURES "/blink.elf"));
    wxWindow* venster = v;
    // Close(false) is refused while a write runs. The window stays, says it will close when the
    // write is done, then goes.
    EXPECT_FALSE(venster->Close(false));
    EXPECT_EQ(v->GetStatusBar()->GetStatusText(0),
              "Closing after writing blink.elf has finished...");
    EXPECT_TRUE(wxTopLevelWindows.Find(venster));
    EXPECT_TRUE(wachtOp([venster] { return !wxTopLevelWindows.Find(venster); }, 10000));
    // The window is gone, so the fixture must not keep pointing at it.
    v = nullptr;
    // The download reached EndDownload before the window closed.
    EXPECT_NE(sim->calls().rfind("JLINKARM_EndDownload() = "), std::string::npos);
}
