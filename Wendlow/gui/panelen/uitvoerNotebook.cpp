/*
 * Builds the four output pages, routes the program's log into the first one, and fills the target
 * tree from the model each time the connection changes. The constructor makes one plain panel per
 * page, puts the content window in it through a vertical sizer and adds it as a tab. startLog()
 * installs a LogVensterDoel as wxLog's active target and keeps the previous one. stopLog() deletes
 * that sink and restores the previous target, and the destructor calls it. The tree can be copied
 * as indented text, and the formatted SWO text can be copied to the clipboard or saved to a file.
 */
#include "gui/panelen/uitvoerNotebook.h"
#include "gui/widgets/toegankelijk.h"
#include "gui/ids.h"
#include "gui/widgets/logDoel.h"
#include "gui/widgets/regelPaneel.h"
#include "model/model.h"
#include "probe/melder.h"
#include "wxBasis/veiligBestand.h"

#include <functional>
#include <wx/clipbrd.h>
#include <wx/dataview.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

UitvoerNotebook::UitvoerNotebook(wxWindow* ouder, Model& model, Melder& melder)
    : wxNotebook(ouder, wxID_ANY), model(model), melder(melder) {
    // Pages are indexed 0 to 3 in tab order (log, target info, formatted SWO, raw SWO). Only the
    // tree's page gets a simple border.
    wxPanel* paginas[4];
    for (int i = 0; i < 4; ++i)
        paginas[i] = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 i == 1 ? wxBORDER_SIMPLE : wxBORDER_NONE);
    logVenster = new wxTextCtrl(paginas[0], ID_LOG, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2);
    // A native tree (a GTK tree view underneath): every item reaches a
    // screen reader.
    targetInfoBoom = new wxDataViewTreeCtrl(paginas[1], ID_TARGET_INFO, wxDefaultPosition,
                                            wxDefaultSize, wxDV_NO_HEADER | wxDV_SINGLE);
    swoFormattedVenster = new RegelPaneel(paginas[2], ID_SWO_FORMATTED_TEKST);
    swoRauwVenster = new RegelPaneel(paginas[3], ID_SWO_RAUW_TEKST);
    // The raw SWO pane is handed to RauwSpoor, which swoPaginas() exposes alongside both SWO
    // panes.
    rauwSpoor = std::make_unique<RauwSpoor>(swoRauwVenster);
    logVenster->SetMinSize(wxSize(400, 350));
    geefToegankelijkeNaam(logVenster, _("Logging and GDB Server output"));
    targetInfoBoom->SetMinSize(wxSize(350, 200));
    swoFormattedVenster->SetMinSize(wxSize(400, 350));
    swoRauwVenster->SetMinSize(wxSize(400, 350));

    const wxString titels[] = {_("Logging and GDB Server output"), _("Target Information"),
                               _("SWO ITM formatted text output"), _("SWO ITM raw text output")};
    wxWindow* inhoud[] = {logVenster, targetInfoBoom, swoFormattedVenster, swoRauwVenster};
    for (int i = 0; i < 4; ++i) {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(inhoud[i], 1, wxEXPAND);
        paginas[i]->SetSizer(sizer);
        AddPage(paginas[i], titels[i]);
    }
    targetInfoBoom->Bind(wxEVT_DATAVIEW_ITEM_CONTEXT_MENU, &UitvoerNotebook::targetInfoMenu, this);
    // The returned id is kept so that the destructor can unregister with it before the tree goes.
    luisteraar = model.luister([this](Model::Wijziging w) {
        if (w == Model::Wijziging::Verbinding)
            toonTargetInfo();
    });
}

UitvoerNotebook::~UitvoerNotebook() {
    model.vergeet(luisteraar);
    stopLog();
    // The pages leave the notebook before they go: destroyed as plain
    // children, GTK asks a notebook that no longer holds them for their
    // tab labels.
    DeleteAllPages();
}

void UitvoerNotebook::startLog() {
    // Filled while hidden, the GTK text view would end up scrolled so that its
    // last line is at the top; the window thaws it once it is on screen.
    logVenster->Freeze();
    const wxFont klein = *wxSMALL_FONT;
    // Three styles are handed over in this order: green, orange, then red. All three are set on a
    // white background in the small font.
    const wxTextAttr stijlen[] = {
        wxTextAttr(wxTheColourDatabase->Find("DARK GREEN"), *wxWHITE, klein),
        // A real orange: the colour database's "ORANGE" (204, 50, 50) is nearly
        // the errors' red. This one is 4.9:1 against the pane's white.
        wxTextAttr(wxColour(179, 89, 0), *wxWHITE, klein), wxTextAttr(*wxRED, *wxWHITE, klein)};
    doel = new LogVensterDoel(logVenster, stijlen);
    // SetActiveTarget returns the target being replaced, which stopLog() puts back.
    oudeLogTarget = wxLog::SetActiveTarget(doel);
}

