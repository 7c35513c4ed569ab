#pragma once
// "Target parameters": the list of target records and the current one's
// device name, interface speed, core clock, debug interface, byte order and
// GDB script. The controls show the current record; every edit goes into it
// at once.
#include "gui/panelen/paneel.h"

class wxButton;
class wxChoice;
class wxOwnerDrawnComboBox;
class wxFileDirPickerEvent;
class wxFilePickerCtrl;
class wxRadioBox;
class wxSpinCtrl;

class TargetPaneel : public Paneel {
public:
    TargetPaneel(wxWindow* ouder, Omgeving& omgeving);

    void targetWisselHandler(wxCommandEvent& event);
    void voegToeHandler(wxCommandEvent& event);
    void verwijderHandler(wxCommandEvent& event);
    void vindDeviceHandler(wxCommandEvent& event);
    void speedSettingHandler(wxCommandEvent& event);
    void freqDimensieHandler(wxCommandEvent& event);
    void gdbInitScriptGekozenHandler(wxFileDirPickerEvent& event);

private:
    // The current record into the controls.
    void zetKnoppen();
    void vulTargetKeuze();
    void toonSnelheid();
    void toonFrequentie();
    void frequentieGetypt(wxCommandEvent& event);
    unsigned factor() const;

    wxOwnerDrawnComboBox* targetKeuze;
    wxButton* voegToeKnop;
    wxButton* vindDeviceKnop;
    wxButton* verwijderKnop;
    wxRadioBox* speedKeuze;
    wxSpinCtrl* cpuFreqInvoer;
    wxChoice* freqDimensieKeuze;
    wxChoice* debugInterfaceKeuze;
    wxChoice* endianKeuze;
    wxFilePickerCtrl* gdbInitScriptKiezer;
    bool vullen = false; // controls are being filled from the model
};
