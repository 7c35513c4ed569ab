#include <cstdlib>
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

int main(int argc, char** argv) {
    // Probe locks of this run's own: tests beside each other do not share them.
    char sjabloon[] = "/tmp/wendlow-runXXXXXX";
    const char* map = mkdtemp(sjabloon);
    if (map)
        setenv("XDG_RUNTIME_DIR", map, 1);
    wxInitializer wx;
    if (!wx.IsOk())
        return 2;
    // As in the program: the toolkit's assertions report nothing.
    wxSetAssertHandler(nullptr);
    wxLog::SetActiveTarget(new wxLogStderr);
    testing::InitGoogleTest(&argc, argv);
    const int uitkomst = RUN_ALL_TESTS();
    if (map)
        wxFileName::Rmdir(map, wxPATH_RMDIR_RECURSIVE);
    return uitkomst;
}
