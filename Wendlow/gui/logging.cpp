// The three reporting functions and "Clear log windows".
#include "gui/widgets/logDoel.h"
#include "gui/widgets/regelPaneel.h"
#include "gui/venster.h"

#include <wx/clipbrd.h>

// The style is set first, so any plain record logged directly afterwards is
// drawn in the colour of the most recent of these calls.
void JLinkVensterKlasse::printGoed(const wxString& tekst) const {
    // Both the style and the message are called on a const window; the style lives in logDoel, so
    // it is changed through the pointer.
    zetLogStijl(LogVensterDoel::Goed);
    wxLogMessage("%s", tekst);
}

void JLinkVensterKlasse::printWaarschuwing(const wxString& tekst) const {
    zetLogStijl(LogVensterDoel::Waarschuwing);
    wxLogWarning("%s", tekst);
}

void JLinkVensterKlasse::printFout(const wxString& tekst) const {
    zetLogStijl(LogVensterDoel::Fout);
    wxLogError("%s", tekst);
}

// The int is read as a LogVensterDoel::Stijl value. With no log target the call does nothing, and
// the record that follows keeps its default look.
void JLinkVensterKlasse::zetLogStijl(int stijl) const {
    if (logDoel)
        logDoel->zetStijl(static_cast<LogVensterDoel::Stijl>(stijl));
}

void JLinkVensterKlasse::toonLog() {
    if (logDoel)
        logDoel->toon();
}

wxString JLinkVensterKlasse::targetInfoTekst() const {
    wxString tekst;
    // The lambda is held in a std::function so that it can call itself. It walks the tree depth
    // first, and each item is followed by its children, indented two spaces per level. For
    // example, a top item "CPU" with a child "Core" gives "CPU\n  Core\n".
    std::function<void(const wxDataViewItem&, int)> item = [&](const wxDataViewItem& ouder,
                                                               int diepte) {
        for (int i = 0; i < targetInfoBoom->GetChildCount(ouder); ++i) {
            const wxDataViewItem kind =
                targetInfoBoom->GetNthChild(ouder, static_cast<unsigned>(i));
            tekst << wxString(' ', 2 * diepte) << targetInfoBoom->GetItemText(kind) << '\n';
            if (targetInfoBoom->IsContainer(kind))
                item(kind, diepte + 1);
        }
    };
    // A default-constructed wxDataViewItem stands for the invisible root, so the walk starts at
    // the top-level items at depth 0.
    item(wxDataViewItem(), 0);
    return tekst;
}

void JLinkVensterKlasse::kopieerTargetInfo() {
    // If the clipboard cannot be opened, nothing is copied and the user gets an error line
    // instead.
    if (!wxTheClipboard->Open()) {
        printFout(_("Cannot open the clipboard"));
        return;
    }
    // The clipboard takes ownership of the data object. Close must follow every successful Open.
    wxTheClipboard->SetData(new wxTextDataObject(targetInfoTekst()));
    wxTheClipboard->Close();
}

void JLinkVensterKlasse::targetInfoMenu(wxDataViewEvent&) {
    wxMenu menu;
    menu.Append(wxID_COPY, _("Copy"));
    menu.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { kopieerTargetInfo(); }, wxID_COPY);
    // PopupMenu returns only after the menu is dismissed, so the menu on the stack and its bound
    // lambda outlive their use.
    targetInfoBoom->PopupMenu(&menu);
}

void JLinkVensterKlasse::clearLogWindowsHandler(wxCommandEvent&) {
    toonLog(); // what waits is cleared too
    logVenster->Clear();
    swoFormattedVenster->Clear();
    swoRauwVenster->Clear();
}

void JLinkVensterKlasse::zetStatus(const wxString& tekst) const {
    statusBalk->SetStatusText(tekst, 0);
}
