#pragma once
// A pane of trace lines (the two SWO panes): a native list view (a GTK tree
// view underneath) over the lines held here, so only the visible rows are
// laid out, however fast lines arrive, and a screen reader reads every line.
// It keeps at most `maximum` lines and `maximumTekens` characters (a flood
// of long lines must not take the memory); older ones go, with one row
// saying so.
#include <deque>
#include <vector>
#include <wx/dataview.h>
#include <wx/timer.h>

class RegelPaneel : public wxDataViewCtrl {
public:
    RegelPaneel(wxWindow* ouder, wxWindowID id, size_t maximum = 20000,
                size_t maximumTekens = 16 * 1024 * 1024);

    // Text as it comes: complete lines become rows; an unfinished last line
    // shows as the last row and grows with the next text.
    void AppendText(const wxString& tekst);
    // Complete lines at once (no line feeds in them).
    void voegRegelsToe(const std::vector<wxString>& regels);
    void Clear();
    // Tells the view of the lines that came since it last heard; a timer
    // does this within 50 ms.
    void toon();
    // What the pane holds, lines joined by line feeds.
    wxString GetValue() const;
    size_t aantalRegels() const { return regels.size(); }
    // Characters held now.
    size_t aantalTekensNu() const { return inhoud; }
    // Row n as the view shows it: a note on dropped lines first, once there are.
    wxString rij(size_t n) const;
    // Characters received since the start, also those trimmed away.
    uint64_t aantalTekens() const { return tekens; }

private:
    class Model;
    void gewijzigd();

    std::deque<wxString> regels;
    bool laatsteOnaf = false; // the last row is a line still coming
    size_t maximum, maximumTekens;
    size_t inhoud = 0; // characters in `regels`
    void voegAanLaatsteToe(const wxString& stuk);
    uint64_t weggelaten = 0;
    uint64_t tekens = 0;
    wxObjectDataPtr<Model> model;
    wxTimer klok;
    bool notitieGetoond = false; // the view has the row on dropped lines
    bool onafGetoond = false;    // the view's last row was still growing
    size_t aantalRijen() const;
};
