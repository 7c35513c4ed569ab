/*
 * Splits the controller into two halves that talk only through closures: the owner's thread keeps
 * the running job, the listeners and the map of streams, while Binnen, used on the worker, keeps
 * the session, the library and the active streams. The owner queues work with werker.voegToe, and
 * the worker sends results back with poort.bezorg. Every job and stream has a number, and each
 * delivery carries the number it was made for. A result for a number that is no longer current is
 * dropped on arrival. Closing runs the stream ends and the disconnect as the worker's last task.
 */
#include "jobs/taakBeheer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <mutex>
#include <unistd.h>
#include <wx/intl.h>

// The session's lines, said on the worker, shown on the owner's thread in
// the order they were said.
class TaakBeheer::DoorgeefMelder : public Melder {
public:
    // Holds references only, so doel and poort must outlive it; Binnen declares poort before
    // doorgeef, so poort is built first.
    DoorgeefMelder(Melder& doel, Poort& poort) : doel(doel), poort(poort) {}
    void goed(const wxString& t) override {
        // t is captured by value because the closure runs later on the owner's thread; only the
        // target reporter is held by reference.
        poort.bezorg([&d = doel, t] { d.goed(t); });
    }
    void waarschuwing(const wxString& t) override {
        poort.bezorg([&d = doel, t] { d.waarschuwing(t); });
    }
    void fout(const wxString& t) override {
        poort.bezorg([&d = doel, t] { d.fout(t); });
    }
    void bericht(const wxString& t) override {
        poort.bezorg([&d = doel, t] { d.bericht(t); });
    }
    void status(const wxString& t) override {
        poort.bezorg([&d = doel, t] { d.status(t); });
    }

private:
    Melder& doel;
    Poort& poort;
};

// Progress of one job: at most ten reports a second, and always the end of
// a phase or step; a report that arrives after its job has ended is dropped.
class TaakBeheer::TaakVoortgang : public Voortgang {
public:
    TaakVoortgang(TaakBeheer* beheer, Poort& poort, unsigned nummer)
        : beheer(beheer), poort(poort), nummer(nummer) {}
    void meld(Fase fase, uint64_t gedaan, uint64_t totaal) override {
        VoortgangsMelding m;
        m.fase = fase;
        m.gedaan = gedaan;
        m.totaal = totaal;
        // A report counts as an end when gedaan reaches totaal; with totaal 0 every report is an
        // end and is always sent.
        stuur(std::move(m), gedaan >= totaal);
    }
    void meldStap(Fase fase, Stap stap, int procent, const wxString& wat) override {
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
        // A report is dropped only when it is not an end, is the same kind as the last one sent,
        // and comes within 100 ms of it. Reports of one kind at 0, 40, 90 and 130 ms send those at
        // 0 and 130.
        if (!einde && m.zelfdeSoort(vorigeSoort) && nu - vorige < std::chrono::milliseconds(100))
            return;
        // Updated only when a report is sent, so dropped reports do not restart the 100 ms window.
        vorige = nu;
        vorigeSoort = m;
        // The controller is touched on the owner's thread only.
        poort.bezorg([b = beheer, n = nummer, m = std::move(m)] {
            // Checked on the owner's thread: once klaar has run, loopt is false or nummer has
            // moved on, so late reports of an ended job are dropped.
            if (b->loopt && b->nummer == n)
                b->meldVoortgang(m);
        });
    }

    TaakBeheer* beheer;
    Poort& poort;
    unsigned nummer;
    std::chrono::steady_clock::time_point vorige{};
    VoortgangsMelding vorigeSoort;
};

// Everything the worker touches. The controller is only ever named here to
// be handed back to the owner's thread, never used on the worker.
struct TaakBeheer::Binnen {
    // Members are built in declaration order: poort, then doorgeef (which uses poort), lader, and
    // sessie (which uses *lader and doorgeef).
    Binnen(Melder& melder, Bezorger& bezorger, std::unique_ptr<JLinkLader> l)
        : poort(bezorger), doorgeef(melder, poort), lader(std::move(l)), sessie(*lader, doorgeef) {}

