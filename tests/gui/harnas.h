#pragma once
// The real main window in a test application under Xvfb. Each test writes
// the settings file it wants, opens a fresh window on it and closes it again;
// HOME is a private temporary folder for the whole run.
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <wx/choicdlg.h>
#include <wx/msgdlg.h>
#include <wx/numdlg.h>
#include <wx/testing.h>
#include <wx/textdlg.h>

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/odcombo.h>
#include <wx/dataview.h>
#include <wx/filepicker.h>
#include <wx/gauge.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/tglbtn.h>

#include "gui/ids.h"
#include "gui/panelen/debugPaneel.h"
#include "gui/panelen/flashPaneel.h"
#include "gui/panelen/rttPaneel.h"
#include "gui/panelen/swoPaneel.h"
#include "gui/panelen/targetPaneel.h"
#include "gui/panelen/uitvoerNotebook.h"
#include "gui/panelen/verbindingPaneel.h"
#include "gui/venster.h"
#include "gui/widgets/logDoel.h"
#include "gui/widgets/regelPaneel.h"
#include "wxBasis/desktopApp.h"

class TestApp : public DesktopApp {
public:
    TestApp() : DesktopApp("Wendlow") {}
    bool OnInit() override;
};
wxDECLARE_APP(TestApp);

wxString thuisMap();
// A port below 10000 (as the port fields allow) that nobody listens on now,
// found by binding it; never the same one twice in a run.
int vrijePoort();
size_t aantalKeer(const wxString& tekst, const wxString& stuk);
void schrijfBestand(const wxString& pad, const std::string& inhoud);
std::string leesBestand(const wxString& pad);

class VensterTest : public testing::Test {
protected:
    void TearDown() override;

    // A new window on these settings (none: no settings file at all).
    JLinkVensterKlasse& open(const wxString& instellingen = wxString());
    // The same with a file of any bytes.
    JLinkVensterKlasse& openRuw(const std::string& instellingen);
    // Closes the window as the window manager would; the settings reach the file.
    void sluit();
    // Lets the event loop run until the condition holds or the time is up.
    static bool wachtOp(const std::function<bool()>& klaar, int ms = 20000);
    static void verwerk(int ms = 50);
    void werkBij(); // one round of update-UI polling

    wxString log() const;
    wxArrayString logRegels() const;
    // The last line of the log pane; empty when there is none.
    wxString laatsteRegel() const;
    // Text colour of the line that contains the text.
    wxColour kleurVan(const wxString& tekst) const;
    // These wait until the probe work they started is done and shown.
    void menu(int id);
    void knop(wxWindow* knop);
    void wissel(wxWindow* toggle, bool waarde);
    void wachtOpWerk();
    wxString instellingenTekst() const;

