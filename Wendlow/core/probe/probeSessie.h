#pragma once
// All probe work of the program, apart from any window, in facets that each
// own one concern: the connection and identification, memory, flash, run
// control, SWO, RTT and sampling. The session composes them over the one
// J-Link library (loaded at the first use) and the reporter their lines go
// to; a facet tells how its work ended in a typed result (see Uitkomst).
//
// One thread at a time: the library is one global session. The window runs
// this on its worker thread, the command line on its worker too.
#include "probe/bemonstering.h"
#include "probe/flash.h"
#include "probe/geheugen.h"
#include "probe/rtt.h"
#include "probe/runControl.h"
#include "probe/sessieBasis.h"
#include "probe/swo.h"
#include "probe/verbinding.h"

class ProbeSessie {
public:
    ProbeSessie(JLinkLader& lader, Melder& melder)
        : basis(lader, melder), geheugenDeel(basis), runControlDeel(basis), swoDeel(basis),
          rttDeel(basis), verbindingDeel(basis, swoDeel),
          flashDeel(basis, geheugenDeel, runControlDeel), bemonsteringDeel(geheugenDeel) {}
    ProbeSessie(const ProbeSessie&) = delete;
    ProbeSessie& operator=(const ProbeSessie&) = delete;

    // The library, loaded at the first use (with a line naming the file and
    // its version); null after an error line saying what to do.
    const JLinkApi* bibliotheek() { return basis.bibliotheek(); }

    Verbinding& verbinding() { return verbindingDeel; }
    Geheugen& geheugen() { return geheugenDeel; }
    Flash& flash() { return flashDeel; }
    RunControl& runControl() { return runControlDeel; }
    Swo& swo() { return swoDeel; }
    Rtt& rtt() { return rttDeel; }
    Bemonstering& bemonstering() { return bemonsteringDeel; }

private:
    SessieBasis basis;
    Geheugen geheugenDeel;
    RunControl runControlDeel;
    Swo swoDeel;
    Rtt rttDeel;
    Verbinding verbindingDeel;
    Flash flashDeel;
    Bemonstering bemonsteringDeel;
};
