// Halting, starting and resetting the target core.
#include "probe/bibliotheekTekst.h"
#include "window/venster.h"

// The run state is read first: a negative answer is reported as an error code, a positive one as
// already halted, and only zero leads to JLINKARM_Halt.
void JLinkVensterKlasse::haltTarget() const {
    const JLinkApi* j = jlink();
    if (!j)
        return;
    const int toestand = j->JLINKARM_IsHalted();
    if (toestand < 0) {
        printFout(wxString::Format(_("The core's run state could not be read (error code %d); "
                                     "it was not halted."),
                                   toestand));
        return;
    }
    if (toestand > 0) {
        printWaarschuwing(_("Target was already halted."));
        return;
    }
    j->JLINKARM_Halt();
    printGoed(_("Target is halted."));
}

// The success line is printed before haltTarget runs, so it can be followed by an error or an
// already-halted warning.
void JLinkVensterKlasse::haltTargetHandler(wxCommandEvent&) {
    printGoed(_("Target is halted and will stop executing code."));
    haltTarget();
}

// Resumes without reading the run state; if the library cannot be loaded, jlink() reports that and
// Go is skipped.
void JLinkVensterKlasse::restartTargetHandler(wxCommandEvent&) {
    printGoed(_("Target is restarted and will execute code."));
    if (const JLinkApi* j = jlink())
        j->JLINKARM_Go();
}

// The reset type is set before its name and description are fetched for the log, and the delay is
// set before Reset.
void JLinkVensterKlasse::reset(JLINKARM_RESET_TYPE type, unsigned int vertraging) const {
    const JLinkApi* j = jlink();
    if (!j)
        return;
    j->JLINKARM_SetResetType(type);
    const char* naam = nullptr;
    const char* omschrijving = nullptr;
    j->JLINKARM_GetResetTypeDesc(type, &naam, &omschrijving);
    printGoed(_("Target will be reset."));
    wxLogMessage(_("Reset delay: %u ms"), vertraging);
    wxLogMessage(_("Reset type %s: %s"), bibliotheekTekst(naam), bibliotheekTekst(omschrijving));
    j->JLINKARM_SetResetDelay(static_cast<int>(vertraging));
    j->JLINKARM_Reset();
}

// The menu reset always uses the normal reset type with a 250 ms delay.
void JLinkVensterKlasse::resetTargetHandler(wxCommandEvent&) {
    reset(JLINKARM_RESET_TYPE_NORMAL, 250);
}
