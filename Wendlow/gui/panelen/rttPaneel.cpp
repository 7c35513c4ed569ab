/*
 * The RTT page. Its controls mirror the model's RTT settings, and its toggle starts or stops an
 * RTT stream job through the job controller. That job's callbacks then drive the page. `gevonden`
 * builds one notebook tab per up buffer, and `bytes` splits each channel's data into lines, then
 * shows them and appends them to an optional log file. `status` turns the cumulative byte count
 * into a rate and totals, and `afgelopen` flushes held text and releases the controls. Typed lines
 * go to down buffer 0 with the chosen ending, and Save writes the selected tab's text atomically.
 */
#include "gui/panelen/rttPaneel.h"
#include "gui/ids.h"
#include "gui/widgets/regelPaneel.h"
#include "gui/widgets/toegankelijk.h"
#include "flash/conversie.h"
#include "model/getallen.h"
#include "wxBasis/veiligBestand.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

namespace {
// Indexed by the RTTRegelEinde setting, in the order of the line-ending choice's items: LF, CR+LF,
// none.
const char* const regelEinden[] = {"\n", "\r\n", ""};
}

RttPaneel::RttPaneel(wxWindow* ouder, Omgeving& omgeving)
    : Paneel(ouder, omgeving), rttKnop(new wxToggleButton(this, ID_RTT, _("Start RTT"))),
      blokKeuze(new wxChoice(this, ID_RTT_BLOK)),
      blokInvoer(new wxTextCtrl(this, ID_RTT_BLOK_ADRES)),
      kanalenBoek(new wxNotebook(this, ID_RTT_KANALEN)),
      invoerRegel(new wxTextCtrl(this, ID_RTT_INVOER, wxEmptyString, wxDefaultPosition,
                                 wxDefaultSize, wxTE_PROCESS_ENTER)),
      regelEindeKeuze(new wxChoice(this, ID_RTT_REGELEINDE)),
      tijdenKeuze(new wxCheckBox(this, ID_RTT_TIJDEN, _("Timestamps"))),
      bewaarKnop(new wxButton(this, ID_RTT_OPSLAAN, _("Save..."))),
      logKnop(new wxToggleButton(this, ID_RTT_LOG, _("Log to file..."))),
      statusTekst(new wxStaticText(this, wxID_ANY, _("RTT is stopped."), wxDefaultPosition,
                                   wxSize(80, -1), wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END)) {
    // The item order is the RTTBlokSoort value, 0 to 3, that leesBlok tests.
    blokKeuze->Append(_("Search the target's RAM"));
    blokKeuze->Append(_("Control block at address"));
    blokKeuze->Append(_("Search in range START:SIZE"));
    blokKeuze->Append(_("The image's _SEGGER_RTT symbol"));
    regelEindeKeuze->Append(_("LF"));
    regelEindeKeuze->Append(_("CR+LF"));
    regelEindeKeuze->Append(_("No line ending"));
    rttKnop->SetToolTip(_("Real-Time Transfer: the firmware's ring buffers in RAM, read and "
                          "written by the probe while the core runs"));
    blokInvoer->SetToolTip(_("The control block's address (hexadecimal, e.g. 0x20000400; the "
                             "firmware's _SEGGER_RTT symbol), or START:SIZE of the range to "
                             "search"));
    invoerRegel->SetToolTip(_("Enter sends the line to down buffer 0"));
    geefToegankelijkeNaam(blokKeuze, _("RTT control block"));
    geefToegankelijkeNaam(blokInvoer, _("RTT control block address or range"));
    geefToegankelijkeNaam(invoerRegel, _("RTT input"));
    geefToegankelijkeNaam(regelEindeKeuze, _("Line ending"));

    // Narrow rows: the page shares the window's left column with the log.
    auto* boven = new wxBoxSizer(wxHORIZONTAL);
    boven->Add(rttKnop, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 3 * rand);
    boven->Add(tijdenKeuze, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, rand);
    boven->AddStretchSpacer();
    boven->Add(logKnop, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, rand);
    boven->Add(bewaarKnop, 0, wxALIGN_CENTER_VERTICAL);
    auto* blok = new wxBoxSizer(wxHORIZONTAL);
    blok->Add(new wxStaticText(this, wxID_ANY, _("Control block:")), 0,
              wxRIGHT | wxALIGN_CENTER_VERTICAL, rand);
    blok->Add(blokKeuze, 1, wxRIGHT | wxALIGN_CENTER_VERTICAL, rand);
    blok->Add(blokInvoer, 1, wxALIGN_CENTER_VERTICAL);
    // With these minimum widths the controls can shrink to 80 pixels in the narrow column.
    blokKeuze->SetMinSize(wxSize(80, -1));
    blokInvoer->SetMinSize(wxSize(80, -1));
    auto* onder = new wxBoxSizer(wxHORIZONTAL);
    onder->Add(new wxStaticText(this, wxID_ANY, _("Send:")), 0, wxRIGHT | wxALIGN_CENTER_VERTICAL,
               rand);
    onder->Add(invoerRegel, 1, wxRIGHT | wxALIGN_CENTER_VERTICAL, rand);
    onder->Add(regelEindeKeuze, 0, wxALIGN_CENTER_VERTICAL);
    invoerRegel->SetMinSize(wxSize(80, -1));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(boven, 0, wxEXPAND | wxALL, rand);
    sizer->Add(blok, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, rand);
    sizer->Add(kanalenBoek, 1, wxEXPAND | wxLEFT | wxRIGHT, rand);
    sizer->Add(onder, 0, wxEXPAND | wxALL, rand);
    sizer->Add(statusTekst, 0, wxEXPAND | wxALL, rand);
    SetSizer(sizer);
    // Until the block is found, one empty view shows where the text will come.
    gevonden({Rtt::Buffer{_("Terminal"), 0, 0}});

    using W = instellingen::ConfiguratieWaarden;
    // Only the timestamps box fits koppel; the choices and the text field are wired by hand below.
    koppel(tijdenKeuze, &W::RTTTijden);
    // Fills those hand-wired controls now, and the listener below refills them after every
    // settings change.
    toonInstellingen();
    luister([this](Model::Wijziging w) {
        if (w == Model::Wijziging::Instellingen)
            toonInstellingen();
    });
    // Every edit goes straight into the model. The settings change it causes calls
    // toonInstellingen, which selects the same item again.
    blokKeuze->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        const int keuze = blokKeuze->GetSelection();
        model().wijzigWaarden([keuze](W& w) { w.RTTBlokSoort = keuze; });
    });
    blokInvoer->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        const wxString tekst = blokInvoer->GetValue();
        // The comparison ends the round trip. toonInstellingen uses ChangeValue, which sends no
        // text event, and unchanged text makes no model change.
        if (tekst != model().waarden().RTTBlok)
            model().wijzigWaarden([tekst](W& w) { w.RTTBlok = tekst; });
    });
    regelEindeKeuze->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        const int keuze = regelEindeKeuze->GetSelection();
        model().wijzigWaarden([keuze](W& w) { w.RTTRegelEinde = keuze; });
    });
    Bind(wxEVT_TOGGLEBUTTON, &RttPaneel::startStopRTTHandler, this, ID_RTT);
    invoerRegel->Bind(wxEVT_TEXT_ENTER, &RttPaneel::verstuurHandler, this);
    Bind(wxEVT_BUTTON, &RttPaneel::bewaarHandler, this, ID_RTT_OPSLAAN);
    Bind(wxEVT_TOGGLEBUTTON, &RttPaneel::logHandler, this, ID_RTT_LOG);
    logKnop->SetToolTip(_("Append every line that arrives to a file, as it is shown"));
}

