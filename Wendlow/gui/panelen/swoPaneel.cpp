/*
 * Drives SWO in two ways. One is the vendor's SWO viewer, run as an external process whose output
 * lines go to the formatted page. The other is a capture through the probe, whose byte stream is
 * fed to the raw page's decoder and can be saved. Ports, speed and the automatic-speed box are
 * bound to the configuration record, and the 32-entry channel list is kept in step with
 * SWOMaskBits in both directions. Before the viewer starts at a manual speed, the library's list
 * of accepted speeds is fetched on the worker if the model has none, and a known list must contain
 * the chosen speed. The capture's state is the stream id opname, which is set when the stream
 * starts and cleared only in opnameAfgelopen.
 */
#include "gui/panelen/swoPaneel.h"
#include "gui/widgets/toegankelijk.h"
#include "gui/ids.h"
#include "gui/panelen/rauwSpoor.h"
#include "gui/widgets/regelPaneel.h"
#include "jobs/stromen.h"
#include "jobs/taken.h"
#include "tools/jlinkProcess.h"
#include "wxBasis/veiligBestand.h"

#include <algorithm>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

// Ports may range from 1024 to 10000 and the speed from 10 to 100000 kHz. The viewer helper gets
// the toggle button, the model's Lopend::swoViewer flag and the pump, together with two sets of
// labels and messages.
SwoPaneel::SwoPaneel(wxWindow* ouder, Omgeving& omgeving, ProcesPomp& pomp, SwoPaginas paginas)
    : Paneel(ouder, omgeving), rauwPoortLabel(new wxStaticText(this, wxID_ANY, _("Raw port:"))),
      swoRauwPoortInvoer(new wxSpinCtrl(this, ID_SWO_RAUW_POORT, "2332", wxDefaultPosition,
                                        wxDefaultSize, wxSP_ARROW_KEYS, 1024, 10000)),
      formattedPoortLabel(new wxStaticText(this, wxID_ANY, _("Formatted port:"))),
      swoFormattedPoortInvoer(new wxSpinCtrl(this, ID_SWO_FORMATTED_POORT, "2333",
                                             wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                             1024, 10000)),
      snelheidLabel(new wxStaticText(this, wxID_ANY, _("Speed (kHz):"))),
      swoAutoSnelheidKeuze(new wxCheckBox(this, ID_SWO_AUTO_SNELHEID, _("Automatic"))),
      swoSnelheidInvoer(new wxSpinCtrl(this, ID_SWO_SNELHEID, "1000", wxDefaultPosition,
                                       wxDefaultSize, wxSP_ARROW_KEYS, 10, 100000)),
      swoKanalenLijst(new wxCheckListBox(this, ID_SWO_KANALEN)),
      swoSnelhedenKnop(new wxButton(this, ID_SWO_SNELHEDEN, _("Determine SWO speed values"))),
      swoViewerKnop(new wxToggleButton(this, ID_SWO_VIEWER, _("Start listening"))),
      swoOpnameKnop(new wxToggleButton(this, ID_SWO_OPNAME, _("Capture SWO through the probe"))),
      opnameBewarenKnop(new wxButton(this, ID_SWO_OPNAME_OPSLAAN, _("Save raw capture"))),
      paginas(paginas), swoViewer(swoViewerKnop, melder(), model(), &Model::Lopend::swoViewer, pomp,
                                  {_("Start Listening"), _("SWO Viewer session ceased"),
                                   _("SWO Viewer session terminated.")},
                                  {_("Start Listening"), _("SWO Viewer session ceased"),
                                   _("SWO Viewer session terminated.")}) {
    rauwPoortLabel->SetToolTip(_("Defines the port number where raw SWO information is sent to"));
    swoRauwPoortInvoer->SetToolTip(
        _("This is the localhost port number for Raw SWO output. (Default value=2332)"));
    formattedPoortLabel->SetToolTip(
        _("Defines the port number where formatted SWO information is sent to"));
    swoFormattedPoortInvoer->SetToolTip(
        _("This is the localhost port number for Formatted SWO output. (Default value=2333)"));
    swoKanalenLijst->SetToolTip(_("Select the SWO channels that will be listened on "));
    geefToegankelijkeNaam(swoRauwPoortInvoer, _("Raw port"));
    geefToegankelijkeNaam(swoFormattedPoortInvoer, _("Formatted port"));
    geefToegankelijkeNaam(swoSnelheidInvoer, _("Speed (kHz)"));
    swoViewerKnop->SetToolTip(_("Start the external JLink SWO viewer.\n Be advised to FIRST "
                                "connect using SWD before starting the viewer."));
    swoOpnameKnop->SetToolTip(_("While connected over SWD: the probe itself reads the SWO line "
                                "(no GDB server or viewer needed); the ticked channels are the "
                                "stimulus ports, the trace shows on the raw SWO page"));
    opnameBewarenKnop->SetToolTip(_("Save the bytes of the last capture as they came from the "
                                    "probe, for another decoder or wendlow-cli swo decode"));
    // One entry per ITM stimulus port, 32 in all: entry i stands for bit i of SWOMaskBits, both in
    // toonKanalen and in the check handler below.
    for (int i = 0; i < 32; ++i)
        swoKanalenLijst->Append(wxString::Format("Channel %d", i));

    auto* swo = groep(_("J-Link SWO Viewer"), wxVERTICAL);
    // Two columns, labels on the left and fields on the right; column 1 grows, so the fields take
    // any extra width.
    auto* rooster = new wxFlexGridSizer(3, 2, 0, 0);
    rooster->Add(rauwPoortLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, rand);
    rooster->Add(swoRauwPoortInvoer, 0, wxALL | wxEXPAND, rand);
    rooster->Add(formattedPoortLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, rand);
    rooster->Add(swoFormattedPoortInvoer, 0, wxALL | wxEXPAND, rand);
    rooster->Add(snelheidLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, rand);
    auto* snelheidRij = new wxBoxSizer(wxHORIZONTAL);
    snelheidRij->Add(swoAutoSnelheidKeuze, 0, wxALL | wxALIGN_CENTER_VERTICAL, rand);
    snelheidRij->Add(swoSnelheidInvoer, 1, wxALL, rand);
    rooster->Add(snelheidRij, 0, wxEXPAND);
    rooster->AddGrowableCol(1);
    swo->Add(rooster, 0, wxEXPAND);
    swo->Add(swoKanalenLijst, 1, wxALL | wxEXPAND, rand);
    auto* knoppen = new wxBoxSizer(wxVERTICAL);
    knoppen->Add(swoSnelhedenKnop, 0, wxALL | wxEXPAND, rand);
    knoppen->Add(swoViewerKnop, 0, wxALL | wxEXPAND, rand);
    auto* opnameRij = new wxBoxSizer(wxHORIZONTAL);
    opnameRij->Add(swoOpnameKnop, 1, wxRIGHT, rand);
    opnameRij->Add(opnameBewarenKnop, 0);
    knoppen->Add(opnameRij, 0, wxALL | wxEXPAND, rand);
    swo->Add(knoppen, 0, wxEXPAND);
    SetSizer(swo);

    using W = instellingen::ConfiguratieWaarden;
    koppel(swoRauwPoortInvoer, &W::SWORauwPoort);
    koppel(swoFormattedPoortInvoer, &W::SWOFormattedPoort);
    koppel(swoSnelheidInvoer, &W::SWOFrequency);
    koppel(swoAutoSnelheidKeuze, &W::SWOAutoSnelheid);
    // The list is filled from the model once now and again on every settings change, so a mask
    // changed elsewhere also shows here.
    toonKanalen();
    luister([this](Model::Wijziging w) {
        if (w == Model::Wijziging::Instellingen)
            toonKanalen();
    });
    swoKanalenLijst->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent&) {
        // The whole mask is rebuilt from every box rather than one bit being flipped; for example,
        // channels 0 and 3 ticked give 0x9.
        uint32_t masker = 0;
        for (unsigned i = 0; i < 32 && i < swoKanalenLijst->GetCount(); ++i)
            if (swoKanalenLijst->IsChecked(i))
                masker |= 1u << i;
        model().wijzigWaarden([masker](auto& w) { w.SWOMaskBits = masker; });
    });

    Bind(wxEVT_BUTTON, &SwoPaneel::bepaalSWOSnelhedenHandler, this, ID_SWO_SNELHEDEN);
    Bind(wxEVT_TOGGLEBUTTON, &SwoPaneel::startStopSWOHandler, this, ID_SWO_VIEWER);
    Bind(wxEVT_END_PROCESS, &SwoPaneel::onSWOProcessTerm, this, ID_SWO_PROCES);
    Bind(wxEVT_TOGGLEBUTTON, &SwoPaneel::swoOpnameHandler, this, ID_SWO_OPNAME);
    Bind(wxEVT_BUTTON, &SwoPaneel::bewaarOpnameHandler, this, ID_SWO_OPNAME_OPSLAAN);
    // Whether there is a capture to save is the trace's own state.
    Bind(
        wxEVT_UPDATE_UI,
        [this](wxUpdateUIEvent& e) { e.Enable(!this->paginas.spoor->opname().empty()); },
        ID_SWO_OPNAME_OPSLAAN);
    // Skip lets other idle handlers run too; the viewer's output is polled here and also through
    // the pump hook below.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
        e.Skip();
        swoServerSTDIOHandler();
    });
    // The returned connection is kept in aansluiting for as long as the panel holds it.
    aansluiting = pomp.voegToe([this] { swoServerSTDIOHandler(); });
}