    // The window's controls, found as a user finds them: by what they are.
    template <class T> T* zoek(int id) const {
        auto* w = dynamic_cast<T*>(v->FindWindow(id));
        EXPECT_NE(w, nullptr) << "no control " << id;
        return w;
    }
    template <class T> T& paneel() const {
        T* gevonden = nullptr;
        std::function<void(wxWindow*)> loop = [&](wxWindow* w) {
            for (wxWindow* kind : w->GetChildren()) {
                if (!gevonden)
                    gevonden = dynamic_cast<T*>(kind);
                if (!gevonden)
                    loop(kind);
            }
        };
        loop(v);
        EXPECT_NE(gevonden, nullptr);
        return *gevonden;
    }
    FlashPaneel& flash() const { return paneel<FlashPaneel>(); }
    DebugPaneel& debug() const { return paneel<DebugPaneel>(); }
    UitvoerNotebook& uitvoer() const { return paneel<UitvoerNotebook>(); }
    wxMenu* recentToolMenu() const;
    wxToggleButton* verbindKnop() const { return zoek<wxToggleButton>(ID_VERBIND); }
    wxButton* schrijfFlashKnop() const { return zoek<wxButton>(ID_SCHRIJF_FLASH); }
    wxButton* leesFlashKnop() const { return zoek<wxButton>(ID_LEES_FLASH); }
    wxButton* eraseFlashKnop() const { return zoek<wxButton>(ID_ERASE_FLASH); }
    wxTextCtrl* laadAdresInvoer() const { return zoek<wxTextCtrl>(ID_LAAD_ADRES); }
    wxGauge* voortgangsBalk() const { return zoek<wxGauge>(ID_VOORTGANG); }
    wxButton* haltTargetKnop() const { return zoek<wxButton>(ID_HALT_TARGET); }
    wxButton* restartTargetKnop() const { return zoek<wxButton>(ID_RESTART_TARGET); }
    wxButton* resetTargetKnop() const { return zoek<wxButton>(ID_RESET_TARGET); }
    wxFilePickerCtrl* bestandKiezer() const { return zoek<wxFilePickerCtrl>(wxID_OPEN); }
    wxOwnerDrawnComboBox* targetKeuze() const { return zoek<wxOwnerDrawnComboBox>(ID_TARGET); }
    wxButton* voegToeKnop() const { return zoek<wxButton>(wxID_ADD); }
    wxButton* vindDeviceKnop() const { return zoek<wxButton>(wxID_FIND); }
    wxButton* verwijderKnop() const { return zoek<wxButton>(wxID_REMOVE); }
    wxRadioBox* speedKeuze() const { return zoek<wxRadioBox>(ID_SPEED); }
    wxSpinCtrl* cpuFreqInvoer() const { return zoek<wxSpinCtrl>(ID_CPU_FREQ); }
    wxChoice* freqDimensieKeuze() const { return zoek<wxChoice>(ID_FREQ_DIMENSIE); }
    wxChoice* debugInterfaceKeuze() const { return zoek<wxChoice>(ID_DEBUG_INTERFACE); }
    wxChoice* endianKeuze() const { return zoek<wxChoice>(ID_ENDIAN); }
    wxFilePickerCtrl* gdbInitScriptKiezer() const {
        return zoek<wxFilePickerCtrl>(ID_GDB_INIT_SCRIPT);
    }
    wxRadioBox* interfaceTypeKeuze() const { return zoek<wxRadioBox>(ID_INTERFACE_TYPE); }
    wxOwnerDrawnComboBox* serialNummerKeuze() const {
        return zoek<wxOwnerDrawnComboBox>(ID_SERIAL_NUMMER);
    }
    wxButton* indexKnop() const { return zoek<wxButton>(wxID_INDEX); }
    wxSpinCtrl* gdbPoortInvoer() const { return zoek<wxSpinCtrl>(ID_GDB_POORT); }
    wxCheckBox* gdbLocalhostKeuze() const { return zoek<wxCheckBox>(ID_GDB_LOCALHOST); }
    wxCheckBox* gdbStartHaltKeuze() const { return zoek<wxCheckBox>(ID_GDB_START_HALT); }
    wxCheckBox* gdbVerifyKeuze() const { return zoek<wxCheckBox>(ID_GDB_VERIFY); }
    wxCheckBox* gdbSilentKeuze() const { return zoek<wxCheckBox>(ID_GDB_SILENT); }
    wxCheckBox* gdbSingleRunKeuze() const { return zoek<wxCheckBox>(ID_GDB_SINGLE_RUN); }
    wxToggleButton* gdbServerKnop() const { return zoek<wxToggleButton>(ID_GDB_SERVER); }
    wxToggleButton* gdbSwoClientKnop() const { return zoek<wxToggleButton>(ID_GDB_SWO_CLIENT); }
    wxToggleButton* dddKnop() const { return zoek<wxToggleButton>(ID_DDD); }
    wxSpinCtrl* swoRauwPoortInvoer() const { return zoek<wxSpinCtrl>(ID_SWO_RAUW_POORT); }
    wxSpinCtrl* swoFormattedPoortInvoer() const { return zoek<wxSpinCtrl>(ID_SWO_FORMATTED_POORT); }
    wxCheckBox* swoAutoSnelheidKeuze() const { return zoek<wxCheckBox>(ID_SWO_AUTO_SNELHEID); }
    wxSpinCtrl* swoSnelheidInvoer() const { return zoek<wxSpinCtrl>(ID_SWO_SNELHEID); }
    wxCheckListBox* swoKanalenLijst() const { return zoek<wxCheckListBox>(ID_SWO_KANALEN); }
    wxButton* swoSnelhedenKnop() const { return zoek<wxButton>(ID_SWO_SNELHEDEN); }
    wxToggleButton* swoViewerKnop() const { return zoek<wxToggleButton>(ID_SWO_VIEWER); }
    wxButton* stopKnop() const { return zoek<wxButton>(wxID_EXIT); }
    wxTextCtrl* logVenster() const { return zoek<wxTextCtrl>(ID_LOG); }
    wxDataViewTreeCtrl* targetInfoBoom() const { return zoek<wxDataViewTreeCtrl>(ID_TARGET_INFO); }
    RegelPaneel* swoFormattedVenster() const { return zoek<RegelPaneel>(ID_SWO_FORMATTED_TEKST); }
    RegelPaneel* swoRauwVenster() const { return zoek<RegelPaneel>(ID_SWO_RAUW_TEKST); }

