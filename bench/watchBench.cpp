// The watch's sampling against the bare library: 8 variables (four side by
// side, four apart: 5 reads a sample) sampled as fast as the simulated probe
// allows for 3 s through the watch's stream, then the same reads called
// straight on the library for 3 s. Prints "watch SAMPLES_PER_S BARE_PER_S".
#include <chrono>
#include <cstdio>

#include "jobs/stromen.h"
#include "jobs/taken.h"
#include "jobs/wachtrij.h"
#include "model/deviceConfig.h"
#include "wxBasis/consoleApp.h"

namespace {
class StilleMelder : public Melder {
public:
    void goed(const wxString&) override {}
    void waarschuwing(const wxString&) override {}
    void fout(const wxString& t) override { std::fprintf(stderr, "%s\n", t.utf8_str().data()); }
    void bericht(const wxString&) override {}
};

int meet() {
    StilleMelder melder;
    WachtrijBezorger bezorger;
    TaakBeheer taken(melder, bezorger);
    bool verbonden = false;
    taken.start(
        taken::verbind(taken::verbindOpties(DeviceConfig("STM32F103ZE", 72000000, true, false,
                                                         0x08000000, 64, "", 123456789, ""),
                                            false, 0),
                       [&](const Uitkomst<Verbinding::Verbonden>& u) { verbonden = u.gedaan(); }));
    while (taken.bezig())
        bezorger.voerUit(10);
    if (!verbonden)
        return 1;
    taken::WatchOpties o;
    o.hz = 0;
    for (uint32_t a : {0x20002000u, 0x20002004u, 0x20002008u, 0x2000200Cu})
        o.plekken.push_back({a, 4});
    for (uint32_t a : {0x20000000u, 0x20001000u, 0x20003000u, 0x20004000u})
        o.plekken.push_back({a, 4});
    const watch::Bemonsteraar plan(o.plekken, o.gat, o.maximum);
    uint64_t monsters = 0;
    bool klaar = false;
    taken::WatchMeldingen m;
    m.monsters = [&](watch::Monsters r) { monsters += r.aantal(); };
    m.afgelopen = [&] { klaar = true; };
    using Klok = std::chrono::steady_clock;
    const auto duur = std::chrono::seconds(3);
    const unsigned nr = taken.startStroom(taken::watch(o, std::move(m)));
    const auto begin = Klok::now();
    while (Klok::now() - begin < duur)
        bezorger.voerUit(10);
    taken.stopStroom(nr);
    while (!klaar)
        bezorger.voerUit(10);
    const double ons =
        static_cast<double>(monsters) / std::chrono::duration<double>(Klok::now() - begin).count();

    // The same reads straight on the library, as a job on the worker where
    // the stream ran.
    double basis = 0;
    Taak kaal;
    kaal.naam = "bare reads";
    kaal.werk = [&plan, &basis, duur](ProbeSessie& sessie, Voortgang&) {
        const JLinkApi* j = sessie.bibliotheek();
        std::vector<uint8_t> buffer(plan.breedte());
        uint64_t aantal = 0;
        const auto kaalBegin = Klok::now();
        while (Klok::now() - kaalBegin < duur) {
            for (const auto& l : plan.lezingen())
                j->JLINKARM_ReadMemEx(l.adres, l.grootte, buffer.data() + l.offset, 0);
            ++aantal;
        }
        basis = static_cast<double>(aantal) /
                std::chrono::duration<double>(Klok::now() - kaalBegin).count();
        return Taak::Daarna();
    };
    taken.start(std::move(kaal));
    while (taken.bezig())
        bezorger.voerUit(10);
    std::printf("watch %.0f %.0f\n", ons, basis);
    taken.sluit();
    bezorger.voerUit();
    return 0;
}

class WatchBench : public ConsoleApp {
public:
    WatchBench() : ConsoleApp("wendlow-watch-bench") {}
    bool OnInit() override { return true; }
    int OnRun() override { return meet(); }
};
} // namespace

wxIMPLEMENT_APP(WatchBench);
