/*
 * Tests for the J-Link library loader: where it looks for the library, what it reports when a file
 * is missing, broken or incomplete, and which file it takes from a vendor folder. Each test points
 * the loader at a path through its environment variable, or at a folder given to the constructor,
 * calls laad and checks the returned pointer and the error text. ONVOLLEDIG_LIB offers only Open,
 * Close and GetDLLVersion, while SIM_LIB is a full simulated library. A successful laad keeps its
 * result, so a second call returns the same table.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <wx/filefn.h>

#include "helpers.h"
#include "probe/jlinkLader.h"

TEST(Lader, OntbrekendBestandNoemtBestandEnReden) {
    // A path that does not exist: laad must fail, and its error must carry both the path and the
    // system's reason, so the user can tell which file was meant.
    ZetOmgeving lib(JLinkLader::omgevingsVariabele, "/nergens/libjlinkarm.so.5");
    JLinkLader lader;
    std::string fout;
    EXPECT_EQ(lader.laad(fout), nullptr);
    EXPECT_NE(fout.find("/nergens/libjlinkarm.so.5"), std::string::npos) << fout;
    EXPECT_NE(fout.find("No such file"), std::string::npos) << fout;
    EXPECT_FALSE(lader.geladen());
}

// The incomplete library does load, but resolving its functions fails; the error lists the missing
// names and leaves out those the library has.
TEST(Lader, OnvolledigeBibliotheekNoemtDeOntbrekendeFuncties) {
    ZetOmgeving lib(JLinkLader::omgevingsVariabele, ONVOLLEDIG_LIB);
    JLinkLader lader;
    std::string fout;
    EXPECT_EQ(lader.laad(fout), nullptr);
    EXPECT_NE(fout.find("lacks JLINKARM_IsOpen"), std::string::npos) << fout;
    EXPECT_NE(fout.find("JLINKARM_DEVICE_GetInfo"), std::string::npos) << fout;
    // The trailing comma matches Open only as an entry of the missing list, and Open is present in
    // the incomplete library.
    EXPECT_EQ(fout.find("JLINKARM_Open,"), std::string::npos) << fout;
    // A library without the progress callback is still a whole library.
    EXPECT_EQ(fout.find("JLINK_SetFlashProgProgressCallback"), std::string::npos) << fout;
}

// Without the variable, candidates are the constructor's folder with the plain name and then
// versions 8 down to 5, followed by the same bare names for the system's library search.
TEST(Lader, ZoekvolgordeZonderVariabele) {
    unsetenv(JLinkLader::omgevingsVariabele);
    JLinkLader lader("/map");
    const std::vector<std::string> verwacht = {"/map/libjlinkarm.so",   "/map/libjlinkarm.so.8",
                                               "/map/libjlinkarm.so.7", "/map/libjlinkarm.so.6",
                                               "/map/libjlinkarm.so.5", "libjlinkarm.so",
                                               "libjlinkarm.so.8",      "libjlinkarm.so.7",
                                               "libjlinkarm.so.6",      "libjlinkarm.so.5"};
    // kandidaten reads the variable on each call, so the same loader gives a different list once
    // the variable is set below.
    EXPECT_EQ(lader.kandidaten(), verwacht);
    ZetOmgeving lib(JLinkLader::omgevingsVariabele, "/mijn/lib.so");
    // A set variable replaces the whole search with that one path.
    EXPECT_EQ(lader.kandidaten(), std::vector<std::string>{"/mijn/lib.so"});
}

// A vendor folder as installations of the last years fill it: the first file
// that loads is taken, one that is there but broken is passed over and named.
TEST(Lader, VendorMapEersteDieLaadt) {
    // The variable would override the folder, so it must be absent for the folder search to run.
    unsetenv(JLinkLader::omgevingsVariabele);
    TijdelijkeMap map;
    {
        // A text file under the first candidate name, so the system loader rejects it as too
        // short.
        std::ofstream(map / "libjlinkarm.so") << "geen bibliotheek\n";
        ASSERT_TRUE(wxCopyFile(ONVOLLEDIG_LIB, map / "libjlinkarm.so.8"));
        JLinkLader lader(map.pad.ToStdString());
        std::string fout;
        // Neither file yields a whole library, so laad fails; the error lists the search order
        // once and then one reason per file that exists.
        EXPECT_EQ(lader.laad(fout), nullptr);
        const std::string m = map.pad.ToStdString();
        for (const std::string& deel :
             {"tried " + m +
                  "/: libjlinkarm.so, libjlinkarm.so.8, libjlinkarm.so.7, "
                  "libjlinkarm.so.6, libjlinkarm.so.5, then the same names "
                  "through the system's library search",
              m + "/libjlinkarm.so: " + m + "/libjlinkarm.so: file too short",
              m + "/libjlinkarm.so.8: lacks JLINKARM_IsOpen"})
            EXPECT_NE(fout.find(deel), std::string::npos) << deel << "\n" << fout;
        // Candidates that are not on disk are only part of the search list, never given a reason
        // of their own.
        EXPECT_EQ(fout.find("libjlinkarm.so.7:"), std::string::npos) << "not there, not named";
    }
    // The simulator now sits at .7 and .5; .so and .8 stay broken, so .7 is the first that loads
    // and .5 is never reached.
    ASSERT_TRUE(wxCopyFile(SIM_LIB, map / "libjlinkarm.so.7"));
    ASSERT_TRUE(wxCopyFile(SIM_LIB, map / "libjlinkarm.so.5"));
    JLinkLader lader(map.pad.ToStdString());
    std::string fout;
    const JLinkApi* api = lader.laad(fout);
    ASSERT_NE(api, nullptr) << fout;
    EXPECT_EQ(lader.bestand(), (map / "libjlinkarm.so.7").ToStdString());
    EXPECT_EQ(api->JLINKARM_GetDLLVersion(), 51204u);
    // The simulator offers the optional progress callback, so the loaded table carries it.
    EXPECT_NE(api->JLINK_SetFlashProgProgressCallback, nullptr);
}

TEST(Lader, SimulatorWordtGeladenEnBlijftGeladen) {
    ZetOmgeving lib(JLinkLader::omgevingsVariabele, SIM_LIB);
    JLinkLader lader;
    std::string fout;
    const JLinkApi* api = lader.laad(fout);
    ASSERT_NE(api, nullptr) << fout;
    EXPECT_EQ(lader.bestand(), SIM_LIB);
    EXPECT_EQ(api->JLINKARM_GetDLLVersion(), 51204u);
    // A second laad on a loaded loader hands back the same table instead of loading again.
    EXPECT_EQ(lader.laad(fout), api);
}
