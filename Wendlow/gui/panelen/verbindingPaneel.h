#pragma once
// " J-Link connection parameters": how the probe is reached (USB or the
// network) and which one, by serial number; the probe list of the J-Link
// menu and the probe's firmware update.
#include <vector>

#include "gui/panelen/paneel.h"
#include "probe/jlinkarm.h"

class wxButton;
class wxOwnerDrawnComboBox;
class wxRadioBox;
class wxStaticText;

class VerbindingPaneel : public Paneel {
public:
    VerbindingPaneel(wxWindow* ouder, Omgeving& omgeving);

    void voegToegSerialID(const wxString& tekst);
    // The probes found, offered for the serial list.
    void kiesUitProbes(const std::vector<JLINKARM_EMU_CONNECT_INFO>& records, bool usb);

    void voegToegSerialIDHandler(wxCommandEvent& event);
    void seggerIndexLijstHandler(wxCommandEvent& event);
    void voegToegSerialIDDialoogHandler(wxCommandEvent& event);
    void manageProgrammersID(wxCommandEvent& event);
    void updateFirmwareHandler(wxCommandEvent& event);

private:
    void vulSerialKeuze();
    // The current record's probe selected; a record whose probe is not
    // listed gets the first listed one.
    void toonSerie();
    void kiesSerie(int index);
    void neemSerieOver(const wxString& tekst);
    void toonGetypt();
    void serieGetypt(wxCommandEvent& event);

    wxRadioBox* interfaceTypeKeuze;
    wxOwnerDrawnComboBox* serialNummerKeuze;
    wxStaticText* indexLabel;
    wxButton* indexKnop;
    bool vullen = false; // the list is being refilled
};
