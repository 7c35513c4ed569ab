/*
 * Runs the watch page: firmware variables listed in a table, sampled by a stream job into
 * `opnameData` and plotted from there. Anything that needs the target file's symbols (restoring
 * from the settings, adding by name, starting) goes through `metSymbolen`. That queues it in
 * `naSymbolen` until `symbolenGelezen` holds symbols of the file as it is now. `start` pairs a
 * sampling plan with the watch ids in a `Binding`, and `monsters` maps each place back to its
 * watch by id. Each change to the set stops the stream with `herstart` set, so `afgelopen` starts
 * it again with the new set.
 */
#include "gui/panelen/watchPaneel.h"
#include "gui/ids.h"
#include "gui/widgets/plot.h"
#include "gui/widgets/toegankelijk.h"

#include <cmath>
#include <sys/stat.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/dataview.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

namespace {
// Column numbers of the list in the order the constructor appends them; they are passed straight
// to SetTextValue and GetToggleValue, so this order and the Append calls must stay the same.
enum Kolom { Plot, Naam, Type, Adres, Waarde, Min, Max };
// Rate per entry of `tempoKeuze`, in the same order as its five entries; 0 is the last entry, "as
// fast as possible", which `toonStatus` reports as the probe's pace instead of a number of Hz.
const double tempi[] = {1, 10, 100, 1000, 0};

// In the settings a variable watched but not plotted starts with this.
const char nietGeplot = '!';
} // namespace

