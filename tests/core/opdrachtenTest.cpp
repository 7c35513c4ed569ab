/*
 * Tests for the argument lists built for the external tools (nice, setpriv, the GDB server, the
 * SWO viewer and ddd), the shell quoting for ddd's debugger command, the display form of a
 * command, and the device page address. samen joins the arguments with "|", so each case shows
 * exactly where one argument ends and the next begins.
 */
#include <gtest/gtest.h>

#include "tools/opdrachten.h"
#include "model/webAdres.h"

using namespace opdrachten;

namespace {
// A "|" goes between arguments and none before the first, so "a b" shows as one argument.
wxString samen(const Argumenten& a) {
    wxString s;
    for (const auto& w : a)
        s += (s.empty() ? "" : "|") + w;
    return s;
}
} // namespace

TEST(Opdrachten, NiceVoorvoegsel) {
    // The niceness always carries its sign, even at zero.
    EXPECT_EQ(samen(metNice(0, {"/x"})), "/usr/bin/nice|-n+0|/x");
    EXPECT_EQ(samen(metNice(-20, {"/x"})), "/usr/bin/nice|-n-20|/x");
    EXPECT_EQ(samen(metNice(5, {"/x"})), "/usr/bin/nice|-n+5|/x");
}

// The tools die with the program: setpriv sets the parent-death signal in
// the child, before nice and the tool are executed.
TEST(Opdrachten, OuderDoodVoorvoegsel) {
    // The prefix needs setpriv to be installed at setprivPad.
    ASSERT_TRUE(wxFileName::IsFileExecutable(setprivPad)) << "util-linux is essential";
    // setpriv comes first and "--" ends its own options, so nice and the tool follow as the
    // command it runs.
    EXPECT_EQ(samen(metOuderDood(metNice(0, {"/x", "a b"}))),
              "/usr/bin/setpriv|--pdeathsig|TERM|--|/usr/bin/nice|-n+0|/x|a b");
}

TEST(Opdrachten, GdbServer) {
    GdbServerOpties o;
    o.programma = "/opt/SEGGER/JLink/JLinkGDBServer";
    o.device = "STM32F103ZET6";
    o.serienummer = "123456789";
    o.snelheid = 4000;
    o.singleRun = true;
    o.silent = true;
    o.swoMasker = 1;
    // With every option on, the serial is passed as usb=<serial>, the speed in kHz, and the SWO
    // and telnet ports come at the end.
    EXPECT_EQ(samen(gdbServer(o)),
              "/opt/SEGGER/JLink/JLinkGDBServer|-device|STM32F103ZET6|-endian|little|-if|SWD|"
              "-select|usb=123456789|-ir|-localhostonly|1|-port|2331|-speed|4000|-vd|-singlerun|"
              "-silent|-swoport|2332|-telnetport|2333");

    o.swoMasker = 0;
    o.snelheid = 0;
    o.localhostOnly = false;
    o.verify = false;
    o.singleRun = false;
    o.silent = false;
    o.bigEndian = true;
    o.swd = false;
    o.device = "My Device"; // a blank stays inside one argument
    // With the mask at 0 and the other options turned off, speed 0 becomes "auto", verify and
    // silent get their "no" forms, single run is left out, and neither -swoport nor -telnetport
    // appears.
    EXPECT_EQ(samen(gdbServer(o)),
              "/opt/SEGGER/JLink/JLinkGDBServer|-device|My Device|-endian|big|-if|JTAG|-select|"
              "usb=123456789|-ir|-nolocalhostonly|-port|2331|-speed|auto|-novd|-nosilent");
}

TEST(Opdrachten, SwoViewer) {
    // A frequency of -1 leaves out -swofreq; the mask is written as lower-case hex with a 0x
    // prefix.
    EXPECT_EQ(samen(swoViewer("/v", "STM32F103ZE", 0x1, -1)),
              "/v|-device|STM32F103ZE|-itmmask|0x1");
    EXPECT_EQ(samen(swoViewer("/v", "X", 0xFFFFFFFF, 6000000)),
              "/v|-device|X|-itmmask|0xffffffff|-swofreq|6000000");
}

TEST(Opdrachten, DddCiteertVoorDeShell) {
    // The debugger command is one argument, in which each part is single-quoted for the shell: the
    // gdb path, -cd set to the ELF file's folder, and -x with the script.
    EXPECT_EQ(samen(ddd("/usr/bin/ddd", "/opt/arm/bin/arm-none-eabi-gdb", "/home/u/stm.gdb",
                        wxFileName("/home/u/blink/blink.elf"))),
              "/usr/bin/ddd|--debugger|'/opt/arm/bin/arm-none-eabi-gdb' '-cd=/home/u/blink' -x "
              "'/home/u/stm.gdb'|/home/u/blink/blink.elf");
    // No directory, no script.
    EXPECT_EQ(samen(ddd("/d", "/g", "", wxFileName("blink.elf"))),
              "/d|--debugger|'/g' '-cd='|blink.elf");
    // Blanks and shell characters stay inside their quotes.
    EXPECT_EQ(shellCiteer("/a b/$(rm -rf x)'q"), "'/a b/$(rm -rf x)'\\''q'");
}

TEST(Opdrachten, ToonOpdrachtEnWebAdres) {
    // Arguments with blanks are shown in double quotes; the others are shown as they are.
    EXPECT_EQ(toon({"/a b/objcopy", "-I", "x"}), "\"/a b/objcopy\" -I x");
    EXPECT_EQ(apparatenPagina("NXP"), "https://www.segger.com/jlink_supported_devices.html?m=NXP");
    // The manufacturer is percent-encoded, so "&", "=", blanks and "#" cannot break the query.
    EXPECT_EQ(apparatenPagina("ST&x=1 #"),
              "https://www.segger.com/jlink_supported_devices.html?m=ST%26x%3D1%20%23");
}
