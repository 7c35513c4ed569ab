/*
 * Halts, starts and resets the core through the library from bibliotheek(); each failure carries
 * the library's negative code as the result's code.
 */
#include "probe/runControl.h"

#include <wx/intl.h>

#include "probe/bibliotheekTekst.h"

Uitkomst<Leeg> RunControl::halt() {
    const JLinkApi* j = basis.bibliotheek();
    if (!j)
        return basis.zonderBibliotheek<Leeg>();
    // The state is read first: below zero is an error, above zero means already halted (a warning,
    // still done), and zero means running. Halt itself is not checked.
    const int toestand = j->JLINKARM_IsHalted();
    if (toestand < 0)
        return basis.faal<Leeg>(wxString::Format(_("The core's run state could not be read "
                                                   "(error code %d); it was not halted."),
                                                 toestand),
                                toestand);
    if (toestand > 0) {
        basis.melder.waarschuwing(_("Target was already halted."));
        return {};
    }
    j->JLINKARM_Halt();
    basis.melder.goed(_("Target is halted."));
    return {};
}

Uitkomst<Leeg> RunControl::go() {
    const JLinkApi* j = basis.bibliotheek();
    if (!j)
        return basis.zonderBibliotheek<Leeg>();
    j->JLINKARM_Go();
    // Read after Go only to see whether the library still reaches the core; a core that reads as
    // halted is not a failure.
    const int toestand = j->JLINKARM_IsHalted();
    if (toestand < 0)
        return basis.faal<Leeg>(wxString::Format(_("The core's run state could not be read after "
                                                   "starting it (error code %d)."),
                                                 toestand),
                                toestand);
    return {};
}

Uitkomst<Leeg> RunControl::reset(int type, unsigned vertragingMs) {
    const JLinkApi* j = basis.bibliotheek();
    if (!j)
        return basis.zonderBibliotheek<Leeg>();
    // The type is set before its name is asked, and the delay before Reset, so the reset runs with
    // both; the delay goes to the library as int.
    j->JLINKARM_SetResetType(type);
    const char* naam = nullptr;
    const char* omschrijving = nullptr;
    j->JLINKARM_GetResetTypeDesc(type, &naam, &omschrijving);
    basis.melder.goed(_("Target will be reset."));
    basis.melder.bericht(wxString::Format(_("Reset delay: %u ms"), vertragingMs));
    basis.melder.bericht(wxString::Format(_("Reset type %s: %s"), bibliotheekTekst(naam),
                                          bibliotheekTekst(omschrijving)));
    j->JLINKARM_SetResetDelay(static_cast<int>(vertragingMs));
    const int uitkomst = j->JLINKARM_Reset();
    if (uitkomst < 0)
        return basis.faal<Leeg>(
            wxString::Format(_("Resetting the target failed with error code %d."), uitkomst),
            uitkomst);
    return {};
}