WatchPaneel::WatchPaneel(wxWindow* ouder, Omgeving& omgeving)
    : Paneel(ouder, omgeving),
      variabeleVeld(new wxTextCtrl(this, ID_WATCH_VARIABELE, wxEmptyString, wxDefaultPosition,
                                   wxDefaultSize, wxTE_PROCESS_ENTER)),
      toevoegKnop(new wxButton(this, ID_WATCH_TOEVOEGEN, _("Add watch"))),
      verwijderKnop(new wxButton(this, ID_WATCH_VERWIJDEREN, _("Remove"))),
      tempoKeuze(new wxChoice(this, ID_WATCH_TEMPO)),
      startKnop(new wxToggleButton(this, ID_WATCH_START, _("Start watching"))),
      hexKeuze(new wxCheckBox(this, ID_WATCH_HEX, _("Hex"))),
      bijVerbindenKeuze(new wxCheckBox(this, wxID_ANY, _("Start on connect"))),
      lijst(new wxDataViewListCtrl(this, ID_WATCH_TABEL, wxDefaultPosition, wxSize(-1, 90),
                                   wxDV_SINGLE | wxDV_ROW_LINES)),
      waardeVeld(new wxTextCtrl(this, ID_WATCH_WAARDE, wxEmptyString, wxDefaultPosition,
                                wxDefaultSize, wxTE_PROCESS_ENTER)),
      schrijfKnop(new wxButton(this, ID_WATCH_SCHRIJF, _("Write value"))),
      csvKnop(new wxButton(this, ID_WATCH_CSV, _("Export CSV..."))),
      pauzeKnop(new wxToggleButton(this, ID_WATCH_PAUZE, _("Pause plot"))),
      plotVenster(new PlotVenster(this, ID_WATCH_PLOT, opnameData)),
      statusTekst(new wxStaticText(this, wxID_ANY, _("Not watching."), wxDefaultPosition,
                                   wxSize(80, -1), wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END)) {
    // Appended in the order of `tempi`, so a selection index is also an index into that table.
    for (const char* t : {"1 Hz", "10 Hz", "100 Hz", "1000 Hz"})
        tempoKeuze->Append(t);
    tempoKeuze->Append(_("As fast as possible"));
    variabeleVeld->SetHint(_("motor.speed, buf[3] or 0x20000010:u16"));
    variabeleVeld->SetToolTip(
        _("A global or static variable of the target file's ELF image (Tab completes), or an "
          "address with a type: u8, u16, u32, u64, i8 … i64, f32, f64"));
    geefToegankelijkeNaam(variabeleVeld, _("Variable"));
    geefToegankelijkeNaam(tempoKeuze, _("Sampling rate"));
    geefToegankelijkeNaam(lijst, _("Watched variables"));
    geefToegankelijkeNaam(waardeVeld, _("New value"));
    geefToegankelijkeNaam(plotVenster, _("Plot of the watched variables"));
    waardeVeld->SetToolTip(_("A value for the selected variable, written into RAM while the "
                             "core runs (decimal, 0x hex, or an enum's name)"));
    startKnop->SetToolTip(_("Read the variables through the probe while the core runs"));
    // A native list (read by screen readers); the tick in front of a row plots it.
    lijst->AppendToggleColumn(_("Plot"), wxDATAVIEW_CELL_ACTIVATABLE, 40);
    lijst->AppendTextColumn(_("Name"), wxDATAVIEW_CELL_INERT, 130);
    lijst->AppendTextColumn(_("Type"), wxDATAVIEW_CELL_INERT, 95);
    lijst->AppendTextColumn(_("Address"), wxDATAVIEW_CELL_INERT, 90);
    lijst->AppendTextColumn(_("Value"), wxDATAVIEW_CELL_INERT, 115, wxALIGN_RIGHT);
    lijst->AppendTextColumn(_("Min"), wxDATAVIEW_CELL_INERT, 95, wxALIGN_RIGHT);
    lijst->AppendTextColumn(_("Max"), wxDATAVIEW_CELL_INERT, 95, wxALIGN_RIGHT);

    auto* boven = new wxBoxSizer(wxHORIZONTAL);
    boven->Add(new wxStaticText(this, wxID_ANY, _("Variable:")), 0,
               wxRIGHT | wxALIGN_CENTER_VERTICAL, rand);
    boven->Add(variabeleVeld, 1, wxRIGHT | wxALIGN_CENTER_VERTICAL, rand);
    boven->Add(toevoegKnop, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, rand);
    boven->Add(verwijderKnop, 0, wxALIGN_CENTER_VERTICAL);
    variabeleVeld->SetMinSize(wxSize(80, -1));
    auto* midden = new wxBoxSizer(wxHORIZONTAL);
    midden->Add(startKnop, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, rand);
    midden->Add(tempoKeuze, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, rand);
    midden->Add(hexKeuze, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, rand);
    midden->Add(bijVerbindenKeuze, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, rand);
    midden->AddStretchSpacer();
    midden->Add(pauzeKnop, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, rand);
    midden->Add(csvKnop, 0, wxALIGN_CENTER_VERTICAL);
    auto* schrijf = new wxBoxSizer(wxHORIZONTAL);
    schrijf->Add(new wxStaticText(this, wxID_ANY, _("Set selected to:")), 0,
                 wxRIGHT | wxALIGN_CENTER_VERTICAL, rand);
    schrijf->Add(waardeVeld, 1, wxRIGHT | wxALIGN_CENTER_VERTICAL, rand);
    schrijf->Add(schrijfKnop, 0, wxALIGN_CENTER_VERTICAL);
    waardeVeld->SetMinSize(wxSize(80, -1));
    // The list gets proportion 2 and the plot 3, so extra height is shared between them in that
    // ratio while the other rows keep their natural height.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(boven, 0, wxEXPAND | wxALL, rand);
    sizer->Add(midden, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, rand);
    sizer->Add(lijst, 2, wxEXPAND | wxLEFT | wxRIGHT, rand);
    sizer->Add(schrijf, 0, wxEXPAND | wxALL, rand);
    sizer->Add(plotVenster, 3, wxEXPAND | wxLEFT | wxRIGHT, rand);
    sizer->Add(statusTekst, 0, wxEXPAND | wxALL, rand);
    SetSizer(sizer);

    Bind(wxEVT_BUTTON, &WatchPaneel::voegWatchToeHandler, this, ID_WATCH_TOEVOEGEN);
    variabeleVeld->Bind(wxEVT_TEXT_ENTER, &WatchPaneel::voegWatchToeHandler, this);
    // Any edit to the field drops the message about an expression that was refused, so the status
    // line shows the sampling state again; Skip lets the control handle the typing itself.
    variabeleVeld->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
        e.Skip();
        if (!veldMelding.empty()) {
            veldMelding.clear();
            toonStatus();
        }
    });
    Bind(wxEVT_BUTTON, &WatchPaneel::verwijderWatchHandler, this, ID_WATCH_VERWIJDEREN);
    Bind(wxEVT_TOGGLEBUTTON, &WatchPaneel::startStopWatchHandler, this, ID_WATCH_START);
    Bind(wxEVT_BUTTON, &WatchPaneel::schrijfWaardeHandler, this, ID_WATCH_SCHRIJF);
    waardeVeld->Bind(wxEVT_TEXT_ENTER, &WatchPaneel::schrijfWaardeHandler, this);
    Bind(wxEVT_BUTTON, &WatchPaneel::exportCsvHandler, this, ID_WATCH_CSV);
    Bind(
        wxEVT_TOGGLEBUTTON,
        [this](wxCommandEvent&) {
            // Only the plot view is paused: `monsters` keeps appending to the recording either
            // way.
            plotVenster->pauzeer(pauzeKnop->GetValue());
            pauzeKnop->SetLabel(pauzeKnop->GetValue() ? _("Resume plot") : _("Pause plot"));
        },
        ID_WATCH_PAUZE);
    // Hex only changes how values are shown, so each row is rebuilt from the bytes it already
    // holds.
    hexKeuze->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        for (size_t i = 0; i < watches.size(); ++i)
            toonRij(i);
    });
    using W = instellingen::ConfiguratieWaarden;
    // Ties the checkbox to the setting that the connection listener below reads.
    koppel(bijVerbindenKeuze, &W::WatchBijVerbinden);
    bijVerbindenKeuze->SetToolTip(_("Start sampling these variables whenever a probe connects"));
    auto toonTempo = [this] {
        // Clamping keeps a stored value outside 0..4 on an existing entry; for example 7 selects
        // "As fast as possible".
        tempoKeuze->SetSelection(std::clamp(model().waarden().WatchTempo, 0, 4));
    };
    toonTempo();
    luister([this, toonTempo](Model::Wijziging w) {
        if (w == Model::Wijziging::Instellingen)
            toonTempo();
        // Sampling follows the connection when the user asked for it.
        if (w == Model::Wijziging::Verbinding && model().verbonden() && !stroom &&
            model().waarden().WatchBijVerbinden && !watches.empty())
            CallAfter([this] {
                // Checked again because the call runs later, when the stream may have started or
                // the probe gone in the meantime.
                if (!stroom && model().verbonden())
                    start();
            });
    });
    // Streams are polled between jobs: sampling pauses while one runs.
    TaakLuisteraar taak;
    // The job's name while one runs and an empty string once none does, which is what
    // `taakVeranderd` expects.
    taak.veranderd = [this] { taakVeranderd(taken().bezig() ? taken().naam() : wxString()); };
    luisterNaarTaken(std::move(taak));
    tempoKeuze->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        const int keuze = tempoKeuze->GetSelection();
        // The rate is stored in the settings; a running stream is stopped with `herstart` set, and
        // `start` reads the new rate through `tempo()` when `afgelopen` restarts it.
        model().wijzigWaarden([keuze](W& w) { w.WatchTempo = keuze; });
        if (stroom) { // the new rate from the next sample on
            herstart = true;
            taken().stopStroom(stroom);
        }
    });
    lijst->Bind(wxEVT_DATAVIEW_ITEM_VALUE_CHANGED, [this](wxDataViewEvent& e) {
        // Only edits of the tick column matter; `zetPlot` may turn the tick back off for a
        // variable that is no number.
        const int rij = lijst->ItemToRow(e.GetItem());
        if (e.GetColumn() == Plot && rij >= 0)
            zetPlot(static_cast<size_t>(rij),
                    lijst->GetToggleValue(static_cast<unsigned>(rij), Plot));
    });
    lijst->Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, [this](wxDataViewEvent&) {
        // Fills the value field with the selected row's last value, not in hex, so it can be
        // edited and written back; nothing is filled before a first read or after a failed one.
        const int gekozen = lijst->GetSelectedRow();
        const auto rij = static_cast<size_t>(gekozen);
        if (gekozen != wxNOT_FOUND && rij < watches.size() && !watches[rij].laatste.empty() &&
            !watches[rij].fout)
            waardeVeld->ChangeValue(
                watch::toon(watches[rij].v.type, watches[rij].laatste.data(), false));
    });
    // Completion from the image as soon as the user goes to type.
    variabeleVeld->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
        // Returns at once when a read is under way or the symbols held match the file.
        vraagSymbolen();
        e.Skip();
    });
    // Brings back the variables watched last time, once the symbols are there.
    herstelLijst();
}

