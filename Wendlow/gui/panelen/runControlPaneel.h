/*
 * Declares the halt, start and reset panel; reset() is public, so a reset of any type and delay
 * can be started without a button event.
 */
#pragma once
// "CPU Control": halting, starting and resetting the target's core.
#include "gui/panelen/paneel.h"

class wxButton;

class RunControlPaneel : public Paneel {
public:
    RunControlPaneel(wxWindow* ouder, Omgeving& omgeving);

    void haltTargetHandler(wxCommandEvent& event);
    void restartTargetHandler(wxCommandEvent& event);
    void resetTargetHandler(wxCommandEvent& event);
    void reset(int type, unsigned int vertraging);

private:
    wxButton* haltTargetKnop;
    wxButton* restartTargetKnop;
    wxButton* resetTargetKnop;
};
