#pragma once
// "J-Link SWO Viewer": the vendor's SWO viewer with its ports, speed and
// stimulus channels, and the SWO speeds the library offers for the target.
#include "gui/panelen/gereedschap.h"
#include "gui/panelen/paneel.h"
#include "gui/panelen/swoPaginas.h"

class wxButton;
class wxCheckBox;
class wxCheckListBox;
class wxProcessEvent;
class wxSpinCtrl;
class wxStaticText;
class wxToggleButton;

class SwoPaneel : public Paneel {
public:
    SwoPaneel(wxWindow* ouder, Omgeving& omgeving, ProcesPomp& pomp, SwoPaginas paginas);

    void startStopSWOHandler(wxCommandEvent& event);
    void bepaalSWOSnelhedenHandler(wxCommandEvent& event);
    void onSWOProcessTerm(wxProcessEvent& event);
    // SWO straight from the probe, decoded on the raw page; what came can be saved.
    void swoOpnameHandler(wxCommandEvent& event);
    void bewaarOpnameHandler(wxCommandEvent& event);
    void bewaarOpname(const wxString& pad);
    bool opnameLoopt() const { return opname != 0; }

    // Asks the library for the SWO speeds unless they are known, then lists them.
    void showSWOInfo();
    void toonSWOSnelheden(); // the known ones
    void startSWOViewer();   // once the speed is checked
    uint32_t leesSWOMaskBits() const { return model().waarden().SWOMaskBits; }

private:
    void swoServerSTDIOHandler();
    void toonKanalen();
    void zetKnopTerug();
    void opnameAfgelopen();

    wxStaticText* rauwPoortLabel;
    wxSpinCtrl* swoRauwPoortInvoer;
    wxStaticText* formattedPoortLabel;
    wxSpinCtrl* swoFormattedPoortInvoer;
    wxStaticText* snelheidLabel;
    wxCheckBox* swoAutoSnelheidKeuze;
    wxSpinCtrl* swoSnelheidInvoer;
    wxCheckListBox* swoKanalenLijst;
    wxButton* swoSnelhedenKnop;
    wxToggleButton* swoViewerKnop;
    wxToggleButton* swoOpnameKnop;
    wxButton* opnameBewarenKnop;

    SwoPaginas paginas;
    std::unique_ptr<ProcesPomp::Aansluiting> aansluiting;
    Gereedschap swoViewer;
    unsigned opname = 0; // the capture's stream, while it runs
    uint64_t opnameBytes = 0;
};
