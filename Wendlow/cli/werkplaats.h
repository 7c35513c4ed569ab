#pragma once
// The job controller on the command line's own thread: a job runs on the
// worker while this thread shows its lines and progress and waits for its
// end. After a signal the job has a few seconds to stop at its next safe
// point; a probe that does not answer by then is given up on (see geefOp).
#include <chrono>
#include <functional>
#include <optional>

#include "cli/cliUitvoer.h"
#include "jobs/taakBeheer.h"
#include "jobs/wachtrij.h"

namespace cli {

class Werkplaats {
public:
    explicit Werkplaats(Uitvoer& uit);
    ~Werkplaats() { sluit(); }

    // Runs the job to its end; its follow-up has run then. After a signal
    // nothing more is started.
    void voerUit(Taak taak);
    // Runs the stream until it ends, until a signal, until `seconden` have
    // passed or `stopNu` turns true; then it is stopped and its last pieces
    // shown.
    // `tik` runs every 50 ms or so meanwhile.
    void voerStroomUit(Stroom stroom, std::optional<double> seconden, const bool* stopNu = nullptr,
                       std::function<void()> tik = {});
    // The probe session closed, the library's last lines shown.
    void sluit();

    // What tells the user that the probe did not answer (the result line),
    // before the program ends without it.
    void bijGeenAntwoord(std::function<void()> melding) { geenAntwoord = std::move(melding); }
    // How long a job or stream has after a signal.
    static constexpr std::chrono::seconds wachtNaSignaal{4};

private:
    // Delivers what the worker sends until `klaar`; after a signal `stop`
    // once, and then the probe has wachtNaSignaal to answer.
    void wacht(const std::function<bool()>& klaar, const std::function<void()>& stop,
               std::optional<std::chrono::steady_clock::time_point> einde = std::nullopt,
               const bool* stopNu = nullptr, const std::function<void()>& tik = {});

    Uitvoer& uit;
    WachtrijBezorger bezorger;
    TaakBeheer taken;
    std::function<void()> geenAntwoord;
};

} // namespace cli
