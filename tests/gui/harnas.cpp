/*
 * Runs the GUI tests under GoogleTest inside a live wxWidgets main loop, in a throwaway home
 * folder, and offers helpers that drive the main window. main sets up a temporary HOME and related
 * variables and enters wxEntry. TestApp::OnInit queues RUN_ALL_TESTS through CallAfter, and the
 * result travels back to main through a file-scope variable. VensterTest opens the window against
 * a freshly written settings file, sends synthetic control events and pumps the event loop until
 * probe work ends. Simulator points WENDLOW_JLINK_LIB at SIM_LIB with a state folder of its own,
 * and KleineSchijf mounts a size-limited tmpfs.
 */
#include "harnas.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <random>
#include <set>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>
#include <fstream>
#include <sstream>
#include <wx/checklst.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/tglbtn.h>
#include <wx/toolbar.h>
#include <wx/tokenzr.h>

#include "gui/widgets/logDoel.h"
#include "wxBasis/configuratie.h"

wxIMPLEMENT_APP_NO_MAIN(TestApp);

namespace {
// Temporary home folder made by main; every settings path and lock directory below is built from
// it.
wxString thuis;
// Starts at 1 so a run that never reaches RUN_ALL_TESTS still exits as a failure.
int testUitkomst = 1; // outlives the application object

// A failed toolkit assertion fails the test instead of opening a box.
void assertieMislukt(const wxString& bestand, int regel, const wxString& functie,
                     const wxString& voorwaarde, const wxString& melding) {
    ADD_FAILURE_AT(bestand.utf8_str(), regel)
        << "wx assertion in " << functie << ": " << voorwaarde << " " << melding;
}
} // namespace

wxString thuisMap() {
    return thuis;
}

// Counts non-overlapping matches, because each search resumes after the previous match: "aaaa"
// with "aa" gives 2, not 3.
size_t aantalKeer(const wxString& tekst, const wxString& stuk) {
    size_t aantal = 0;
    for (size_t plaats = tekst.find(stuk); plaats != wxString::npos;
         plaats = tekst.find(stuk, plaats + stuk.length()))
        ++aantal;
    return aantal;
}

// Picks random ports in 3000..9999 until one binds on both the wildcard and the loopback address.
// The probe socket is closed at once, so the port is only known free at that moment.
int vrijePoort() {
    static std::set<int> gegeven;
    static std::mt19937 toeval(std::random_device{}());
    std::uniform_int_distribution<int> kies(3000, 9999);
    for (;;) {
        const int p = kies(toeval);
        // Ports already handed out in this process are skipped, so two servers in one run never
        // get the same number even after their probe sockets are gone.
        if (gegeven.count(p))
            continue;
        bool vrij = true;
        for (const in_addr_t adres : {htonl(INADDR_ANY), htonl(INADDR_LOOPBACK)}) {
            const int s = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(static_cast<uint16_t>(p));
            a.sin_addr.s_addr = adres;
            vrij = vrij && bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
            close(s);
        }
        if (vrij) {
            gegeven.insert(p);
            return p;
        }
    }
}

bool TestApp::OnInit() {
    // Keeps the main loop alive when a test closes its frame between tests.
    SetExitOnFrameDelete(false);
    StartLog::installeer();
    // Deferred until the loop dispatches events, so tests run with a working event loop;
    // ExitMainLoop then lets wxEntry return to main.
    CallAfter([this] {
        testUitkomst = RUN_ALL_TESTS();
        ExitMainLoop();
    });
    return true;
}

int main(int argc, char** argv) {
    char sjabloon[] = "/tmp/wendlow-guiXXXXXX";
    thuis = mkdtemp(sjabloon);
    // Set before the application object exists, so every settings and state path it derives lands
    // in the temporary folder.
    setenv("HOME", thuis.utf8_str(), 1);
    setenv("XDG_STATE_HOME", (thuis + "/state").utf8_str(), 1);
    // Probe locks of this run's own: tests beside each other do not share them.
    wxMkdir(thuis + "/run", 0700);
    setenv("XDG_RUNTIME_DIR", (thuis + "/run").utf8_str(), 1);
    // And an instance lock of its own, beside a Wendlow the user has open.
    setenv("WENDLOW_LOCK_DIR", thuis.utf8_str(), 1);
    // Drops simulator settings inherited from the calling shell; only a Simulator inside a test
    // sets them.
    unsetenv("WENDLOW_JLINK_LIB");
    unsetenv("JLINKSIM_CONFIG");
    unsetenv("JLINKSIM_STATE");
    testing::InitGoogleTest(&argc, argv);
    wxSetAssertHandler(assertieMislukt);
    wxLog::SetLogLevel(wxLOG_Info);
    StartLog::installeer();
    // With wxIMPLEMENT_APP_NO_MAIN the instance must be created and registered here, before
    // wxEntry starts the loop.
    auto* app = new TestApp;
    wxApp::SetInstance(app);
    wxEntry(argc, argv);
    // Runs after the loop has ended, so no window still holds files in the temporary home.
    wxFileName::Rmdir(thuis, wxPATH_RMDIR_RECURSIVE);
    return testUitkomst;
}

