// The window's status bar.
#pragma once

#include <wx/statusbr.h>

// Repaints a new text when the event loop gets to it. The toolkit's own bar
// paints on the spot, so a text set before a long operation on the GUI
// thread is seen; our long operations run on the worker, and the paint on
// the spot cost tens of milliseconds for every progress text.
class StatusBalk : public wxStatusBar {
public:
    explicit StatusBalk(wxWindow* ouder) : wxStatusBar(ouder, wxID_ANY) {}

protected:
    void DoUpdateStatusText(int veld) override {
        wxRect r;
        if (GetFieldRect(veld, r))
            RefreshRect(r);
    }
};