// Keeps the tick, `Watch::plot`, the plot's lines and the stored list in step; a variable that is
// no number is never plotted, and its tick goes back off with a warning.
void WatchPaneel::zetPlot(size_t rij, bool aan) {
    if (rij >= watches.size())
        return;
    const auto r = static_cast<unsigned>(rij);
    if (aan && !watches[rij].v.type.numeriek()) {
        lijst->SetToggleValue(false, r, Plot);
        melder().waarschuwing(wxString::Format(_("%s is no number to plot."), watches[rij].v.naam));
        return;
    }
    // When called from code the tick is set to follow; from the list's own event it already
    // matches.
    if (lijst->GetToggleValue(r, Plot) != aan)
        lijst->SetToggleValue(aan, r, Plot);
    // Unchanged state returns here, so the lines are not rebuilt and the settings not rewritten.
    if (watches[rij].plot == aan)
        return;
    watches[rij].plot = aan;
    toonLijnen();
    bewaarLijst();
}

void WatchPaneel::herstelLijst() {
    // Names resolve only through `symbolen`, so restoring waits for symbols of the current image.
    if (!model().waarden().WatchVariabelen.empty())
        metSymbolen([this] { herstelNu(); });
}

void WatchPaneel::herstelNu() {
    const wxString lijstTekst = model().waarden().WatchVariabelen;
    wxString weg;
    // With '\0' as the escape character no escaping is done, so a backslash in an entry stays part
    // of the name.
    for (wxString naam : wxSplit(lijstTekst, ';', '\0')) {
        // StartsWith strips the mark into `naam` when present; for example "!buf[3]" gives the
        // name "buf[3]" with `plot` false.
        const bool plot = !naam.StartsWith(wxString(nietGeplot), &naam);
        if (naam.empty())
            continue;
        if (const auto v = symbolen->zoek(naam)) {
            // `voegToe` plots each numeric variable by default, so an entry stored with the mark
            // is turned off afterwards; its row is the last one because it was just appended. A
            // duplicate is not added and is left alone.
            if (voegToe(*v) && !plot) {
                watches.back().plot = false;
                lijst->SetToggleValue(false, lijst->GetItemCount() - 1, Plot);
                toonLijnen();
            }
        } else
            weg += (weg.empty() ? "" : ", ") + naam;
    }
    if (!weg.empty())
        melder().waarschuwing(wxString::Format(
            _("Watch: not in the target file's image any more, so not watched: %s."), weg));
}