void schrijfBestand(const wxString& pad, const std::string& inhoud) {
    std::ofstream(pad.fn_str(), std::ios::binary) << inhoud;
}

std::string leesBestand(const wxString& pad) {
    std::ifstream in(pad.fn_str(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Records the dialog's selection and check-list lines as the dialog opened them, then replaces the
// selection with the indices in aan and answers with id as the modal result.
int wxExpectModal<wxMultiChoiceDialog>::OnInvoked(wxMultiChoiceDialog* dlg) const {
    // Pulls control state into the dialog first, so GetSelections reports what the list actually
    // shows.
    dlg->TransferDataFromWindow();
    *vooraf = dlg->GetSelections();
    for (wxWindow* kind : dlg->GetChildren())
        if (auto* lijst = dynamic_cast<wxCheckListBox*>(kind))
            *regels = lijst->GetStrings();
    wxArrayInt keuze;
    for (int i : aan)
        keuze.Add(i);
    dlg->SetSelections(keuze);
    dlg->TransferDataFromWindow();
    return id;
}

JLinkVensterKlasse& VensterTest::open(const wxString& instellingen) {
    return openRuw(std::string(instellingen.utf8_str()));
}

JLinkVensterKlasse& VensterTest::openRuw(const std::string& instellingen) {
    // The previous configuration object writes itself when deleted: that must
    // happen before the new settings file is laid down.
    TestApp& app = wxGetApp();
    wxConfigBase::Set(nullptr);
    delete app.config;
    const wxString bestand = thuis + "/.Wendlow";
    if (wxFileExists(bestand + ".bak"))
        wxRemoveFile(bestand + ".bak");
    // An empty string starts the window with no settings file at all; the .bak copy is removed in
    // both cases.
    if (instellingen.empty()) {
        if (wxFileExists(bestand))
            wxRemoveFile(bestand);
    } else {
        schrijfBestand(bestand, instellingen);
    }
    app.config = wxBasis::maakConfiguratie("Wendlow");
    wxConfigBase::Set(app.config);
    v = new JLinkVensterKlasse(nullptr, wxID_ANY, wxEmptyString);
    app.zetHoofdVenster(v);
    v->Show(true);
    // Lets the new window finish its first layout and pending events before the test touches it.
    verwerk(100);
    return *v;
}

void VensterTest::sluit() {
    if (!v)
        return;
    wxWindow* venster = v;
    // Cleared before closing, so wachtOpWerk treats the test as idle during shutdown.
    v = nullptr;
    venster->Close(true);
    // The frame leaves the top-level list only once it is destroyed; the flush afterwards makes
    // instellingenTekst read what the window saved.
    wachtOp([venster] { return !wxTopLevelWindows.Find(venster); });
    wxGetApp().config->Flush();
}

void VensterTest::TearDown() {
    sluit();
}

// Polls the predicate, yielding and running idle handlers between 5 ms sleeps; gives false on
// timeout and leaves failing to the caller.
bool VensterTest::wachtOp(const std::function<bool()>& klaar, int ms) {
    const wxLongLong einde = wxGetLocalTimeMillis() + ms;
    while (!klaar()) {
        if (wxGetLocalTimeMillis() > einde)
            return false;
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
    return true;
}

void VensterTest::verwerk(int ms) {
    const wxLongLong einde = wxGetLocalTimeMillis() + ms;
    // Always makes at least one pass and pumps for the full time, whether or not anything was
    // pending.
    do {
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        wxMilliSleep(2);
    } while (wxGetLocalTimeMillis() < einde);
}

void VensterTest::werkBij() {
    // Runs update-UI handlers now, so enabled and checked states are current without waiting for
    // idle time.
    v->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    if (wxToolBar* balk = v->GetToolBar())
        balk->UpdateWindowUI(wxUPDATE_UI_RECURSE);
}

// What the pane shows once the lines that wait for its next insert are in.
wxString VensterTest::log() const {
    v->toonLog();
    return logVenster()->GetValue();
}

wxArrayString VensterTest::logRegels() const {
    // Text after the last newline is dropped before splitting: "a\nb\n" gives "a" and "b". Escape
    // 0 keeps backslashes literal.
    return wxSplit(log().BeforeLast('\n'), '\n', 0);
}

wxString VensterTest::laatsteRegel() const {
    const wxArrayString r = logRegels();
    return r.empty() ? wxString() : r.Last();
}

wxColour VensterTest::kleurVan(const wxString& tekst) const {
    const wxString inhoud = log(); // inserts what waits
    const int plaats = inhoud.Find(tekst);
    if (plaats == wxNOT_FOUND)
        return wxNullColour;
    wxTextAttr stijl;
    // Reads the style one character into the match.
    logVenster()->GetStyle(plaats + 1, stijl);
    return stijl.GetTextColour();
}

// The event goes straight to the frame, then the call waits for any probe work it started.
void VensterTest::menu(int id) {
    wxCommandEvent e(wxEVT_MENU, id);
    e.SetEventObject(v);
    v->ProcessWindowEvent(e);
    wachtOpWerk();
}

void VensterTest::knop(wxWindow* knop) {
    wxCommandEvent e(wxEVT_BUTTON, knop->GetId());
    e.SetEventObject(knop);
    knop->ProcessWindowEvent(e);
    wachtOpWerk();
}

void VensterTest::wachtOpWerk() {
    // Allows up to 30 s; a missing window counts as done.
    EXPECT_TRUE(wachtOp([this] { return !v || !v->bezig(); }, 30000)) << "probe work still runs";
}

void VensterTest::wissel(wxWindow* toggle, bool waarde) {
    // The value is set before the event in this and the input helpers below, so a handler that
    // reads the control sees the new state. Unlike menu and knop, typ, zet, vink, kies and
    // kiesBestand do not wait for probe work.
    auto* t = static_cast<wxToggleButton*>(toggle);
    t->SetValue(waarde);
    wxCommandEvent e(wxEVT_TOGGLEBUTTON, t->GetId());
    e.SetInt(waarde);
    e.SetEventObject(t);
    t->ProcessWindowEvent(e);
    wachtOpWerk();
}

wxMenu* VensterTest::recentToolMenu() const {
    wxToolBarToolBase* tool = v->GetToolBar()->FindById(wxID_PREVIEW);
    // Null when no tool with wxID_PREVIEW is on the toolbar.
    return tool ? tool->GetDropdownMenu() : nullptr;
}

void VensterTest::typ(wxTextEntry* veld, wxWindow* venster, const wxString& tekst) {
    // ChangeValue raises no text event, so one is sent by hand.
    veld->ChangeValue(tekst);
    wxCommandEvent e(wxEVT_TEXT, venster->GetId());
    e.SetString(tekst);
    e.SetEventObject(venster);
    venster->ProcessWindowEvent(e);
}

void VensterTest::zet(wxSpinCtrl* invoer, int waarde) {
    invoer->SetValue(waarde);
    wxSpinEvent e(wxEVT_SPINCTRL, invoer->GetId());
    // Sends the value the control holds after SetValue, not the one requested.
    e.SetInt(invoer->GetValue());
    e.SetEventObject(invoer);
    invoer->ProcessWindowEvent(e);
}

void VensterTest::vink(wxCheckBox* vakje, bool aan) {
    vakje->SetValue(aan);
    wxCommandEvent e(wxEVT_CHECKBOX, vakje->GetId());
    e.SetInt(aan);
    e.SetEventObject(vakje);
    vakje->ProcessWindowEvent(e);
}

void VensterTest::vink(wxCheckListBox* lijst, unsigned regel, bool aan) {
    lijst->Check(regel, aan);
    wxCommandEvent e(wxEVT_CHECKLISTBOX, lijst->GetId());
    e.SetInt(static_cast<int>(regel));
    e.SetEventObject(lijst);
    lijst->ProcessWindowEvent(e);
}

void VensterTest::kies(wxChoice* keuze, int index) {
    keuze->SetSelection(index);
    wxCommandEvent e(wxEVT_CHOICE, keuze->GetId());
    e.SetInt(index);
    e.SetEventObject(keuze);
    keuze->ProcessWindowEvent(e);
}

void VensterTest::kies(wxRadioBox* keuze, int index) {
    keuze->SetSelection(index);
    wxCommandEvent e(wxEVT_RADIOBOX, keuze->GetId());
    e.SetInt(index);
    e.SetEventObject(keuze);
    keuze->ProcessWindowEvent(e);
}

void VensterTest::kiesBestand(wxFilePickerCtrl* kiezer, const wxString& pad) {
    kiezer->SetPath(pad);
    wxFileDirPickerEvent e(wxEVT_FILEPICKER_CHANGED, kiezer, kiezer->GetId(), pad);
    kiezer->ProcessWindowEvent(e);
}

wxString VensterTest::instellingenTekst() const {
    return wxString::FromUTF8(leesBestand(thuis + "/.Wendlow").c_str());
}

Simulator::Simulator(const std::string& tekst) {
    char sjabloon[] = "/tmp/wendlow-simXXXXXX";
    map = mkdtemp(sjabloon);
    setenv("WENDLOW_JLINK_LIB", SIM_LIB, 1);
    setenv("JLINKSIM_STATE", map.utf8_str(), 1);
    configuratie(tekst);
}

Simulator::~Simulator() {
    unsetenv("WENDLOW_JLINK_LIB");
    unsetenv("JLINKSIM_STATE");
    unsetenv("JLINKSIM_CONFIG");
    wxFileName::Rmdir(map, wxPATH_RMDIR_RECURSIVE);
}

void Simulator::configuratie(const std::string& tekst) {
    // A new name each time, so the simulator sees a new configuration.
    static int teller = 0;
    // The counter is shared by all simulators in the run: the first call writes sim1.ini, the next
    // sim2.ini.
    const wxString pad = map + wxString::Format("/sim%d.ini", ++teller);
    schrijfBestand(pad, tekst);
    setenv("JLINKSIM_CONFIG", pad.utf8_str(), 1);
}

// Reads calls.log from the simulator's state folder.
std::string Simulator::calls() const {
    return leesBestand(map + "/calls.log");
}

std::string Simulator::flash(const char* bestand) const {
    return leesBestand(map + "/" + bestand);
}

wxString instellingenVoor(const wxString& device, bool swd, const wxString& extra,
                          const wxString& beeld) {
    wxString tekst = "[Configuratie]\n";
    // The extra lines may name a tool location of their own.
    for (const auto& [sleutel, waarde] : {std::pair<wxString, wxString>{"SeggerDir", SEGGER},
                                          {"ARMDir", TOOLCHAIN},
                                          {"DDDpad", "/usr/bin/ddd"}})
        if (!extra.Contains(sleutel + "="))
            tekst << sleutel << "=" << waarde << "\n";
    // Always describes exactly one target; swd selects DebugInterface0=1, otherwise 0.
    tekst << extra << "\n"
          << "[Configuratie/Targets]\n"
          << "NumberOfTargets=1\n"
          << "DebugTarget0=" << device << "\n"
          << "CPUFreq0=72000000\n"
          << "DebugInterface0=" << (swd ? "1" : "0") << "\n"
          << "BestandPad0=" << beeld << "\n"
          << "SerNumberID0=123456789\n";
    return tekst;
}

KleineSchijf::KleineSchijf(unsigned kib) {
    char sjabloon[] = "/tmp/wendlow-schijfXXXXXX";
    map = mkdtemp(sjabloon);
    const std::string opties = "size=" + std::to_string(kib) + "k";
    // Mounting needs privilege; on failure map stays an ordinary empty folder and reden holds the
    // reason.
    if (mount("tmpfs", map.fn_str(), "tmpfs", 0, opties.c_str()) != 0)
        reden = wxString::Format("mounting a tmpfs is not allowed here (%s)", strerror(errno));
}

KleineSchijf::~KleineSchijf() {
    if (gemount())
        umount2(map.fn_str(), MNT_DETACH);
    wxFileName::Rmdir(map, wxPATH_RMDIR_RECURSIVE);
}

void KleineSchijf::vul() {
    std::ofstream vulsel((map + "/vulsel").fn_str(), std::ios::binary);
    const std::string blok(1024, 'v');
    // Writes 1 KiB blocks, flushing each so a full disk fails the stream at once; stops at the
    // first failed write or after 100000 blocks.
    for (int i = 0; i < 100000 && vulsel.write(blok.data(), blok.size()); ++i)
        vulsel.flush();
}
