// reset, halt and go: the core's run state.
#include "cli/commando.h"
#include "cli/werkplaats.h"
#include "jobs/taken.h"

namespace cli {

namespace {
// A run-state task yields no value. u starts as cancelled, so a task that never calls back is
// reported as cancelled.
ExitCode voerUit(Context& c, Taak (*taak)(taken::Na<Leeg>)) {
    auto u = Uitkomst<Leeg>::geannuleerd();
    c.werk->voerUit(taak([&u](const Uitkomst<Leeg>& r) { u = r; }));
    return exitCode(u);
}

// reset adapts taken::reset to the same Na<Leeg>-only signature that taken::halt and taken::go
// already have, so all three can go through voerUit.
Taak reset(taken::Na<Leeg> na) {
    return taken::reset(JLINKARM_RESET_TYPE_NORMAL, 250, std::move(na));
}

// These commands set no options, checks or synopsis, and keep the default nodig Verbinding, so
// they take no arguments and run connected.
Commando runCommando(const char* naam, Opdracht opdracht, const char* uitleg,
                     ExitCode (*voerUit)(Context&)) {
    Commando c;
    c.naam = naam;
    c.opdracht = opdracht;
    c.uitleg = uitleg;
    c.voerUit = voerUit;
    return c;
}
} // namespace

Commando resetCommando() {
    // The lambda captures nothing, so it converts to the plain function pointer that
    // Commando::voerUit holds.
    return runCommando("reset", Opdracht::Reset, "reset the core",
                       [](Context& c) { return voerUit(c, reset); });
}

Commando haltCommando() {
    return runCommando("halt", Opdracht::Halt, "halt the core",
                       [](Context& c) { return voerUit(c, taken::halt); });
}

Commando goCommando() {
    return runCommando("go", Opdracht::Go, "let the core run",
                       [](Context& c) { return voerUit(c, taken::go); });
}

} // namespace cli
