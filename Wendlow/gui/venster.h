#pragma once
// The one main window. Its handlers live with their subsystem (target/,
// probe/, flash/, tools/); this class only declares them.
#include <cstdint>
#include <optional>
#include <vector>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/process.h>
#include <wx/socket.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/dataview.h>

#include <functional>
#include <memory>

#include "probe/jlinkLader.h"
#include "probe/probeSessie.h"
#include "jobs/werker.h"
#include "model/deviceConfig.h"
#include "model/instellingenIndeling.h"
#include "trace/itm.h"
#include "stroom/regelStroom.h"
#include "model/regels.h"

class wxCheckBox;
class wxCheckListBox;
class wxChoice;
class wxComboBox;
class wxGauge;
class wxNotebook;
class wxPanel;
class wxRadioBox;
class wxScrolledWindow;
class wxSpinCtrl;
class wxToggleButton;
class wxButton;
class wxStatusBar;
class wxStaticText;
class wxMenuBar;
class wxMenu;
class DebugServerProcess;
class DebuggerProcess;
class SWOViewerProcess;
class JLinkProcess;
class RegelPaneel;
class LogVensterDoel;

class JLinkVensterKlasse : public wxFrame {
public:
    JLinkVensterKlasse(wxWindow* parent, int id, const wxString& title,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxDEFAULT_FRAME_STYLE);
    ~JLinkVensterKlasse() override;

    static const char* const* const logo;

    // Reporting (dark green, orange, red time-stamped lines in the log pane).
    void printGoed(const wxString& tekst) const;
    void printWaarschuwing(const wxString& tekst) const;
    void printFout(const wxString& tekst) const;
    // Shows the log lines that wait for the pane's next insert at once.
    void toonLog();

    // Probe work runs on a worker thread that owns the library. True while
    // a job runs, until its last line and its result are shown.
    bool bezig() const { return opdracht.loopt; }
    // Asks the running job to stop where it can.
    void annuleerOpdracht();

    // Command handlers.
    virtual void openBestandHandler(wxCommandEvent& event);
    virtual void schrijfFlashHandler(wxCommandEvent& event);
    virtual void eraseFlashHandler(wxCommandEvent& event);
    virtual void overHandler(wxCommandEvent& event);
    virtual void eindeHandler(wxCommandEvent& event);
    virtual void verbindHandler(wxCommandEvent& event);
    virtual void kiesSeggerDirHandler(wxCommandEvent& event);
    virtual void resetTargetHandler(wxCommandEvent& event);
    virtual void startStopSWOHandler(wxCommandEvent& event);
    virtual void saveSWOHandler(wxCommandEvent& event);
    virtual void clearLogWindowsHandler(wxCommandEvent& event);
    virtual void kiesARMDirHandler(wxCommandEvent& event);
    virtual void restartTargetHandler(wxCommandEvent& event);
    virtual void haltTargetHandler(wxCommandEvent& event);
    virtual void speedSettingHandler(wxCommandEvent& event);
    virtual void targetWisselHandler(wxCommandEvent& event);
    virtual void voegToeHandler(wxCommandEvent& event);
    virtual void verwijderHandler(wxCommandEvent& event);
    virtual void startGDBSwoHandler(wxCommandEvent& event);
    virtual void nicenessHandler(wxCommandEvent& event);
    virtual void vindDeviceHandler(wxCommandEvent& event);
    virtual void copySWOHandler(wxCommandEvent& event);
    virtual void freqDimensieHandler(wxCommandEvent& event);
    virtual void kiesDDDHandler(wxCommandEvent& event);
    virtual void startStopDDDHandler(wxCommandEvent& event);
    virtual void brennikWebsiteHandler(wxCommandEvent& event);
    virtual void converteerBestandHandler(wxCommandEvent& event);
    virtual void verbindMenuHandler(wxCommandEvent& event);
    virtual void voegToegSerialIDHandler(wxCommandEvent& event);
    virtual void leesFlashHandler(wxCommandEvent& event);
    virtual void updateFirmwareHandler(wxCommandEvent& event);
    virtual void manageProgrammersID(wxCommandEvent& event);
    virtual void bepaalSWOSnelhedenHandler(wxCommandEvent& event);
    virtual void voegToegSerialIDDialoogHandler(wxCommandEvent& event);
    virtual void startStopGDBHandler(wxCommandEvent& event);
    virtual void seggerIndexLijstHandler(wxCommandEvent& event);
    void verifieerFlashHandler(wxCommandEvent& event);
    void verifieerNaSchrijvenHandler(wxCommandEvent& event);

