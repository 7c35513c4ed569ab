// Replacing a file through a temporary one: mode, links and content kept,
// no process-wide umask changes, no descriptor left to child processes, and
// failures that say what the system said.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "helpers.h"
#include "wxBasis/veiligBestand.h"

#include <dirent.h>
#include <sys/types.h>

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

// A FIFO or a device is written where it is: the reader gets the bytes and
// the node stays what it was; a device that refuses them says so; a FIFO
// without a reader is said, not waited for.
TEST(VeiligBestand, GeenGewoonBestandWordtTerPlaatseGeschreven) {
    TijdelijkeMap map;
    const wxString fifo = map / "pijp";
    ASSERT_EQ(mkfifo(fifo.fn_str(), 0600), 0);
    wxString fout;
    EXPECT_FALSE(wxBasis::schrijfAtomisch(fifo, "x", 1, fout)) << "no reader yet";
    EXPECT_TRUE(fout.Contains("No such device or address")) << fout;
    const int lezer = open(fifo.fn_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(lezer, 0);
    ASSERT_TRUE(wxBasis::schrijfAtomisch(fifo, "inhoud", 6, fout)) << fout;
    char gelezen[16] = {};
    EXPECT_EQ(read(lezer, gelezen, sizeof gelezen), 6);
    EXPECT_STREQ(gelezen, "inhoud");
    close(lezer);
    struct stat st {};
    ASSERT_EQ(lstat(fifo.fn_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "still a FIFO";
    size_t namen = 0;
    if (DIR* d = opendir(map.pad.fn_str())) {
        while (const dirent* e = readdir(d))
            namen += e->d_name[0] != '.' || (e->d_name[1] && e->d_name[1] != '.');
        closedir(d);
    }
    EXPECT_EQ(namen, 1u) << "no temporary file left";

    EXPECT_FALSE(wxBasis::schrijfAtomisch("/dev/full", "x", 1, fout));
    EXPECT_EQ(fout, "cannot write /dev/full: No space left on device");
    ASSERT_EQ(stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    ASSERT_TRUE(wxBasis::schrijfAtomisch("/dev/null", "x", 1, fout)) << fout;
}
