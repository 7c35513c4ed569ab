#pragma once
// A plot of the watch's recording: every plotted variable over one time
// axis in its own colour, with a legend, scaled to what is visible. The
// newest samples stay at the right edge unless paused; the mouse wheel
// zooms the time axis and hovering reads the values under the pointer.
// Drawn through min/max per pixel column, so a million samples cost no
// more than the width of the window.
#include <vector>
#include <wx/window.h>

#include "watch/opname.h"

class wxGraphicsContext;

class PlotVenster : public wxWindow {
public:
    PlotVenster(wxWindow* ouder, wxWindowID id, const watch::Opname& opname);

    struct Lijn {
        size_t kolom;
        wxString naam;
        wxColour kleur;
    };
    void zetLijnen(std::vector<Lijn> lijnen);
    // New samples: drawn at the next paint unless paused.
    void nieuweMonsters();
    void pauzeer(bool pauze);
    bool gepauzeerd() const { return pauze; }
    // The visible span in seconds.
    double span() const { return seconden; }
    void zetSpan(double s);
    // Draws the plot as it would show at this size (also into a bitmap).
    void teken(wxGraphicsContext& gc, const wxSize& maat);
    // A colour of its own for the n-th line.
    static wxColour kleur(size_t n);

private:
    void opVerf(wxPaintEvent& event);
    void opWiel(wxMouseEvent& event);
    void opBeweeg(wxMouseEvent& event);
    double rechts() const; // the time at the right edge

    const watch::Opname& opname;
    std::vector<Lijn> lijnen;
    bool pauze = false;
    double pauzeTijd = 0;
    double seconden = 10;
    int muisX = -1;
    std::vector<size_t> grenzen; // reused between paints
};
