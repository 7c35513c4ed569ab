#include "jobs/taken.h"

#include <memory>
#include <thread>
#include <wx/filename.h>
#include <wx/intl.h>

namespace taken {

namespace {
// A job whose follow-up hands its outcome over. The outcome is shared, not
// copied into every function object that carries it.
template <class U>
Taak metUitkomst(const wxString& naam, std::function<U(ProbeSessie&, Voortgang&)> werk, Na<U> na) {
    Taak t;
    t.naam = naam;
    t.werk = [werk = std::move(werk), na = std::move(na)](ProbeSessie& s, Voortgang& v) {
        auto uitkomst = std::make_shared<U>(werk(s, v));
        return Taak::Daarna([na, uitkomst] {
            if (na)
                na(*uitkomst);
        });
    };
    return t;
}

Taak zonderUitkomst(const wxString& naam, std::function<void(ProbeSessie&)> werk) {
    Taak t;
    t.naam = naam;
    t.werk = [werk = std::move(werk)](ProbeSessie& s, Voortgang&) {
        werk(s);
        return Taak::Daarna();
    };
    return t;
}

wxString naamVan(const wxString& pad) {
    return wxFileName(pad).GetFullName();
}
} // namespace

ProbeSessie::VerbindOpties verbindOpties(const DeviceConfig& target, bool ethernet,
                                         uint16_t snelheid) {
    ProbeSessie::VerbindOpties o;
    o.ethernet = ethernet;
    o.serie = target.SerNumberID;
    o.device = target.DebugTarget;
    o.swd = target.DebugInterface != 0;
    o.snelheid = snelheid;
    o.cpuFrequentie = static_cast<uint32_t>(target.CPUFreq);
    return o;
}

Taak verbind(const ProbeSessie::VerbindOpties& o, Na<ProbeSessie::VerbindUitkomst> na) {
    return metUitkomst<ProbeSessie::VerbindUitkomst>(
        wxString::Format(_("Connecting to %s"), o.device),
        [o](ProbeSessie& s, Voortgang& v) { return s.verbind(o, v); }, std::move(na));
}

Taak verbreek() {
    Taak t = zonderUitkomst(_("Disconnecting"), [](ProbeSessie& s) { s.verbreek(); });
    t.eindigtStromen = true;
    return t;
}

Taak schrijf(const ProbeSessie::BeeldOpties& beeld, bool verifieer,
             Na<ProbeSessie::SchrijfUitkomst> na) {
    Taak t = metUitkomst<ProbeSessie::SchrijfUitkomst>(
        _("Writing ") + naamVan(beeld.bestand),
        [beeld, verifieer](ProbeSessie& s, Voortgang& v) { return s.schrijf(beeld, verifieer, v); },
        std::move(na));
    t.beeld = naamVan(beeld.bestand);
    t.veranderdFlash = true;
    return t;
}

Taak verifieer(const ProbeSessie::BeeldOpties& beeld, Na<ProbeSessie::VerifieerUitkomst> na) {
    Taak t = metUitkomst<ProbeSessie::VerifieerUitkomst>(
        _("Verifying ") + naamVan(beeld.bestand),
        [beeld](ProbeSessie& s, Voortgang& v) { return s.verifieer(beeld, v); }, std::move(na));
    t.beeld = naamVan(beeld.bestand);
    return t;
}

Taak lees(uint32_t adres, uint64_t bytes, Na<Gelezen> na) {
    return metUitkomst<Gelezen>(
        _("Reading memory"),
        [adres, bytes](ProbeSessie& s, Voortgang& v) { return s.lees(adres, bytes, v); },
        std::move(na));
}

Taak wis(Na<bool> na) {
    Taak t = metUitkomst<bool>(
        _("Erasing the flash"), [](ProbeSessie& s, Voortgang& v) { return s.wis(v); },
        std::move(na));
    t.veranderdFlash = true;
    return t;
}

Taak schrijfRam(uint32_t adres, std::vector<uint8_t> bytes, Na<bool> na) {
    return metUitkomst<bool>(
        _("Writing to RAM"),
        [adres, b = std::move(bytes)](ProbeSessie& s, Voortgang&) {
            return s.schrijfRam(adres, b);
        },
        std::move(na));
}

Taak halt(Na<bool> na) {
    return metUitkomst<bool>(
        _("Halting the target"), [](ProbeSessie& s, Voortgang&) { return s.halt(); },
        std::move(na));
}

Taak go(Na<bool> na) {
    return metUitkomst<bool>(
        _("Starting the target"), [](ProbeSessie& s, Voortgang&) { return s.go(); }, std::move(na));
}

Taak reset(int type, unsigned vertragingMs, Na<bool> na) {
    return metUitkomst<bool>(
        _("Resetting the target"),
        [type, vertragingMs](ProbeSessie& s, Voortgang&) { return s.reset(type, vertragingMs); },
        std::move(na));
}

Taak probes(bool usb, bool ip, Na<Probes> na) {
    return metUitkomst<Probes>(
        _("Listing the J-Link devices"),
        [usb, ip](ProbeSessie& s, Voortgang&) { return s.probes(usb, ip); }, std::move(na));
}

Taak updateFirmware() {
    return zonderUitkomst(_("Updating the probe's firmware"),
                          [](ProbeSessie& s) { s.updateFirmware(); });
}

Taak swoSnelheden(uint32_t cpuFrequentie, Na<SwoSnelheden> na) {
    return metUitkomst<SwoSnelheden>(
        _("Asking the SWO speeds"),
        [cpuFrequentie](ProbeSessie& s, Voortgang&) { return s.swoSnelheden(cpuFrequentie); },
        std::move(na));
}

Taak converteer(const wxString& armDir, const wxString& bron, const wxString& doel, Na<int> na) {
    return metUitkomst<int>(
        _("Converting ") + naamVan(bron),
        [armDir, bron, doel](ProbeSessie& s, Voortgang&) {
            return s.converteer(armDir, bron, doel);
        },
        std::move(na));
}

Stroom swoOpname(const SwoOpnameOpties& o, std::function<void(std::vector<uint8_t>)> bytes,
                 std::function<void()> afgelopen) {
    Stroom s;
    s.naam = _("SWO capture through the probe");
    s.begin = [o](ProbeSessie& sessie) {
        return sessie.swoBegin(o.cpuFrequentie, o.snelheidKhz, o.poortMasker);
    };
    // Shared: what was given may run after the stream has gone.
    auto doel = std::make_shared<std::function<void(std::vector<uint8_t>)>>(std::move(bytes));
    s.peil = [doel](ProbeSessie& sessie, const Stroom::Geef& geef) {
        std::vector<uint8_t> gelezen;
        // A line of 7.5 Mbit/s fills less than this between two polls.
        const bool gelukt = sessie.swoLees(gelezen, 1 << 20);
        if (!gelezen.empty())
            geef([doel, g = std::move(gelezen)]() mutable { (*doel)(std::move(g)); });
        return gelukt;
    };
    s.einde = [](ProbeSessie& sessie) { sessie.swoEinde(); };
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
        return sessie.rttBegin(st->opties.blok);
    };
    s.peil = [st](ProbeSessie& sessie, const Stroom::Geef& geef) {
        const auto nu = std::chrono::steady_clock::now();
        if (!st->gevonden) {
            std::vector<ProbeSessie::RttBuffer> op, neer;
            const int r = sessie.rttGevonden(op, neer);
            if (r < 0)
                return false;
            if (r == 0) {
                if (nu - st->begin < st->opties.zoekTijd)
                    return true;
                sessie.rttNietGevonden(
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
            const int n = sessie.rttSchrijf(kanaal, reinterpret_cast<const uint8_t*>(tekst.data()),
                                            tekst.size());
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
                if (!sessie.rttLees(k, gelezen, stuk))
                    return false;
            } while (gelezen.size() % stuk == 0 && !gelezen.empty() && gelezen.size() < (4u << 20));
            if (!gelezen.empty() && st->meldingen.bytes)
                geef([st, k, g = std::move(gelezen)]() mutable {
                    st->meldingen.bytes(k, std::move(g));
                });
        }
        if (nu >= st->volgendeStatus && st->meldingen.status) {
            st->volgendeStatus = nu + std::chrono::seconds(1);
            if (const auto status = sessie.rttStatus())
                geef([st, s = *status] { st->meldingen.status(s); });
        }
        return true;
    };
    s.einde = [](ProbeSessie& sessie) { sessie.rttEinde(); };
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
        auto lees = [&sessie](uint32_t a, uint32_t n, uint8_t* d) {
            return sessie.leesLive(a, n, d);
        };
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
            st->plan.neem(lees, r.bytes.data() + r.bytes.size() - r.breedte,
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
