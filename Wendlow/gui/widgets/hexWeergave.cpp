/*
 * Draws a memory image as rows of 16 bytes in a virtually scrolled window and reports a click on a
 * byte as that byte's address. Positions are counted in character widths of a monospace font: hex
 * pairs start at column 10, three columns per byte, and the character column at 60. ververs must
 * be called after the image changes. Once the image has been read, painting highlights changed
 * bytes and draws unread ones in red.
 */
#include "gui/widgets/hexWeergave.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

HexWeergave::HexWeergave(wxWindow* ouder, wxWindowID id, const watch::GeheugenBeeld& beeld)
    : wxVScrolledWindow(ouder, id, wxDefaultPosition, wxSize(200, 120), wxBORDER_THEME),
      beeld(beeld), font(wxFontInfo().Family(wxFONTFAMILY_TELETYPE)) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxClientDC dc(this);
    dc.SetFont(font);
    // The row height is the character height plus two pixels, one above and one below; text is
    // drawn at y + 1 and highlights start at y − 1.
    hoogte = dc.GetCharHeight() + 2;
    breedte = dc.GetCharWidth();
    // 78 character widths hold the 76 columns of a row plus the half-width margins.
    SetMinSize(wxSize(breedte * 78, hoogte * 4));
    Bind(wxEVT_PAINT, &HexWeergave::opVerf, this);
    Bind(wxEVT_LEFT_DOWN, &HexWeergave::opKlik, this);
    ververs();
}

wxCoord HexWeergave::OnGetRowHeight(size_t) const {
    return hoogte;
}

void HexWeergave::ververs() {
    // SetRowCount repaints by itself, so Refresh is only needed when the count is unchanged.
    if (GetRowCount() != beeld.rijen()) {
        SetRowCount(beeld.rijen());
        return; // that repaints
    }
    Refresh();
}

void HexWeergave::opVerf(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.Clear();
    dc.SetFont(font);
    const wxColour tekst = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    const wxColour nieuw(255, 220, 120), fout(200, 0, 0);
    const size_t eerste = GetVisibleRowsBegin(), laatste = GetVisibleRowsEnd();
    // The r < rijen() test stops at the image's end when the visible range reaches past it.
    for (size_t r = eerste; r < laatste && r < beeld.rijen(); ++r) {
        const wxCoord y = static_cast<wxCoord>(r - eerste) * hoogte + 1;
        dc.SetTextForeground(tekst);
        const wxString regel = beeld.rij(r);
        dc.DrawText(regel, breedte / 2, y);
        if (!beeld.gelezen())
            continue;
        // The changed and the unread bytes again, marked, in both columns.
        for (uint32_t k = 0; k < 16; ++k) {
            const uint32_t i = static_cast<uint32_t>(r * 16 + k);
            if (i >= beeld.lengte())
                break;
            const bool veranderd = beeld.geldig(i) && beeld.veranderd(i);
            if (!veranderd && beeld.geldig(i))
                continue;
            // For byte k = 5 the hex pair starts at breedte/2 + 25 widths and the character at
            // breedte/2 + 65 widths (10 + 48 + 2 + 5).
            const wxCoord xHex = breedte / 2 + breedte * static_cast<wxCoord>(10 + 3 * k);
            const wxCoord xTekst = breedte / 2 + breedte * static_cast<wxCoord>(10 + 48 + 2 + k);
            if (veranderd) {
                dc.SetPen(*wxTRANSPARENT_PEN);
                dc.SetBrush(wxBrush(nieuw));
                // The hex highlight covers both digits plus one pixel on each side.
                dc.DrawRectangle(xHex - 1, y - 1, breedte * 2 + 2, hoogte);
                dc.DrawRectangle(xTekst, y - 1, breedte, hoogte);
                dc.SetTextForeground(*wxBLACK);
            } else {
                dc.SetTextForeground(fout);
            }
            dc.DrawText(regel.Mid(10 + 3 * k, 2), xHex, y);
            dc.DrawText(regel.Mid(10 + 48 + 2 + k, 1), xTekst, y);
        }
    }
}

void HexWeergave::opKlik(wxMouseEvent& event) {
    // The row comes from y over the row height, the column from x minus the margin over the
    // character width. Columns 10 to 12 all give byte 0, so a click on the gap after a pair counts
    // as that pair. Columns 58 and 59 give no byte.
    const size_t r = GetVisibleRowsBegin() + static_cast<size_t>(event.GetY() / hoogte);
    const int kolom = (event.GetX() - breedte / 2) / breedte;
    int k = -1;
    if (kolom >= 10 && kolom < 10 + 48)
        k = (kolom - 10) / 3;
    else if (kolom >= 60 && kolom < 76)
        k = kolom - 60;
    const uint64_t i = r * 16 + static_cast<uint64_t>(k);
    // k of −1 reports nothing, and Skip lets the click go on to the default handling either way.
    if (k >= 0 && i < beeld.lengte() && bijKlik)
        bijKlik(beeld.adres() + static_cast<uint32_t>(i));
    event.Skip();
}
