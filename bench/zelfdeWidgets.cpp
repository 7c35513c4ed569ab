// The program's widget tree with none of the program: the same control
// types and counts (scrolled panel, notebook with its four panes, 32-item
// check list, file pickers, menus, toolbar, status bar), no settings, no
// images, no logic. The baseline the program's start-up is held against:
// what these widgets cost, the program should cost at most.
#include <wx/artprov.h>
#include <wx/checklst.h>
#include <wx/dataview.h>
#include <wx/filepicker.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/tglbtn.h>
#include <wx/wx.h>

// Builds the widget tree in OnInit and destroys the frame on the first idle event, so a run
// measures only construction, layout and the first show, the same end point as the program's
// "opstart" mode.
class ZelfdeApp : public wxApp {
public:
    bool OnInit() override {
        auto* f = new wxFrame(nullptr, wxID_ANY, "zelfde");
        auto* balk = f->CreateToolBar();
        // Five tools with stock art; Realize has to follow the last AddTool before the toolbar
        // shows them.
        for (auto id : {wxART_EXECUTABLE_FILE, wxART_FILE_OPEN, wxART_FIND_AND_REPLACE, wxART_COPY,
                        wxART_FILE_SAVE})
            balk->AddTool(wxID_ANY, "x", wxArtProvider::GetBitmap(id, wxART_TOOLBAR));
        balk->Realize();
        auto* menus = new wxMenuBar;
        // Six menus with 9 + 4 + 3 + 4 + 3 + 5 = 28 items in all.
        const int aantallen[] = {9, 4, 3, 4, 3, 5};
        for (int aantal : aantallen) {
            auto* m = new wxMenu;
            for (int i = 0; i < aantal; ++i)
                m->Append(wxID_ANY, wxString::Format("Item %d\tCtrl+%c", i, 'A' + i));
            menus->Append(m, "Menu");
        }
        f->SetMenuBar(menus);
        f->CreateStatusBar(1);

        // Every control below is a child of this scrolled window and sits in one vertical sizer;
        // no scroll rate is set.
        auto* p = new wxScrolledWindow(f);
        auto* s = new wxBoxSizer(wxVERTICAL);
        // Each control gets proportion 0 and a 2-pixel border on all sides, so it keeps its own
        // height.
        auto voeg = [&](wxWindow* w) { s->Add(w, 0, wxALL, 2); };
        const wxString twee[] = {"a", "b"}, drie[] = {"a", "b", "c"};
        voeg(new wxRadioBox(p, wxID_ANY, "r", wxDefaultPosition, wxDefaultSize, 2, twee));
        voeg(new wxRadioBox(p, wxID_ANY, "r", wxDefaultPosition, wxDefaultSize, 3, drie));
        for (int i = 0; i < 2; ++i)
            voeg(new wxComboBox(p, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 2, twee));
        for (int i = 0; i < 3; ++i)
            voeg(new wxChoice(p, wxID_ANY, wxDefaultPosition, wxDefaultSize, 3, drie));
        for (int i = 0; i < 5; ++i)
            voeg(new wxSpinCtrl(p, wxID_ANY, "1"));
        for (int i = 0; i < 12; ++i)
            voeg(new wxButton(p, wxID_ANY, "knop"));
        for (int i = 0; i < 5; ++i)
            voeg(new wxToggleButton(p, wxID_ANY, "wissel"));
        for (int i = 0; i < 6; ++i)
            voeg(new wxCheckBox(p, wxID_ANY, "vink"));
        for (int i = 0; i < 5; ++i)
            voeg(new wxStaticText(p, wxID_ANY, "tekst"));
        for (int i = 0; i < 2; ++i)
            voeg(new wxFilePickerCtrl(p, wxID_ANY, wxGetHomeDir()));
        voeg(new wxTextCtrl(p, wxID_ANY, ""));
        voeg(new wxGauge(p, wxID_ANY, 1000));
        auto* kanalen = new wxCheckListBox(p, wxID_ANY);
        for (int i = 0; i < 32; ++i)
            kanalen->Append(wxString::Format("Channel %d", i));
        voeg(kanalen);
        // Each of these sizers creates an empty static box as a child of the panel.
        for (int i = 0; i < 9; ++i)
            s->Add(new wxStaticBoxSizer(wxVERTICAL, p, "groep"));
        // The four pages hold a read-only rich multiline text, a data-view tree and two
        // single-column data-view lists, none of them in a sizer.
        auto* boek = new wxNotebook(p, wxID_ANY);
        wxPanel* paginas[4];
        for (auto*& pagina : paginas)
            pagina = new wxPanel(boek);
        new wxTextCtrl(paginas[0], wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                       wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2);
        new wxDataViewTreeCtrl(paginas[1], wxID_ANY);
        for (int i = 2; i < 4; ++i) {
            auto* lijst = new wxDataViewListCtrl(paginas[i], wxID_ANY);
            lijst->AppendTextColumn("");
        }
        for (auto* pagina : paginas)
            boek->AddPage(pagina, "pagina");
        // The notebook alone gets proportion 1 and wxEXPAND, so it takes whatever height the other
        // controls leave.
        s->Add(boek, 1, wxEXPAND);
        p->SetSizer(s);
        // A fixed client size of 1250 x 960 rather than the sizer's best size.
        f->SetClientSize(1250, 960);
        f->Show();
        // Destroying the only top-level window ends the main loop, so the process exits right
        // after start-up.
        Bind(wxEVT_IDLE, [f](wxIdleEvent&) { f->Destroy(); });
        return true;
    }
};
wxIMPLEMENT_APP(ZelfdeApp);
