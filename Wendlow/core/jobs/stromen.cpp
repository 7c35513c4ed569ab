#include "jobs/stromen.h"

#include <thread>
#include <wx/intl.h>

namespace taken {

Stroom swoOpname(const SwoOpnameOpties& o, std::function<void(std::vector<uint8_t>)> bytes,
                 std::function<void()> afgelopen) {
    Stroom s;
    s.naam = _("SWO capture through the probe");
    s.begin = [o](ProbeSessie& sessie) {
        return sessie.swo().begin(o.cpuFrequentie, o.snelheidKhz, o.poortMasker);
    };
    // Shared: what was given may run after the stream has gone.
    auto doel = std::make_shared<std::function<void(std::vector<uint8_t>)>>(std::move(bytes));
    s.peil = [doel](ProbeSessie& sessie, const Stroom::Geef& geef) {
        std::vector<uint8_t> gelezen;
        // A line of 7.5 Mbit/s fills less than this between two polls.
        const bool gelukt = sessie.swo().lees(gelezen, 1 << 20);
        if (!gelezen.empty())
            geef([doel, g = std::move(gelezen)]() mutable { (*doel)(std::move(g)); });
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

Stroom rtt(const RttOpties& o, std::shared_ptr<RttInvoer> invoer, RttMeldingen m) {
    struct Staat {
        RttOpties opties;
        RttMeldingen meldingen;
        std::shared_ptr<RttInvoer> invoer;
        std::chrono::steady_clock::time_point begin, volgendeStatus;
        bool gevonden = false;
        size_t kanalen = 0;
    };
    auto st = std::make_shared<Staat>();
    st->opties = o;
    st->meldingen = std::move(m);
    st->invoer = std::move(invoer);
    Stroom s;
    s.naam = _("RTT");
    s.begin = [st](ProbeSessie& sessie) {
        st->begin = std::chrono::steady_clock::now();
        return sessie.rtt().begin(st->opties.blok);
    };
    s.peil = [st](ProbeSessie& sessie, const Stroom::Geef& geef) {
        const auto nu = std::chrono::steady_clock::now();
        if (!st->gevonden) {
            std::vector<Rtt::Buffer> op, neer;
            const int r = sessie.rtt().gevonden(op, neer);
            if (r < 0)
                return false;
            if (r == 0) {
                if (nu - st->begin < st->opties.zoekTijd)
                    return true;
                sessie.rtt().nietGevonden(
                    st->opties.blok,
                    static_cast<int>(
                        std::chrono::duration_cast<std::chrono::seconds>(st->opties.zoekTijd)
                            .count()));
                if (st->meldingen.nietGevonden)
                    geef([st] { st->meldingen.nietGevonden(); });
                return false;
            }
            st->gevonden = true;
            st->kanalen = op.size();
            st->volgendeStatus = nu;
            if (st->meldingen.gevonden)
                geef([st, op, neer] { st->meldingen.gevonden(op, neer); });
        }
        // What the user typed, as far as the target takes it now.
        uint32_t kanaal = 0;
        std::string tekst;
        if (st->invoer && st->invoer->neem(kanaal, tekst)) {
            const int n = sessie.rtt().schrijf(
                kanaal, reinterpret_cast<const uint8_t*>(tekst.data()), tekst.size());
            if (n < 0)
                return false;
            if (static_cast<size_t>(n) < tekst.size())
                st->invoer->terug(kanaal, tekst.substr(static_cast<size_t>(n)));
        }
        for (uint32_t k = 0; k < st->kanalen; ++k) {
            if (st->opties.alleenKanaal && *st->opties.alleenKanaal != k)
                continue;
            // A fast target fills more than one read between two polls.
            constexpr size_t stuk = 1 << 16;
            std::vector<uint8_t> gelezen;
            do {
                if (!sessie.rtt().lees(k, gelezen, stuk))
                    return false;
            } while (gelezen.size() % stuk == 0 && !gelezen.empty() && gelezen.size() < (4u << 20));
            if (!gelezen.empty() && st->meldingen.bytes)
                geef([st, k, g = std::move(gelezen)]() mutable {
                    st->meldingen.bytes(k, std::move(g));
                });
        }
        if (nu >= st->volgendeStatus && st->meldingen.status) {
            st->volgendeStatus = nu + std::chrono::seconds(1);
            if (const auto status = sessie.rtt().status())
                geef([st, s = *status] { st->meldingen.status(s); });
        }
        return true;
    };
    s.einde = [](ProbeSessie& sessie) { sessie.rtt().einde(); };
    s.wijktVoorFlash = true;
    s.geweken = [st] {
        if (st->meldingen.geweken)
            st->meldingen.geweken();
    };
    s.afgelopen = [st] {
        if (st->meldingen.afgelopen)
            st->meldingen.afgelopen();
    };
    return s;
}

Stroom watch(const WatchOpties& o, WatchMeldingen m) {
    using Klok = std::chrono::steady_clock;
    struct Staat {
        explicit Staat(const WatchOpties& o) : opties(o), plan(o.plekken, o.gat, o.maximum) {}
        WatchOpties opties;
        watch::Bemonsteraar plan;
        WatchMeldingen meldingen;
        Klok::time_point begin, volgende, volgendeTempo, vorigeOverdracht;
        uint64_t genomen = 0, genomenBijTempo = 0;
        watch::Monsters rij;
        void leeg() {
            rij = {};
            rij.breedte = plan.breedte();
            rij.lezingen = static_cast<uint32_t>(plan.lezingen().size());
        }
    };
    auto st = std::make_shared<Staat>(o);
    st->meldingen = std::move(m);
    st->leeg();
    Stroom s;
    s.naam = _("Watch");
    s.begin = [st](ProbeSessie&) {
        st->begin = st->volgende = st->vorigeOverdracht = Klok::now();
        st->volgendeTempo = st->begin + std::chrono::seconds(1);
        return true;
    };
    s.peil = [st](ProbeSessie& sessie, const Stroom::Geef& geef) {
        const auto periode = std::chrono::duration_cast<Klok::duration>(
            std::chrono::duration<double>(st->opties.hz > 0 ? 1.0 / st->opties.hz : 0.0));
        // Jobs go first between two polls, so one waits at most one poll.
        // At a rate the poll sleeps between samples for up to 9 of the 10 ms
        // between polls; as fast as possible it reads for all 10, and the
        // next poll follows at once.
        const auto grens = Klok::now() + std::chrono::milliseconds(st->opties.hz > 0 ? 9 : 10);
        for (;;) {
            auto nu = Klok::now();
            if (nu < st->volgende) {
                if (st->volgende >= grens)
                    break;
                std::this_thread::sleep_until(st->volgende);
                nu = Klok::now();
            }
            auto& r = st->rij;
            r.t.push_back(std::chrono::duration<double>(nu - st->begin).count());
            r.bytes.resize(r.bytes.size() + r.breedte);
            r.gelukt.resize(r.gelukt.size() + r.lezingen);
            sessie.bemonstering().neem(st->plan, r.bytes.data() + r.bytes.size() - r.breedte,
                                       r.gelukt.data() + r.gelukt.size() - r.lezingen);
            ++st->genomen;
            if (st->opties.eenmaal)
                break;
            // Behind by more than a period (a job ran): no burst to catch up.
            st->volgende = std::max(st->volgende + periode, nu);
            if (Klok::now() >= grens)
                break;
        }
        const auto nu = Klok::now();
        // Handed over about 30 times a second: the window draws no faster.
        if (!st->rij.t.empty() &&
            (st->opties.eenmaal || nu - st->vorigeOverdracht >= std::chrono::milliseconds(33))) {
            st->vorigeOverdracht = nu;
            if (st->meldingen.monsters)
                geef([st, r = std::move(st->rij)]() mutable {
                    st->meldingen.monsters(std::move(r));
                });
            st->leeg();
        }
        if (nu >= st->volgendeTempo) {
            const double s = std::chrono::duration<double>(nu - st->volgendeTempo).count() + 1.0;
            const double tempo = static_cast<double>(st->genomen - st->genomenBijTempo) / s;
            st->genomenBijTempo = st->genomen;
            st->volgendeTempo = nu + std::chrono::seconds(1);
            if (st->meldingen.tempo)
                geef([st, tempo] { st->meldingen.tempo(tempo); });
        }
        return !st->opties.eenmaal;
    };
    // The samples read since the last hand-over, whatever ended the stream:
    // the worker is done with them by now.
    s.afgelopen = [st] {
        if (!st->rij.t.empty() && st->meldingen.monsters) {
            watch::Monsters rest = std::move(st->rij);
            st->leeg();
            st->meldingen.monsters(std::move(rest));
        }
        if (st->meldingen.afgelopen)
            st->meldingen.afgelopen();
    };
    return s;
}

} // namespace taken
