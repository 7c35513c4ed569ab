#include "jobs/stromen.h"

#include <atomic>
#include <optional>
#include <thread>
#include <wx/intl.h>

namespace taken {

namespace {
// What a stream has handed over and its owner not yet taken, counted as it
// goes and comes back.
class Onderweg {
public:
    explicit Onderweg(Achterstand a) : achterstand(std::move(a)) {}
    // Room left before the stream must wait for its owner.
    size_t ruimte() const {
        const size_t bezet =
            *bytes + (achterstand.vanEigenaar ? achterstand.vanEigenaar() : size_t{0});
        return bezet >= achterstand.maximum ? 0 : achterstand.maximum - bezet;
    }
    size_t bezet() const { return *bytes; }
    // `werk` for the owner, counted as `n` bytes until it has run.
    Taak::Daarna neem(size_t n, Taak::Daarna werk) {
        *bytes += n;
        return [b = bytes, n, werk = std::move(werk)] {
            werk();
            *b -= n;
        };
    }

    // `data` for `maak(stuk)`'s work, in pieces small enough for one turn
    // of the owner's loop each.
    template <class Maak>
    void geefInStukken(const Stroom::Geef& geef, std::vector<uint8_t> data, Maak maak) {
        constexpr size_t stuk = 64 * 1024;
        if (data.size() <= stuk) {
            const size_t n = data.size();
            geef(neem(n, maak(std::move(data))));
            return;
        }
        for (size_t i = 0; i < data.size(); i += stuk) {
            std::vector<uint8_t> deel(
                data.begin() + static_cast<std::ptrdiff_t>(i),
                data.begin() + static_cast<std::ptrdiff_t>(std::min(data.size(), i + stuk)));
            const size_t n = deel.size();
            geef(neem(n, maak(std::move(deel))));
        }
    }

private:
    Achterstand achterstand;
    std::shared_ptr<std::atomic<size_t>> bytes = std::make_shared<std::atomic<size_t>>(0);
};
} // namespace

Stroom swoOpname(const SwoOpnameOpties& o, std::function<void(std::vector<uint8_t>)> bytes,
                 std::function<void()> afgelopen) {
    Stroom s;
    s.naam = _("SWO capture through the probe");
    s.begin = [o](ProbeSessie& sessie) {
        return sessie.swo().begin(o.cpuFrequentie, o.snelheid, o.alleenKhz, o.poortMasker);
    };
    // Shared: what was given may run after the stream has gone.
    auto doel = std::make_shared<std::function<void(std::vector<uint8_t>)>>(std::move(bytes));
    auto onderweg = std::make_shared<Onderweg>(o.achterstand);
    s.peil = [doel, onderweg](ProbeSessie& sessie, const Stroom::Geef& geef) {
        // A line of 7.5 Mbit/s fills less than a MiB between two polls; an
        // owner that is behind leaves the bytes in the probe's buffer.
        const size_t ruimte = onderweg->ruimte();
        if (ruimte == 0)
            return true;
        std::vector<uint8_t> gelezen;
        const bool gelukt = sessie.swo().lees(gelezen, std::min<size_t>(ruimte, 1 << 20));
        if (!gelezen.empty())
            onderweg->geefInStukken(geef, std::move(gelezen), [doel](std::vector<uint8_t> g) {
                return [doel, g = std::move(g)]() mutable { (*doel)(std::move(g)); };
            });
        return gelukt;
    };
    s.einde = [](ProbeSessie& sessie) { sessie.swo().einde(); };
    s.afgelopen = std::move(afgelopen);
    return s;
}

void RttInvoer::stuur(uint32_t kanaal, std::string tekst) {
    std::lock_guard<std::mutex> l(slot);
    bytes += tekst.size();
    rij.emplace_back(kanaal, std::move(tekst));
}

bool RttInvoer::neem(uint32_t& kanaal, std::string& tekst) {
    std::lock_guard<std::mutex> l(slot);
    if (rij.empty())
        return false;
    kanaal = rij.front().first;
    tekst = std::move(rij.front().second);
    bytes -= tekst.size();
    rij.pop_front();
    return true;
}

void RttInvoer::terug(uint32_t kanaal, std::string rest) {
    std::lock_guard<std::mutex> l(slot);
    bytes += rest.size();
    rij.emplace_front(kanaal, std::move(rest));
}

size_t RttInvoer::wachtend() const {
    std::lock_guard<std::mutex> l(slot);
    return bytes;
}

namespace {
// The RTT stream's state, on the worker; what it reports goes to the owner.
class RttStroom : public std::enable_shared_from_this<RttStroom> {
public:
    RttStroom(RttOpties o, std::shared_ptr<RttInvoer> i, RttMeldingen m)
        : opties(std::move(o)), invoer(std::move(i)), meldingen(std::move(m)),
          onderweg(opties.achterstand) {}