void RttPaneel::toonInstellingen() {
    const instellingen::ConfiguratieWaarden& w = model().waarden();
    // Clamping keeps a stored value outside the list from selecting a missing item; for example, a
    // stored 7 shows item 3.
    blokKeuze->SetSelection(std::clamp(w.RTTBlokSoort, 0, 3));
    if (blokInvoer->GetValue() != w.RTTBlok)
        blokInvoer->ChangeValue(w.RTTBlok);
    regelEindeKeuze->SetSelection(std::clamp(w.RTTRegelEinde, 0, 2));
}

// Returns null for a channel number past the tabs, so callers check it.
RegelPaneel* RttPaneel::weergave(size_t kanaal) const {
    return kanaal < kanalen.size() ? kanalen[kanaal]->paneel : nullptr;
}

// Fills `blok` from the settings: 1 is an address, 2 a range and 3 the image's symbol. Any other
// kind leaves `blok` as the caller made it. Bad input is reported and gives false.
bool RttPaneel::leesBlok(Rtt::Blok& blok) {
    const instellingen::ConfiguratieWaarden& w = model().waarden();
    const wxString tekst = w.RTTBlok.Strip(wxString::both);
    if (w.RTTBlokSoort == 1) {
        const auto adres = leesHexAdres(tekst);
        // Address 0 is refused along with text that does not parse as hexadecimal.
        if (!adres || *adres == 0) {
            melder().fout(wxString::Format(
                _("RTT: %s is not a hexadecimal address for the control block."), tekst));
            return false;
        }
        blok.soort = Rtt::Blok::Soort::Adres;
        blok.adres = *adres;
    } else if (w.RTTBlokSoort == 3) {
        const wxString beeld = model().huidigeTarget().BestandPad;
        // The symbol is looked up in the current target's image file; any other file kind or a
        // missing symbol gives no address.
        const auto adres = conversie::elfSymbool(beeld, "_SEGGER_RTT");
        if (!adres) {
            melder().fout(wxString::Format(_("RTT: the image %s has no _SEGGER_RTT symbol (it "
                                             "must be the firmware's ELF file)."),
                                           beeld));
            return false;
        }
        blok.soort = Rtt::Blok::Soort::Adres;
        blok.adres = *adres;
    } else if (w.RTTBlokSoort == 2) {
        const auto bereik = leesBereik(tekst);
        if (!bereik) {
            melder().fout(wxString::Format(
                _("RTT: %s is no search range; give START:SIZE in hexadecimal, e.g. "
                  "0x20000000:0x10000."),
                tekst));
            return false;
        }
        blok.soort = Rtt::Blok::Soort::Bereik;
        blok.adres = bereik->begin;
        blok.grootte = bereik->grootte;
    }
    return true;
}