    void slaOpConfigHandler(wxCommandEvent& event);
    void magOpslaanHandler(wxUpdateUIEvent& event);
    void sluitVensterHandler(wxCloseEvent& event);
    void targetInterfaceKeuzeHandler(wxCommandEvent& event);
    void targetSpeedKeuzeHandler(wxCommandEvent& event);

    // Enabling rules and the two output pumps.
    void magDeviceToevoegenHandler(wxUpdateUIEvent& event);
    void magDeviceVerwijderenHandler(wxUpdateUIEvent& event);
    void connectKnopAktiefHandler(wxUpdateUIEvent& event);
    void knopMagAanHandler(wxUpdateUIEvent& event);
    void nicenessUpdateHandler(wxUpdateUIEvent& event);
    void debugStandHandler(wxUpdateUIEvent& event);
    void dddStandHandler(wxUpdateUIEvent& event);
    void debugSWOStandHandler(wxUpdateUIEvent& event);
    void connectStandHandler(wxUpdateUIEvent& event);
    void gdbServerSTDIOHandler(wxUpdateUIEvent& event);
    void swoServerSTDIOHandler(wxUpdateUIEvent& event);
    void swoStandHandler(wxUpdateUIEvent& event);
    void swdStandHandler(wxUpdateUIEvent& event);
    void swoNegStandHandler(wxUpdateUIEvent& event);
    void nietBezigHandler(wxUpdateUIEvent& event);

    void onGDBServerProcessTerm(wxProcessEvent& event);
    void onDDDProcessTerm(wxProcessEvent& event);
    void onSWOProcessTerm(wxProcessEvent& event);
    void gdbFormattedSwoSocketHandler(wxSocketEvent& event);
    void gdbRawSwoSocketHandler(wxSocketEvent& event);
    void bestandGekozenHandler(wxFileDirPickerEvent& event);
    void gdbInitScriptGekozenHandler(wxFileDirPickerEvent& event);
    void extProcessTimerPollingEventHandler(wxTimerEvent& event);
    void oudBestandLadenHandler(wxCommandEvent& event);

    // The second halves of the dialog handlers: what happens with a choice.
    void seggerDirGekozen(const wxString& map);
    void armDirGekozen(const wxString& map);
    void dddGekozen(const wxString& bestand);
    void openBestandGekozen(const wxString& pad);
    void conversieGekozen(const wxString& bron, const wxString& doel);
    void swoBestandGekozen(const wxString& pad);

    // Target records and the current-target controls.
    void zetKnoppen(DeviceConfig& target);
    DeviceConfig leesKnoppen() const;
    uint32_t leesLaadAdres() const;
    int vindDeviceConfigIndex(const wxString& naam) const;
    void bestandGeschiedenisUpdater();
    // Stores the settings and writes the file; false (with an error line)
    // when the file could not be written.
    bool slaOpConfig();

    // Probes.
    uint32_t leesUSBSerialID() const;
    void voegToegSerialID(const wxString& tekst);
    // The list of probes found, offered for the serial list.
    void kiesUitProbes(const std::vector<JLINKARM_EMU_CONNECT_INFO>& records, bool usb);
    // The connect sequence, on the worker, for the probe read from the
    // controls; the toggle shows the outcome.
    void verbind();
    bool verbonden() const;
    void reset(JLINKARM_RESET_TYPE type, unsigned int vertraging);
    void showSWOInfo();
    void toonSWOSnelheden(); // the known ones
    void startSWOViewer();   // once the speed is checked

    // Flash and images. Each starts its job and returns at once: false when
    // it was refused before anything was done (a bad load address, busy).
    bool schrijfFlash(const wxString& bestandsNaam);
    bool leesFlash(const wxString& bestandsNaam);
    bool verifieerFlash(const wxString& bestandsNaam);
    void bewaarGelezen(const std::vector<uint8_t>& data, long kBytes, const wxString& bestandsNaam);
    bool verifieerNaSchrijven = false; // the Settings tick, stored as VerifyNaSchrijven

