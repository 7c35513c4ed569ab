#pragma once
// Halting, starting and resetting the core, with their log lines.
#include "probe/sessieBasis.h"

class RunControl {
public:
    explicit RunControl(SessieBasis& basis) : basis(basis) {}

    // Failed after an error line when the run state cannot be read; a core
    // that was already halted is said with a warning and is done.
    Uitkomst<Leeg> halt();
    // Go answers nothing: whether the core could be reached shows in its run
    // state afterwards.
    Uitkomst<Leeg> go();
    Uitkomst<Leeg> reset(int type, unsigned vertragingMs);

private:
    SessieBasis& basis;
};