void SwoPaneel::toonKanalen() {
    const uint32_t masker = model().waarden().SWOMaskBits;
    // Only a box whose state differs from its bit is changed; boxes that already match are left
    // alone.
    for (unsigned i = 0; i < 32; ++i)
        if (swoKanalenLijst->IsChecked(i) != (((masker >> i) & 1u) != 0))
            swoKanalenLijst->Check(i, (masker >> i) & 1u);
}

void SwoPaneel::swoServerSTDIOHandler() {
    std::vector<wxString> regels;
    // Nothing happens while no viewer process exists or while leesRegels returns false; read lines
    // are appended in the order they came.
    if (JLinkProcess* viewer = swoViewer.proces(); viewer && viewer->leesRegels(regels))
        paginas.formatted->voegRegelsToe(regels);
}

void SwoPaneel::onSWOProcessTerm(wxProcessEvent& event) {
    // The end event goes to the viewer helper, which can hand lines back through the lambda to the
    // formatted page.
    swoViewer.beeindigd(
        event, [this](const std::vector<wxString>& r) { paginas.formatted->voegRegelsToe(r); });
}

// Called on every path where the viewer does not start, so that the toggle does not stay pressed
// with a label that says it runs.
void SwoPaneel::zetKnopTerug() {
    swoViewerKnop->SetValue(false);
    swoViewerKnop->SetLabel(_("Start Listening"));
}

