/*
 * Builds the debug panel: GDB server port and option controls, plus toggle buttons that start and
 * stop a GDB server process, a DDD frontend and two SWO socket clients. The option controls are
 * tied to configuration fields through koppel. The buttons and the window's menu commands reach
 * the same start/stop handlers. gdbServer and ddd each tie a process to its button, the model's
 * running flag and the process pump; their output is drained by the pump and on idle, and their
 * end arrives as wxEVT_END_PROCESS. The SWO clients connect to the GDB server's formatted and raw
 * ports. Socket events feed text lines to the formatted page and bytes to the raw trace decoder,
 * and the per-stream state is reset whenever a client closes.
 */
#include "gui/panelen/debugPaneel.h"
#include "gui/panelen/rauwSpoor.h"
#include "gui/widgets/toegankelijk.h"
#include "gui/ids.h"
#include "gui/widgets/logDoel.h"
#include "gui/widgets/regelPaneel.h"
#include "tools/jlinkProcess.h"
#include "tools/poort.h"

#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

namespace {
// At most this much is taken per notification, in reads of up to 64 KiB, so a
// flood of trace cannot freeze the window; the rest raises the next
// notification.
const size_t maximumPerMelding = 32 * 1024;
} // namespace

// The port spin control accepts 1024 to 10000 and starts at 2331. gdbServer and ddd get their
// button, the reporter, the model, their running flag in Model::Lopend, the pump, and two sets of
// labels and messages.
DebugPaneel::DebugPaneel(wxWindow* ouder, Omgeving& omgeving, ProcesPomp& pomp, SwoPaginas paginas)
    : Paneel(ouder, omgeving), poortLabel(new wxStaticText(this, wxID_ANY, _("Port :"))),
      gdbPoortInvoer(new wxSpinCtrl(this, ID_GDB_POORT, "2331", wxDefaultPosition, wxDefaultSize,
                                    wxSP_ARROW_KEYS, 1024, 10000)),
      gdbLocalhostKeuze(new wxCheckBox(this, ID_GDB_LOCALHOST, _("Localhost only"))),
      gdbStartHaltKeuze(new wxCheckBox(this, ID_GDB_START_HALT, _("Halt target on GDB start"))),
      gdbVerifyKeuze(new wxCheckBox(this, ID_GDB_VERIFY, _("Verify Download"))),
      gdbSilentKeuze(new wxCheckBox(this, ID_GDB_SILENT, _("GDB server is silent"))),
      gdbSingleRunKeuze(new wxCheckBox(this, ID_GDB_SINGLE_RUN, _("GDB Server does a single run"))),
      gdbServerKnop(new wxToggleButton(this, ID_GDB_SERVER, _("Start GDB server"))),
      gdbSwoClientKnop(new wxToggleButton(this, ID_GDB_SWO_CLIENT, _("Start GDB SWO client"))),
      dddKnop(new wxToggleButton(this, ID_DDD, _("Start DDD frontend"))), paginas(paginas),
      pomp(pomp), gdbServer(gdbServerKnop, melder(), model(), &Model::Lopend::gdbServer, pomp,
                            {_("Start GDB Server"), _("JLink GDB server session ceased"),
                             _("JLink GDB server session terminated.")},
                            {_("Start Debugging"), _("Debugging session ceased"),
                             _("Debugging session terminated.")}),
      ddd(dddKnop, melder(), model(), &Model::Lopend::ddd, pomp,
          {_("Start DDD Frontend"), _("DDD session ceased"), _("DDD session terminated.")},
          {_("Start DDD Frontend"), _("DDD session ceased"), _("DDD session terminated.")}) {
    gdbPoortInvoer->SetToolTip(_("This is the remote server port number that the GDB server "
                                 "serves at. Segger default is 2331"));
    gdbServerKnop->SetToolTip(_("Start the external JLink GDB server"));
    // The spin control's label is a separate static text, so screen readers get its name this way.
    geefToegankelijkeNaam(gdbPoortInvoer, _("GDB server port"));
    gdbSwoClientKnop->SetToolTip(_("Start the SWO client for the GDB Server"));

    auto* gdb = groep(_("J-Link GDB Server"), wxVERTICAL);
    auto* poortRij = new wxBoxSizer(wxHORIZONTAL);
    poortRij->Add(poortLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, rand);
    poortRij->Add(gdbPoortInvoer, 1, wxALL, rand);
    gdb->Add(poortRij, 0, wxEXPAND);
    // The check boxes and the three toggle buttons are stacked in this order under the port row.
    for (wxWindow* w : std::initializer_list<wxWindow*>{
             gdbLocalhostKeuze, gdbStartHaltKeuze, gdbVerifyKeuze, gdbSilentKeuze,
             gdbSingleRunKeuze, gdbServerKnop, gdbSwoClientKnop, dddKnop})
        gdb->Add(w, 0, wxALL | wxEXPAND, rand);
    SetSizer(gdb);

    using W = instellingen::ConfiguratieWaarden;
    koppel(gdbPoortInvoer, &W::Debugpoort);
    koppel(gdbLocalhostKeuze, &W::DebugLocalhost);
    koppel(gdbStartHaltKeuze, &W::GDBStartTargetHalt);
    koppel(gdbVerifyKeuze, &W::GDBVerifyAan);
    koppel(gdbSilentKeuze, &W::GDBSilentRun);
    koppel(gdbSingleRunKeuze, &W::GDBSingleRun);

    // The buttons send toggle events with the same ids that the menu items use, so one handler
    // serves both. The handlers never look at the event.
    Bind(wxEVT_TOGGLEBUTTON, &DebugPaneel::startStopGDBHandler, this, ID_GDB_SERVER);
    Bind(wxEVT_TOGGLEBUTTON, &DebugPaneel::startGDBSwoHandler, this, ID_GDB_SWO_CLIENT);
    Bind(wxEVT_TOGGLEBUTTON, &DebugPaneel::startStopDDDHandler, this, ID_DDD);
    // Processes are created with this panel as handler and these ids, which routes their end
    // events here.
    Bind(wxEVT_END_PROCESS, &DebugPaneel::onGDBServerProcessTerm, this, ID_GDB_PROCES);
    Bind(wxEVT_END_PROCESS, &DebugPaneel::onDDDProcessTerm, this, ID_DDD_PROCES);
    Bind(wxEVT_SOCKET, &DebugPaneel::gdbFormattedSwoSocketHandler, this, ID_SWO_FORMATTED_SOCKET);
    Bind(wxEVT_SOCKET, &DebugPaneel::gdbRawSwoSocketHandler, this, ID_SWO_RAUW_SOCKET);
    // Skip lets other idle handlers run too. Output is drained on idle as well as by the pump.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
        e.Skip();
        gdbServerSTDIOHandler();
    });
    paginas.rauw->Bind(wxEVT_DATAVIEW_ITEM_CONTEXT_MENU, &DebugPaneel::swoRauwMenu, this);
    // The pump's connection is kept in aansluiting for as long as the panel lives.
    aansluiting = pomp.voegToe([this] { gdbServerSTDIOHandler(); });
}

