#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/log.h>

int main(int argc, char** argv) {
    wxInitializer wx;
    if (!wx.IsOk())
        return 2;
    // As in the program: the toolkit's assertions report nothing.
    wxSetAssertHandler(nullptr);
    wxLog::SetActiveTarget(new wxLogStderr);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