void SwoPaneel::showSWOInfo() {
    // Speeds already stored in the model are listed at once, without asking the library.
    if (model().swoSnelheden()) {
        toonSWOSnelheden();
        return;
    }
    const DeviceConfig& t = model().huidigeTarget();
    const auto cpu = static_cast<uint32_t>(t.CPUFreq);
    // The device name and clock are captured by value, so a result is stored under the target that
    // was current when it was asked for. A failed query stores nothing, yet toonSWOSnelheden still
    // runs and then prints nothing if the model has no list.
    taken().start(taken::swoSnelheden(cpu,
                                      [this, device = t.DebugTarget,
                                       cpu](const Uitkomst<taken::SwoSnelheden>& snelheden) {
                                          if (snelheden)
                                              model().bewaarSwoSnelheden(device, cpu, *snelheden);
                                          toonSWOSnelheden();
                                      }),
                  this);
}

void SwoPaneel::toonSWOSnelheden() {
    const auto snelheden = model().swoSnelheden();
    // A missing list and an empty list both print nothing, not even the heading.
    if (!snelheden || snelheden->empty())
        return;
    melder().goed(_("Listing all accepted SWO frequencies :"));
    // For example, a list {4500, 2250} prints two lines: Speed[0] = 4500 kHz and Speed[1] = 2250
    // kHz.
    for (size_t i = 0; i < snelheden->size(); ++i)
        melder().goed(wxString::Format(_("SWO Speed[%u] = %u kHz."), static_cast<unsigned>(i),
                                       (*snelheden)[i]));
}

void SwoPaneel::bepaalSWOSnelhedenHandler(wxCommandEvent&) {
    showSWOInfo();
}

