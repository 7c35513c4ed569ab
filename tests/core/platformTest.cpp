/*
 * Tests for the platform helpers: the name given to each operating system id, and the order in
 * which vindAppPad finds a program's folder.
 */
#include <gtest/gtest.h>
#include <wx/ffile.h>

#include "helpers.h"
#include "wxBasis/platform.h"

TEST(Platform, BesturingssysteemNamen) {
    // Every id in the table with its name; an unknown id gives "Unbekannt".
    const std::pair<wxOperatingSystemId, const char*> tabel[] = {
        {wxOS_MAC_OS, "Mac OS 8/9/X (Mac arch)"},
        {wxOS_MAC_OSX_DARWIN, "Mac OS X (Darwin arch)"},
        {wxOS_WINDOWS_9X, "Microsoft Windows 95/98"},
        {wxOS_WINDOWS_NT, "Microsoft Windows 2000/NT/XP"},
        {wxOS_WINDOWS_MICRO, "Micro Windows"},
        {wxOS_WINDOWS_CE, "Microsoft Windows CE"},
        {wxOS_UNIX_LINUX, "Linux"},
        {wxOS_UNIX_FREEBSD, "FreeBSD"},
        {wxOS_UNIX_OPENBSD, "OpenBSD"},
        {wxOS_UNIX_NETBSD, "NetBSD"},
        {wxOS_UNIX_SOLARIS, "SUN Solaris"},
        {wxOS_UNIX_AIX, "IBM AIX"},
        {wxOS_UNIX_HPUX, "HP-UX"},
        {wxOS_OS2, "IBM OS/2"},
        {wxOS_UNKNOWN, "Unbekannt"},
    };
    for (const auto& [id, naam] : tabel)
        EXPECT_EQ(wxBasis::osNaam(id), naam);
}

TEST(Platform, ProgrammaMapVinden) {
    TijdelijkeMap map;
    wxFFile(map / "tool", "w").Write("x");
    {
        ZetOmgeving var("WENDLOW_TEST_PAD", "/uit/omgeving");
        // A set environment variable wins over the folder that holds the program.
        EXPECT_EQ(wxBasis::vindAppPad("tool", map.pad, "WENDLOW_TEST_PAD"), "/uit/omgeving");
    }
    // An absolute program path gives its own folder.
    EXPECT_EQ(wxBasis::vindAppPad("/abs/pad/tool", "/", ""), "/abs/pad");
    EXPECT_EQ(wxBasis::vindAppPad("tool", map.pad, ""), map.pad);
    // A trailing slash on the given folder is dropped from the result.
    EXPECT_EQ(wxBasis::vindAppPad("tool", map.pad + "/", ""), map.pad);
    {
        ZetOmgeving pad("PATH", "/nergens:" + map.pad);
        // The program is not in "/", so PATH is searched and the entry that holds it is found
        // after /nergens.
        EXPECT_EQ(wxBasis::vindAppPad("tool", "/", ""), map.pad);
        // A program found nowhere gives an empty string.
        EXPECT_EQ(wxBasis::vindAppPad("bestaatniet", "/", ""), "");
    }
}
