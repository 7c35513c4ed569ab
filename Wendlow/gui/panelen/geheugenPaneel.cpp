/*
 * A memory viewer that reads a target range once or repeatedly through a watch stream, shows it in
 * a hex view backed by inhoud, and writes single values into RAM. At most one stream runs at a
 * time. stroom holds its handle (0 when none), live says whether it repeats, and daarna holds the
 * mode of a read that waits for the current stream to end. Every stop goes through
 * taken().stopStroom and then afgelopen, which clears the state and starts the waiting read if the
 * target is still connected. gelezen folds each batch of samples into inhoud and reports failed
 * ranges whenever their text changes.
 */
#include "gui/panelen/geheugenPaneel.h"
#include "gui/ids.h"
#include "gui/widgets/hexWeergave.h"
#include "gui/widgets/toegankelijk.h"
#include "flash/bereik.h"
#include "jobs/stromen.h"
#include "jobs/taken.h"
#include "model/getallen.h"
#include "watch/symbolen.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datetime.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

namespace {
// Refresh rates in Hz, indexed by the rate choice's selection in the same order as its labels.
const double tempi[] = {1, 2, 5, 10};
// Type names passed to watch::korteType, indexed by the width choice: Byte, Half-word, Word.
const char* const breedten[] = {"u8", "u16", "u32"};
} // namespace

GeheugenPaneel::GeheugenPaneel(wxWindow* ouder, Omgeving& omgeving)
    : Paneel(ouder, omgeving),
      adresVeld(new wxTextCtrl(this, ID_GEHEUGEN_ADRES, "0x20000000", wxDefaultPosition,
                               wxDefaultSize, wxTE_PROCESS_ENTER)),
      lengteVeld(new wxTextCtrl(this, ID_GEHEUGEN_LENGTE, "256", wxDefaultPosition, wxDefaultSize,
                                wxTE_PROCESS_ENTER)),
      leesKnop(new wxButton(this, ID_GEHEUGEN_LEES, _("Read"))),
      liveKnop(new wxToggleButton(this, ID_GEHEUGEN_LIVE, _("Live"))),
      tempoKeuze(new wxChoice(this, ID_GEHEUGEN_TEMPO)),
      weergave(new HexWeergave(this, ID_GEHEUGEN_WEERGAVE, inhoud)),
      schrijfAdres(new wxTextCtrl(this, ID_GEHEUGEN_SCHRIJF_ADRES)),
      schrijfWaarde(new wxTextCtrl(this, ID_GEHEUGEN_SCHRIJF_WAARDE, wxEmptyString,
                                   wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER)),
      breedteKeuze(new wxChoice(this, ID_GEHEUGEN_BREEDTE)),
      schrijfKnop(new wxButton(this, ID_GEHEUGEN_SCHRIJF, _("Write"))),
      statusTekst(new wxStaticText(this, wxID_ANY, _("Nothing read yet."), wxDefaultPosition,
                                   wxSize(80, -1), wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END)) {
    for (const char* t : {"1 Hz", "2 Hz", "5 Hz", "10 Hz"})
        tempoKeuze->Append(t);
    // Index 1 selects 2 Hz.
    tempoKeuze->SetSelection(1);
    breedteKeuze->Append(_("Byte"));
    breedteKeuze->Append(_("Half-word"));
    breedteKeuze->Append(_("Word"));
    breedteKeuze->SetSelection(0);
    geefToegankelijkeNaam(adresVeld, _("Memory address"));
    geefToegankelijkeNaam(lengteVeld, _("Length in bytes"));
    geefToegankelijkeNaam(tempoKeuze, _("Live refresh rate"));
    geefToegankelijkeNaam(weergave, _("Memory contents"));
    geefToegankelijkeNaam(schrijfAdres, _("Address to write"));
    geefToegankelijkeNaam(schrijfWaarde, _("Value to write"));
    geefToegankelijkeNaam(breedteKeuze, _("Width"));
    adresVeld->SetToolTip(_("Where to start, in hexadecimal"));
    lengteVeld->SetToolTip(_("How many bytes, up to 65536 (0x prefix for hexadecimal)"));
    liveKnop->SetToolTip(_("Read again and again while the core runs; changed bytes are marked"));
    schrijfWaarde->SetToolTip(_("Written into RAM while the core runs (decimal or 0x hex)"));

    auto* boven = new wxBoxSizer(wxHORIZONTAL);
    auto label = [this, boven](const wxString& tekst) {
        boven->Add(new wxStaticText(this, wxID_ANY, tekst), 0, wxRIGHT | wxALIGN_CENTER_VERTICAL,
                   rand);
    };
    label(_("Address:"));
    boven->Add(adresVeld, 1, wxRIGHT | wxALIGN_CENTER_VERTICAL, rand);
    label(_("Length:"));
    boven->Add(lengteVeld, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, rand);
    boven->Add(leesKnop, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, rand);
    boven->Add(liveKnop, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, rand);
    boven->Add(tempoKeuze, 0, wxALIGN_CENTER_VERTICAL);
    adresVeld->SetMinSize(wxSize(90, -1));
    lengteVeld->SetMinSize(wxSize(70, -1));
    auto* onder = new wxBoxSizer(wxHORIZONTAL);
    onder->Add(new wxStaticText(this, wxID_ANY, _("Write at:")), 0,
               wxRIGHT | wxALIGN_CENTER_VERTICAL, rand);
    onder->Add(schrijfAdres, 1, wxRIGHT | wxALIGN_CENTER_VERTICAL, rand);
    onder->Add(breedteKeuze, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, rand);
    onder->Add(schrijfWaarde, 1, wxRIGHT | wxALIGN_CENTER_VERTICAL, rand);
    onder->Add(schrijfKnop, 0, wxALIGN_CENTER_VERTICAL);
    schrijfAdres->SetMinSize(wxSize(90, -1));
    schrijfWaarde->SetMinSize(wxSize(60, -1));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(boven, 0, wxEXPAND | wxALL, rand);
    sizer->Add(weergave, 1, wxEXPAND | wxLEFT | wxRIGHT, rand);
    sizer->Add(onder, 0, wxEXPAND | wxALL, rand);
    sizer->Add(statusTekst, 0, wxEXPAND | wxALL, rand);
    SetSizer(sizer);

    Bind(wxEVT_BUTTON, &GeheugenPaneel::leesGeheugenHandler, this, ID_GEHEUGEN_LEES);
    adresVeld->Bind(wxEVT_TEXT_ENTER, &GeheugenPaneel::leesGeheugenHandler, this);
    lengteVeld->Bind(wxEVT_TEXT_ENTER, &GeheugenPaneel::leesGeheugenHandler, this);
    Bind(wxEVT_TOGGLEBUTTON, &GeheugenPaneel::liveGeheugenHandler, this, ID_GEHEUGEN_LIVE);
    Bind(wxEVT_BUTTON, &GeheugenPaneel::schrijfGeheugenHandler, this, ID_GEHEUGEN_SCHRIJF);
    schrijfWaarde->Bind(wxEVT_TEXT_ENTER, &GeheugenPaneel::schrijfGeheugenHandler, this);
    tempoKeuze->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        if (stroom && live) { // the new rate: started again once this one has ended
            daarna = true;
            taken().stopStroom(stroom);
        }
    });
    // The range in the fields, still unread.
    inhoud.zet(0x20000000, 256);
    weergave->ververs();
    // Clicking a byte copies its address into the write-at field as eight hex digits.
    weergave->bijKlik = [this](uint32_t adres) {
        schrijfAdres->ChangeValue(wxString::Format("0x%08X", adres));
    };
}