    // What a user's edit does: the value and the control's own event.
    void typ(wxTextEntry* veld, wxWindow* venster, const wxString& tekst);
    void zet(wxSpinCtrl* invoer, int waarde);
    void vink(wxCheckBox* vakje, bool aan);
    void vink(wxCheckListBox* lijst, unsigned regel, bool aan);
    void kies(wxChoice* keuze, int index);
    void kies(wxRadioBox* keuze, int index);
    void kiesBestand(wxFilePickerCtrl* kiezer, const wxString& pad);
    void kiesBestand(const wxString& pad) { kiesBestand(bestandKiezer(), pad); }

    JLinkVensterKlasse* v = nullptr;
};

// Answers for dialogs the toolkit's own hooks do not fill in.
struct NummerToegang : wxNumberEntryDialog {
    using wxNumberEntryDialog::m_max;
    using wxNumberEntryDialog::m_min;
    using wxNumberEntryDialog::m_value;
};

template <>
class wxExpectModal<wxNumberEntryDialog> : public wxExpectModalBase<wxNumberEntryDialog> {
public:
    explicit wxExpectModal(long waarde, int id = wxID_OK) : waarde(waarde), id(id) {}
    // What the dialog offered: shared, because the toolkit copies expectations.
    struct Gezien {
        long begin = 0, minimum = 0, maximum = 0;
    };
    std::shared_ptr<Gezien> gezien = std::make_shared<Gezien>();

protected:
    int OnInvoked(wxNumberEntryDialog* dlg) const override {
        gezien->begin = dlg->GetValue();
        gezien->minimum = dlg->*(&NummerToegang::m_min);
        gezien->maximum = dlg->*(&NummerToegang::m_max);
        if (id == wxID_OK)
            dlg->*(&NummerToegang::m_value) = waarde;
        return id;
    }

private:
    long waarde;
    int id;
};

template <> class wxExpectModal<wxTextEntryDialog> : public wxExpectModalBase<wxTextEntryDialog> {
public:
    explicit wxExpectModal(const wxString& tekst, int id = wxID_OK) : tekst(tekst), id(id) {}

protected:
    int OnInvoked(wxTextEntryDialog* dlg) const override {
        dlg->SetValue(tekst);
        return id;
    }

private:
    wxString tekst;
    int id;
};

// Ticks exactly the given lines; remembers what was ticked when it opened.
template <>
class wxExpectModal<wxMultiChoiceDialog> : public wxExpectModalBase<wxMultiChoiceDialog> {
public:
    explicit wxExpectModal(std::vector<int> aan, int id = wxID_OK) : aan(std::move(aan)), id(id) {}
    std::shared_ptr<wxArrayInt> vooraf = std::make_shared<wxArrayInt>();
    std::shared_ptr<wxArrayString> regels = std::make_shared<wxArrayString>();

protected:
    int OnInvoked(wxMultiChoiceDialog* dlg) const override;

private:
    std::vector<int> aan;
    int id;
};

// Cancels a dialog of any kind.
template <class T> class Annuleer : public wxExpectModalBase<T> {
protected:
    int OnInvoked(T*) const override { return wxID_CANCEL; }
};

// The simulated probe as the J-Link library, with its state (flash files,
// calls.log) in a folder of its own for the life of the object.
class Simulator {
public:
    explicit Simulator(const std::string& configuratie = std::string());
    ~Simulator();
    void configuratie(const std::string& tekst);
    std::string calls() const;
    std::string flash(const char* bestand = "flash-STM32F103ZE-08000000.bin") const;
    wxString map;
};

// A settings file with the tool locations set and one target.
wxString instellingenVoor(const wxString& device = "STM32F103ZE", bool swd = true,
                          const wxString& extra = wxString(),
                          const wxString& beeld = FIXTURES "/blink.elf");

// A tmpfs of a few KiB mounted for one test, to run out of disk space for
// real. Mounting needs root; where it is refused, `reden` says why.
class KleineSchijf {
public:
    explicit KleineSchijf(unsigned kib);
    ~KleineSchijf();
    bool gemount() const { return reden.empty(); }
    // Takes the space that is left.
    void vul();
    wxString map;
    wxString reden;
};

// Answers a message box (wxID_YES, wxID_NO, wxID_OK) and keeps the question
// it asked.
class VraagVanger : public wxExpectModalBase<wxMessageDialog> {
public:
    explicit VraagVanger(int antwoord) : antwoord(antwoord) {}
    std::shared_ptr<wxString> vraag = std::make_shared<wxString>();
    std::shared_ptr<long> stijl = std::make_shared<long>(0);

protected:
    int OnInvoked(wxMessageDialog* dlg) const override {
        *vraag = dlg->GetMessage();
        *stijl = dlg->GetMessageDialogStyle();
        return antwoord;
    }

private:
    int antwoord;
};
