/*
 * Paints the recording as one filled min/max band per line over a shared time axis. For each
 * paint, it asks the recording for sample bounds per pixel column (grenzen) and a min/max per
 * column for every plotted column (decimeer). The value range is taken from those, and a round
 * grid, the bands, a legend and an optional readout under the pointer are drawn with it. The right
 * edge follows the newest sample, or the time saved by pauzeer. Wheel, motion and leave events
 * only change the span or pointer position and repaint.
 */
#include "gui/widgets/plot.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <wx/dcbuffer.h>
#include <wx/graphics.h>
#include <wx/settings.h>

namespace {
// Margins in pixels: left for the value labels, top for the legend, bottom for the time labels.
constexpr int links = 64, onder = 22, boven = 22, rechtsRand = 8;

// A round step for about `aantal` ticks over `bereik`.
double stap(double bereik, int aantal) {
    // A range that is zero, negative or NaN gives step 1.
    if (!(bereik > 0))
        return 1;
    const double ruw = bereik / aantal;
    const double macht = std::pow(10.0, std::floor(std::log10(ruw)));
    // Rounds up to 1, 2, 5 or 10 times a power of ten. For example, range 7 over 4 ticks gives ruw
    // 1.75 and macht 1, so the step is 2.
    for (double f : {1.0, 2.0, 5.0, 10.0})
        if (ruw <= f * macht)
            return f * macht;
    return 10 * macht;
}

wxString getal(double v, double stapgrootte) {
    // Enough decimals to tell the steps apart. Step 0.05 gives floor(log10) = -2, so 2 decimals,
    // and step 2 gives 0, clamped to the range 0 to 9.
    const int decimalen = std::clamp(static_cast<int>(-std::floor(std::log10(stapgrootte))), 0, 9);
    // A tick reached by repeated addition can miss zero by a rounding error, and this keeps such a
    // tick from printing as a tiny or negative zero.
    if (std::fabs(v) < stapgrootte * 1e-6)
        v = 0;
    return wxString::FromCDouble(v, decimalen);
}
} // namespace

PlotVenster::PlotVenster(wxWindow* ouder, wxWindowID id, const watch::Opname& opname)
    : wxWindow(ouder, id, wxDefaultPosition, wxSize(200, 160), wxFULL_REPAINT_ON_RESIZE),
      opname(opname) {
    // Together with wxAutoBufferedPaintDC in opVerf, this leaves all background painting to the
    // paint handler.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &PlotVenster::opVerf, this);
    Bind(wxEVT_MOUSEWHEEL, &PlotVenster::opWiel, this);
    Bind(wxEVT_MOTION, &PlotVenster::opBeweeg, this);
    Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent&) {
        // -1 lies left of the plot area, which hides the readout.
        muisX = -1;
        Refresh();
    });
    SetToolTip(_("Mouse wheel: zoom the time axis. Hover: read the values."));
}

wxColour PlotVenster::kleur(size_t n) {
    // Told apart also by most colour-blind eyes.
    static const unsigned char kleuren[][3] = {{0, 114, 178},   {213, 94, 0},  {0, 158, 115},
                                               {204, 121, 167}, {230, 159, 0}, {86, 180, 233},
                                               {0, 0, 0},       {170, 40, 40}};
    // Colours repeat after eight lines.
    const auto& k = kleuren[n % std::size(kleuren)];
    return wxColour(k[0], k[1], k[2]);
}

void PlotVenster::zetLijnen(std::vector<Lijn> l) {
    lijnen = std::move(l);
    Refresh();
}

void PlotVenster::nieuweMonsters() {
    if (!pauze && IsShownOnScreen())
        Refresh();
}

void PlotVenster::pauzeer(bool p) {
    pauze = p;
    // The time is taken on both pause and resume, but rechts uses it only while paused.
    pauzeTijd = opname.laatste();
    Refresh();
}

void PlotVenster::zetSpan(double s) {
    seconden = std::clamp(s, 0.01, 24 * 3600.0);
    Refresh();
}

double PlotVenster::rechts() const {
    const double t = pauze ? pauzeTijd : opname.laatste();
    return std::max(t, seconden); // the start at the left edge until the window is full
}

void PlotVenster::opWiel(wxMouseEvent& event) {
    // 0.8 and 1.25 are inverses, so one notch in and one notch out restore the span.
    zetSpan(seconden * (event.GetWheelRotation() > 0 ? 0.8 : 1.25));
}

