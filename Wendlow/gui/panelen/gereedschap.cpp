#include "gui/panelen/gereedschap.h"
#include "gui/ids.h"
#include "probe/melder.h"
#include "tools/jlinkProcess.h"
#include "tools/nazaten.h"

#include <algorithm>
#include <wx/log.h>
#include <wx/tglbtn.h>
#include <wx/time.h>

ProcesPomp::ProcesPomp() : extProcessTimer(this, ID_PROCES_TIMER) {
    Bind(wxEVT_TIMER, &ProcesPomp::extProcessTimerPollingEventHandler, this, ID_PROCES_TIMER);
}

ProcesPomp::~ProcesPomp() {
    extProcessTimer.Stop();
}

std::unique_ptr<ProcesPomp::Aansluiting> ProcesPomp::voegToe(std::function<void()> pomp) {
    pompen.emplace_back(volgende, std::move(pomp));
    return std::make_unique<Aansluiting>(*this, volgende++);
}

void ProcesPomp::vergeet(int nummer) {
    pompen.erase(std::remove_if(pompen.begin(), pompen.end(),
                                [nummer](const auto& p) { return p.first == nummer; }),
                 pompen.end());
}

void ProcesPomp::extProcessTimerPollingEventHandler(wxTimerEvent&) {
    const auto kopie = pompen; // a pump may end its panel's tool
    for (const auto& [nummer, pomp] : kopie)
        if (std::any_of(pompen.begin(), pompen.end(),
                        [n = nummer](const auto& p) { return p.first == n; }))
            pomp();
}

Gereedschap::Gereedschap(wxToggleButton* knop, Melder& melder, Model& model,
                         bool Model::Lopend::*vlag, ProcesPomp& pomp, Teksten bijStop,
                         Teksten bijEinde)
    : knop(knop), melder(melder), model(model), vlag(vlag), pomp(pomp), bijStop(std::move(bijStop)),
      bijEinde(std::move(bijEinde)) {}

Gereedschap::~Gereedschap() {
    for (JLinkProcess* proces : gestopteProcessen)
        proces->loslaten();
    if (lopend)
        lopend->loslaten();
}

void Gereedschap::gestart(JLinkProcess* proces, bool gelukt, const wxString& stopLabel,
                          const wxString& status, const wxString& regel, const wxString& fout,
                          const wxString& mislukLabel) {
    if (!gelukt) {
        delete proces;
        knop->SetValue(false);
        knop->SetLabel(mislukLabel);
        melder.fout(fout);
        return;
    }
    lopend = proces;
    model.zetLopend(vlag, true);
    melder.goed(regel);
    knop->SetLabel(stopLabel);
    knop->SetValue(true);
    melder.status(status);
    pomp.start();
}

// Any tool that ends stops the polling timer; the others' output still
// arrives through the idle-time polling.
void Gereedschap::gereedschapGestopt(const Teksten& teksten) {
    pomp.stop();
    model.zetLopend(vlag, false);
    knop->SetValue(false);
    knop->SetLabel(teksten.startLabel);
    melder.status(teksten.stopStatus);
    melder.goed(teksten.stopRegel);
}

void Gereedschap::stop() {
    if (!lopend)
        return;
    const bool gestopt = lopend->stop();
    wxLogDebug("gestopt = %d", gestopt ? 1 : 0);
    if (!gestopt)
        return; // SIGKILL was sent; the end-of-process handler follows
    gestopteProcessen.push_back(lopend);
    lopend = nullptr;
    gereedschapGestopt(bijStop);
}

void Gereedschap::beeindigd(wxProcessEvent& event,
                            const std::function<void(const std::vector<wxString>&)>& toon) {
    // The toolkit disposes of the launcher once this event has been handled.
    event.Skip();
    auto gestopt = std::find_if(gestopteProcessen.begin(), gestopteProcessen.end(),
                                [&](JLinkProcess* p) { return p->geefGroep() == event.GetPid(); });
    JLinkProcess* proces = nullptr;
    if (gestopt != gestopteProcessen.end()) {
        proces = *gestopt;
        gestopteProcessen.erase(gestopt);
        // A newer session of the same tool runs: its controls are not ours to reset.
        if (lopend)
            return;
    } else if (lopend && lopend->geefGroep() == event.GetPid()) {
        proces = lopend;
        lopend = nullptr;
    } else {
        return;
    }
    // What it started in its process group is not left running.
    nazaten::beeindigGroep(proces->geefGroep());
    // What the tool wrote last is still in the pipes.
    std::vector<wxString> laatste;
    proces->leesRest(laatste);
    if (toon)
        toon(laatste);
    // A tool that gives up at once says why here, not only on another page.
    wxString waarom;
    if (event.GetExitCode() != 0 && wxGetLocalTimeMillis() - proces->gestartOm() < 3000)
        waarom = wxString::Format(_("%s ended with exit status %d right after it started: %s"),
                                  proces->naam(), event.GetExitCode(),
                                  proces->laatsteRegel().empty() ? wxString(_("it wrote nothing."))
                                                                 : proces->laatsteRegel());
    gereedschapGestopt(bijEinde);
    if (!waarom.empty())
        melder.fout(waarom);
}