DebugPaneel::~DebugPaneel() {
    // Notifications are switched off before the sockets go, so no socket event is aimed at the
    // destroyed panel.
    sluitSwoClients();
}

// Each pump takes a bounded amount per call (see leesRegels).
void DebugPaneel::gdbServerSTDIOHandler() {
    std::vector<wxString> regels;
    // Lines reach the log only when the server exists and returned some. Without an active log
    // target they are dropped.
    if (JLinkProcess* server = gdbServer.proces(); server && server->leesRegels(regels))
        if (LogVensterDoel* log = LogVensterDoel::actief())
            log->voegUitvoerToe(regels);
    // DDD's output is read and thrown away; it is never shown.
    if (JLinkProcess* debugger = ddd.proces())
        debugger->gooiUitvoerWeg();
}

void DebugPaneel::onGDBServerProcessTerm(wxProcessEvent& event) {
    // The last output of the ended server goes to the active log, if there is one.
    gdbServer.beeindigd(event, [](const std::vector<wxString>& r) {
        if (LogVensterDoel* log = LogVensterDoel::actief())
            log->voegUitvoerToe(r);
    });
}

void DebugPaneel::onDDDProcessTerm(wxProcessEvent& event) {
    ddd.beeindigd(event, nullptr);
}

void DebugPaneel::startStopGDBHandler(wxCommandEvent&) {
    // A running server is stopped whatever state the click left the button in.
    if (gdbServer.loopt()) {
        gdbServer.stop();
        return;
    }
    const instellingen::ConfiguratieWaarden& w = model().waarden();
    // A server left over from an earlier run (or anything else) on the port
    // would make the new one fail with a less helpful complaint.
    const auto gdbPoort = static_cast<uint16_t>(w.Debugpoort);
    if (poort::isBezet(gdbPoort, w.DebugLocalhost)) {
        // The click has already pressed the toggle button, so it is set back before giving up.
        gdbServerKnop->SetValue(false);
        gdbServerKnop->SetLabel(_("Start GDB server"));
        melder().fout(wxString::Format(_("Port %u is in use by another program (an earlier GDB "
                                         "server?)"),
                                       unsigned{gdbPoort}));
        return;
    }
    // The port values are cast to uint16_t. The serial number from leesUSBSerialID is passed as a
    // decimal string.
    auto* proces =
        new DebugServerProcess(this, ID_GDB_PROCES, w.Niceness, w.SeggerDir + "/JLinkGDBServer",
                               wxString::Format("%u", leesUSBSerialID(model(), melder())));
    proces->zetAdressen(w.DebugLocalhost, gdbPoort, static_cast<uint16_t>(w.SWORauwPoort),
                        static_cast<uint16_t>(w.SWOFormattedPoort));
    const DeviceConfig& t = model().huidigeTarget();
    const bool gelukt = proces->startServer(
        model().getypt().target, t.Endianess, t.DebugInterface != 0, true, w.GDBVerifyAan,
        w.GDBSingleRun, w.GDBSilentRun, model().huidigeSnelheid(), w.SWOMaskBits);
    // gestart receives the process whether or not it started, together with the labels and
    // messages for both outcomes.
    gdbServer.gestart(proces, gelukt, _("Stop GDB server"), _("JLink GDB server started"),
                      _("JLink GDB server session started."),
                      _("(Start Debug) Could not start GDB server."), _("Start GDB server"));
}

