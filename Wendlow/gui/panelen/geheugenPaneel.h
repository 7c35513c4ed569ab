#pragma once
// "Memory": up to 64 KiB of target memory as hex and ASCII, read once or
// live at 1 to 10 Hz while the core runs, changed bytes highlighted; a
// byte, half-word or word written into RAM. A failed read names its range.
#include <optional>

#include "gui/panelen/paneel.h"
#include "watch/geheugenBeeld.h"

class HexWeergave;
class wxButton;
class wxChoice;
class wxStaticText;
class wxTextCtrl;
class wxToggleButton;

class GeheugenPaneel : public Paneel {
public:
    GeheugenPaneel(wxWindow* ouder, Omgeving& omgeving);

    void leesGeheugenHandler(wxCommandEvent& event);
    void liveGeheugenHandler(wxCommandEvent& event);
    void schrijfGeheugenHandler(wxCommandEvent& event);

    // Reads the range in the fields once, or live; false after a line.
    bool lees(bool live);
    bool schrijf(const wxString& adres, const wxString& waarde, int breedte);
    const watch::GeheugenBeeld& beeld() const { return inhoud; }
    bool loopt() const { return stroom != 0; }

private:
    bool leesBereik(uint32_t& adres, uint32_t& lengte);
    void gelezen(const watch::Monsters& m);
    void afgelopen();

    wxTextCtrl* adresVeld;
    wxTextCtrl* lengteVeld;
    wxButton* leesKnop;
    wxToggleButton* liveKnop;
    wxChoice* tempoKeuze;
    HexWeergave* weergave;
    wxTextCtrl* schrijfAdres;
    wxTextCtrl* schrijfWaarde;
    wxChoice* breedteKeuze;
    wxButton* schrijfKnop;
    wxStaticText* statusTekst;

    watch::GeheugenBeeld inhoud;
    unsigned stroom = 0;
    bool live = false;
    std::optional<bool> daarna; // a read (live or not) to start once the running one has ended
    wxString vorigeFout;        // said once until it changes
};
