#pragma once
// "Watch": the firmware's variables by name (or address and type), sampled
// while the core runs. A table with each variable's type, address, value
// and the lowest and highest value since sampling started (a native list);
// a tick plots it.
// A value typed in is written into RAM; the recording goes out as CSV.
#include <memory>
#include <optional>
#include <vector>

#include "gui/panelen/paneel.h"
#include "jobs/stromen.h"
#include "jobs/taken.h"
#include "watch/opname.h"
#include "watch/symboolLezer.h"

class PlotVenster;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxDataViewListCtrl;
class wxStaticText;
class wxTextCtrl;
class wxToggleButton;

class WatchPaneel : public Paneel {
public:
    WatchPaneel(wxWindow* ouder, Omgeving& omgeving);

    void voegWatchToeHandler(wxCommandEvent& event);
    void verwijderWatchHandler(wxCommandEvent& event);
    void startStopWatchHandler(wxCommandEvent& event);
    void schrijfWaardeHandler(wxCommandEvent& event);
    void exportCsvHandler(wxCommandEvent& event);

    // Adds what the expression names; false after a line saying why not.
    // While the image's symbols are being read it waits for them (true).
    bool voegToe(const wxString& expressie);
    // The target file's symbols have been read as the file is now.
    bool symbolenKlaar() const { return !leest && !beeldVeranderd(); }
    // Writes `tekst` as the value of row `rij`; false after a line.
    bool schrijfWaarde(size_t rij, const wxString& tekst);
    bool exporteer(const wxString& pad);
    bool loopt() const { return stroom != 0; }
    // A job runs (its name) or none (empty): sampling pauses meanwhile.
    void taakVeranderd(const wxString& taak);

    // Plots row `rij` or not, as its tick in the table does.
    void zetPlot(size_t rij, bool aan);
    wxDataViewListCtrl* tabel() const { return lijst; }
    PlotVenster* plot() const { return plotVenster; }
    const watch::Opname& opname() const { return opnameData; }

private:
    struct Watch {
        uint64_t id = 0; // the same watch across removals and restarts
        watch::Variabele v;
        size_t kolom = 0; // in the recording
        bool plot = false;
        std::optional<double> min, max;
        std::vector<uint8_t> laatste; // the last value read
        bool fout = false;            // the last read failed
    };
    // The target file's symbols are read in the background when it is
    // another file or was written since; what needs them waits.
    bool beeldVeranderd() const;
    void vraagSymbolen();
    void metSymbolen(std::function<void()> werk);
    void symbolenGelezen(const wxString& pad, int64_t tijd,
                         std::shared_ptr<const watch::Symbolen> gelezen);
    bool voegToeNu(const wxString& expressie);
    void herstelNu();
    // The watched names found again in the symbols just read.
    void herbind();
    void verwijder(size_t rij);
    // The watched variables into the settings, and back at start.
    void bewaarLijst();
    void herstelLijst();
    bool voegToe(const watch::Variabele& v);
    void start();
    void stop();
    // What a stream samples: its plan, and which watch each of its places is.
    // Samples may arrive after the list has changed (a restart, a removal).
    struct Binding {
        watch::Bemonsteraar plan;
        std::vector<uint64_t> ids;
    };
    void monsters(const watch::Monsters& m, const Binding& binding);
    void toonRij(size_t rij);
    void toonLijnen();
    void toonStatus();
    void afgelopen();
    double tempo() const;

    wxTextCtrl* variabeleVeld;
    wxButton* toevoegKnop;
    wxButton* verwijderKnop;
    wxChoice* tempoKeuze;
    wxToggleButton* startKnop;
    wxCheckBox* hexKeuze;
    wxCheckBox* bijVerbindenKeuze;
    wxDataViewListCtrl* lijst;
    wxTextCtrl* waardeVeld;
    wxButton* schrijfKnop;
    wxButton* csvKnop;
    wxToggleButton* pauzeKnop;
    PlotVenster* plotVenster;
    wxStaticText* statusTekst;

    std::vector<Watch> watches;
    watch::Opname opnameData;
    uint64_t volgendeId = 1;
    EvtBezorger bezorger{*this};
    watch::SymboolLezer lezer{bezorger};
    std::shared_ptr<const watch::Symbolen> symbolen = std::make_shared<const watch::Symbolen>();
    wxString symbolenPad; // and when it was written, of the symbols held
    int64_t symbolenTijd = 0;
    bool leest = false; // symbols of the file as it is now are on their way
    std::vector<std::function<void()>> naSymbolen;
    unsigned stroom = 0;
    bool herstart = false; // the stream ends to start again with new variables
    double gemeten = 0;    // samples a second, as last reported
    wxString pauzeTaak;
    // Why what was typed was not added, on the page where it was typed, until
    // the field changes.
    wxString veldMelding;
    wxLongLong vorigeBeschrijving = 0, vorigeTabel = 0;
};