    // A stream's part that throws ends the stream with an error line, as a
    // job would.
    template <class F> bool veilig(const wxString& naam, F&& deel) {
        // Returns what deel returns. Any exception becomes an error line and false, so callers
        // treat it like a part that failed.
        try {
            return deel();
        } catch (const std::exception& e) {
            doorgeef.fout(wxString::Format(_("%s stopped on an internal error (%s)."), naam,
                                           wxString::FromUTF8(e.what())));
        } catch (...) {
            doorgeef.fout(wxString::Format(_("%s stopped on an internal error."), naam));
        }
        return false;
    }
    void voerUit(TaakBeheer* beheer, unsigned n, const wxString& naam,
                 const std::function<Taak::Daarna(ProbeSessie&, Voortgang&)>& werk,
                 Voortgang& voortgang) {
        // Stays empty when werk throws, so klaar then ends the job without a follow-up.
        Taak::Daarna daarna;
        veilig(naam, [&] {
            daarna = werk(sessie, voortgang);
            return true;
        });
        // After every line the job has said.
        poort.bezorg([beheer, n, daarna] { beheer->klaar(n, daarna); });
    }
    void begin(TaakBeheer* beheer, unsigned nr, Stroom s) {
        // A stream without begin counts as started. A begin that returns false or throws reports
        // the end at once, and the stream never joins actief.
        if (!veilig(s.naam, [&] { return !s.begin || s.begin(sessie); })) {
            poort.bezorg([beheer, nr] { beheer->stroomAfgelopen(nr); });
            return;
        }
        actief.emplace_back(nr, std::move(s));
        // The 10 ms poller is set only when the first stream joins, and every later stream shares
        // it.
        if (actief.size() == 1)
            werker.zetPeiler([this, beheer] { peil(beheer); }, std::chrono::milliseconds(10));
    }
    void peil(TaakBeheer* beheer) {
        // i advances only for a stream that stays. beeindig erases at i, so the next stream slides
        // into i: with [5,7,9], if 7's peil fails, 9 moves to index 1 and is polled next.
        for (size_t i = 0; i < actief.size();) {
            const unsigned nr = actief[i].first;
            // Each piece carries its stream's number. On the owner's thread it is dropped once the
            // stream has ended, its owner is gone or the controller is closing.
            const Stroom::Geef geef = [this, beheer, nr](Taak::Daarna werk) {
                poort.bezorg([beheer, nr, werk = std::move(werk)] {
                    if (beheer->stroomMagGeven(nr))
                        werk();
                });
            };
            Stroom& s = actief[i].second;
            if (veilig(s.naam, [&] { return s.peil(sessie, geef); }))
                ++i;
            else
                beeindig(i, beheer);
        }
    }
    void stop(TaakBeheer* beheer, unsigned nr) {
        // Stream numbers are unique, so at most one entry matches. A stream that already ended
        // through peil matches none, and its end has already been reported.
        for (size_t i = 0; i < actief.size(); ++i)
            if (actief[i].first == nr)
                beeindig(i, beheer);
    }
    void beeindig(size_t index, TaakBeheer* beheer) {
        const unsigned nr = actief[index].first;
        // The stream is taken out and erased before einde runs, so peil can never reach it again;
        // the poller is removed with the last stream.
        Stroom s = std::move(actief[index].second);
        actief.erase(actief.begin() + static_cast<long>(index));
        if (actief.empty())
            werker.zetPeiler(nullptr, std::chrono::milliseconds(0));
        // einde runs however the stream ended; if it throws, that becomes an error line and the
        // end is still delivered.
        veilig(s.naam, [&] {
            if (s.einde)
                s.einde(sessie);
            return true;
        });
        // After every line and every piece it gave.
        poort.bezorg([beheer, nr] { beheer->stroomAfgelopen(nr); });
    }

    Poort poort;
    DoorgeefMelder doorgeef;
    std::unique_ptr<JLinkLader> lader;
    ProbeSessie sessie;
    std::vector<std::pair<unsigned, Stroom>> actief; // the streams that run
    Werker werker; // last: gone first, joined before the rest goes
};

