#pragma once
// "Flash operations": the image file and its recent files, connecting,
// writing, reading back, erasing and verifying the flash at the load
// address, the gauge of that work, and the CPU control beneath.
#include <cstdint>
#include <optional>
#include <vector>
#include <wx/filehistory.h>
#include <wx/timer.h>

#include "gui/panelen/paneel.h"

class wxButton;
class wxFileDirPickerEvent;
class wxFilePickerCtrl;
class wxGauge;
class wxTextCtrl;
class wxToggleButton;
class RunControlPaneel;

class FlashPaneel : public Paneel {
public:
    FlashPaneel(wxWindow* ouder, Omgeving& omgeving);

    void verbindHandler(wxCommandEvent& event);
    void verbindMenuHandler(wxCommandEvent& event);
    void schrijfFlashHandler(wxCommandEvent& event);
    void leesFlashHandler(wxCommandEvent& event);
    void eraseFlashHandler(wxCommandEvent& event);
    void verifieerFlashHandler(wxCommandEvent& event);
    void openBestandHandler(wxCommandEvent& event);
    void converteerBestandHandler(wxCommandEvent& event);
    void oudBestandLadenHandler(wxCommandEvent& event);
    void bestandGekozenHandler(wxFileDirPickerEvent& event);

    // Each starts its job and returns at once: false when it was refused
    // before anything was done (a bad load address, a job running).
    bool schrijfFlash(const wxString& bestandsNaam);
    bool leesFlash(const wxString& bestandsNaam);
    bool verifieerFlash(const wxString& bestandsNaam);
    // An image dropped on the picker or on "Write to memory".
    bool programmeerGesleept(const wxString& bestandsNaam);
    void bewaarGelezen(const std::vector<uint8_t>& data, long kBytes, const wxString& bestandsNaam);
    void conversieGekozen(const wxString& bron, const wxString& doel);
    void openBestandGekozen(const wxString& pad);

    // The connect sequence, on the worker, for the current record.
    void verbind();
    bool verbonden() const { return model().verbonden(); }
    // The load address as typed; nothing after an error line.
    std::optional<uint32_t> laadAdresVoorGebruik() const;
    uint32_t leesLaadAdres() const { return laadAdresVoorGebruik().value_or(0); }

    wxFileHistory& bestandGeschiedenis() { return geschiedenis; }
    void bestandGeschiedenisUpdater();
    // The running job's progress on the gauge and in the status bar.
    void toonVoortgang(const VoortgangsMelding& melding);

private:
    void zetBestand(const wxString& pad);
    void neemGetyptOver();
    void toonTarget();
    void toonVerbinding();
    void zetBalk(bool vol);
    // The control pressed while a job runs: a cancel when the job is its
    // own, otherwise nothing. False when no job runs.
    bool annuleerIndienBezig(Actie actie);

    wxFilePickerCtrl* bestandKiezer;
    wxToggleButton* verbindKnop;
    wxButton* schrijfFlashKnop;
    wxButton* leesFlashKnop;
    wxButton* eraseFlashKnop;
    wxTextCtrl* laadAdresInvoer;
    wxGauge* voortgangsBalk;
    RunControlPaneel* runControl;
    wxFileHistory geschiedenis;
    bool getypt = false;       // the target field holds a path being typed
    VoortgangsMelding laatste; // the progress shown
    bool heeftFase = false;
    wxTimer tikker; // the seconds of a step that says nothing
    wxLongLong faseBegin = 0;
};
