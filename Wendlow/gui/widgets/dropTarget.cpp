/*
 * A file dropped on the flash panel programs the target; drag and drop are both refused while not
 * connected.
 */
#include "gui/widgets/dropTarget.h"
#include "gui/panelen/flashPaneel.h"

wxDragResult ProgrammeerDropTarget::OnDragOver(wxCoord, wxCoord, wxDragResult standaard) {
    return paneel->verbonden() ? standaard : wxDragNone;
}

bool ProgrammeerDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& bestanden) {
    // Only the first of several dropped files is programmed.
    if (bestanden.IsEmpty() || !paneel->verbonden())
        return false;
    return paneel->programmeerGesleept(bestanden[0]);
}
