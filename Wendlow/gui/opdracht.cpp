// Probe jobs: the worker thread runs them with the probe session; their
// lines, progress and results come back to this window as queued calls.
// Calls queued to the window die with it, and the worker is joined before
// the window goes, so nothing arrives at a destroyed window.
#include "gui/ids.h"
#include "gui/venster.h"

#include <atomic>
#include <chrono>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/tglbtn.h>
#include <wx/time.h>

namespace {
// Lines from the worker, shown in order on the window's thread.
class VensterMelder : public Melder {
public:
    // Each report is posted with CallAfter, so the widgets are touched only on the window's
    // thread. The posted calls run in the order they were queued.
    explicit VensterMelder(JLinkVensterKlasse* venster) : venster(venster) {}
    void goed(const wxString& t) override {
        // The text is captured by value because the call runs later, after the worker may have
        // dropped its copy.
        venster->CallAfter([v = venster, t] { v->printGoed(t); });
    }
    void waarschuwing(const wxString& t) override {
        venster->CallAfter([v = venster, t] { v->printWaarschuwing(t); });
    }
    void fout(const wxString& t) override {
        venster->CallAfter([v = venster, t] { v->printFout(t); });
    }
    void bericht(const wxString& t) override {
        // A plain message does not change the style, so it is drawn in whatever style the last
        // good, warning or error line set.
        venster->CallAfter([t] { wxLogMessage("%s", t); });
    }
    void status(const wxString& t) override {
        venster->CallAfter([v = venster, t] { v->statusBalk->SetStatusText(t, 0); });
    }

private:
    JLinkVensterKlasse* venster;
};

// Progress at most ten times a second, and always its end.
class VensterVoortgang : public Voortgang {
public:
    explicit VensterVoortgang(JLinkVensterKlasse* venster,
                              std::function<void(wxString, uint64_t, uint64_t)> toon)
        : venster(venster), toon(std::move(toon)) {}
    // Example: with phase "write", calls at 0, 30, 60 and 110 ms post only those at 0 and 110. A
    // call whose gedaan reaches totaal, or whose phase differs from the last one, always passes.
    void meld(const wxString& fase, uint64_t gedaan, uint64_t totaal) override {
        const auto nu = std::chrono::steady_clock::now();
        if (gedaan < totaal && fase == vorigeFase && nu - vorige < std::chrono::milliseconds(100))
            return;
        vorige = nu;
        vorigeFase = fase;
        venster->CallAfter([f = toon, fase, gedaan, totaal] { f(fase, gedaan, totaal); });
    }

private:
    JLinkVensterKlasse* venster;
    std::function<void(wxString, uint64_t, uint64_t)> toon;
    // The default time point lies far in the past, so the very first report always passes the time
    // test.
    std::chrono::steady_clock::time_point vorige{};
    wxString vorigeFase;
};
} // namespace

// Returns null for ids that have no button. Callers then skip swapping the label.
wxWindow* JLinkVensterKlasse::opdrachtKnop(int id) const {
    switch (id) {
    case ID_VERBIND:
        return verbindKnop;
    case ID_SCHRIJF_FLASH:
        return schrijfFlashKnop;
    case ID_LEES_FLASH:
        return leesFlashKnop;
    case ID_ERASE_FLASH:
        return eraseFlashKnop;
    default:
        return nullptr;
    }
}

