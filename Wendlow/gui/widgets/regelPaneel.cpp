#include "gui/widgets/regelPaneel.h"

#include <algorithm>
#include <malloc.h>

class RegelPaneel::Model : public wxDataViewVirtualListModel {
public:
    explicit Model(const RegelPaneel& paneel) : paneel(paneel) {}
    unsigned GetColumnCount() const override { return 1; }
    wxString GetColumnType(unsigned) const override { return "string"; }
    void GetValueByRow(wxVariant& waarde, unsigned rij, unsigned) const override {
        waarde = paneel.rij(rij);
    }
    bool SetValueByRow(const wxVariant&, unsigned, unsigned) override { return false; }
    // Trace is blue, as it always was.
    bool GetAttrByRow(unsigned, unsigned, wxDataViewItemAttr& attr) const override {
        attr.SetColour(*wxBLUE);
        return true;
    }

private:
    const RegelPaneel& paneel;
};

RegelPaneel::RegelPaneel(wxWindow* ouder, wxWindowID id, size_t maximum, size_t maximumTekens)
    : wxDataViewCtrl(ouder, id, wxDefaultPosition, wxDefaultSize, wxDV_NO_HEADER | wxDV_SINGLE),
      maximum(maximum), maximumTekens(maximumTekens), model(new Model(*this)), klok(this) {
    AssociateModel(model.get());
    // A fixed width lets the view give every row the same height without
    // measuring it: rows cost nothing until they are seen.
    AppendTextColumn(wxString(), 0, wxDATAVIEW_CELL_INERT, 4000, wxALIGN_LEFT);
    SetFont(*wxSMALL_FONT);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { toon(); });
}

wxString RegelPaneel::rij(size_t n) const {
    if (weggelaten > 0) {
        if (n == 0)
            return wxString::Format(_("... %llu older lines were dropped ..."),
                                    static_cast<unsigned long long>(weggelaten));
        --n;
    }
    return n < regels.size() ? regels[n] : wxString();
}

size_t RegelPaneel::aantalRijen() const {
    return regels.size() + (weggelaten > 0 ? 1 : 0);
}

// The lines are held here at once; the view hears of them at most every
// 50 ms. Once the pane is full its number of rows stays the same and the
// view only repaints what it shows, however fast lines come.
void RegelPaneel::gewijzigd() {
    const uint64_t eerder = weggelaten;
    while (regels.size() > maximum || (inhoud > maximumTekens && regels.size() > 1)) {
        inhoud -= regels.front().length();
        regels.pop_front();
        ++weggelaten;
    }
    // What the lines held goes back to the system, not only to the heap.
    if (weggelaten / 4096 != eerder / 4096)
        malloc_trim(0);
    if (!klok.IsRunning())
        klok.StartOnce(50);
}

void RegelPaneel::toon() {
    klok.Stop();
    size_t rijen = aantalRijen();
    const size_t getoond = model->GetCount();
    if (rijen == getoond && rijen > 0) {
        Refresh();
    } else if (rijen > getoond && getoond > 0 && !(weggelaten > 0 && !notitieGetoond)) {
        if (onafGetoond)
            model->RowChanged(static_cast<unsigned>(getoond - 1));
        // Each row told costs the view a little: a flood that fills the
        // pane is told a thousand rows at a time, between which the window
        // answers.
        constexpr size_t perKeer = 1000;
        if (rijen - getoond > perKeer) {
            rijen = getoond + perKeer;
            klok.StartOnce(15);
        }
        for (size_t i = getoond; i < rijen; ++i)
            model->RowAppended();
    } else {
        model->Reset(static_cast<unsigned>(rijen));
    }
    notitieGetoond = weggelaten > 0;
    onafGetoond = laatsteOnaf && rijen == aantalRijen();
    if (rijen > 0)
        EnsureVisible(model->GetItem(static_cast<unsigned>(rijen - 1)));
}

void RegelPaneel::AppendText(const wxString& tekst) {
    tekens += tekst.length();
    size_t begin = 0;
    for (;;) {
        const size_t einde = tekst.find('\n', begin);
        const wxString stuk =
            tekst.substr(begin, einde == wxString::npos ? wxString::npos : einde - begin);
        if (!laatsteOnaf && (!stuk.empty() || einde != wxString::npos))
            regels.emplace_back();
        if (!regels.empty() && (laatsteOnaf || !stuk.empty()))
            voegAanLaatsteToe(stuk);
        if (einde == wxString::npos) {
            laatsteOnaf = laatsteOnaf || !stuk.empty();
            break;
        }
        laatsteOnaf = false;
        begin = einde + 1;
    }
    gewijzigd();
}

void RegelPaneel::voegRegelsToe(const std::vector<wxString>& nieuw) {
    if (nieuw.empty())
        return;
    for (const wxString& r : nieuw) {
        tekens += r.length() + 1;
        if (laatsteOnaf) {
            voegAanLaatsteToe(r);
            laatsteOnaf = false;
        } else {
            regels.push_back(r);
            inhoud += r.length();
        }
    }
    gewijzigd();
}

// A line still coming grows until it is as long as a framed line may be,
// then goes on in a row of its own.
void RegelPaneel::voegAanLaatsteToe(const wxString& stuk) {
    const size_t maxRegel = 4096;
    wxString& laatste = regels.back();
    const size_t past = laatste.length() < maxRegel ? maxRegel - laatste.length() : 0;
    laatste += stuk.substr(0, past);
    inhoud += std::min(past, stuk.length());
    for (size_t i = past; i < stuk.length(); i += maxRegel) {
        regels.push_back(stuk.substr(i, maxRegel));
        inhoud += regels.back().length();
    }
}

void RegelPaneel::Clear() {
    regels.clear();
    inhoud = 0;
    laatsteOnaf = false;
    weggelaten = 0;
    toon();
}

wxString RegelPaneel::GetValue() const {
    wxString uit;
    const size_t rijen = aantalRijen();
    for (size_t i = 0; i < rijen; ++i) {
        uit += rij(i);
        if (i + 1 < rijen || !laatsteOnaf)
            uit += '\n';
    }
    return uit;
}
