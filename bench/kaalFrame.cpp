// A bare frame that ends at its first idle event: the baseline for the
// program's start-up.
#include <wx/wx.h>

class KaalApp : public wxApp {
public:
    bool OnInit() override {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "kaal");
        frame->Show();
        Bind(wxEVT_IDLE, [frame](wxIdleEvent&) { frame->Destroy(); });
        return true;
    }
};
wxIMPLEMENT_APP(KaalApp);