void SwoPaneel::startStopSWOHandler(wxCommandEvent&) {
    // A press while the viewer runs stops it; the rest of this method is the start path.
    if (swoViewer.loopt()) {
        swoViewer.stop();
        return;
    }
    // With a zero mask the start is refused and the toggle is put back.
    if (leesSWOMaskBits() == 0) {
        zetKnopTerug();
        melder().fout(_("No ITM Mask bits are set. The SWO Viewer process wil not start."));
        return;
    }
    // Only a manual speed needs the library's list. With automatic speed, or with a list already
    // known, the viewer starts at once.
    if (!model().waarden().SWOAutoSnelheid && !model().swoSnelheden()) {
        // Asked of the library first, on the worker; the start goes on then.
        const DeviceConfig& t = model().huidigeTarget();
        const auto cpu = static_cast<uint32_t>(t.CPUFreq);
        // If the job cannot be started, the toggle is put back. Otherwise startSWOViewer runs from
        // the callback even when the query failed, and it then warns that no list is known.
        if (!taken().start(taken::swoSnelheden(cpu,
                                               [this, device = t.DebugTarget, cpu](
                                                   const Uitkomst<taken::SwoSnelheden>& snelheden) {
                                                   if (snelheden)
                                                       model().bewaarSwoSnelheden(device, cpu,
                                                                                  *snelheden);
                                                   startSWOViewer();
                                               }),
                           this))
            zetKnopTerug();
        return;
    }
    startSWOViewer();
}

void SwoPaneel::startSWOViewer() {
    const instellingen::ConfiguratieWaarden& w = model().waarden();
    // The speed check applies only to a manual speed; with automatic speed the viewer is started
    // without it.
    if (!w.SWOAutoSnelheid) {
        const auto snelheden = model().swoSnelheden();
        const auto gekozen = static_cast<uint32_t>(w.SWOFrequency);
        // An unknown list only warns and then goes on. A known list that lacks the chosen speed
        // aborts the start and lists what is accepted; for example, 1000 against {4500, 2250} is
        // refused.
        if (!snelheden || snelheden->empty()) {
            melder().waarschuwing(_("SWO speeds have not yet been requested from JLink. Proceed "
                                    "with selected speed value."));
        } else if (std::find(snelheden->begin(), snelheden->end(), gekozen) == snelheden->end()) {
            toonSWOSnelheden();
            melder().waarschuwing(_("SWO is available but your speed is not listed as a "
                                    "compatible speed. Please check"));
            zetKnopTerug();
            return;
        }
    }
    auto* proces =
        new SWOViewerProcess(this, ID_SWO_PROCES, w.Niceness, w.SeggerDir + "/JLinkSWOViewer");
    // -1 is passed when automatic speed is set; otherwise the kHz value becomes Hz, so 1000 kHz
    // gives 1000000.
    const int frequentie = w.SWOAutoSnelheid ? -1 : w.SWOFrequency * 1000;
    const bool gelukt = proces->startViewer(model().getypt().target,
                                            static_cast<uint32_t>(model().huidigeTarget().CPUFreq),
                                            leesSWOMaskBits(), frequentie);
    // The process is passed to gestart whether or not it started, together with the flag and the
    // labels and messages for each outcome.
    swoViewer.gestart(proces, gelukt, _("Stop Listening"), _("SWO Viewer active"),
                      _("SWO Viewer session started."),
                      _("(Start SWO Viewer) Could not start SWO Viewer."), _("Start Listening"));
}

// ------------------------------------------------------ capture by the probe

