#include "jobs/taakBeheer.h"

#include <chrono>
#include <exception>
#include <wx/intl.h>

// The session's lines, said on the worker, shown on the owner's thread in
// the order they were said.
class TaakBeheer::DoorgeefMelder : public Melder {
public:
    DoorgeefMelder(Melder& doel, Bezorger& bezorger) : doel(doel), bezorger(bezorger) {}
    void goed(const wxString& t) override {
        bezorger.bezorg([&d = doel, t] { d.goed(t); });
    }
    void waarschuwing(const wxString& t) override {
        bezorger.bezorg([&d = doel, t] { d.waarschuwing(t); });
    }
    void fout(const wxString& t) override {
        bezorger.bezorg([&d = doel, t] { d.fout(t); });
    }
    void bericht(const wxString& t) override {
        bezorger.bezorg([&d = doel, t] { d.bericht(t); });
    }
    void status(const wxString& t) override {
        bezorger.bezorg([&d = doel, t] { d.status(t); });
    }

private:
    Melder& doel;
    Bezorger& bezorger;
};

// Progress of one job: at most ten reports a second, and always the end of
// a phase or step; a report that arrives after its job has ended is dropped.
class TaakBeheer::TaakVoortgang : public Voortgang {
public:
    TaakVoortgang(TaakBeheer& beheer, unsigned nummer) : beheer(beheer), nummer(nummer) {}
    void meld(const wxString& fase, uint64_t gedaan, uint64_t totaal) override {
        VoortgangsMelding m;
        m.fase = fase;
        m.gedaan = gedaan;
        m.totaal = totaal;
        stuur(std::move(m), gedaan >= totaal);
    }
    void meldStap(const wxString& fase, const wxString& stap, int procent,
                  const wxString& wat) override {
        VoortgangsMelding m;
        m.fase = fase;
        m.stap = stap;
        m.procent = procent;
        m.wat = wat;
        stuur(std::move(m), procent >= 100);
    }

private:
    void stuur(VoortgangsMelding m, bool einde) {
        const auto nu = std::chrono::steady_clock::now();
        const wxString soort = m.fase + "/" + m.stap + "/" + m.wat;
        if (!einde && soort == vorigeSoort && nu - vorige < std::chrono::milliseconds(100))
            return;
        vorige = nu;
        vorigeSoort = soort;
        beheer.bezorger.bezorg([&b = beheer, n = nummer, m = std::move(m)] {
            if (b.loopt && b.nummer == n && b.voortgangsDoel)
                b.voortgangsDoel(m);
        });
    }

    TaakBeheer& beheer;
    unsigned nummer;
    std::chrono::steady_clock::time_point vorige{};
    wxString vorigeSoort;
};

TaakBeheer::TaakBeheer(Melder& melder, Bezorger& bezorger, std::unique_ptr<JLinkLader> lader)
    : melder(melder), bezorger(bezorger),
      doorgeefMelder(std::make_unique<DoorgeefMelder>(melder, bezorger)), lader(std::move(lader)),
      probeSessie(std::make_unique<ProbeSessie>(*this->lader, *doorgeefMelder)),
      werker(std::make_unique<Werker>()) {}

TaakBeheer::~TaakBeheer() {
    sluit();
}

bool TaakBeheer::magStarten(const wxString& naam) {
    if (gesloten || sluiten) {
        melder.waarschuwing(
            wxString::Format(_("The window is closing: %s was not started."), naam));
        return false;
    }
    if (loopt) {
        melder.waarschuwing(wxString::Format(
            _("%s is still running: %s was not started. Wait for it to end or cancel it."),
            huidig.naam, naam));
        return false;
    }
    return true;
}

bool TaakBeheer::start(Taak taak, wxEvtHandler* eigenaar) {
    if (!magStarten(taak.naam))
        return false;
    for (auto& [nr, stroom] : stromen) {
        if (taak.veranderdFlash && stroom.wijktVoorFlash && !stroom.gestopt) {
            stroom.isGeweken = true;
            stopStroom(nr);
        }
        if (taak.eindigtStromen)
            stopStroom(nr);
    }
    ++nummer;
    loopt = true;
    huidig.naam = taak.naam;
    huidig.beeld = taak.beeld;
    huidig.knop = taak.knop;
    huidig.voortgang = std::make_shared<TaakVoortgang>(*this, nummer);
    huidig.heeftEigenaar = eigenaar != nullptr;
    huidig.eigenaar = eigenaar;
    meldVerandering();

    werker->voegToe([this, n = nummer, werk = std::move(taak.werk), naam = taak.naam,
                     voortgang = huidig.voortgang] {
        Taak::Daarna daarna;
        try {
            daarna = werk(*probeSessie, *voortgang);
        } catch (const std::exception& e) {
            doorgeefMelder->fout(wxString::Format(_("%s stopped on an internal error (%s)."), naam,
                                                  wxString::FromUTF8(e.what())));
        } catch (...) {
            doorgeefMelder->fout(wxString::Format(_("%s stopped on an internal error."), naam));
        }
        // After every line the job has said.
        bezorger.bezorg([this, n, daarna] { klaar(n, daarna); });
    });
    return true;
}