// Writes the list as one ';'-separated string with '!' in front of numeric variables that are not
// plotted; a non-numeric one needs no mark since it can't be plotted. For example, plotted `a` and
// unplotted numeric `b` give "a;!b". The settings are only changed when the string differs.
void WatchPaneel::bewaarLijst() {
    wxString tekst;
    for (const Watch& w : watches)
        tekst += (tekst.empty() ? "" : ";") +
                 (w.plot || !w.v.type.numeriek() ? wxString() : wxString(nietGeplot)) + w.v.naam;
    if (tekst != model().waarden().WatchVariabelen)
        model().wijzigWaarden(
            [tekst](instellingen::ConfiguratieWaarden& w) { w.WatchVariabelen = tekst; });
}

namespace {
// When the file was last written, to the nanosecond: a rebuild within the
// same second is a new image too. 0 when it is not there.
int64_t gewijzigd(const wxString& pad) {
    // The struct is zeroed first; an empty path or a failed stat gives 0, so a missing file counts
    // as time 0.
    struct stat s {};
    if (pad.empty() || ::stat(pad.fn_str(), &s) != 0)
        return 0;
    // For example, 5 s and 250 ns give 5000000250.
    return int64_t{s.st_mtim.tv_sec} * 1000000000 + s.st_mtim.tv_nsec;
}
} // namespace

// True when the target's file is another path than the symbols came from, or its modification time
// differs; a file that is gone gives 0, which differs from any time stored after a successful
// stat.
bool WatchPaneel::beeldVeranderd() const {
    const wxString pad = model().huidigeTarget().BestandPad;
    return pad != symbolenPad || gewijzigd(pad) != symbolenTijd;
}

void WatchPaneel::vraagSymbolen() {
    // `leest` set here makes `metSymbolen` and `voegToe` queue their work rather than run it on
    // stale symbols.
    if (leest || !beeldVeranderd())
        return;
    const wxString pad = model().huidigeTarget().BestandPad;
    const int64_t tijd = gewijzigd(pad);
    leest = true;
    toonStatus();
    if (pad.empty()) {
        // No file: empty symbols are handed over at once, so only address expressions can be
        // watched.
        symbolenGelezen(pad, tijd, std::make_shared<const watch::Symbolen>());
        return;
    }
    // Path and time are those of the request, so a rebuild that lands during the read is seen by
    // the check in `symbolenGelezen`.
    lezer.lees(pad, [this, pad, tijd](std::shared_ptr<const watch::Symbolen> gelezen) {
        symbolenGelezen(pad, tijd, std::move(gelezen));
    });
}

void WatchPaneel::metSymbolen(std::function<void()> werk) {
    // Runs the work at once when the symbols match the file; otherwise it waits in `naSymbolen`,
    // and `vraagSymbolen` starts a read unless one is already going.
    if (!leest && !beeldVeranderd()) {
        werk();
        return;
    }
    naSymbolen.push_back(std::move(werk));
    vraagSymbolen();
}

