// Starting and stopping the GDB server, the SWO viewer and DDD, copying
// their output into the panes, and handling their ends.
#include "tools/jlinkProcess.h"
#include "tools/poort.h"
#include "gui/ids.h"
#include "gui/widgets/logDoel.h"
#include "gui/widgets/regelPaneel.h"
#include "gui/venster.h"

#include <algorithm>
#include <wx/time.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filepicker.h>
#include <wx/spinctrl.h>
#include <wx/tglbtn.h>

// Each pump takes a bounded amount per call (see leesRegels); they run on
// every update of the panes and on the polling timer.
void JLinkVensterKlasse::pompGDBUitvoer() {
    // Lines are handed to logDoel only when leesRegels reports that it read something and a log
    // target exists.
    std::vector<wxString> regels;
    if (gdbServerProces && gdbServerProces->leesRegels(regels) && logDoel)
        logDoel->voegUitvoerToe(regels);
    // DDD's output is never shown; each pump discards it.
    if (dddProces)
        dddProces->gooiUitvoerWeg();
}

void JLinkVensterKlasse::pompSWOUitvoer() {
    std::vector<wxString> regels;
    // The SWO viewer's lines go to the formatted SWO pane rather than to the log.
    if (swoViewerProces && swoViewerProces->leesRegels(regels))
        swoFormattedVenster->voegRegelsToe(regels);
}

void JLinkVensterKlasse::extProcessTimerPollingEventHandler(wxTimerEvent&) {
    // Each timer tick pumps both the GDB server and the SWO viewer, whichever of them is running.
    pompGDBUitvoer();
    pompSWOUitvoer();
}

void JLinkVensterKlasse::meldGestopt(JLinkProcess* proces) {
    // A process that was stopped on purpose is kept here after its pointer is cleared, so the
    // end-of-process event can still find it by its group id.
    gestopteProcessen.push_back(proces);
}

template <class P>
void JLinkVensterKlasse::procesBeeindigd(
    wxProcessEvent& event, P*& huidig, wxToggleButton* knop,
    const std::function<void(const std::vector<wxString>&)>& toon, const wxString& label,
    const wxString& status, const wxString& regel) {
    // The toolkit disposes of the launcher once this event has been handled.
    event.Skip();
    // Stopped processes are matched by group id against the event's PID, because their owning
    // pointer was already set to null by stopGereedschap.
    auto gestopt = std::find_if(gestopteProcessen.begin(), gestopteProcessen.end(),
                                [&](JLinkProcess* p) { return p->geefGroep() == event.GetPid(); });
    JLinkProcess* proces = nullptr;
    if (gestopt != gestopteProcessen.end()) {
        proces = *gestopt;
        // Each stopped process is taken off the list once its end event arrives, whatever happens
        // next.
        gestopteProcessen.erase(gestopt);
        // A newer session of the same tool runs: its controls are not ours to reset.
        if (huidig)
            return;
    } else if (huidig && huidig->geefGroep() == event.GetPid()) {
        // The running process of this tool ended by itself or after a SIGKILL, so its pointer is
        // cleared here instead of in stopGereedschap.
        proces = huidig;
        huidig = nullptr;
    } else {
        // An end event that matches neither a stopped process nor the current one is ignored.
        return;
    }
    // What the tool wrote last is still in the pipes.
    std::vector<wxString> laatste;
    // The remaining output is read before the controls are reset, so the last lines appear in the
    // pane above the "terminated" message.
    proces->leesRest(laatste);
    if (toon)
        toon(laatste);
    // A tool that gives up at once says why here, not only on another page.
    wxString waarom;
    // The exit is reported only for a non-zero status within 3000 ms of the start. For example,
    // status 1 at 1200 ms produces the message, while status 1 at 5000 ms or status 0 at 800 ms
    // does not. The tool's last line serves as the reason, or "it wrote nothing" when that line is
    // empty.
    if (event.GetExitCode() != 0 && wxGetLocalTimeMillis() - proces->gestartOm() < 3000)
        waarom = wxString::Format(_("%s ended with exit status %d right after it started: %s"),
                                  proces->naam(), event.GetExitCode(),
                                  proces->laatsteRegel().empty() ? wxString(_("it wrote nothing."))
                                                                 : proces->laatsteRegel());

    gereedschapGestopt(knop, label, status, regel);
    // The error is printed after gereedschapGestopt, so it follows the "terminated" line in the
    // log.
    if (!waarom.empty())
        printFout(waarom);
}

// Any tool that ends stops the polling timer; the others' output still
// arrives through the idle-time polling.
void JLinkVensterKlasse::gereedschapGestopt(wxToggleButton* knop, const wxString& label,
                                            const wxString& status, const wxString& regel) {
    extProcessTimer.Stop();
    knop->SetValue(false);
    knop->SetLabel(label);
    zetStatus(status);
    printGoed(regel);
}

