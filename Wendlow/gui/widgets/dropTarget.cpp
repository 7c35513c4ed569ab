#include "gui/widgets/dropTarget.h"
#include "gui/venster.h"

wxDragResult ProgrammeerDropTarget::OnDragOver(wxCoord, wxCoord, wxDragResult standaard) {
    return venster->verbonden() ? standaard : wxDragNone;
}

bool ProgrammeerDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& bestanden) {
    if (bestanden.IsEmpty() || !venster->verbonden())
        return false;
    const wxString& eerste = bestanden[0];
    venster->printGoed(_("File ") + wxFileName(eerste).GetFullName() +
                       _(" was dragged and dropped on the programmer. Programming the file "
                         "now......"));
    return venster->schrijfFlash(eerste);
}