// Takes the read symbols as current, gives their names to the field's completion and reports the
// result; the waiting work runs only once the file has not changed again.
void WatchPaneel::symbolenGelezen(const wxString& pad, int64_t tijd,
                                  std::shared_ptr<const watch::Symbolen> gelezen) {
    leest = false;
    symbolen = std::move(gelezen);
    symbolenPad = pad;
    symbolenTijd = tijd;
    wxArrayString namen;
    for (const wxString& n : symbolen->namen())
        namen.Add(n);
    variabeleVeld->AutoComplete(namen);
    if (pad.empty()) {
        // No image, no names: only addresses can be watched.
    } else if (symbolen->bron() == watch::Symbolen::Bron::Dwarf) {
        melder().goed(wxString::Format(_("Watch: %zu names from %s."), namen.size(),
                                       wxFileName(pad).GetFullName()));
    } else {
        melder().waarschuwing(wxString::Format(_("Watch: %s"), symbolen->melding()));
    }
    toonStatus();
    // Rebuilt again while it was read: what waits, waits for that one.
    if (beeldVeranderd()) {
        vraagSymbolen();
        return;
    }
    // The queue is moved out before running, because work such as `start` may queue again; new
    // entries then land in the emptied `naSymbolen` instead of the vector being walked.
    const auto wachtend = std::move(naSymbolen);
    naSymbolen.clear();
    for (const auto& werk : wachtend)
        werk();
}

// Looks up every watched name in the symbols just read: a name that is gone is removed, one that
// moved or changed type gets its new address and type with its values and min and max reset.
void WatchPaneel::herbind() {
    // A new build may keep a variable elsewhere, or not at all.
    wxString weg;
    // Walking from the end lets `verwijder(k)` remove a row without shifting those still to be
    // visited; the names are put in front, so the warning lists them in table order.
    for (size_t k = watches.size(); k-- > 0;) {
        Watch& w = watches[k];
        const auto v = symbolen->zoek(w.v.naam);
        if (!v) {
            weg = w.v.naam + (weg.empty() ? "" : ", ") + weg;
            verwijder(k);
            continue;
        }
        // Same address and type: the watch keeps its values as they are.
        if (v->adres == w.v.adres && v->type.naam == w.v.type.naam)
            continue;
        w.v = *v;
        w.laatste.clear();
        w.min = w.max = std::nullopt;
        const auto rij = static_cast<unsigned>(k);
        lijst->SetTextValue(v->type.naam, rij, Type);
        lijst->SetTextValue(wxString::Format("0x%08X", v->adres), rij, Adres);
        toonRij(k);
        lijst->GetStore()->RowChanged(rij);
    }
    // Only removals change the stored list, which holds names alone; moved variables keep theirs.
    if (!weg.empty()) {
        melder().waarschuwing(
            wxString::Format(_("Watch: not in the new image, so no longer watched: %s."), weg));
        bewaarLijst();
    }
}

void WatchPaneel::voegWatchToeHandler(wxCommandEvent&) {
    voegToe(variabeleVeld->GetValue());
}

bool WatchPaneel::voegToe(const wxString& expressie) {
    // While the symbols are out of date the expression waits; true then means only that it was
    // queued, and the later attempt reports its own failure.
    if (leest || beeldVeranderd()) {
        metSymbolen([this, expressie] { voegToeNu(expressie); });
        return true;
    }
    return voegToeNu(expressie);
}

bool WatchPaneel::voegToeNu(const wxString& expressie) {
    wxString waarom;
    // `zoek` fills `waarom` when it finds nothing; `waaromNiet` turns that into the message, which
    // also stays on the status line until the field is edited.
    const auto v = symbolen->zoek(expressie, &waarom);
    if (!v) {
        const wxString reden = symbolen->waaromNiet(expressie, waarom);
        melder().fout(_("Watch: ") + reden);
        veldMelding = reden;
        toonStatus();
        return false;
    }
    if (!voegToe(*v))
        return false;
    bewaarLijst();
    // What was typed is done with, unless something else was typed meanwhile.
    if (variabeleVeld->GetValue() == expressie)
        variabeleVeld->Clear();
    return true;
}

// Appends a watch, its row and its recording column; it is refused when a watch with the same
// address, size and name exists, so the same address under another name or size is allowed.
bool WatchPaneel::voegToe(const watch::Variabele& nieuw) {
    const watch::Variabele* v = &nieuw;
    for (const Watch& w : watches)
        if (w.v.adres == v->adres && w.v.type.grootte == v->type.grootte && w.v.naam == v->naam) {
            veldMelding = wxString::Format(_("%s is watched already."), v->naam);
            melder().waarschuwing(veldMelding);
            toonStatus();
            return false;
        }
    Watch w;
    // Ids only grow and are never reused, so samples of an older stream can never be taken for a
    // watch that came later at the same position.
    w.id = volgendeId++;
    w.v = *v;
    w.kolom = opnameData.voegKolomToe();
    w.plot = v->type.numeriek();
    watches.push_back(std::move(w));
    wxVector<wxVariant> rij;
    rij.push_back(wxVariant(watches.back().plot));
    rij.push_back(wxVariant(v->naam));
    rij.push_back(wxVariant(v->type.naam));
    rij.push_back(wxVariant(wxString::Format("0x%08X", v->adres)));
    // Value, min and max start empty; `toonRij` fills them.
    for (int i = 0; i < 3; ++i)
        rij.push_back(wxVariant(wxString()));
    lijst->AppendItem(rij);
    toonRij(watches.size() - 1);
    toonLijnen();
    if (stroom) { // sampled from the next sample on
        herstart = true;
        taken().stopStroom(stroom);
    }
    return true;
}