void RttPaneel::startStopRTTHandler(wxCommandEvent&) {
    // While a stream runs, a click on the toggle means stop. The click already released the
    // toggle, so it is pressed again; afgelopen releases it once the job reports its end.
    if (stroom) {
        rttKnop->SetValue(true); // until RTT has really stopped
        taken().stopStroom(stroom);
        return;
    }
    taken::RttOpties o;
    // Invalid settings release the toggle that the click pressed, and no job starts.
    if (!leesBlok(o.blok)) {
        rttKnop->SetValue(false);
        return;
    }
    taken::RttMeldingen m;
    // Tabs are made only from the first list of buffers; the second is not used here.
    m.gevonden = [this](const std::vector<Rtt::Buffer>& op, const std::vector<Rtt::Buffer>&) {
        gevonden(op);
    };
    m.bytes = [this](uint32_t kanaal, std::vector<uint8_t> data) { bytes(kanaal, data); };
    m.status = [this](const Rtt::Status& s) { status(s); };
    m.geweken = [this] {
        melder().waarschuwing(_("RTT was stopped for the flash job: new firmware may keep its "
                                "control block elsewhere. Start RTT again to follow it."));
    };
    m.afgelopen = [this] { afgelopen(); };
    // The stream number, 0 when the job did not start, is kept for stopping and serves as the
    // running flag the handlers test.
    stroom = taken().startStroom(taken::rtt(o, invoer, std::move(m)), this);
    if (!stroom) {
        rttKnop->SetValue(false);
        return;
    }
    statusTekst->SetLabel(_("Searching for the control block") + " " + o.blok.beschrijving() + "…");
    model().zetLopend(&Model::Lopend::rtt, true);
    rttKnop->SetValue(true);
    rttKnop->SetLabel(_("Stop RTT"));
}