template <class P>
void JLinkVensterKlasse::stopGereedschap(P*& proces, wxToggleButton* knop, const wxString& label,
                                         const wxString& status, const wxString& regel) {
    // When stop() returns true, the process is moved to gestopteProcessen and the controls are
    // reset at once. When it returns false, the pointer stays set, and procesBeeindigd resets the
    // controls and clears the pointer when the end event arrives.
    const bool gestopt = proces->stop();
    wxLogDebug("gestopt = %d", gestopt ? 1 : 0);
    if (!gestopt)
        return; // SIGKILL was sent; the end-of-process handler follows
    meldGestopt(proces);
    proces = nullptr;
    gereedschapGestopt(knop, label, status, regel);
}

template <class P>
void JLinkVensterKlasse::startMislukt(P*& proces, wxToggleButton* knop, const wxString& label,
                                      const wxString& fout) {
    // The object is deleted and its pointer cleared, so the next click on the button tries a fresh
    // start.
    delete proces;
    proces = nullptr;
    knop->SetValue(false);
    knop->SetLabel(label);
    printFout(fout);
}

void JLinkVensterKlasse::onGDBServerProcessTerm(wxProcessEvent& event) {
    procesBeeindigd(
        event, gdbServerProces, gdbServerKnop,
        [this](const std::vector<wxString>& r) {
            if (logDoel)
                logDoel->voegUitvoerToe(r);
        },
        _("Start Debugging"), _("Debugging session ceased"), _("Debugging session terminated."));
}

void JLinkVensterKlasse::onDDDProcessTerm(wxProcessEvent& event) {
    // DDD has no output pane, so no display callback is passed and its remaining output is not
    // shown.
    procesBeeindigd(event, dddProces, dddKnop, nullptr, _("Start DDD Frontend"),
                    _("DDD session ceased"), _("DDD session terminated."));
}

void JLinkVensterKlasse::onSWOProcessTerm(wxProcessEvent& event) {
    procesBeeindigd(
        event, swoViewerProces, swoViewerKnop,
        [this](const std::vector<wxString>& r) { swoFormattedVenster->voegRegelsToe(r); },
        _("Start Listening"), _("SWO Viewer session ceased"), _("SWO Viewer session terminated."));
}

void JLinkVensterKlasse::startStopGDBHandler(wxCommandEvent&) {
    // The same button toggles the tool: with a running process it stops it, and otherwise it
    // starts a new one.
    if (gdbServerProces) {
        stopGereedschap(gdbServerProces, gdbServerKnop, _("Start GDB Server"),
                        _("JLink GDB server session ceased"),
                        _("JLink GDB server session terminated."));
        return;
    }
    // A server left over from an earlier run (or anything else) on the port
    // would make the new one fail with a less helpful complaint.
    const auto gdbPoort = static_cast<uint16_t>(gdbPoortInvoer->GetValue());
    // The port is tested on the address chosen in gdbLocalhostKeuze; when it is busy the button is
    // reset and nothing is started.
    if (poort::isBezet(gdbPoort, gdbLocalhostKeuze->GetValue())) {
        gdbServerKnop->SetValue(false);
        gdbServerKnop->SetLabel(_("Start GDB server"));
        printFout(wxString::Format(_("Port %u is in use by another program (an earlier GDB "
                                     "server?)"),
                                   unsigned{gdbPoort}));
        return;
    }
    gdbServerProces =
        new DebugServerProcess(this, ID_GDB_PROCES, Niceness, SeggerDir + "/JLinkGDBServer",
                               wxString::Format("%u", leesUSBSerialID()));
    gdbServerProces->zetAdressen(gdbLocalhostKeuze->GetValue(), gdbPoortInvoer->GetValue(),
                                 swoRauwPoortInvoer->GetValue(),
                                 swoFormattedPoortInvoer->GetValue());
    if (gdbServerProces->startServer(targetKeuze->GetValue(), endianKeuze->GetSelection() != 0,
                                     debugInterfaceKeuze->GetSelection() != 0, true,
                                     gdbVerifyKeuze->GetValue(), gdbSingleRunKeuze->GetValue(),
                                     gdbSilentKeuze->GetValue(), huidigeSnelheid,
                                     leesSWOMaskBits())) {
        printGoed(_("JLink GDB server session started."));
        gdbServerKnop->SetLabel(_("Stop GDB server"));
        gdbServerKnop->SetValue(true);
        zetStatus(_("JLink GDB server started"));
        // The timer polls output every 500 ms while a tool runs; gereedschapGestopt stops it
        // again.
        extProcessTimer.Start(500);
    } else {
        startMislukt(gdbServerProces, gdbServerKnop, _("Start GDB server"),
                     _("(Start Debug) Could not start GDB server."));
    }
}