    bool begin(ProbeSessie& sessie) {
        start = Klok::now();
        return sessie.rtt().begin(opties.blok);
    }
    bool peil(ProbeSessie& sessie, const Stroom::Geef& geef) {
        const auto nu = Klok::now();
        if (!gevonden) {
            const int r = zoek(sessie, geef, nu);
            if (r <= 0)
                return r == 0;
        }
        return stuurInvoer(sessie) && lees(sessie, geef) && (status(sessie, geef, nu), true);
    }
    const RttMeldingen& m() const { return meldingen; }

private:
    using Klok = std::chrono::steady_clock;
    // 1 found, 0 still searching (or given up: then the stream ends), -1 failed.
    int zoek(ProbeSessie& sessie, const Stroom::Geef& geef, Klok::time_point nu) {
        std::vector<Rtt::Buffer> op, neer;
        const int r = sessie.rtt().gevonden(op, neer);
        if (r < 0)
            return -1;
        if (r == 0) {
            if (nu - start < opties.zoekTijd)
                return 0;
            sessie.rtt().nietGevonden(
                opties.blok,
                static_cast<int>(
                    std::chrono::duration_cast<std::chrono::seconds>(opties.zoekTijd).count()));
            if (meldingen.nietGevonden)
                geef([self = shared_from_this()] { self->meldingen.nietGevonden(); });
            return -1;
        }
        gevonden = true;
        if (const auto s = sessie.rtt().status())
            verliesBijBegin = s->overlopen;
        kanalen = op.size();
        volgendeStatus = nu;
        if (meldingen.gevonden)
            geef([self = shared_from_this(), op, neer] { self->meldingen.gevonden(op, neer); });
        return 1;
    }
    // What the user typed, as far as the target takes it now: a down buffer
    // is often small, and the firmware may empty it while we write, so the
    // writes go on while it takes something.
    bool stuurInvoer(ProbeSessie& sessie) {
        if (!invoer)
            return true;
        uint32_t kanaal = 0;
        std::string tekst;
        size_t verstuurd = 0;
        while (verstuurd < (64u << 10) && invoer->neem(kanaal, tekst)) {
            const int n = sessie.rtt().schrijf(
                kanaal, reinterpret_cast<const uint8_t*>(tekst.data()), tekst.size());
            if (n < 0) {
                invoer->terug(kanaal, std::move(tekst));
                return false;
            }
            verstuurd += static_cast<size_t>(n);
            if (static_cast<size_t>(n) < tekst.size()) {
                invoer->terug(kanaal, tekst.substr(static_cast<size_t>(n)));
                if (n == 0)
                    break;
            }
        }
        return true;
    }
    bool lees(ProbeSessie& sessie, const Stroom::Geef& geef) {
        for (uint32_t k = 0; k < kanalen; ++k) {
            if (opties.alleenKanaal && *opties.alleenKanaal != k)
                continue;
            // An owner that is behind leaves the bytes in the library's
            // host buffer; when that fills, the library counts the loss.
            const size_t ruimte = std::min<size_t>(onderweg.ruimte(), 4u << 20);
            if (ruimte == 0)
                return true;
            // A fast target fills more than one read between two polls.
            const size_t stuk = std::min<size_t>(ruimte, 1 << 16);
            std::vector<uint8_t> gelezen;
            do {
                if (!sessie.rtt().lees(k, gelezen, std::min(stuk, ruimte - gelezen.size())))
                    return false;
            } while (gelezen.size() % stuk == 0 && !gelezen.empty() && gelezen.size() < ruimte);
            if (!gelezen.empty() && meldingen.bytes)
                onderweg.geefInStukken(geef, std::move(gelezen),
                                       [self = shared_from_this(), k](std::vector<uint8_t> g) {
                                           return [self, k, g = std::move(g)]() mutable {
                                               self->meldingen.bytes(k, std::move(g));
                                           };
                                       });
        }
        return true;
    }
    // Once a second, and at once when data was lost.
    void status(ProbeSessie& sessie, const Stroom::Geef& geef, Klok::time_point nu) {
        if (!meldingen.status)
            return;
        auto s = sessie.rtt().status();
        if (!s)
            return;
        // The library counts its overflows since it was loaded: those of an
        // earlier RTT session are not this one's.
        if (!verliesBijBegin || s->overlopen < *verliesBijBegin)
            verliesBijBegin = s->overlopen;
        s->overlopen -= *verliesBijBegin;
        if (nu < volgendeStatus && s->overlopen == vorigeOverlopen)
            return;
        volgendeStatus = nu + std::chrono::seconds(1);
        vorigeOverlopen = s->overlopen;
        geef([self = shared_from_this(), s = *s] { self->meldingen.status(s); });
    }