void RttPaneel::gevonden(const std::vector<Rtt::Buffer>& op) {
    // The old RegelPanels go with the notebook pages, so `kanalen` is cleared with them and keeps
    // no pointer to a deleted panel.
    kanalenBoek->DeleteAllPages();
    kanalen.clear();
    for (size_t i = 0; i < op.size(); ++i) {
        auto k = std::make_unique<Kanaal>();
        k->paneel = new RegelPaneel(kanalenBoek, wxID_ANY);
        // An unnamed buffer is titled by its index; the third one, for example, becomes "2".
        const wxString naam = op[i].naam.empty() ? wxString::Format("%zu", i) : op[i].naam;
        kanalenBoek->AddPage(k->paneel, naam);
        geefToegankelijkeNaam(k->paneel, wxString::Format(_("RTT up buffer %zu (%s)"), i, naam));
        kanalen.push_back(std::move(k));
    }
    // Counters and rate restart only for a running stream; the placeholder tab built in the
    // constructor leaves them alone.
    if (stroom) {
        statusTekst->SetLabel(wxString::Format(_("RTT running: %zu up buffers."), op.size()));
        vorigeBytes = 0;
        totaalBytes = bytesSindsTijd = 0;
        snelheid = 0;
        vorigeTijd = wxGetLocalTimeMillis();
    }
}

void RttPaneel::bytes(uint32_t kanaal, const std::vector<uint8_t>& data) {
    // Data for a channel without a tab is dropped.
    if (kanaal >= kanalen.size())
        return;
    Kanaal& k = *kanalen[kanaal];
    std::vector<RttTerminals::Regel> regels;
    k.terminals.voegToe(data.data(), data.size(), regels);
    // The channel's splitter may hold a partial line, so a chunk that completes no line shows
    // nothing yet.
    if (regels.empty())
        return;
    const bool tijden = model().waarden().RTTTijden;
    // One timestamp with milliseconds serves the whole chunk, for example "14:03:07.125 ".
    const wxString nu = tijden ? wxDateTime::UNow().Format("%H:%M:%S.%l ") : wxString();
    std::vector<wxString> tekst;
    tekst.reserve(regels.size());
    // A nonzero terminal number is prefixed in hexadecimal; terminal 10, for example, gives "[A]
    // ".
    for (RttTerminals::Regel& r : regels)
        tekst.push_back(nu + (r.terminal ? wxString::Format("[%X] ", r.terminal) : wxString()) +
                        r.tekst);
    k.paneel->voegRegelsToe(tekst);
    if (logBestand) {
        wxString samen;
        // With several channels sharing one file, each logged line is marked with its channel
        // number.
        const wxString voor = kanalen.size() > 1 ? wxString::Format("[%u] ", kanaal) : wxString();
        for (const wxString& regel : tekst)
            samen << voor << regel << '\n';
        const wxScopedCharBuffer utf8 = samen.utf8_str();
        // Flushing after each chunk puts lines on disk as they arrive. On a failed write or flush,
        // logNaar with an empty path closes the log and resets the toggle.
        if (!logBestand->Write(utf8.data(), utf8.length()) || !logBestand->Flush()) {
            melder().fout(wxString::Format(_("Writing the RTT log %s failed: logging stopped."),
                                           logBestand->GetName()));
            logNaar(wxString());
        }
    }
}

// When a log is open the click closes it; otherwise a file dialog asks where to log.
void RttPaneel::logHandler(wxCommandEvent&) {
    if (logBestand) {
        logNaar(wxString());
        return;
    }
    // The click pressed the toggle; it stays released unless logNaar manages to open the file.
    logKnop->SetValue(false); // until a file is open
    wxFileDialog dialoog(this, _("Log the RTT text to"), wxEmptyString, "rtt.log",
                         _("Text files (*.log;*.txt)|*.log;*.txt|All files|*"), wxFD_SAVE);
    if (dialoog.ShowModal() == wxID_OK)
        logNaar(dialoog.GetPath());
}

// An empty path closes the log. Any other path opens it for appending, so earlier contents stay.
void RttPaneel::logNaar(const wxString& pad) {
    if (pad.empty()) {
        if (logBestand)
            melder().goed(wxString::Format(_("RTT log %s closed."), logBestand->GetName()));
        logBestand.reset();
        logKnop->SetValue(false);
        logKnop->SetLabel(_("Log to file..."));
        return;
    }
    std::unique_ptr<wxFFile> bestand;
    {
        wxLogNull stil; // the line below says it in this program's words
        // "ab" appends in binary, so the UTF-8 bytes and '\n' line ends are written unchanged.
        bestand = std::make_unique<wxFFile>(pad, "ab");
    }
    // When opening fails, nothing changes: the open log and the toggle stay as they were.
    if (!bestand->IsOpened()) {
        melder().fout(wxString::Format(_("The RTT log %s could not be opened."), pad));
        return;
    }
    logBestand = std::move(bestand);
    logKnop->SetValue(true);
    logKnop->SetLabel(_("Stop logging"));
    melder().goed(wxString::Format(_("RTT lines are appended to %s."), pad));
}