void UitvoerNotebook::stopLog() {
    // Calling it when logging was never started or has already stopped does nothing, so the
    // destructor can always call it.
    if (!doel)
        return;
    // Records logged from here on must not reach the pane that is about to go.
    doel = nullptr;
    // The call returns the target it replaces, which here is `doel`, so this deletes the log sink
    // once it is no longer active.
    delete wxLog::SetActiveTarget(oudeLogTarget);
    oudeLogTarget = nullptr;
}

void UitvoerNotebook::toonLog() {
    if (doel)
        doel->toon();
}

void UitvoerNotebook::toonTargetInfo() {
    targetInfoBoom->DeleteAllItems();
    // With no target information the tree stays empty, without even the root item.
    if (model.targetInfo().empty())
        return;
    const wxDataViewItem wortel =
        targetInfoBoom->AppendContainer(wxDataViewItem(), _("ARM processor"));
    for (const wxString& item : model.targetInfo())
        targetInfoBoom->AppendItem(wortel, item);
    targetInfoBoom->Expand(wortel);
}

wxString UitvoerNotebook::targetInfoTekst() const {
    wxString tekst;
    // A std::function lets the lambda call itself for each container. For a root "ARM processor"
    // with child "X", the result is "ARM processor\n  X\n": two spaces per depth level.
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
    item(wxDataViewItem(), 0);
    return tekst;
}

void UitvoerNotebook::kopieerTargetInfo() {
    if (!wxTheClipboard->Open()) {
        melder.fout(_("Cannot open the clipboard"));
        return;
    }
    // The clipboard takes ownership of the data object it is given.
    wxTheClipboard->SetData(new wxTextDataObject(targetInfoTekst()));
    wxTheClipboard->Close();
}

void UitvoerNotebook::targetInfoMenu(wxDataViewEvent&) {
    wxMenu menu;
    menu.Append(wxID_COPY, _("Copy"));
    menu.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { kopieerTargetInfo(); }, wxID_COPY);
    targetInfoBoom->PopupMenu(&menu);
}

void UitvoerNotebook::clearLogWindowsHandler(wxCommandEvent&) {
    toonLog(); // what waits is cleared too
    logVenster->Clear();
    swoFormattedVenster->Clear();
    swoRauwVenster->Clear();
}

void UitvoerNotebook::copySWOHandler(wxCommandEvent&) {
    if (!wxTheClipboard->Open()) {
        melder.fout(_("Cannot open the clipboard"));
        return;
    }
    wxTheClipboard->SetData(new wxTextDataObject(swoFormattedVenster->GetValue()));
    wxTheClipboard->Close();
    melder.goed(_("ITM Trace output copied to the copy buffer."));
}

void UitvoerNotebook::saveSWOHandler(wxCommandEvent&) {
    // The stored value is the last saved file's full path, so GetPath() drops the file name, and
    // "dir/out.txt" opens the dialog in "dir".
    wxFileDialog dialoog(this, _("Please enter the name of the file for saving the SWO output to"),
                         wxFileName(model.waarden().SWOBestandDir).GetPath(), wxEmptyString,
                         "Text files (*.txt)|*.txt", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialoog.ShowModal() == wxID_OK)
        swoBestandGekozen(dialoog.GetPath());
}

void UitvoerNotebook::swoBestandGekozen(const wxString& pad) {
    // The path is stored before writing, so it is remembered even when the write fails.
    model.wijzigWaarden([&pad](auto& w) { w.SWOBestandDir = pad; });
    const wxString inhoud = swoFormattedVenster->GetValue();
    const wxScopedCharBuffer tekst = inhoud.utf8_str(); // lives as long as `inhoud`
    wxString reden;
    if (!wxBasis::schrijfAtomisch(pad, tekst.data(), tekst.length(), reden))
        melder.fout(_("The SWO output could not be written to ") + pad + " (" + reden +
                    _("); the file was left as it was."));
}