    RttOpties opties;
    std::shared_ptr<RttInvoer> invoer;
    RttMeldingen meldingen;
    Onderweg onderweg; // the bytes handed over and not yet taken
    Klok::time_point start, volgendeStatus;
    bool gevonden = false;
    size_t kanalen = 0;
    int vorigeOverlopen = 0;
    std::optional<int> verliesBijBegin; // the library's count when the block was found
};
} // namespace

Stroom rtt(const RttOpties& o, std::shared_ptr<RttInvoer> invoer, RttMeldingen m) {
    auto st = std::make_shared<RttStroom>(o, std::move(invoer), std::move(m));
    Stroom s;
    s.naam = _("RTT");
    s.begin = [st](ProbeSessie& sessie) { return st->begin(sessie); };
    s.peil = [st](ProbeSessie& sessie, const Stroom::Geef& geef) { return st->peil(sessie, geef); };
    s.einde = [](ProbeSessie& sessie) { sessie.rtt().einde(); };
    s.wijktVoorFlash = true;
    s.geweken = [st] {
        if (st->m().geweken)
            st->m().geweken();
    };
    s.afgelopen = [st] {
        if (st->m().afgelopen)
            st->m().afgelopen();
    };
    return s;
}

namespace {
// The watch's sampling on the worker: samples read into a row buffer and
// handed over a few times a second.
class WatchStroom : public std::enable_shared_from_this<WatchStroom> {
public:
    using Klok = std::chrono::steady_clock;
    WatchStroom(const WatchOpties& o, WatchMeldingen m)
        : opties(o), plan(o.plekken, o.gat, o.maximum), meldingen(std::move(m)),
          onderweg(o.achterstand) {
        leeg();
    }
    void begin() {
        start = volgende = vorigeOverdracht = Klok::now();
        volgendeTempo = start + std::chrono::seconds(1);
    }
    bool peil(ProbeSessie& sessie, const Stroom::Geef& geef) {
        neem(sessie);
        const auto nu = Klok::now();
        geefOver(geef, nu);
        meldTempo(geef, nu);
        if (overgeslagen != gemeldOvergeslagen && meldingen.overgeslagen) {
            gemeldOvergeslagen = overgeslagen;
            geef(
                [self = shared_from_this(), n = overgeslagen] { self->meldingen.overgeslagen(n); });
        }
        return !opties.eenmaal;
    }
    // The samples read since the last hand-over, whatever ended the stream:
    // the worker is done with them by now.
    void afgelopen() {
        if (!rij.t.empty() && meldingen.monsters) {
            watch::Monsters rest = std::move(rij);
            leeg();
            meldingen.monsters(std::move(rest));
        }
        if (meldingen.afgelopen)
            meldingen.afgelopen();
    }

private:
    void leeg() {
        rij = {};
        rij.breedte = plan.breedte();
        rij.lezingen = static_cast<uint32_t>(plan.lezingen().size());
    }
    // Jobs go first between two polls, so one waits at most one poll. At a
    // rate the poll sleeps between samples for up to 9 of the 10 ms between
    // polls; as fast as possible it reads for all 10, and the next poll
    // follows at once.
    void neem(ProbeSessie& sessie) {
        const auto periode = std::chrono::duration_cast<Klok::duration>(
            std::chrono::duration<double>(opties.hz > 0 ? 1.0 / opties.hz : 0.0));
        const auto grens = Klok::now() + std::chrono::milliseconds(opties.hz > 0 ? 9 : 10);
        for (;;) {
            auto nu = Klok::now();
            if (nu < volgende) {
                if (volgende >= grens)
                    break;
                std::this_thread::sleep_until(volgende);
                nu = Klok::now();
            }
            // The owner is behind: this sample is skipped, not queued.
            // (With nothing handed over at all, one row always fits.)
            const size_t ruimte = onderweg.ruimte();
            if (ruimte < opties.achterstand.maximum && ruimte < rij.bytes.size() + rij.breedte) {
                if (opties.hz > 0)
                    ++overgeslagen;
                volgende = std::max(volgende + periode, nu);
                if (opties.hz <= 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                if (Klok::now() >= grens)
                    break;
                continue;
            }
            rij.t.push_back(std::chrono::duration<double>(nu - start).count());
            rij.bytes.resize(rij.bytes.size() + rij.breedte);
            rij.gelukt.resize(rij.gelukt.size() + rij.lezingen);
            sessie.bemonstering().neem(plan, rij.bytes.data() + rij.bytes.size() - rij.breedte,
                                       rij.gelukt.data() + rij.gelukt.size() - rij.lezingen);
            ++genomen;
            if (opties.eenmaal)
                break;
            // Behind by more than a period (a job ran): no burst to catch up.
            volgende = std::max(volgende + periode, nu);
            if (Klok::now() >= grens)
                break;
        }
    }
    // About 30 times a second: the window draws no faster.
    void geefOver(const Stroom::Geef& geef, Klok::time_point nu) {
        if (rij.t.empty() ||
            (!opties.eenmaal && nu - vorigeOverdracht < std::chrono::milliseconds(33)))
            return;
        vorigeOverdracht = nu;
        if (meldingen.monsters) {
            const size_t n = rij.bytes.size();
            geef(onderweg.neem(n, [self = shared_from_this(), r = std::move(rij)]() mutable {
                self->meldingen.monsters(std::move(r));
            }));
        }
        leeg();
    }
    void meldTempo(const Stroom::Geef& geef, Klok::time_point nu) {
        if (nu < volgendeTempo)
            return;
        const double s = std::chrono::duration<double>(nu - volgendeTempo).count() + 1.0;
        const double tempo = static_cast<double>(genomen - genomenBijTempo) / s;
        genomenBijTempo = genomen;
        volgendeTempo = nu + std::chrono::seconds(1);
        if (meldingen.tempo)
            geef([self = shared_from_this(), tempo] { self->meldingen.tempo(tempo); });
    }

    WatchOpties opties;
    watch::Bemonsteraar plan;
    WatchMeldingen meldingen;
    Klok::time_point start, volgende, volgendeTempo, vorigeOverdracht;
    uint64_t genomen = 0, genomenBijTempo = 0;
    uint64_t overgeslagen = 0, gemeldOvergeslagen = 0;
    Onderweg onderweg; // the samples handed over and not yet taken
    watch::Monsters rij;
};
} // namespace

Stroom watch(const WatchOpties& o, WatchMeldingen m) {
    auto st = std::make_shared<WatchStroom>(o, std::move(m));
    Stroom s;
    s.naam = _("Watch");
    s.begin = [st](ProbeSessie&) {
        st->begin();
        return true;
    };
    s.peil = [st](ProbeSessie& sessie, const Stroom::Geef& geef) { return st->peil(sessie, geef); };
    s.afgelopen = [st] { st->afgelopen(); };
    return s;
}

} // namespace taken