void RttPaneel::status(const Rtt::Status& s) {
    // The count wraps at 4 GiB; the difference does not.
    const uint32_t erbij = s.gelezen - vorigeBytes;
    vorigeBytes = s.gelezen;
    totaalBytes += erbij;
    bytesSindsTijd += erbij;
    const wxLongLong nu = wxGetLocalTimeMillis();
    const double seconden = (nu - vorigeTijd).ToDouble() / 1000.0;
    // A loss is told at once; the rate over half a second at least.
    if (seconden >= 0.5) {
        // For example, 3000 bytes over 0.75 s gives 4000 bytes/s.
        snelheid = static_cast<double>(bytesSindsTijd) / seconden;
        bytesSindsTijd = 0;
        vorigeTijd = nu;
    }
    statusTekst->SetLabel(wxString::Format(
        _("RTT running: %zu up buffers, %.0f bytes/s, %llu bytes in all, %d overflows."),
        kanalen.size(), snelheid, static_cast<unsigned long long>(totaalBytes), s.overlopen));
}

void RttPaneel::afgelopen() {
    // Clearing `stroom` first makes the send and toggle handlers treat RTT as stopped.
    stroom = 0;
    for (auto& k : kanalen) {
        std::vector<RttTerminals::Regel> regels;
        // Each channel's held partial text goes to its tab, without timestamps, terminal tags or
        // log.
        k->terminals.einde(regels);
        std::vector<wxString> tekst;
        for (RttTerminals::Regel& r : regels)
            tekst.push_back(r.tekst);
        k->paneel->voegRegelsToe(tekst);
    }
    model().zetLopend(&Model::Lopend::rtt, false);
    rttKnop->SetValue(false);
    rttKnop->SetLabel(_("Start RTT"));
    statusTekst->SetLabel(_("RTT is stopped."));
}

void RttPaneel::verstuurHandler(wxCommandEvent&) {
    if (!stroom) {
        melder().waarschuwing(_("RTT is not running: start it to send to the target."));
        return;
    }
    // Clamped as in toonInstellingen, so the index into regelEinden stays in range.
    const int einde = std::clamp(model().waarden().RTTRegelEinde, 0, 2);
    const wxString regel = invoerRegel->GetValue(); // the buffer below may point into it
    const wxScopedCharBuffer utf8 = regel.utf8_str();
    // The line goes to down buffer 0 as UTF-8 plus the ending; with CR+LF, for example, "hi" sends
    // four bytes.
    invoer->stuur(0, std::string(utf8.data(), utf8.length()) + regelEinden[einde]);
    invoerRegel->Clear();
}

void RttPaneel::bewaarHandler(wxCommandEvent&) {
    wxFileDialog dialoog(this, _("Save the RTT text"), wxEmptyString, "rtt.txt",
                         _("Text files (*.txt)|*.txt|All files|*"),
                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialoog.ShowModal() == wxID_OK)
        bewaar(dialoog.GetPath());
}

void RttPaneel::bewaar(const wxString& pad) {
    // GetSelection gives -1 when there is no page; then the first tab is used, and with no tabs an
    // empty text is saved.
    const int pagina = kanalenBoek->GetSelection();
    const RegelPaneel* p = weergave(pagina < 0 ? 0 : static_cast<size_t>(pagina));
    const wxString alles = p ? p->GetValue() : wxString(); // the buffer below may point into it
    const wxScopedCharBuffer tekst = alles.utf8_str();
    wxString reden;
    // On failure `reden` holds the cause, which the error line includes.
    if (wxBasis::schrijfAtomisch(pad, tekst.data(), tekst.length(), reden))
        melder().goed(wxString::Format(_("The RTT text was saved to %s."), pad));
    else
        melder().fout(
            wxString::Format(_("The RTT text could not be saved to %s (%s)."), pad, reden));
}