void JLinkVensterKlasse::startStopDDDHandler(wxCommandEvent&) {
    if (dddProces) {
        stopGereedschap(dddProces, dddKnop, _("Start DDD Frontend"), _("DDD session ceased"),
                        _("DDD session terminated."));
        return;
    }
    // The debugger is taken from the stored ARM directory, under bin/arm-none-eabi-gdb.
    const wxString debugger = ARMDir + "/bin/arm-none-eabi-gdb";
    const wxFileName beeld(bestandKiezer->GetPath());
    dddProces = new DebuggerProcess(this, ID_DDD_PROCES, Niceness, DDDpad, debugger);
    if (dddProces->startDebugger(gdbInitScriptKiezer->GetPath(), beeld)) {
        printGoed(_("DDD session started."));
        dddKnop->SetLabel(_("Stop DDD Frontend"));
        dddKnop->SetValue(true);
        zetStatus(_("DDD session started"));
        extProcessTimer.Start(500);
    } else {
        startMislukt(dddProces, dddKnop, _("Start DDD Frontend"),
                     _("(Start Debug) Could not start DDD Frontend."));
    }
}

void JLinkVensterKlasse::startStopSWOHandler(wxCommandEvent&) {
    if (swoViewerProces) {
        stopGereedschap(swoViewerProces, swoViewerKnop, _("Start Listening"),
                        _("SWO Viewer session ceased"), _("SWO Viewer session terminated."));
        return;
    }
    auto terugzetten = [this] {
        swoViewerKnop->SetValue(false);
        swoViewerKnop->SetLabel(_("Start Listening"));
    };
    // A mask of zero means no ITM channel is checked, so the viewer is not started.
    if (leesSWOMaskBits() == 0) {
        terugzetten();
        printFout(_("No ITM Mask bits are set. The SWO Viewer process wil not start."));
        return;
    }
    if (!swoAutoSnelheidKeuze->GetValue() && aantalSwoSnelheden == 0) {
        // Asked of the library first, on the worker; the start goes on then.
        const auto cpu = static_cast<uint32_t>(huidigeTarget().CPUFreq);
        // Without automatic speed and with no speed list yet, the list is first fetched through
        // startOpdracht. The returned function stores the speeds and then calls startSWOViewer, so
        // the start continues only after the fetch.
        startOpdracht(0, wxString(), [this, cpu](ProbeSessie& s, Voortgang&) {
            const auto snelheden = s.swoSnelheden(cpu);
            return std::function<void()>([this, snelheden] {
                if (snelheden) {
                    // At most 512 speeds are copied into swoSnelheden. For example, 700 reported
                    // speeds give aantalSwoSnelheden 512. When no list comes back, the count stays
                    // 0 and startSWOViewer only warns.
                    aantalSwoSnelheden =
                        static_cast<uint32_t>(std::min<size_t>(snelheden->size(), 512));
                    std::copy_n(snelheden->begin(), aantalSwoSnelheden, swoSnelheden);
                }
                startSWOViewer();
            });
        });
        return;
    }
    startSWOViewer();
}

void JLinkVensterKlasse::startSWOViewer() {
    auto terugzetten = [this] {
        swoViewerKnop->SetValue(false);
        swoViewerKnop->SetLabel(_("Start Listening"));
    };
    if (!swoAutoSnelheidKeuze->GetValue()) {
        const uint32_t aantal = aantalSwoSnelheden;
        const uint32_t gekozen = static_cast<uint32_t>(swoSnelheidInvoer->GetValue());
        if (aantal == 0) {
            printWaarschuwing(_("SWO speeds have not yet been requested from JLink. Proceed with "
                                "selected speed value."));
        } else if (std::find(swoSnelheden, swoSnelheden + aantal, gekozen) ==
                   swoSnelheden + aantal) {
            toonSWOSnelheden();
            printWaarschuwing(_("SWO is available but your speed is not listed as a compatible "
                                "speed. Please check"));
            terugzetten();
            return;
        }
    }
    swoViewerProces =
        new SWOViewerProcess(this, ID_SWO_PROCES, Niceness, SeggerDir + "/JLinkSWOViewer");
    const int frequentie =
        swoAutoSnelheidKeuze->GetValue() ? -1 : swoSnelheidInvoer->GetValue() * 1000;
    if (swoViewerProces->startViewer(targetKeuze->GetValue(),
                                     static_cast<uint32_t>(cpuFreqInvoer->GetValue()),
                                     leesSWOMaskBits(), frequentie)) {
        extProcessTimer.Start(500);
        printGoed(_("SWO Viewer session started."));
        swoViewerKnop->SetValue(true);
        swoViewerKnop->SetLabel(_("Stop Listening"));
        zetStatus(_("SWO Viewer active"));
    } else {
        startMislukt(swoViewerProces, swoViewerKnop, _("Start Listening"),
                     _("(Start SWO Viewer) Could not start SWO Viewer."));
    }
}

void JLinkVensterKlasse::beeindigGereedschap() {
    // Stopped processes and running ones are all handed to loslaten. Afterwards the lists and
    // pointers are empty, so later end events match nothing in procesBeeindigd.
    sluitSwoClients();
    for (JLinkProcess* proces : gestopteProcessen)
        proces->loslaten();
    gestopteProcessen.clear();
    JLinkProcess* lopend[] = {gdbServerProces, dddProces, swoViewerProces};
    for (JLinkProcess* proces : lopend)
        if (proces)
            proces->loslaten();
    gdbServerProces = nullptr;
    dddProces = nullptr;
    swoViewerProces = nullptr;
}