void DebugPaneel::startStopDDDHandler(wxCommandEvent&) {
    if (ddd.loopt()) {
        ddd.stop();
        return;
    }
    const instellingen::ConfiguratieWaarden& w = model().waarden();
    const DeviceConfig& t = model().huidigeTarget();
    // Debian ships the ARM debugger as gdb-multiarch.
    wxString debugger = w.ARMDir + "/bin/arm-none-eabi-gdb";
    if (!wxFileName::IsFileExecutable(debugger)) {
        wxPathList pad;
        pad.AddEnvList("PATH");
        if (const wxString multi = pad.FindAbsoluteValidPath("gdb-multiarch"); !multi.empty())
            debugger = multi;
    }
    auto* proces = new DebuggerProcess(this, ID_DDD_PROCES, w.Niceness, w.DDDpad, debugger);
    const bool gelukt = proces->startDebugger(t.GDBInitScript, wxFileName(t.BestandPad));
    ddd.gestart(proces, gelukt, _("Stop DDD Frontend"), _("DDD session started"),
                _("DDD session started."), _("(Start Debug) Could not start DDD Frontend."),
                _("Start DDD Frontend"));
}

// ------------------------------------------------------------- SWO clients

void DebugPaneel::zetSwoKnop(bool aan) {
    // The button and the model's running flag are set together, so they never disagree.
    gdbSwoClientKnop->SetValue(aan);
    gdbSwoClientKnop->SetLabel(aan ? _("Stop GDB SWO Client") : _("Start GDB SWO Client"));
    model().zetLopend(&Model::Lopend::swoClient, aan);
}

void DebugPaneel::sluitSwoClients() {
    // The loop goes over the addresses of both members, so nulling through them clears the
    // members. Destroy, not delete, is the wx way to dispose of a socket.
    for (wxSocketClient** client : {&gdbFormattedSwoClient, &gdbRawSwoClient}) {
        if (*client) {
            (*client)->Notify(false);
            (*client)->Destroy();
            *client = nullptr;
        }
    }
    // The next connection starts with no partial line and with "connected" not yet reported.
    swoFormattedStroom = SwoStroom{};
    swoRauwStroom = SwoStroom{};
}

void DebugPaneel::startGDBSwoHandler(wxCommandEvent&) {
    const instellingen::ConfiguratieWaarden& w = model().waarden();
    // Whether the formatted client exists decides the toggle direction. Its raw partner may
    // already be gone.
    if (gdbFormattedSwoClient) {
        sluitSwoClients();
        zetSwoKnop(false);
        paginas.formatted->AppendText(
            wxString::Format(_("GDB server SWO Formatted Client was disconnected from port %d\n"),
                             w.SWOFormattedPoort));
        paginas.rauw->AppendText(wxString::Format(
            _("GDB server SWO Raw Client was disconnected from port %d\n"), w.SWORauwPoort));
        return;
    }
    // A raw client left over from a session whose formatted partner was lost.
    sluitSwoClients();
    // Each connection is a stream of its own, decoded and counted afresh.
    paginas.spoor->begin(w.SWOMaskBits, false);
    auto verbind = [this](int id, int poort) {
        wxIPV4address adres;
        adres.Hostname("localhost");
        adres.Service(static_cast<unsigned short>(poort));
        // With wxSOCKET_NOWAIT, reads return at once with what is there. Connect(adres, false)
        // does not block, and its outcome arrives later as a connection or lost event.
        auto* client = new wxSocketClient(wxSOCKET_NOWAIT);
        client->SetEventHandler(*this, id);
        client->SetNotify(wxSOCKET_INPUT_FLAG | wxSOCKET_CONNECTION_FLAG | wxSOCKET_LOST_FLAG);
        client->Notify(true);
        client->Connect(adres, false);
        return client;
    };
    gdbFormattedSwoClient = verbind(ID_SWO_FORMATTED_SOCKET, w.SWOFormattedPoort);
    gdbRawSwoClient = verbind(ID_SWO_RAUW_SOCKET, w.SWORauwPoort);
    zetSwoKnop(true);
}