void PlotVenster::opBeweeg(wxMouseEvent& event) {
    muisX = event.GetX();
    Refresh();
}

void PlotVenster::opVerf(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (gc)
        teken(*gc, GetClientSize());
}

void PlotVenster::teken(wxGraphicsContext& gc, const wxSize& maat) {
    const wxColour achter = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    const wxColour tekst = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    gc.SetBrush(wxBrush(achter));
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.DrawRectangle(0, 0, maat.x, maat.y);
    // The plot area inside the margins. Below 10 pixels either way, only the background is drawn.
    const int b = maat.x - links - rechtsRand, h = maat.y - boven - onder;
    if (b < 10 || h < 10)
        return;
    const double t1 = rechts(), t0 = t1 - seconden;
    // The visible values, per pixel column, and the range they span.
    std::vector<std::vector<watch::Opname::MinMax>> per(lijnen.size());
    double laag = INFINITY, hoog = -INFINITY;
    // grenzen gets the sample bounds for each of the b pixel columns between t0 and t1, and is
    // shared by every line.
    opname.grenzen(t0, t1, static_cast<size_t>(b), grenzen);
    for (size_t l = 0; l < lijnen.size(); ++l) {
        opname.decimeer(lijnen[l].kolom, grenzen, per[l]);
        for (const auto& m : per[l])
            if (!m.leeg()) {
                laag = std::min(laag, m.min);
                hoog = std::max(hoog, m.max);
            }
    }
    // No visible samples gives the range 0 to 1.
    if (!std::isfinite(laag)) {
        laag = 0;
        hoog = 1;
    }
    // A flat line gets ±1 around its value, so the division in yVan never divides by zero. For
    // example, all values at 3 give 2 to 4, and with the 5% margin, 1.9 to 4.1.
    if (hoog - laag < 1e-12 * std::max(1.0, std::fabs(hoog))) {
        laag -= 1;
        hoog += 1;
    }
    const double marge = (hoog - laag) * 0.05;
    laag -= marge;
    hoog += marge;
    // Maps laag to the bottom of the plot area and hoog to its top, because screen y grows
    // downwards.
    auto yVan = [&](double v) { return boven + h - (v - laag) / (hoog - laag) * h; };

    // Grid and labels.
    const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Smaller();
    gc.SetFont(font, tekst);
    gc.SetPen(wxPen(wxColour(200, 200, 200), 1, wxPENSTYLE_DOT));
    // About one value label per 40 pixels of height and one time label per 90 pixels of width,
    // with at least two each.
    const double yStap = stap(hoog - laag, std::max(2, h / 40));
    for (double v = std::ceil(laag / yStap) * yStap; v <= hoog; v += yStap) {
        const double y = yVan(v);
        gc.StrokeLine(links, y, links + b, y);
        const wxString s = getal(v, yStap);
        double w, th;
        gc.GetTextExtent(s, &w, &th);
        gc.DrawText(s, links - 4 - w, y - th / 2);
    }
    const double tStap = stap(seconden, std::max(2, b / 90));
    for (double t = std::ceil(t0 / tStap) * tStap; t <= t1; t += tStap) {
        const double x = links + (t - t0) / seconden * b;
        gc.StrokeLine(x, boven, x, boven + h);
        const wxString s = getal(t, tStap) + " s";
        double w, th;
        gc.GetTextExtent(s, &w, &th);
        // Time labels are centred on their grid line but kept inside the window.
        gc.DrawText(s, std::clamp(x - w / 2, 0.0, maat.x - w), boven + h + 3);
    }
    gc.SetPen(wxPen(tekst));
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    gc.DrawRectangle(links, boven, b, h);

    // The lines: per pixel column the band from the lowest to the highest
    // value, as one filled outline (forward along the
    // top, back along the bottom): a line where the values change little, an
    // area where the samples outnumber the pixels, and far cheaper to draw
    // than a stroke through every column. Columns without a sample are bridged.
    gc.Clip(links, boven, b, h);
    std::vector<int> bezet;
    std::vector<double> boven2, onder2, midden;
    for (size_t l = 0; l < lijnen.size(); ++l) {
        const auto& m = per[l];
        bezet.clear();
        boven2.clear();
        onder2.clear();
        // yVan(max) is the smaller y value, so boven2 holds the upper edge of the band.
        for (int x = 0; x < b; ++x) {
            const auto& k = m[static_cast<size_t>(x)];
            if (k.leeg())
                continue;
            bezet.push_back(x);
            boven2.push_back(yVan(k.max));
            onder2.push_back(yVan(k.min));
        }
        // Each column reaches halfway to its neighbours' values, so a steep
        // line stays joined, and is never thinner than 2.5 pixels.
        midden.resize(bezet.size());
        for (size_t i = 0; i < bezet.size(); ++i)
            midden[i] = (boven2[i] + onder2[i]) / 2;
        for (size_t i = 0; i < bezet.size(); ++i) {
            // Pads the band to 1.25 pixels either side of its middle, making it at least 2.5
            // pixels thick.
            double top = std::min(boven2[i], midden[i] - 1.25);
            double bodem = std::max(onder2[i], midden[i] + 1.25);
            // For i = 0, i - 1 wraps to the largest size_t and fails the bound check. Only columns
            // that sit right next to each other are joined.
            for (const size_t j : {i - 1, i + 1})
                if (j < bezet.size() && (bezet[j] == bezet[i] + 1 || bezet[j] + 1 == bezet[i])) {
                    top = std::min(top, (midden[i] + midden[j]) / 2);
                    bodem = std::max(bodem, (midden[i] + midden[j]) / 2);
                }
            boven2[i] = top;
            onder2[i] = bodem;
        }
        if (bezet.empty())
            continue;
        wxGraphicsPath pad = gc.CreatePath();
        // x is the centre of the pixel column. Gaps between occupied columns become straight edges
        // of the outline.
        pad.MoveToPoint(links + bezet.front() + 0.5, boven2.front());
        for (size_t i = 1; i < bezet.size(); ++i)
            pad.AddLineToPoint(links + bezet[i] + 0.5, boven2[i]);
        for (size_t i = bezet.size(); i-- > 0;)
            pad.AddLineToPoint(links + bezet[i] + 0.5, onder2[i]);
        pad.CloseSubpath();
        gc.SetBrush(wxBrush(lijnen[l].kleur));
        gc.FillPath(pad);
    }
    gc.ResetClip();

    // Legend.
    double x = links;
    for (const Lijn& l : lijnen) {
        double w, th;
        gc.GetTextExtent(l.naam, &w, &th);
        gc.SetBrush(wxBrush(l.kleur));
        gc.SetPen(*wxTRANSPARENT_PEN);
        gc.DrawRectangle(x, boven / 2 - 4, 12, 8);
        gc.DrawText(l.naam, x + 16, boven / 2 - th / 2);
        // Each legend entry takes the text width plus the 12-pixel swatch and its spacing.
        x += w + 32;
    }

    // What is under the pointer.
    if (muisX >= links && muisX < links + b && !lijnen.empty()) {
        const size_t kolom = static_cast<size_t>(muisX - links);
        // The time at the middle of the column under the pointer.
        const double t = t0 + (kolom + 0.5) / b * seconden;
        gc.SetPen(wxPen(tekst, 1, wxPENSTYLE_SHORT_DASH));
        gc.StrokeLine(muisX, boven, muisX, boven + h);
        wxString s = wxString::Format("t = %s s", wxString::FromCDouble(t, 3));
        for (size_t l = 0; l < lijnen.size(); ++l) {
            const auto& m = per[l][kolom];
            if (!m.leeg())
                s += "   " + lijnen[l].naam + " = " +
                     (m.min == m.max ? wxString::FromCDouble(m.min, 6).Strip()
                                     : wxString::FromCDouble(m.min, 4) + "…" +
                                           wxString::FromCDouble(m.max, 4));
        }
        double w, th;
        gc.GetTextExtent(s, &w, &th);
        // The readout starts 8 pixels right of the pointer and is shifted left to end inside the
        // plot, but never starts left of it.
        const double tx =
            std::clamp(muisX + 8.0, double(links), std::max(double(links), links + b - w - 4));
        gc.SetBrush(wxBrush(wxColour(255, 255, 225)));
        gc.SetPen(wxPen(tekst));
        gc.DrawRectangle(tx - 2, boven + 2, w + 4, th + 2);
        gc.DrawText(s, tx, boven + 3);
    }
}
