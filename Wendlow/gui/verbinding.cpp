// Connecting to a probe and the target behind it, and what is learnt then.
// The sequence itself is the probe session's; this is what the window reads
// before it and shows after it.
#include "model/getallen.h"
#include "gui/ids.h"
#include "gui/venster.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/radiobox.h>
#include <wx/tglbtn.h>

// The connected state is the toggle's own value, so every path below keeps the toggle and its
// label in step with what the session was last asked to do.
bool JLinkVensterKlasse::verbonden() const {
    return verbindKnop->GetValue();
}

// The menu item flips the toggle first, so verbindHandler sees the same state it would after a
// click on the toggle itself.
void JLinkVensterKlasse::verbindMenuHandler(wxCommandEvent& event) {
    verbindKnop->SetValue(!verbindKnop->GetValue());
    verbindHandler(event);
}

void JLinkVensterKlasse::verbindHandler(wxCommandEvent&) {
    if (opdracht.loopt) {
        // The toggle is "Cancel" now: it keeps its state.
        verbindKnop->SetValue(!verbindKnop->GetValue());
        // The cancel goes by ID_VERBIND, the identifier the connect job below is started with.
        annuleerIndienBezig(ID_VERBIND);
        return;
    }
    // The toggle is now off, so disconnect. That job gets identifier 0, so no control reads
    // "Cancel" for it, and it returns no follow-up. The label, log line, status, tree and gauge
    // are reset at once rather than after the job.
    if (!verbindKnop->GetValue()) {
        startOpdracht(0, wxString(), [](ProbeSessie& s, Voortgang&) {
            s.verbreek();
            return std::function<void()>();
        });
        verbindKnop->SetLabel(_("Connect"));
        printGoed(_("Connection terminated"));
        zetStatus(_("Disconnected from JLink target"));
        targetInfoBoom->DeleteAllItems();
        voortgangsBalk->SetValue(0);
        return;
    }
    // A number longer than 32 bits is no probe's; cut short it would select
    // another one.
    wxString fout;
    // leesSerienummer is only consulted for a number that is too large. Its error text goes to the
    // log and the toggle is set back off, so no job starts.
    if (isTeGrootSerienummer(serialNummerKeuze->GetValue()) &&
        !leesSerienummer(serialNummerKeuze->GetValue(), fout)) {
        printFout(fout);
        verbindKnop->SetValue(false);
        verbindKnop->SetLabel(_("Connect"));
        return;
    }
    verbind();
}

// Every option is read from the controls here and copied into the job by value, so later edits to
// the controls do not reach a job already started.
void JLinkVensterKlasse::verbind() {
    ProbeSessie::VerbindOpties o;
    // Selection 1 of the interface choice means Ethernet; any other is USB. Likewise any debug
    // interface but the first means SWD.
    o.ethernet = interfaceTypeKeuze->GetSelection() == 1;
    o.serie = leesUSBSerialID();
    o.device = targetKeuze->GetValue();
    o.swd = debugInterfaceKeuze->GetSelection() != 0;
    o.snelheid = Snelheid;
    o.cpuFrequentie = static_cast<uint32_t>(huidigeTarget().CPUFreq);
    // A nonzero count means a rate list from an earlier connect is already held.
    o.swoSnelhedenBekend = aantalSwoSnelheden != 0;
    startOpdracht(ID_VERBIND, wxString(), [this, o](ProbeSessie& s, Voortgang& v) {
        const ProbeSessie::VerbindUitkomst u = s.verbind(o, v);
        // The returned function holds the outcome by value and is what updates the controls once
        // the job is done.
        return std::function<void()>([this, u] {
            if (u.usbProbeOntbreekt)
                printFout(wxString::Format(
                    _("No USB J-Link unit with serial number %u number present on USB bus."),
                    leesUSBSerialID()));
            // At most 512 rates are kept: if 600 are reported, the count becomes 512 and only the
            // first 512 are copied, so the count always matches the entries.
            if (u.swoSnelheden) {
                aantalSwoSnelheden =
                    static_cast<uint32_t>(std::min<size_t>(u.swoSnelheden->size(), 512));
                std::copy_n(u.swoSnelheden->begin(), aantalSwoSnelheden, swoSnelheden);
            }
            // A failed connect still records the missing-probe error and the rates above before
            // the toggle is reset.
            if (!u.verbonden) {
                verbindKnop->SetValue(false);
                verbindKnop->SetLabel(_("Connect"));
                return;
            }
            verbindKnop->SetValue(true);
            verbindKnop->SetLabel(_("Disconnect"));
            huidigeSnelheid = u.snelheid;
            // The tree is rebuilt from scratch: one root, "ARM processor", with each line of
            // u.boom beneath it, expanded.
            targetInfoBoom->DeleteAllItems();
            const wxDataViewItem wortel =
                targetInfoBoom->AppendContainer(wxDataViewItem(), _("ARM processor"));
            for (const wxString& item : u.boom)
                targetInfoBoom->AppendItem(wortel, item);
            targetInfoBoom->Expand(wortel);
        });
    });
}
