// Halting, starting and resetting the target core, on the worker.
#include "gui/venster.h"

void JLinkVensterKlasse::haltTargetHandler(wxCommandEvent&) {
    // The message is printed before the job is queued, so it appears whether or not the halt later
    // succeeds.
    printGoed(_("Target is halted and will stop executing code."));
    startOpdracht(0, wxString(), [](ProbeSessie& s, Voortgang&) {
        s.halt();
        return std::function<void()>();
    });
}

void JLinkVensterKlasse::restartTargetHandler(wxCommandEvent&) {
    printGoed(_("Target is restarted and will execute code."));
    startOpdracht(0, wxString(), [](ProbeSessie& s, Voortgang&) {
        s.go();
        return std::function<void()>();
    });
}

// type and vertraging are captured by value because the lambda runs later, as a job with the probe
// session.
void JLinkVensterKlasse::reset(JLINKARM_RESET_TYPE type, unsigned int vertraging) {
    startOpdracht(0, wxString(), [type, vertraging](ProbeSessie& s, Voortgang&) {
        s.reset(type, vertraging);
        return std::function<void()>();
    });
}

void JLinkVensterKlasse::resetTargetHandler(wxCommandEvent&) {
    // Asks ProbeSessie::reset for a normal reset with 250 as the vertraging argument.
    reset(JLINKARM_RESET_TYPE_NORMAL, 250);
}