    // Tools.
    uint32_t leesSWOMaskBits() const;
    // A line on what the raw trace held: packets, overflows, resyncs.
    void logSwoSamenvatting();
    // The target tree as indented text, as "Copy" puts it on the clipboard.
    wxString targetInfoTekst() const;
    void kopieerTargetInfo();

    // Controls.
    wxRadioBox* interfaceTypeKeuze;
    wxComboBox* serialNummerKeuze;
    wxButton* indexKnop;
    wxComboBox* targetKeuze;
    wxButton* voegToeKnop;
    wxButton* vindDeviceKnop;
    wxButton* verwijderKnop;
    wxRadioBox* speedKeuze;
    wxSpinCtrl* cpuFreqInvoer;
    wxChoice* freqDimensieKeuze;
    wxChoice* debugInterfaceKeuze;
    wxChoice* endianKeuze;
    wxFilePickerCtrl* gdbInitScriptKiezer;
    wxTextCtrl* logVenster;
    wxDataViewTreeCtrl* targetInfoBoom;
    RegelPaneel* swoFormattedVenster;
    RegelPaneel* swoRauwVenster;
    wxFilePickerCtrl* bestandKiezer;
    wxToggleButton* verbindKnop;
    wxButton* schrijfFlashKnop;
    wxButton* leesFlashKnop;
    wxButton* eraseFlashKnop;
    wxTextCtrl* laadAdresInvoer;
    wxGauge* voortgangsBalk;
    wxButton* haltTargetKnop;
    wxButton* restartTargetKnop;
    wxButton* resetTargetKnop;
    wxSpinCtrl* gdbPoortInvoer;
    wxCheckBox* gdbLocalhostKeuze;
    wxCheckBox* gdbStartHaltKeuze;
    wxCheckBox* gdbVerifyKeuze;
    wxCheckBox* gdbSilentKeuze;
    wxCheckBox* gdbSingleRunKeuze;
    wxToggleButton* gdbServerKnop;
    wxToggleButton* gdbSwoClientKnop;
    wxToggleButton* dddKnop;
    wxSpinCtrl* swoRauwPoortInvoer;
    wxSpinCtrl* swoFormattedPoortInvoer;
    wxCheckBox* swoAutoSnelheidKeuze;
    wxSpinCtrl* swoSnelheidInvoer;
    wxCheckListBox* swoKanalenLijst;
    wxButton* swoSnelhedenKnop;
    wxToggleButton* swoViewerKnop;
    wxButton* stopKnop;

    wxScrolledWindow* hoofdPaneel;
    wxNotebook* uitvoerNotebook;
    wxMenuBar* menuBalk;
    wxStatusBar* statusBalk;
    wxMenu* recentToolMenu;
    wxFileName laatsteMap;

    wxTimer extProcessTimer;
    wxFileHistory bestandGeschiedenis;

    wxTextAttr goedStijl, waarschuwingStijl, foutStijl;
    wxLog* oudeLogTarget;
    LogVensterDoel* logDoel = nullptr; // owned by the toolkit's logging while active
    void zetLogStijl(int stijl) const;

    // Settings, named by their keys.
    wxConfigBase* config;
    wxString SeggerDir, ARMDir, DDDpad, SWOBestandDir, favorieteFabrikant;
    int Niceness;
    uint16_t Snelheid;
    uint16_t huidigeSnelheid;
    wxString standaardSeggerDir, standaardARMDir, standaardDDDpad;

    DeviceConfigLijst deviceConfigLijst;
    unsigned int huidigeTargetIndex;
    wxArrayString serialNummerLijst;

    uint32_t swoSnelheden[512];
    uint32_t aantalSwoSnelheden;

    DebugServerProcess* gdbServerProces;
    DebuggerProcess* dddProces;
    SWOViewerProcess* swoViewerProces;
    wxSocketClient* gdbRawSwoClient;
    wxSocketClient* gdbFormattedSwoClient;

private:
    void set_properties();
    // Once the window is on screen: show the log from its start and the top
    // of the controls, with the focus on "Connect".
    void eersteKeerZichtbaar(wxShowEvent& event);
    bool alZichtbaar = false;
    void do_layout();
    void maakToolbar();
    void maakMenus();
    void maakBedieningen();
    wxPanel* notebookPaginas[4];
    wxStaticText *indexLabel, *poortLabel, *rauwPoortLabel, *formattedPoortLabel, *snelheidLabel;