void WatchPaneel::verwijderWatchHandler(wxCommandEvent&) {
    // Rows and `watches` share one order, so the selected row is also the index of its watch.
    const int rij = lijst->GetSelectedRow();
    if (rij == wxNOT_FOUND || static_cast<size_t>(rij) >= watches.size())
        return;
    verwijder(static_cast<size_t>(rij));
    bewaarLijst();
    if (stroom) {
        // A restart only when something is left to watch; removing the last watch ends sampling.
        herstart = !watches.empty();
        taken().stopStroom(stroom);
    }
}

// Removes a watch with its row and its recording column. The columns after it move down one, e.g.
// with columns 0, 1 and 2, removing 1 makes the watch at 2 use 1.
void WatchPaneel::verwijder(size_t rij) {
    const size_t kolom = watches[rij].kolom;
    opnameData.verwijderKolom(kolom);
    watches.erase(watches.begin() + static_cast<long>(rij));
    for (Watch& w : watches)
        if (w.kolom > kolom)
            --w.kolom;
    lijst->DeleteItem(static_cast<unsigned>(rij));
    toonLijnen();
}

void WatchPaneel::startStopWatchHandler(wxCommandEvent&) {
    if (stroom) {
        // The click has flipped the button; it is set back to pressed because the button follows
        // the stream and is released in `afgelopen`.
        startKnop->SetValue(true); // until sampling has really stopped
        herstart = false;
        taken().stopStroom(stroom);
        return;
    }
    // Released until `start` really has a stream, which presses it again.
    startKnop->SetValue(false);
    if (watches.empty()) {
        melder().waarschuwing(_("Add a variable to watch first."));
        return;
    }
    // Min and max count from this start.
    for (Watch& w : watches)
        w.min = w.max = std::nullopt;
    start();
}

double WatchPaneel::tempo() const {
    // The stored index is clamped as in the constructor so it always falls inside `tempi`.
    return tempi[std::clamp(model().waarden().WatchTempo, 0, 4)];
}

void WatchPaneel::start() {
    // The names found again in a rebuilt image first.
    if (leest || beeldVeranderd()) {
        metSymbolen([this] {
            herbind();
            start();
        });
        return;
    }
    if (watches.empty())
        return;
    taken::WatchOpties o;
    std::vector<uint64_t> ids;
    for (const Watch& w : watches) {
        // One place per watch, in table order; `ids` keeps that order so place k belongs to the
        // watch with `ids[k]`.
        o.plekken.push_back({w.v.adres, w.v.type.grootte});
        ids.push_back(w.id);
    }
    o.hz = tempo();
    // The plan is built from the same places and options the job gets, so its offsets fit the
    // job's sample rows; being shared by the callback, it decodes this stream's samples even after
    // the table changes.
    auto binding = std::make_shared<const Binding>(
        Binding{watch::Bemonsteraar(o.plekken, o.gat, o.maximum), std::move(ids)});
    taken::WatchMeldingen m;
    m.tempo = [this](double t) {
        gemeten = t;
        toonStatus();
    };
    m.afgelopen = [this] { afgelopen(); };
    // Times go on from the recording's last: a restart continues the plot.
    const double verschuiving = opnameData.aantal() ? opnameData.laatste() : 0.0;
    m.monsters = [this, verschuiving, binding](watch::Monsters r) {
        for (double& t : r.t)
            t += verschuiving;
        monsters(r, *binding);
    };
    // 0 means no stream was started; the button then stays released and nothing is marked running.
    stroom = taken().startStroom(taken::watch(o, std::move(m)), this);
    if (!stroom)
        return;
    gemeten = 0;
    model().zetLopend(&Model::Lopend::watch, true);
    startKnop->SetValue(true);
    startKnop->SetLabel(_("Stop watching"));
    toonStatus();
}

// Runs when the stream has ended: `stroom` is cleared first so `start` can open a new one, and the
// stopped state is shown only when no restart was asked for or the restart failed.
void WatchPaneel::afgelopen() {
    stroom = 0;
    for (size_t k = 0; k < watches.size(); ++k)
        toonRij(k); // the last values, also those the table's pace left out
    // No restart while the jobs are being closed.
    if (herstart && !taken().sluitend()) {
        herstart = false;
        start();
        if (stroom)
            return;
    }
    herstart = false;
    model().zetLopend(&Model::Lopend::watch, false);
    startKnop->SetValue(false);
    startKnop->SetLabel(_("Start watching"));
    toonStatus();
}