bool GeheugenPaneel::leesBereik(uint32_t& adres, uint32_t& lengte) {
    // Surrounding spaces are stripped before parsing, and a failure names the raw field text.
    const auto a = leesHexAdres(adresVeld->GetValue().Strip(wxString::both));
    if (!a) {
        melder().fout(
            wxString::Format(_("Memory: %s is no hexadecimal address."), adresVeld->GetValue()));
        return false;
    }
    unsigned long n = 0;
    const wxString tekst = lengteVeld->GetValue().Strip(wxString::both);
    // Base 0 takes "0x100" as hex and "256" as decimal. Zero and anything above
    // GeheugenBeeld::maximum are refused.
    if (!tekst.ToULong(&n, 0) || n == 0 || n > watch::GeheugenBeeld::maximum) {
        melder().fout(wxString::Format(
            _("Memory: the length is a number of bytes from 1 to 65536, not %s."), tekst));
        return false;
    }
    // The range must also lie inside the address space; the returned text is the error message.
    if (const wxString fout = bereik::buitenAdresruimte(*a, n); !fout.empty()) {
        melder().fout(fout);
        return false;
    }
    // The outputs are written only on success.
    adres = *a;
    lengte = static_cast<uint32_t>(n);
    return true;
}

void GeheugenPaneel::leesGeheugenHandler(wxCommandEvent&) {
    // Read keeps a running live stream live at the new range; otherwise it reads once.
    lees(live && stroom);
}

void GeheugenPaneel::liveGeheugenHandler(wxCommandEvent&) {
    if (stroom && live) {
        // Pressing Live while live leaves the toggle pressed until afgelopen resets it. daarna is
        // cleared so nothing starts again afterwards.
        liveKnop->SetValue(true); // until the reads have stopped
        daarna.reset();
        taken().stopStroom(stroom);
        return;
    }
    // Unpressed until lees succeeds and presses it, so a refused start leaves it off.
    liveKnop->SetValue(false);
    lees(true);
}

