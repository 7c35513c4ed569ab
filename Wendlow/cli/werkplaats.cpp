/*
 * Runs TaakBeheer's jobs and streams to their end on the calling thread. voerUit and voerStroomUit
 * start the work and then loop in wacht, which delivers what the worker sent and asks the work to
 * stop once. If a signal goes unanswered for wachtNaSignaal, wacht gives up through geefOp. The
 * listener set in the constructor sends progress to Uitvoer::toon. sluit ends the session, and the
 * destructor calls it too.
 */
#include "cli/werkplaats.h"

#include <memory>

#include "cli/signalen.h"

namespace cli {

Werkplaats::Werkplaats(Uitvoer& u) : uit(u), taken(uit, bezorger) {
    TaakLuisteraar l;
    l.voortgang = [this](const VoortgangsMelding& m) { uit.toon(m); };
    taken.luister(std::move(l));
}

void Werkplaats::wacht(const std::function<bool()>& klaar, const std::function<void()>& stop,
                       std::optional<std::chrono::steady_clock::time_point> einde,
                       const bool* stopNu, const std::function<void()>& tik) {
    using Klok = std::chrono::steady_clock;
    bool gestopt = false;
    std::optional<Klok::time_point> opgeven;
    while (!klaar()) {
        bezorger.voerUit(50);
        if (tik)
            tik();
        const auto nu = Klok::now();
        // Output that cannot be written (a reader that went away) ends it too.
        if (!gestopt &&
            (signaal() || (stopNu && *stopNu) || (einde && nu >= *einde) || uit.uitvoerFout())) {
            // gestopt makes sure stop() runs only once, however many of these conditions hold
            // later.
            gestopt = true;
            stop();
        }
        // The deadline is fixed at the first pass that sees the signal and is not moved by later
        // ones: a signal at time t gives the probe until t plus 4 s.
        if (signaal() && !opgeven)
            opgeven = nu + wachtNaSignaal;
        if (opgeven && nu >= *opgeven && !klaar()) {
            bezorger.voerUit(); // the lines that did come
            geefOp(geenAntwoord);
        }
    }
}

void Werkplaats::voerUit(Taak taak) {
    if (signaal() || !taken.start(std::move(taak)))
        return;
    wacht([this] { return !taken.bezig(); }, [this] { taken.annuleer(); });
}

void Werkplaats::voerStroomUit(Stroom stroom, std::optional<double> seconden, const bool* stopNu,
                               std::function<void()> tik) {
    // A shared flag rather than a reference to a local, since the wrapped callback is handed to
    // taken and may outlive this call.
    auto afgelopen = std::make_shared<bool>(false);
    stroom.afgelopen = [afgelopen, eigen = std::move(stroom.afgelopen)] {
        *afgelopen = true;
        if (eigen)
            eigen();
    };
    const unsigned nr = signaal() ? 0 : taken.startStroom(std::move(stroom));
    // nr 0 means the stream was not started, either because a signal had come or because
    // startStroom refused it.
    if (!nr)
        return;
    std::optional<std::chrono::steady_clock::time_point> einde;
    if (seconden)
        einde = std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(*seconden));
    wacht([afgelopen] { return *afgelopen; }, [this, nr] { taken.stopStroom(nr); }, einde, stopNu,
          tik);
}

void Werkplaats::sluit() {
    // After a signal the probe had its time already.
    const auto grens =
        signaal() ? std::chrono::milliseconds(wachtNaSignaal) : TaakBeheer::standaardGrens;
    // When the session does not close within grens, the waiting lines are delivered first. The
    // probe is given up on only after a signal.
    if (!taken.sluit(grens)) {
        bezorger.voerUit();
        if (signaal())
            geefOp(geenAntwoord);
    }
    bezorger.voerUit();
}

} // namespace cli