void WatchPaneel::monsters(const watch::Monsters& m, const Binding& binding) {
    const watch::Bemonsteraar& plan = binding.plan;
    // Rows of another width were not made by this plan and cannot be decoded with it.
    if (m.breedte != plan.breedte())
        return;
    // The watch each place of the plan is now (removed ones: none).
    std::vector<Watch*> wie(binding.ids.size(), nullptr);
    for (size_t p = 0; p < wie.size(); ++p)
        for (Watch& w : watches)
            if (w.id == binding.ids[p])
                wie[p] = &w;
    // Sized to all current columns and NaN by default, so watches this stream does not read, and
    // failed reads, are recorded as NaN.
    std::vector<double> rij(opnameData.kolommen(), std::nan(""));
    for (size_t i = 0; i < m.aantal(); ++i) {
        for (size_t k = 0; k < wie.size(); ++k) {
            if (!wie[k])
                continue;
            Watch& w = *wie[k];
            double v = std::nan("");
            // `lezing(k)` says which read place k came from and `goed` whether that read of sample
            // i succeeded.
            if (m.goed(i, plan.lezing(k))) {
                const uint8_t* b = m.rij(i) + plan.offset(k);
                // `alsGetal` gives nothing for a type that is no number; a NaN value is recorded
                // but never becomes min or max.
                if (const auto g = watch::alsGetal(w.v.type, b)) {
                    v = *g;
                    if (!std::isnan(v)) {
                        w.min = w.min ? std::min(*w.min, v) : v;
                        w.max = w.max ? std::max(*w.max, v) : v;
                    }
                }
            }
            rij[w.kolom] = v;
        }
        // A sample before the last (a restart's clock) is not recorded.
        if (opnameData.aantal() == 0 || m.t[i] > opnameData.laatste())
            opnameData.voegToe(m.t[i], rij.data());
    }
    // Only the batch's last sample sets each watch's last bytes and read state, which the table
    // and the value field show.
    if (m.aantal()) {
        const size_t laatste = m.aantal() - 1;
        for (size_t k = 0; k < wie.size(); ++k) {
            if (!wie[k])
                continue;
            Watch& w = *wie[k];
            w.fout = !m.goed(laatste, plan.lezing(k));
            if (!w.fout) {
                const uint8_t* b = m.rij(laatste) + plan.offset(k);
                w.laatste.assign(b, b + w.v.type.grootte);
            }
        }
    }
    // The plot is told once per batch rather than once per sample.
    plotVenster->nieuweMonsters();
    // The table ten times a second: faster than that nobody reads it, and
    // each change costs the list a redraw.
    const wxLongLong nu = wxGetLocalTimeMillis();
    if (nu - vorigeTabel >= 100) {
        vorigeTabel = nu;
        for (size_t k = 0; k < watches.size(); ++k)
            toonRij(k);
    }
    // The plot's values for assistive technology, once a second.
    if (nu - vorigeBeschrijving >= 1000) {
        vorigeBeschrijving = nu;
        wxString tekst;
        for (const Watch& w : watches)
            if (w.plot && !w.laatste.empty() && !w.fout)
                tekst += (tekst.empty() ? "" : "; ") + w.v.naam + " " +
                         watch::toon(w.v.type, w.laatste.data());
        geefToegankelijkeBeschrijving(plotVenster, tekst);
    }
}

// Shows a read error, the last bytes formatted by type (in hex when chosen), or nothing before a
// first read; min and max are formatted by type.
void WatchPaneel::toonRij(size_t k) {
    const Watch& w = watches[k];
    const auto rij = static_cast<unsigned>(k);
    const bool hex = hexKeuze->GetValue();
    wxString waarde;
    if (w.fout)
        waarde = wxString::Format(_("read error at 0x%08X"), w.v.adres);
    else if (!w.laatste.empty())
        waarde = watch::toon(w.v.type, w.laatste.data(), hex);
    // Only what changed: a list that is set anew flickers.
    bool veranderd = false;
    auto zet = [&](unsigned kolom, const wxString& tekst) {
        if (lijst->GetTextValue(rij, kolom) != tekst) {
            lijst->SetTextValue(tekst, rij, kolom);
            veranderd = true;
        }
    };
    zet(Waarde, waarde);
    zet(Min, w.min ? watch::toonGetal(w.v.type, *w.min) : wxString());
    zet(Max, w.max ? watch::toonGetal(w.v.type, *w.max) : wxString());
    // A changed value only redraws its cell on GTK; the row's change tells
    // the accessibility tree too, so a screen reader reads what is shown.
    if (veranderd)
        lijst->GetStore()->RowChanged(rij);
}