TaakBeheer::TaakBeheer(Melder& melder, Bezorger& bezorger, std::unique_ptr<JLinkLader> lader)
    : melder(melder), binnen(std::make_unique<Binnen>(melder, bezorger, std::move(lader))) {}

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
        // A job that changes the flash stops the streams that yield to it and marks them, so
        // geweken later runs before afgelopen. A job that ends streams stops them all. These stops
        // are queued on the worker before the job, so each einde runs first.
        if (taak.veranderdFlash && stroom.wijktVoorFlash && !stroom.gestopt) {
            stroom.isGeweken = true;
            stopStroom(nr);
        }
        if (taak.eindigtStromen)
            stopStroom(nr);
    }
    // Raised before anything is queued, so the progress object and the later klaar delivery both
    // carry this job's number.
    ++nummer;
    loopt = true;
    huidig.naam = taak.naam;
    huidig.beeld = taak.beeld;
    huidig.actie = taak.actie;
    // Shared between huidig, for annuleer, and the worker's closure, so it outlives the reset of
    // huidig in klaar.
    huidig.voortgang = std::make_shared<TaakVoortgang>(this, binnen->poort, nummer);
    huidig.heeftEigenaar = eigenaar != nullptr;
    huidig.eigenaar = eigenaar;
    meldVerandering();

    binnen->werker.voegToe(
        [b = binnen.get(), beheer = this, n = nummer, werk = std::move(taak.werk), naam = taak.naam,
         voortgang = huidig.voortgang] { b->voerUit(beheer, n, naam, werk, *voortgang); });
    return true;
}

void TaakBeheer::klaar(unsigned n, Taak::Daarna daarna) {
    // A klaar for an older number is ignored.
    if (!loopt || n != nummer)
        return;
    loopt = false;
    // Read before huidig is reset. A job with no owner always counts as living; otherwise the weak
    // reference is null once the handler is gone.
    const bool eigenaarLeeft = !huidig.heeftEigenaar || huidig.eigenaar;
    huidig = Huidig{};
    // Told before the follow-up runs, which may show the outcome on the very
    // control that read "Cancel", or start the next job.
    meldVerandering();
    if (daarna && eigenaarLeeft && !sluiten && !gesloten)
        daarna();
}

int TaakBeheer::luister(TaakLuisteraar luisteraar) {
    luisteraars.emplace_back(volgendeLuisteraar, std::move(luisteraar));
    // Numbers start at 1 and only rise, so vergeet with a stale number removes nothing.
    return volgendeLuisteraar++;
}

void TaakBeheer::vergeet(int nr) {
    luisteraars.erase(std::remove_if(luisteraars.begin(), luisteraars.end(),
                                     [nr](const auto& l) { return l.first == nr; }),
                      luisteraars.end());
}

// A listener may forget itself, or another, while it is told.
void TaakBeheer::meldVerandering() const {
    // The loop runs over a copy, so vergeet during a call cannot upset it. Each listener is looked
    // up again in the live list, so one forgotten earlier in the same round is not told; one added
    // during the round waits for the next.
    const auto kopie = luisteraars;
    for (const auto& [nr, l] : kopie)
        if (l.veranderd && std::any_of(luisteraars.begin(), luisteraars.end(),
                                       [nr = nr](const auto& n) { return n.first == nr; }))
            l.veranderd();
}

void TaakBeheer::meldVoortgang(const VoortgangsMelding& m) const {
    const auto kopie = luisteraars;
    for (const auto& [nr, l] : kopie)
        if (l.voortgang && std::any_of(luisteraars.begin(), luisteraars.end(),
                                       [nr = nr](const auto& n) { return n.first == nr; }))
            l.voortgang(m);
}

void TaakBeheer::annuleer() {
    // This only asks; klaar still arrives when the job returns.
    if (loopt && huidig.voortgang)
        huidig.voortgang->annuleer();
}

// ----------------------------------------------------------------- streams

