/*
 * Builds the CPU Control group as three buttons in one row, each bound by its id to a handler that
 * hands a halt, go or reset job to the task runner. The halt and start handlers report success
 * only when start returns true. The reset button goes through reset(), which passes the type and
 * delay on and gives no message of its own.
 */
#include "gui/panelen/runControlPaneel.h"
#include "gui/ids.h"
#include "jobs/taken.h"

#include <wx/button.h>

RunControlPaneel::RunControlPaneel(wxWindow* ouder, Omgeving& omgeving) : Paneel(ouder, omgeving) {
    haltTargetKnop = new wxButton(this, ID_HALT_TARGET, _("Halt target"));
    restartTargetKnop = new wxButton(this, ID_RESTART_TARGET, _("Start target"));
    resetTargetKnop = new wxButton(this, ID_RESET_TARGET, _("Reset target"));
    haltTargetKnop->SetToolTip(_("Halt the target"));
    restartTargetKnop->SetToolTip(_("Start the target "));
    resetTargetKnop->SetToolTip(_("Execute a HW reset on the target "));

    auto* cpu = groep(_("CPU Control"), wxHORIZONTAL);
    // Proportion 1 gives each of the three buttons an equal share of the row's width.
    for (wxButton* knop : {haltTargetKnop, restartTargetKnop, resetTargetKnop})
        cpu->Add(knop, 1, wxALL | wxEXPAND, rand);
    SetSizer(cpu);

    Bind(wxEVT_BUTTON, &RunControlPaneel::haltTargetHandler, this, ID_HALT_TARGET);
    Bind(wxEVT_BUTTON, &RunControlPaneel::restartTargetHandler, this, ID_RESTART_TARGET);
    Bind(wxEVT_BUTTON, &RunControlPaneel::resetTargetHandler, this, ID_RESET_TARGET);
}

void RunControlPaneel::haltTargetHandler(wxCommandEvent&) {
    // No message is shown here when start returns false.
    if (taken().start(taken::halt()))
        melder().goed(_("Target is halted and will stop executing code."));
}

void RunControlPaneel::restartTargetHandler(wxCommandEvent&) {
    if (taken().start(taken::go()))
        melder().goed(_("Target is restarted and will execute code."));
}

void RunControlPaneel::reset(int type, unsigned int vertraging) {
    taken().start(taken::reset(type, vertraging));
}

void RunControlPaneel::resetTargetHandler(wxCommandEvent&) {
    // A normal hardware reset with a delay of 250; the delay's unit is whatever taken::reset
    // takes.
    reset(JLINKARM_RESET_TYPE_NORMAL, 250);
}
