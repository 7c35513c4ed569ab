#pragma once
// "RTT": the target's terminal through the probe library. Where the control
// block is, one view per up buffer (virtual terminals other than 0 marked
// "[T] "), a line to type into down buffer 0, and a status line.
#include <memory>

#include "gui/panelen/paneel.h"
#include "jobs/stromen.h"
#include "trace/rttTerminals.h"

class RegelPaneel;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxFFile;
class wxNotebook;
class wxStaticText;
class wxTextCtrl;
class wxToggleButton;

class RttPaneel : public Paneel {
public:
    RttPaneel(wxWindow* ouder, Omgeving& omgeving);

    void startStopRTTHandler(wxCommandEvent& event);
    void verstuurHandler(wxCommandEvent& event);
    void bewaarHandler(wxCommandEvent& event);
    void logHandler(wxCommandEvent& event);
    // Every line from now on also goes to the end of this file (empty: no more).
    void logNaar(const wxString& pad);
    // The shown view's text to a file.
    void bewaar(const wxString& pad);
    bool loopt() const { return stroom != 0; }
    // The view of up buffer `kanaal`; null before the block was found.
    RegelPaneel* weergave(size_t kanaal) const;

private:
    struct Kanaal {
        RegelPaneel* paneel;
        RttTerminals terminals;
    };
    void toonInstellingen();
    bool leesBlok(Rtt::Blok& blok);
    void gevonden(const std::vector<Rtt::Buffer>& op);
    void bytes(uint32_t kanaal, const std::vector<uint8_t>& data);
    void status(const Rtt::Status& s);
    void afgelopen();

    wxToggleButton* rttKnop;
    wxChoice* blokKeuze;
    wxTextCtrl* blokInvoer;
    wxNotebook* kanalenBoek;
    wxTextCtrl* invoerRegel;
    wxChoice* regelEindeKeuze;
    wxCheckBox* tijdenKeuze;
    wxButton* bewaarKnop;
    wxToggleButton* logKnop;
    wxStaticText* statusTekst;

    std::vector<std::unique_ptr<Kanaal>> kanalen;
    std::unique_ptr<wxFFile> logBestand;
    std::shared_ptr<taken::RttInvoer> invoer = std::make_shared<taken::RttInvoer>();
    unsigned stroom = 0;
    uint32_t vorigeBytes = 0; // the library's count, as it was
    uint64_t totaalBytes = 0, bytesSindsTijd = 0;
    double snelheid = 0;
    wxLongLong vorigeTijd = 0;
};