    // Settings store.
    instellingen::Standaarden standaarden() const;
    void laadInstellingen();
    void zetInstellingenInConfig(); // the values only, no file written
    void vulBedieningen();
    instellingen::ConfiguratieWaarden geladenWaarden;

    // Shared helpers.
    void zetStatus(const wxString& tekst) const;
    void vulTargetKeuze();
    void vulSerialKeuze();
    bool targetBekend() const;
    regels::Toestand toestand() const;
    DeviceConfig& huidigeTarget();
    void controleerGereedschap();
    std::optional<uint32_t> laadAdresVoorGebruik() const;

    // Child-process output and ends.
    void pompGDBUitvoer();
    void pompSWOUitvoer();
    // Stopped launchers wait here for their end-of-process event.
    std::vector<JLinkProcess*> gestopteProcessen;
    void meldGestopt(JLinkProcess* proces);
    void gereedschapGestopt(wxToggleButton* knop, const wxString& label, const wxString& status,
                            const wxString& regel);
    template <class P>
    void stopGereedschap(P*& proces, wxToggleButton* knop, const wxString& label,
                         const wxString& status, const wxString& regel);
    template <class P>
    void startMislukt(P*& proces, wxToggleButton* knop, const wxString& label,
                      const wxString& fout);
    // Shared end-of-process work; `huidig` is the tool's launcher pointer.
    template <class P>
    void procesBeeindigd(wxProcessEvent& event, P*& huidig, wxToggleButton* knop,
                         const std::function<void(const std::vector<wxString>&)>& toon,
                         const wxString& label, const wxString& status, const wxString& regel);
    void sluitSwoClients();
    // At close: SWO clients closed, every child process and its children killed.
    void beeindigGereedschap();
    // What belongs to one SWO client besides its socket.
    struct SwoStroom {
        RegelStroom tekst;            // the formatted port
        itm::Regels itm;              // the raw port
        bool verbondenGemeld = false; // data may arrive before "connected"
    };
    void swoSocketGebeurtenis(wxSocketEvent& event, wxSocketClient*& client, RegelPaneel* venster,
                              wxSpinCtrl* poortInvoer, SwoStroom& stroom, bool formatted);
    void swoRauwMenu(wxDataViewEvent& event);
    void targetInfoMenu(wxDataViewEvent& event);
    SwoStroom swoFormattedStroom, swoRauwStroom;

    // Probe jobs. The work runs on the worker with the session and returns
    // what is to be done on this thread once its lines have been shown.
    using Werk = std::function<std::function<void()>(ProbeSessie&, Voortgang&)>;
    // `knop`: the control that started it; it reads "Cancel" meanwhile and
    // stays enabled (0: nothing to cancel).
    bool startOpdracht(int knop, const wxString& naam, Werk werk);
    void opdrachtKlaar();
    void toonVoortgang(const wxString& fase, uint64_t gedaan, uint64_t totaal);
    // The started control pressed again: true when that was a cancel.
    bool annuleerIndienBezig(int knop);
    // Update-UI: nothing that would start probe work while a job runs, but
    // the job's own control (to cancel) and Exit (which waits for it).
    void schakel(wxUpdateUIEvent& event, bool regel) const;
    struct Opdracht {
        bool loopt = false;
        int knop = 0;
        wxString label; // of the control, while it reads "Cancel"
        wxString naam;  // of the image, for the progress text
        std::shared_ptr<Voortgang> voortgang;
        wxString fase;
        wxLongLong faseBegin = 0;
        bool sluitNa = false; // the window closes once it is done
    } opdracht;
    wxWindow* opdrachtKnop(int id) const;

    JLinkLader lader;
    std::unique_ptr<Melder> melder;
    std::unique_ptr<ProbeSessie> sessie;
    std::unique_ptr<Werker> werker; // last: joined before the rest goes

    wxDECLARE_EVENT_TABLE();
};