void DebugPaneel::swoSocketGebeurtenis(wxSocketEvent& event, wxSocketClient*& client,
                                       RegelPaneel* venster, int poort, SwoStroom& stroom,
                                       bool formatted) {
    wxSocketBase* socket = event.GetSocket();
    // Events of a client that was already closed may still be queued.
    if (!client || socket != client)
        return;
    // The formatted port carries text, the raw port the ITM packets of the
    // wire, decoded into lines per stimulus port.
    auto leesWatKlaarStaat = [&] {
        std::vector<wxString> regels;
        std::vector<char> buffer(64 * 1024);
        size_t gelezen = 0;
        // A read may return up to 64 KiB, so a pass can exceed the limit by one read. Example:
        // reads of 10 and then 30 KiB reach 40 KiB and stop the loop.
        while (gelezen < maximumPerMelding) {
            socket->Read(buffer.data(), buffer.size());
            const size_t n = socket->LastCount();
            if (n == 0)
                break;
            gelezen += n;
            if (formatted)
                stroom.tekst.voegToe(buffer.data(), n, regels);
            else
                paginas.spoor->voegToe(reinterpret_cast<const uint8_t*>(buffer.data()), n);
        }
        // Decoded lines are added once per notification rather than once per read.
        venster->voegRegelsToe(regels);
    };
    // The connected line comes first, also when data overtakes its event.
    auto meldVerbonden = [&] {
        if (stroom.verbondenGemeld)
            return;
        stroom.verbondenGemeld = true;
        venster->AppendText(
            wxString::Format(formatted ? _("GDB server SWO Formatted Client is connected on port "
                                           "%d\n")
                                       : _("GDB server SWO Raw Client is connected on port %d\n"),
                             poort));
    };
    switch (event.GetSocketEvent()) {
    case wxSOCKET_INPUT:
        meldVerbonden();
        leesWatKlaarStaat();
        break;
    case wxSOCKET_CONNECTION:
        meldVerbonden();
        break;
    case wxSOCKET_LOST:
        // The end of the trace may still be waiting to be read.
        leesWatKlaarStaat();
        if (formatted) {
            // A final line that had no newline is flushed here rather than lost.
            if (const wxString rest = stroom.tekst.rest(); !rest.empty())
                venster->voegRegelsToe({rest});
        } else {
            paginas.spoor->einde();
        }
        venster->AppendText(wxString::Format(
            formatted ? _("GDB server SWO Formatted Client was disconnected from port %d\n")
                      : _("GDB server SWO Raw Client was disconnected from port %d\n"),
            poort));
        // Only this client is closed; the other keeps running. client is a reference to the
        // member, so nulling it clears the member.
        client->Notify(false);
        client->Destroy();
        client = nullptr;
        stroom.tekst = RegelStroom{};
        stroom.verbondenGemeld = false;
        zetSwoKnop(false);
        break;
    default:
        melder().fout(_("Unknown socket event in SWO Socket interface"));
        break;
    }
}

void DebugPaneel::gdbFormattedSwoSocketHandler(wxSocketEvent& event) {
    // The port is read from the model at each event and is used only in messages.
    swoSocketGebeurtenis(event, gdbFormattedSwoClient, paginas.formatted,
                         model().waarden().SWOFormattedPoort, swoFormattedStroom, true);
}

void DebugPaneel::gdbRawSwoSocketHandler(wxSocketEvent& event) {
    swoSocketGebeurtenis(event, gdbRawSwoClient, paginas.rauw, model().waarden().SWORauwPoort,
                         swoRauwStroom, false);
}

// The raw pane's context menu: what the trace held besides its text.
void DebugPaneel::swoRauwMenu(wxDataViewEvent&) {
    wxMenu menu;
    menu.Append(ID_SWO_SAMENVATTING, _("Log trace summary"));
    menu.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { logSwoSamenvatting(); }, ID_SWO_SAMENVATTING);
    paginas.rauw->PopupMenu(&menu);
}

void DebugPaneel::logSwoSamenvatting() {
    // The summary is reported as a good line.
    melder().goed(paginas.spoor->samenvatting());
}
