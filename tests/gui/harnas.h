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

#include "gui/widgets/logDoel.h"
#include "gui/widgets/regelPaneel.h"
#include "gui/venster.h"
#include "wxBasis/desktopApp.h"

class TestApp : public DesktopApp {
public:
    TestApp() : DesktopApp("Wendlow") {}
    bool OnInit() override;
};
wxDECLARE_APP(TestApp);

wxString thuisMap();
size_t aantalKeer(const wxString& tekst, const wxString& stuk);
void schrijfBestand(const wxString& pad, const std::string& inhoud);
std::string leesBestand(const wxString& pad);

class VensterTest : public testing::Test {
protected:
    void TearDown() override;

    // A new window on these settings (none: no settings file at all).
    JLinkVensterKlasse& open(const wxString& instellingen = wxString());
    // Closes the window as the window manager would; the settings reach the file.
    void sluit();
    // Lets the event loop run until the condition holds or the time is up.
    static bool wachtOp(const std::function<bool()>& klaar, int ms = 5000);
    static void verwerk(int ms = 50);
    void werkBij(); // one round of update-UI polling

    wxString log() const;
    wxArrayString logRegels() const;
    // Text colour of the line that contains the text.
    wxColour kleurVan(const wxString& tekst) const;
    // These wait until the probe work they started is done and shown.
    void menu(int id);
    void knop(wxWindow* knop);
    void wissel(wxWindow* toggle, bool waarde);
    void wachtOpWerk();
    wxString instellingenTekst() const;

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

protected:
    int OnInvoked(wxMessageDialog* dlg) const override {
        *vraag = dlg->GetMessage();
        return antwoord;
    }

private:
    int antwoord;
};