bool JLinkVensterKlasse::startOpdracht(int knop, const wxString& naam, Werk werk) {
    // Only one job runs at a time. A refused start returns false and leaves the current job
    // untouched.
    if (opdracht.loopt)
        return false;
    // The reporter, the session and the worker are made on the first job. melder comes first
    // because the session is given *melder.
    if (!melder) {
        melder = std::make_unique<VensterMelder>(this);
        sessie = std::make_unique<ProbeSessie>(lader, *melder);
        werker = std::make_unique<Werker>();
    }
    // Resetting also clears sluitNa, so a close request from an earlier job does not carry over to
    // a new one.
    opdracht = Opdracht{};
    opdracht.loopt = true;
    opdracht.knop = knop;
    opdracht.naam = naam;
    // voortgang is shared, and its copy in the worker's lambda keeps it alive after opdracht is
    // reset.
    opdracht.voortgang = std::make_shared<VensterVoortgang>(
        this, [this](wxString fase, uint64_t gedaan, uint64_t totaal) {
            toonVoortgang(fase, gedaan, totaal);
        });
    if (wxWindow* w = opdrachtKnop(knop)) {
        opdracht.label = w->GetLabel();
        w->SetLabel(_("Cancel"));
    }
    // Update-UI handlers see loopt set at once, rather than at the next idle pass.
    UpdateWindowUI(wxUPDATE_UI_RECURSE);
    auto voortgang = opdracht.voortgang;
    // The work runs on the worker thread and returns a follow-up, which may be empty, to be run on
    // the window's thread.
    werker->voegToe([this, werk, voortgang] {
        std::function<void()> daarna = werk(*sessie, *voortgang);
        // After every line the work has queued.
        CallAfter([this, daarna] {
            // The job is marked finished before daarna runs, so daarna may start the next job
            // itself.
            opdrachtKlaar();
            if (daarna)
                daarna();
            // A close that was asked for while the job ran is retried now. opdrachtKlaar keeps
            // sluitNa for exactly this.
            if (opdracht.sluitNa)
                Close(false);
        });
    });
    return true;
}

void JLinkVensterKlasse::opdrachtKlaar() {
    if (wxWindow* w = opdrachtKnop(opdracht.knop))
        w->SetLabel(opdracht.label);
    const bool sluiten = opdracht.sluitNa;
    opdracht = Opdracht{};
    opdracht.sluitNa = sluiten;
}

void JLinkVensterKlasse::annuleerOpdracht() {
    if (opdracht.loopt && opdracht.voortgang)
        opdracht.voortgang->annuleer();
}

// Returns true whenever any job runs. The job is cancelled only when the same button is clicked
// again, and clicks on other buttons are simply swallowed.
bool JLinkVensterKlasse::annuleerIndienBezig(int knop) {
    if (!opdracht.loopt)
        return false;
    if (knop == opdracht.knop)
        annuleerOpdracht();
    return true;
}

void JLinkVensterKlasse::toonVoortgang(const wxString& fase, uint64_t gedaan, uint64_t totaal) {
    // Guards against division by zero, and ignores progress that arrives after the job has ended.
    if (!opdracht.loopt || totaal == 0)
        return;
    if (fase != opdracht.fase) {
        opdracht.fase = fase;
        opdracht.faseBegin = wxGetLocalTimeMillis();
    }
    // Example: range 100, gedaan 30720, totaal 102400 gives 30. The multiplication is done in
    // uint64_t before the division.
    voortgangsBalk->SetValue(static_cast<int>(gedaan * voortgangsBalk->GetRange() / totaal));

    wxString wat;
    if (fase == "write")
        wat = _("Writing ") + opdracht.naam;
    else if (fase == "verify")
        wat = _("Verifying ") + opdracht.naam;
    else if (fase == "read")
        wat = _("Reading memory");
    else if (fase == "erase")
        wat = _("Erasing flash");
    else {
        // An unknown phase still moves the bar but leaves the status text as it is.
        return;
    }
    const double seconden = (wxGetLocalTimeMillis() - opdracht.faseBegin).ToDouble() / 1000.0;
    wxString tekst = wxString::Format(_("%s: %llu of %llu KiB"), wat,
                                      static_cast<unsigned long long>(gedaan / 1024),
                                      static_cast<unsigned long long>(totaal / 1024));
    // Speed is shown only after 0.2 s and some data, so the first short interval gives no wild
    // figures. Example: 512 of 1024 KiB in 4 s gives 128 KiB/s and 4 s left.
    if (seconden > 0.2 && gedaan > 0) {
        const double snelheid = gedaan / 1024.0 / seconden;
        tekst += wxString::Format(_(", %.1f KiB/s, %.0f s left"), snelheid,
                                  (totaal - gedaan) / 1024.0 / snelheid);
    }
    zetStatus(tekst);
}