// Colours come from the row index, so a line's colour follows its row and changes when a row above
// it is removed.
void WatchPaneel::toonLijnen() {
    std::vector<PlotVenster::Lijn> lijnen;
    for (size_t k = 0; k < watches.size(); ++k)
        if (watches[k].plot)
            lijnen.push_back({watches[k].kolom, watches[k].v.naam, PlotVenster::kleur(k)});
    plotVenster->zetLijnen(std::move(lijnen));
}

void WatchPaneel::taakVeranderd(const wxString& taak) {
    pauzeTaak = taak;
    toonStatus();
    // New firmware written from a new build: its variables where that build keeps them.
    if (taak.empty() && stroom && !herstart && beeldVeranderd()) {
        herstart = true;
        taken().stopStroom(stroom);
    }
}

// One line, first match wins: a refused expression, reading symbols, not sampling, paused by a
// job, then the rate asked and the rate measured.
void WatchPaneel::toonStatus() {
    wxString tekst;
    if (!veldMelding.empty())
        tekst = veldMelding;
    else if (leest)
        tekst = wxString::Format(_("Reading the names of %s..."),
                                 wxFileName(model().huidigeTarget().BestandPad).GetFullName());
    else if (!stroom)
        tekst = _("Not watching.");
    else if (!pauzeTaak.empty())
        tekst = wxString::Format(_("Sampling paused while: %s."), pauzeTaak);
    else {
        // Asked rate 0 is the "as fast as possible" entry.
        const double hz = tempo();
        tekst = wxString::Format(_("Watching %zu variables, %s; %.1f samples/s."), watches.size(),
                                 hz > 0 ? wxString::Format(_("%g Hz asked"), hz)
                                        : wxString(_("as fast as the probe allows")),
                                 gemeten);
    }
    if (statusTekst->GetLabel() != tekst)
        statusTekst->SetLabel(tekst);
}

void WatchPaneel::schrijfWaardeHandler(wxCommandEvent&) {
    const int rij = lijst->GetSelectedRow();
    if (rij == wxNOT_FOUND) {
        // Writing has no default target; a variable must be picked in the table.
        melder().waarschuwing(_("Select the variable to write in the table first."));
        return;
    }
    schrijfWaarde(static_cast<size_t>(rij), waardeVeld->GetValue());
}

bool WatchPaneel::schrijfWaarde(size_t rij, const wxString& tekst) {
    if (rij >= watches.size())
        return false;
    // A copy, so the callback still has the variable if its row is removed before the write ends.
    const watch::Variabele v = watches[rij].v;
    // Parsed by the variable's type; nothing back means the text is no value for it.
    const auto bytes = watch::leesWaarde(v.type, tekst);
    if (!bytes) {
        melder().fout(wxString::Format(_("Watch: %s is no value for %s (%s)."),
                                       tekst.Strip(wxString::both), v.naam, v.type.naam));
        return false;
    }
    // Made from the parsed bytes, so the message shows the value as the variable's type reads it.
    const wxString getoond = watch::toon(v.type, bytes->data());
    // The result says whether the job was started; success of the write itself is only reported in
    // the callback.
    return taken().start(
        taken::schrijfRam(v.adres, *bytes,
                          [this, v, getoond](const Uitkomst<Leeg>& gelukt) {
                              if (gelukt)
                                  melder().goed(wxString::Format(_("%s = %s written to 0x%08X."),
                                                                 v.naam, getoond, v.adres));
                          },
                          // A bit field changes its own bits only.
                          v.type.bitBreedte ? watch::masker(v.type) : std::vector<uint8_t>()),
        this);
}

void WatchPaneel::exportCsvHandler(wxCommandEvent&) {
    wxFileDialog dialoog(this, _("Export the watch's samples"), wxEmptyString, "watch.csv",
                         _("CSV files (*.csv)|*.csv|All files|*"),
                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    // The file is only written when the dialog is confirmed.
    if (dialoog.ShowModal() == wxID_OK)
        exporteer(dialoog.GetPath());
}

bool WatchPaneel::exporteer(const wxString& pad) {
    // One header per recording column, placed by each watch's `kolom`, the same order the samples
    // use.
    std::vector<wxString> namen(opnameData.kolommen());
    for (const Watch& w : watches)
        namen[w.kolom] = w.v.naam;
    wxString fout;
    if (!opnameData.schrijfCsv(pad, namen, fout)) {
        melder().fout(
            wxString::Format(_("The samples could not be exported to %s (%s)."), pad, fout));
        return false;
    }
    // The count reported is the number of columns, not of watches.
    melder().goed(wxString::Format(_("%zu samples of %zu variables exported to %s."),
                                   opnameData.aantal(), namen.size(), pad));
    return true;
}
