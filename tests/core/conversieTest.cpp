/*
 * Tests converting firmware images between ELF, HEX and BIN through arm-none-eabi-objcopy from a
 * toolchain folder, and reading a symbol's address from an ELF. The Conversie fixture gives each
 * test a temporary folder and the blink fixture images. zet runs conversie::converteer with
 * TOOLCHAIN unless another folder is passed. Each result carries a code, where 0 means converted,
 * 1 a warning that leaves the file untouched and 2 a refusal or failure, plus the one-line message
 * regel. Outputs are compared byte for byte with the fixtures through inhoud.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>

#include "flash/conversie.h"
#include "helpers.h"
#include "wxBasis/veiligBestand.h"

namespace {
// Reads the whole file in binary mode. A file that cannot be opened gives an empty string, so a
// missing output only compares equal to an empty file.
std::string inhoud(const wxString& pad) {
    wxFFile f(pad, "rb");
    std::string s;
    if (!f.IsOpened())
        return s;
    s.resize(static_cast<size_t>(f.Length()));
    f.Read(s.data(), s.size());
    return s;
}

struct Conversie : testing::Test {
    TijdelijkeMap map;
    const wxString elf = FIXTURES "/blink.elf";
    const wxString hex = FIXTURES "/blink.hex";
    const wxString bin = FIXTURES "/blink.bin";
    conversie::Resultaat zet(const wxString& bron, const wxString& doel,
                             const wxString& armDir = TOOLCHAIN) {
        return conversie::converteer(armDir, wxFileName(bron), wxFileName(doel));
    }
};
} // namespace

TEST_F(Conversie, AlleRichtingenMetDeEchteObjcopy) {
    // The message names only the source's file name and the target format, not the full path.
    auto r = zet(elf, map / "a.bin");
    EXPECT_EQ(r.code, 0) << r.regel;
    EXPECT_EQ(r.regel, "blink.elf was converted to bin format.");
    EXPECT_EQ(inhoud(map / "a.bin"), inhoud(bin));

    r = zet(elf, map / "a.hex");
    EXPECT_EQ(r.code, 0) << r.regel;
    EXPECT_EQ(inhoud(map / "a.hex"), inhoud(hex));

    r = zet(hex, map / "b.bin");
    EXPECT_EQ(r.code, 0) << r.regel;
    EXPECT_EQ(inhoud(map / "b.bin"), inhoud(bin));

    // The BIN-made HEX is not compared with the fixture directly. Converting it back must give the
    // original bytes.
    r = zet(bin, map / "c.hex");
    EXPECT_EQ(r.code, 0) << r.regel;
    r = zet(map / "c.hex", map / "c.bin");
    EXPECT_EQ(inhoud(map / "c.bin"), inhoud(bin));
}

TEST_F(Conversie, ZelfdeFormaatWordtGekopieerd) {
    // Same format in and out: the old content oud must be replaced by a copy, and no message is
    // given.
    wxFFile(map / "b.hex", "w").Write("oud");
    const auto r = zet(hex, map / "b.hex");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.regel, "");
    EXPECT_EQ(inhoud(map / "b.hex"), inhoud(hex));
}

TEST_F(Conversie, GeweigerdeNamen) {
    // The upper-case .ELF extension is refused, and so is a target with no extension at all. For
    // the second case the source is the valid ELF, so only the target name is at fault.
    wxCopyFile(elf, map / "a.ELF");
    for (const wxString& doel : {map / "a.bin", map / "zonder"}) {
        const wxString bron = doel.EndsWith("zonder") ? elf : map / "a.ELF";
        const auto r = zet(bron, doel);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.regel, "Only ELF, HEX or BIN files can be converted to each other.");
    }
}

TEST_F(Conversie, FoutenVanObjcopyWordenGemeld) {
    // objcopy rejects this file. Its exit code and its own error text must both appear in regel.
    wxFFile(map / "tekst.elf", "w").Write("dit is geen ELF-bestand\n");
    wxFFile(map / "oud.bin", "w").Write("oud");
    wxCopyFile(map / "oud.bin", map / "uit.bin");
    auto r = zet(map / "tekst.elf", map / "uit.bin");
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.regel.Contains("failed with exit code")) << r.regel;
    EXPECT_TRUE(r.regel.Contains("file format not recognized")) << r.regel;
    // The earlier output is kept as it was, and no half-made file is left.
    EXPECT_EQ(inhoud(map / "uit.bin"), "oud");
    wxArrayString bestanden;
    wxDir::GetAllFiles(map.pad, &bestanden, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    // Only tekst.elf, oud.bin and uit.bin may remain; hidden files are counted too, so a leftover
    // temporary file would make four.
    EXPECT_EQ(bestanden.size(), 3u) << wxJoin(bestanden, ' ');

    // /bin/true is a host executable, an ELF that is not built for ARM.
    wxCopyFile("/bin/true", map / "x86.elf");
    r = zet(map / "x86.elf", map / "x.bin");
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.regel.Contains("not for ARM")) << r.regel;

    // When the toolchain folder does not exist, the message quotes the full command line that
    // could not be started.
    r = zet(elf, map / "y.bin", "/bestaat/niet");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.regel, "ARM EABI objcopy process (\"/bestaat/niet/bin/arm-none-eabi-objcopy -I "
                       "elf32-little -O binary " +
                           elf + " " + map.pad +
                           "/y.bin\") could not be started. Please check the path.");

    // Opening for writing alone leaves an empty file, which must also be refused.
    wxFFile(map / "leeg.elf", "w");
    r = zet(map / "leeg.elf", map / "z.bin");
    EXPECT_EQ(r.code, 2) << r.regel;
}

// Onto itself, under another name too: a warning, and the file is kept.
TEST_F(Conversie, BronIsDoel) {
    wxCopyFile(hex, map / "a.hex");
    ASSERT_EQ(symlink((map / "a.hex").fn_str(), (map / "link.hex").fn_str()), 0);
    // The same file under its own name, through a symbolic link and with a ./ in the path.
    for (const wxString& doel : {map / "a.hex", map / "link.hex", map / "./a.hex"}) {
        const auto r = zet(map / "a.hex", doel);
        EXPECT_EQ(r.code, 1) << doel;
        EXPECT_TRUE(r.regel.EndsWith("are the same file: nothing was converted.")) << r.regel;
        EXPECT_EQ(inhoud(map / "a.hex"), inhoud(hex));
    }
    // Writing through a link replaces what it points to and keeps the link.
    ASSERT_EQ(symlink((map / "echt.bin").fn_str(), (map / "naar.bin").fn_str()), 0);
    wxFFile(map / "echt.bin", "w").Write("oud");
    EXPECT_EQ(zet(elf, map / "naar.bin").code, 0);
    EXPECT_EQ(inhoud(map / "echt.bin"), inhoud(bin));
    EXPECT_TRUE(wxBasis::bekijkLink(map / "naar.bin").isLink);
}

TEST_F(Conversie, BlankoInToolchainEnBestandsnaam) {
    // Spaces in both the toolchain folder and the image names must survive the objcopy command
    // line.
    ASSERT_TRUE(wxMkdir(map / "tool chain"));
    ASSERT_TRUE(wxMkdir(map / "tool chain/bin"));
    ASSERT_EQ(symlink(TOOLCHAIN "/bin/arm-none-eabi-objcopy",
                      (map / "tool chain/bin/arm-none-eabi-objcopy").fn_str()),
              0);
    wxCopyFile(elf, map / "mijn image.elf");
    const auto r = zet(map / "mijn image.elf", map / "mijn image.bin", map / "tool chain");
    EXPECT_EQ(r.code, 0) << r.regel;
    EXPECT_EQ(inhoud(map / "mijn image.bin"), inhoud(bin));
}

// The RTT control block's address from the image's symbol table; a file that
// is no ELF, or one cut short anywhere, gives nothing and reads nothing
// outside itself.
TEST_F(Conversie, SymboolUitHetBeeld) {
    EXPECT_EQ(conversie::elfSymbool(elf, "_SEGGER_RTT"), 0x20000400u);
    EXPECT_EQ(conversie::elfSymbool(elf, "teller"), 0x20000000u);
    // A prefix of an existing symbol name must not match.
    EXPECT_FALSE(conversie::elfSymbool(elf, "_SEGGER_RT"));
    EXPECT_FALSE(conversie::elfSymbool(bin, "_SEGGER_RTT"));
    EXPECT_FALSE(conversie::elfSymbool(hex, "_SEGGER_RTT"));
    const std::string heel = leesBestand(elf);
    // The cut-off points are an empty file, 60 bytes in, half the file and all but the last byte.
    // None of them may yield an address.
    for (size_t lengte : {size_t{0}, size_t{60}, heel.size() / 2, heel.size() - 1}) {
        const wxString kort = map / "kort.elf";
        wxFFile(kort, "wb").Write(heel.data(), lengte);
        EXPECT_FALSE(conversie::elfSymbool(kort, "_SEGGER_RTT")) << lengte;
    }
}