void TaakBeheer::klaar(unsigned n, Taak::Daarna daarna) {
    if (!loopt || n != nummer)
        return;
    loopt = false;
    const bool eigenaarLeeft = !huidig.heeftEigenaar || huidig.eigenaar;
    huidig = Huidig{};
    // Told before the follow-up runs, which may show the outcome on the very
    // control that read "Cancel", or start the next job.
    meldVerandering();
    if (daarna && eigenaarLeeft && !sluiten && !gesloten)
        daarna();
}

void TaakBeheer::meldVerandering() const {
    if (verandering)
        verandering();
}

void TaakBeheer::annuleer() {
    if (loopt && huidig.voortgang)
        huidig.voortgang->annuleer();
}

// ----------------------------------------------------------------- streams

// A stream's part that throws ends the stream with an error line, as a job would.
template <class F> bool TaakBeheer::veilig(const wxString& naam, F&& deel) {
    try {
        return deel();
    } catch (const std::exception& e) {
        doorgeefMelder->fout(wxString::Format(_("%s stopped on an internal error (%s)."), naam,
                                              wxString::FromUTF8(e.what())));
    } catch (...) {
        doorgeefMelder->fout(wxString::Format(_("%s stopped on an internal error."), naam));
    }
    return false;
}

unsigned TaakBeheer::startStroom(Stroom stroom, wxEvtHandler* eigenaar) {
    if (gesloten || sluiten) {
        melder.waarschuwing(
            wxString::Format(_("The window is closing: %s was not started."), stroom.naam));
        return 0;
    }
    const unsigned nr = ++stroomNummer;
    StroomEigenaar& e = stromen[nr];
    e.heeftEigenaar = eigenaar != nullptr;
    e.eigenaar = eigenaar;
    e.afgelopen = std::move(stroom.afgelopen);
    e.wijktVoorFlash = stroom.wijktVoorFlash;
    e.geweken = std::move(stroom.geweken);
    werker->voegToe([this, nr, s = std::move(stroom)]() mutable {
        if (!veilig(s.naam, [&] { return !s.begin || s.begin(*probeSessie); })) {
            bezorger.bezorg([this, nr] { stroomAfgelopen(nr); });
            return;
        }
        actief.emplace_back(nr, std::move(s));
        if (actief.size() == 1)
            werker->zetPeiler([this] { peilStromen(); }, std::chrono::milliseconds(10));
    });
    return nr;
}

void TaakBeheer::stopStroom(unsigned nr) {
    const auto it = stromen.find(nr);
    if (it == stromen.end() || it->second.gestopt)
        return;
    it->second.gestopt = true;
    werker->voegToe([this, nr] {
        for (size_t i = 0; i < actief.size(); ++i)
            if (actief[i].first == nr)
                beeindigStroom(i);
    });
}

void TaakBeheer::peilStromen() {
    for (size_t i = 0; i < actief.size();) {
        const unsigned nr = actief[i].first;
        const Stroom::Geef geef = [this, nr](Taak::Daarna werk) {
            bezorger.bezorg([this, nr, werk = std::move(werk)] {
                if (stroomMagGeven(nr))
                    werk();
            });
        };
        Stroom& s = actief[i].second;
        if (veilig(s.naam, [&] { return s.peil(*probeSessie, geef); }))
            ++i;
        else
            beeindigStroom(i);
    }
}

void TaakBeheer::beeindigStroom(size_t index) {
    const unsigned nr = actief[index].first;
    Stroom s = std::move(actief[index].second);
    actief.erase(actief.begin() + static_cast<long>(index));
    if (actief.empty())
        werker->zetPeiler(nullptr, std::chrono::milliseconds(0));
    veilig(s.naam, [&] {
        if (s.einde)
            s.einde(*probeSessie);
        return true;
    });
    // After every line and every piece it gave.
    bezorger.bezorg([this, nr] { stroomAfgelopen(nr); });
}

bool TaakBeheer::stroomMagGeven(unsigned nr) const {
    const auto it = stromen.find(nr);
    return it != stromen.end() && (!it->second.heeftEigenaar || it->second.eigenaar) && !sluiten &&
           !gesloten;
}

void TaakBeheer::stroomAfgelopen(unsigned nr) {
    const bool magGeven = stroomMagGeven(nr);
    const auto it = stromen.find(nr);
    if (it == stromen.end())
        return;
    const std::function<void()> afgelopen = std::move(it->second.afgelopen);
    const std::function<void()> geweken =
        it->second.isGeweken ? std::move(it->second.geweken) : std::function<void()>();
    stromen.erase(it);
    if (magGeven && geweken)
        geweken();
    if (magGeven && afgelopen)
        afgelopen();
}

// ------------------------------------------------------------------ closing

void TaakBeheer::begintTeSluiten() {
    sluiten = true;
    annuleer();
}

void TaakBeheer::sluit() {
    if (gesloten)
        return;
    begintTeSluiten();
    gesloten = true;
    // The library stays loaded until the lader goes, after the worker.
    werker->sluit([this] {
        while (!actief.empty())
            beeindigStroom(actief.size() - 1);
        probeSessie->verbreek();
    });
}
