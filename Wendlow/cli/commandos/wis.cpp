// erase: the whole flash.
#include <wx/time.h>

#include "cli/commando.h"
#include "cli/werkplaats.h"
#include "jobs/taken.h"

namespace cli {

namespace {
// Starts the erase job through the context and measures its wall time; the result reaches `u` only
// through the job's callback, so the exit code reflects whatever that callback last reported.
ExitCode voerUit(Context& c) {
    const auto begin = wxGetLocalTimeMillis();
    // Starts as a cancel, so if the callback never runs, exitCode turns it into Mislukt (1).
    auto u = Uitkomst<Flash::Gewist>::geannuleerd();
    c.werk->voerUit(taken::wis([&u](const Uitkomst<Flash::Gewist>& g) { u = g; }));
    // Elapsed milliseconds divided by 1000 and passed to afgerond, e.g. 2345 ms gives 2.345
    // seconds.
    c.leden = {{"seconds", afgerond((wxGetLocalTimeMillis() - begin).ToDouble() / 1000.0)}};
    return exitCode(u);
}
} // namespace

Commando wisCommando() {
    Commando c;
    c.naam = "erase";
    c.opdracht = Opdracht::Wis;
    c.uitleg = "erase the whole flash";
    c.voerUit = voerUit;
    return c;
}

} // namespace cli
