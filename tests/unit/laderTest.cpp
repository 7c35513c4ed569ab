/*
 * Tests the loader that picks a shared library, by default through an environment variable, and
 * opens it: a missing file and a library lacking functions each make laad return null with a
 * message naming the cause, the choice of file falls back when the variable is unset, and a
 * successful load yields the same API on repeated calls. Each test sets the variable through
 * Omgeving, which restores the earlier value when it goes out of scope.
 */
#include <gtest/gtest.h>

#include "helpers.h"
#include "probe/jlinkLader.h"

TEST(Lader, OntbrekendBestandNoemtBestandEnReden) {
    Omgeving lib(JLinkLader::omgevingsVariabele, "/nergens/libjlinkarm.so.5");
    JLinkLader lader;
    std::string fout;
    EXPECT_EQ(lader.laad(fout), nullptr);
    EXPECT_NE(fout.find("/nergens/libjlinkarm.so.5"), std::string::npos) << fout;
    EXPECT_NE(fout.find("No such file"), std::string::npos) << fout;
    EXPECT_FALSE(lader.geladen());
}

TEST(Lader, OnvolledigeBibliotheekNoemtDeOntbrekendeFuncties) {
    Omgeving lib(JLinkLader::omgevingsVariabele, ONVOLLEDIG_LIB);
    JLinkLader lader;
    std::string fout;
    EXPECT_EQ(lader.laad(fout), nullptr);
    EXPECT_NE(fout.find("lacks JLINKARM_IsOpen"), std::string::npos) << fout;
    EXPECT_NE(fout.find("JLINKARM_DEVICE_GetInfo"), std::string::npos) << fout;
    // JLINKARM_Open followed by a comma must not appear, so only the functions actually absent are
    // listed.
    EXPECT_EQ(fout.find("JLINKARM_Open,"), std::string::npos) << fout;
}

TEST(Lader, KeuzeVanHetBestand) {
    {
        Omgeving lib(JLinkLader::omgevingsVariabele, "/mijn/lib.so");
        EXPECT_EQ(JLinkLader::kiesBestand(), "/mijn/lib.so");
    }
    // The inner Omgeving restored any earlier value, so the variable is removed outright to test
    // the fallback.
    unsetenv(JLinkLader::omgevingsVariabele);
    // Without the variable: the vendor's installation when present, else the
    // system's search.
    const std::string gekozen = JLinkLader::kiesBestand();
    EXPECT_TRUE(gekozen == JLinkLader::vendorPad || gekozen == JLinkLader::bibliotheekNaam);
}

TEST(Lader, SimulatorWordtGeladenEnBlijftGeladen) {
    Omgeving lib(JLinkLader::omgevingsVariabele, SIM_LIB);
    JLinkLader lader;
    std::string fout;
    const JLinkApi* api = lader.laad(fout);
    ASSERT_NE(api, nullptr) << fout;
    EXPECT_EQ(lader.bestand(), SIM_LIB);
    EXPECT_EQ(api->JLINKARM_GetDLLVersion(), 51204u);
    // A second laad returns the very same pointer, so the library stays loaded rather than being
    // opened again.
    EXPECT_EQ(lader.laad(fout), api);
}
