#pragma once
// Dropping an image on the file picker or on "Write to memory" programs it,
// but only while a probe is connected.
#include <wx/dnd.h>

class FlashPaneel;

class ProgrammeerDropTarget : public wxFileDropTarget {
public:
    explicit ProgrammeerDropTarget(FlashPaneel* paneel) : paneel(paneel) {}

    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult standaard) override;
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& bestanden) override;

private:
    FlashPaneel* paneel;
};