void SwoPaneel::swoOpnameHandler(wxCommandEvent&) {
    // A press while a capture runs only asks the stream to stop; the button is reset later, when
    // the end callback runs opnameAfgelopen.
    if (opname) {
        swoOpnameKnop->SetValue(true); // until the capture has really ended
        taken().stopStroom(opname);
        return;
    }
    const instellingen::ConfiguratieWaarden& w = model().waarden();
    // The mask is read straight from the model, as in leesSWOMaskBits; zero channels gives nothing
    // to capture.
    if (w.SWOMaskBits == 0) {
        swoOpnameKnop->SetValue(false);
        melder().fout(_("No ITM Mask bits are set: tick the stimulus channels to capture."));
        return;
    }
    taken::SwoOpnameOpties o;
    o.cpuFrequentie = static_cast<uint32_t>(model().huidigeTarget().CPUFreq);
    // 0 is passed when automatic speed is set, otherwise the typed speed in kHz as it stands,
    // together with alleenKhz.
    o.snelheid = w.SWOAutoSnelheid ? 0 : static_cast<uint32_t>(w.SWOFrequency);
    o.alleenKhz = true;
    o.poortMasker = w.SWOMaskBits;
    // The raw page's decoder is started with the same port mask before the stream exists, so it is
    // ready for the first chunk; opnameBytes restarts at zero for the end message.
    paginas.spoor->begin(o.poortMasker, true);
    opnameBytes = 0;
    opname = taken().startStroom(
        taken::swoOpname(
            o,
            [this](std::vector<uint8_t> bytes) {
                // Every chunk is counted, also after the kept capture is full, so the end message
                // gives all the bytes received.
                opnameBytes += bytes.size();
                const bool wasVol = paginas.spoor->opnameVol();
                paginas.spoor->voegToe(bytes.data(), bytes.size());
                // The warning appears once, for the chunk on which opnameVol turns from false to
                // true. maxBewaard >> 20 gives the limit in MiB; for example, a limit of 16777216
                // bytes shows as 16.
                if (!wasVol && paginas.spoor->opnameVol())
                    melder().waarschuwing(wxString::Format(
                        _("The raw capture keeps its first %u MiB; what follows is shown but "
                          "not kept."),
                        static_cast<unsigned>(RauwSpoor::maxBewaard >> 20)));
            },
            [this] { opnameAfgelopen(); }),
        this);
    // Zero means the stream did not start: the toggle goes back, and no running flag or label is
    // set.
    if (!opname) {
        swoOpnameKnop->SetValue(false);
        return;
    }
    model().zetLopend(&Model::Lopend::swoOpname, true);
    swoOpnameKnop->SetValue(true);
    swoOpnameKnop->SetLabel(_("Stop capturing SWO"));
    // The capture shows on the raw page: in front, where the user looks.
    wxWindow* pagina = paginas.rauw;
    // Walks up from the raw page to the window that sits directly inside the nearest book control;
    // if no book control is found, no page is selected.
    while (pagina->GetParent() && !dynamic_cast<wxBookCtrlBase*>(pagina->GetParent()))
        pagina = pagina->GetParent();
    if (auto* boek = dynamic_cast<wxBookCtrlBase*>(pagina->GetParent()))
        if (const int i = boek->FindPage(pagina); i != wxNOT_FOUND)
            boek->SetSelection(static_cast<size_t>(i));
}

void SwoPaneel::opnameAfgelopen() {
    // The stream id is cleared first, so opnameLoopt turns false and the next press starts a new
    // capture; einde closes the decoder's run.
    opname = 0;
    paginas.spoor->einde();
    model().zetLopend(&Model::Lopend::swoOpname, false);
    swoOpnameKnop->SetValue(false);
    swoOpnameKnop->SetLabel(_("Capture SWO through the probe"));
    // A capture that received no bytes ends without a message.
    if (opnameBytes > 0)
        melder().goed(wxString::Format(_("SWO capture through the probe ended after %llu bytes."),
                                       static_cast<unsigned long long>(opnameBytes)));
}

void SwoPaneel::bewaarOpnameHandler(wxCommandEvent&) {
    // Opens in the directory part of SWOBestandDir with a default file name, and asks before
    // overwriting an existing file.
    wxFileDialog dialoog(this, _("Save the raw SWO capture"),
                         wxFileName(model().waarden().SWOBestandDir).GetPath(), "swo-capture.bin",
                         _("Raw SWO captures (*.bin)|*.bin|All files|*"),
                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialoog.ShowModal() == wxID_OK)
        bewaarOpname(dialoog.GetPath());
}

void SwoPaneel::bewaarOpname(const wxString& pad) {
    // Writes the bytes the decoder kept. After a capture that filled up, this is only its first
    // part, not everything that was shown.
    const std::vector<uint8_t>& bytes = paginas.spoor->opname();
    wxString reden;
    // On failure schrijfAtomisch fills reden, which is shown in the error message.
    if (wxBasis::schrijfAtomisch(pad, reinterpret_cast<const char*>(bytes.data()), bytes.size(),
                                 reden))
        melder().goed(wxString::Format(_("The raw SWO capture (%llu bytes) was saved to %s."),
                                       static_cast<unsigned long long>(bytes.size()), pad));
    else
        melder().fout(wxString::Format(
            _("The raw SWO capture could not be written to %s (%s); the file was left as it was."),
            pad, reden));
}