bool GeheugenPaneel::lees(bool alsLive) {
    uint32_t adres = 0, lengte = 0;
    if (!leesBereik(adres, lengte))
        return false;
    // With a stream running, only the wanted mode is recorded; the read itself starts in
    // afgelopen. True means accepted, not yet read.
    if (stroom) { // a new range: this stream ends, the next one starts after it
        daarna = alsLive;
        taken().stopStroom(stroom);
        return true;
    }
    // inhoud is reset only for a different range; rereading the same range keeps the current
    // contents in place.
    if (adres != inhoud.adres() || lengte != inhoud.lengte()) {
        inhoud.zet(adres, lengte);
        weergave->ververs();
    }
    taken::WatchOpties o;
    o.plekken = inhoud.plekken();
    o.gat = 0;
    // Reads go in chunks of GeheugenBeeld::stuk bytes; eenmaal makes the stream stop after one
    // pass.
    o.maximum = watch::GeheugenBeeld::stuk;
    o.eenmaal = !alsLive;
    // Clamped so a missing selection (-1) uses 1 Hz.
    o.hz = tempi[std::clamp(tempoKeuze->GetSelection(), 0, 3)];
    taken::WatchMeldingen m;
    m.monsters = [this](watch::Monsters r) { gelezen(r); };
    m.afgelopen = [this] { afgelopen(); };
    stroom = taken().startStroom(taken::watch(o, std::move(m)), this);
    if (!stroom)
        return false;
    // live and the model's running flag are set only after the stream has started.
    live = alsLive;
    if (live) {
        model().zetLopend(&Model::Lopend::geheugen, true);
        liveKnop->SetValue(true);
        liveKnop->SetLabel(_("Stop live"));
    }
    return true;
}

void GeheugenPaneel::gelezen(const watch::Monsters& m) {
    inhoud.neem(m);
    weergave->ververs();
    const auto mislukt = inhoud.mislukt();
    wxString fout;
    // Failed ranges are joined with commas, such as "0x20000000–0x200000FF,
    // 0x20000400–0x200004FF".
    for (const auto& [van, tot] : mislukt)
        fout += wxString::Format("%s0x%08X–0x%08X", fout.empty() ? "" : ", ", van, tot);
    if (!fout.empty()) {
        fout = wxString::Format(_("Memory: reading %s failed."), fout);
        statusTekst->SetLabel(fout);
        // The same failure text is logged only once; vorigeFout is cleared after a good read, so a
        // returning failure is logged again.
        if (fout != vorigeFout)
            melder().fout(fout);
    } else {
        statusTekst->SetLabel(wxString::Format(_("%u bytes from 0x%08X, read at %s."),
                                               inhoud.lengte(), inhoud.adres(),
                                               wxDateTime::Now().FormatISOTime()));
    }
    vorigeFout = fout;
}

void GeheugenPaneel::afgelopen() {
    // The handle is cleared first, so the lees call below starts a new stream instead of waiting
    // again.
    stroom = 0;
    if (live)
        model().zetLopend(&Model::Lopend::geheugen, false);
    live = false;
    liveKnop->SetValue(false);
    liveKnop->SetLabel(_("Live"));
    // The waiting read runs only while connected; otherwise it is dropped by the reset below.
    if (daarna && model().verbonden()) {
        const bool alsLive = *daarna;
        daarna.reset();
        lees(alsLive);
    }
    daarna.reset();
}

void GeheugenPaneel::schrijfGeheugenHandler(wxCommandEvent&) {
    schrijf(schrijfAdres->GetValue(), schrijfWaarde->GetValue(), breedteKeuze->GetSelection());
}

bool GeheugenPaneel::schrijf(const wxString& adresTekst, const wxString& waarde, int breedte) {
    const auto adres = leesHexAdres(adresTekst.Strip(wxString::both));
    if (!adres) {
        melder().fout(wxString::Format(_("Memory: %s is no hexadecimal address."), adresTekst));
        return false;
    }
    // The width is clamped, so no selection (-1) writes a byte.
    const watch::Type type = *watch::korteType(breedten[std::clamp(breedte, 0, 2)]);
    // Empty when the text does not fit the chosen type.
    const auto bytes = watch::leesWaarde(type, waarde);
    if (!bytes) {
        melder().fout(wxString::Format(_("Memory: %s does not fit in a %s."),
                                       waarde.Strip(wxString::both), type.naam));
        return false;
    }
    // The value's text is made now, for the success message.
    const wxString getoond = watch::toon(type, bytes->data(), true);
    return taken().start(
        taken::schrijfRam(*adres, *bytes,
                          [this, adres = *adres, getoond](const Uitkomst<Leeg>& gelukt) {
                              if (!gelukt)
                                  return;
                              melder().goed(
                                  wxString::Format(_("%s written to 0x%08X."), getoond, adres));
                              // What it looks like now, when no live view shows
                              // it.
                              if (!stroom && inhoud.gelezen())
                                  lees(false);
                          }),
        this);
}
