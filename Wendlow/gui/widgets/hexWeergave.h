#pragma once
// Target memory as hex and ASCII, 16 bytes a row, drawn only where it is
// visible: 64 KiB refreshed ten times a second costs a screenful. Bytes
// that changed since the read before are highlighted; what could not be
// read shows as ??. A click on a byte tells its address.
#include <functional>
#include <wx/vscroll.h>

#include "watch/geheugenBeeld.h"

class HexWeergave : public wxVScrolledWindow {
public:
    HexWeergave(wxWindow* ouder, wxWindowID id, const watch::GeheugenBeeld& beeld);
    // The contents changed (a read, a new range).
    void ververs();
    std::function<void(uint32_t adres)> bijKlik;

private:
    wxCoord OnGetRowHeight(size_t rij) const override;
    void opVerf(wxPaintEvent& event);
    void opKlik(wxMouseEvent& event);

    const watch::GeheugenBeeld& beeld;
    wxFont font;
    wxCoord hoogte = 16, breedte = 8; // of one character
};
