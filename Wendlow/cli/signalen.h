#pragma once
// The signals wendlow-cli stops on, and the way out when the probe does not
// answer: SIGINT, SIGTERM and SIGHUP stop the running job at its next safe
// point and the result line still comes; a second Ctrl+C ends the program
// at once. A library call that never returns cannot hold the program: see
// geefOp().
#include <functional>
#include <wx/string.h>

namespace cli {

// Installs the handlers; SIGPIPE is ignored (a failed write tells).
void vangSignalen();

// Standard input, output and error that the program was started without
// are opened on /dev/null before anything else is opened (else the first
// file opened, a lock, would take their place and be written as output).
// Called first of all; afterwards standaardUitGesloten() tells whether
// standard output was closed: writing a stream to it is then an error.
void openGeslotenStandaard();
bool standaardUitGesloten();
// The first signal received, 0 while none came.
int signaal();

// Files a command is writing that must not stay behind half-written when the
// program ends without its destructors (a temporary file of the safe writer).
class HalfBestand {
public:
    explicit HalfBestand(const wxString& pad);
    ~HalfBestand();
    HalfBestand(const HalfBestand&) = delete;
    HalfBestand& operator=(const HalfBestand&) = delete;

private:
    wxString pad;
};

// The probe did not answer after a signal: `melding` tells it (the result
// line), the half-written files go, and the program ends at once with the
// signal's status, leaving the call to the process's end (the probe lock
// goes with the process).
[[noreturn]] void geefOp(const std::function<void()>& melding);

} // namespace cli