unsigned TaakBeheer::startStroom(Stroom stroom, wxEvtHandler* eigenaar) {
    if (gesloten || sluiten) {
        melder.waarschuwing(
            wxString::Format(_("The window is closing: %s was not started."), stroom.naam));
        return 0;
    }
    // Pre-incremented from 0, so a real stream number is never 0, which stays free to mean "not
    // started".
    const unsigned nr = ++stroomNummer;
    // The owner's entry is made before the worker sees the stream, so even an immediate failure of
    // begin finds it in stroomAfgelopen.
    StroomEigenaar& e = stromen[nr];
    e.heeftEigenaar = eigenaar != nullptr;
    e.eigenaar = eigenaar;
    e.afgelopen = std::move(stroom.afgelopen);
    e.wijktVoorFlash = stroom.wijktVoorFlash;
    e.geweken = std::move(stroom.geweken);
    binnen->werker.voegToe([b = binnen.get(), beheer = this, nr, s = std::move(stroom)]() mutable {
        b->begin(beheer, nr, std::move(s));
    });
    return nr;
}

void TaakBeheer::stopStroom(unsigned nr) {
    const auto it = stromen.find(nr);
    // gestopt makes a second stop of the same stream a no-op; no binnen means the worker half was
    // abandoned by a close.
    if (it == stromen.end() || it->second.gestopt || !binnen)
        return;
    it->second.gestopt = true;
    binnen->werker.voegToe([b = binnen.get(), beheer = this, nr] { b->stop(beheer, nr); });
}

bool TaakBeheer::stroomMagGeven(unsigned nr) const {
    const auto it = stromen.find(nr);
    return it != stromen.end() && (!it->second.heeftEigenaar || it->second.eigenaar) && !sluiten &&
           !gesloten;
}

void TaakBeheer::stroomAfgelopen(unsigned nr) {
    // Read before the erase, because stroomMagGeven needs the map entry.
    const bool magGeven = stroomMagGeven(nr);
    const auto it = stromen.find(nr);
    if (it == stromen.end())
        return;
    // Callbacks are moved out and the entry is erased before either runs, so a callback that
    // starts or stops streams sees a map without this one.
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
    // sluiten stops klaar from running follow-ups and stops stroomMagGeven from letting streams
    // deliver.
    sluiten = true;
    annuleer();
}

bool TaakBeheer::sluit(std::chrono::milliseconds grens) {
    // A repeated sluit returns true if the first ended in time (binnen still held) and false if it
    // abandoned the worker.
    if (gesloten)
        return binnen != nullptr;
    const wxString lopend = loopt ? huidig.naam : wxString();
    begintTeSluiten();
    gesloten = true;
    Binnen* b = binnen.get();
    // The library stays loaded until the lader goes, after the worker.
    const bool opTijd = b->werker.sluit(
        [b, beheer = this] {
            // This is the worker's last task. It ends streams newest first and then disconnects,
            // so no stream reads from a closed session; their afgelopen does not run because the
            // controller is closing.
            while (!b->actief.empty())
                b->beeindig(b->actief.size() - 1, beheer);
            b->sessie.verbinding().verbreek();
        },
        grens);
    if (opTijd)
        return true;
    b->poort.sluit();
    melder.fout(wxString::Format(_("The probe did not answer: %s was left waiting for it, and "
                                   "the probe session was not closed."),
                                 lopend.empty() ? wxString(_("the probe's work")) : lopend));
    // The worker may still return into all of it: kept for the process's life.
    verlaten().push_back(std::move(binnen));
    return false;
}

std::vector<std::unique_ptr<TaakBeheer::Binnen>>& TaakBeheer::verlaten() {
    // Allocated and never deleted, so the list and every Binnen in it survive static destruction
    // while an abandoned worker may still use them.
    static auto* lijst = new std::vector<std::unique_ptr<Binnen>>;
    return *lijst;
}

bool TaakBeheer::werkAchtergelaten() {
    return !verlaten().empty();
}

int TaakBeheer::verlaat(int status) {
    if (!werkAchtergelaten())
        return status;
    // _exit skips the flushing of stdio that exit would do, so output is flushed here first.
    std::fflush(nullptr);
    _exit(status);
}
