// Replacing a file through a temporary one: mode, links and content kept,
// no process-wide umask changes, no descriptor left to child processes, and
// failures that say what the system said.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "helpers.h"
#include "wxBasis/veiligBestand.h"

namespace {
mode_t modus(const wxString& pad) {
    struct stat st {};
    stat(pad.fn_str(), &st);
    return st.st_mode & 07777;
}
} // namespace

TEST(VeiligBestand, ModusLinkEnInhoudBlijven) {
    TijdelijkeMap map;
    const wxString geheim = map / "geheim.bin";
    const wxString link = map / "link.bin";
    schrijfBestand(geheim, "oud");
    chmod(geheim.fn_str(), 0600);
    ASSERT_EQ(symlink("geheim.bin", link.fn_str()), 0);
    const mode_t masker = umask(022);

    wxString fout;
    ASSERT_TRUE(wxBasis::schrijfAtomisch(link, "nieuw", 5, fout)) << fout;
    EXPECT_EQ(leesBestand(geheim), "nieuw");
    EXPECT_EQ(modus(geheim), 0600u) << "the old file's mode";
    struct stat st {};
    ASSERT_EQ(lstat(link.fn_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";

    ASSERT_TRUE(wxBasis::schrijfAtomisch(map / "nieuw.bin", "x", 1, fout)) << fout;
    EXPECT_EQ(modus(map / "nieuw.bin"), 0644u) << "a new file gets the usual mode";
    EXPECT_EQ(umask(masker), 022u) << "the umask is left alone";
}

TEST(VeiligBestand, TijdelijkBestandGaatNietNaarKinderen) {
    TijdelijkeMap map;
    wxBasis::TijdelijkBestand t(map / "doel.bin");
    ASSERT_TRUE(t.geldig()) << t.fout();
    bool gevonden = false;
    for (int fd = 3; fd < 1024; ++fd) {
        char doel[4096] = {};
        const wxString link = wxString::Format("/proc/self/fd/%d", fd);
        const ssize_t n = readlink(link.fn_str(), doel, sizeof doel - 1);
        if (n <= 0 || wxString(doel) != t.pad())
            continue;
        gevonden = true;
        EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC);
    }
    EXPECT_TRUE(gevonden);
}

TEST(VeiligBestand, FoutenZeggenWatHetSysteemZei) {
    wxString fout;
    EXPECT_FALSE(wxBasis::schrijfAtomisch("/bestaat/niet/x.bin", "x", 1, fout));
    EXPECT_EQ(fout, "cannot create a temporary file in /bestaat/niet: No such file or directory");
}
