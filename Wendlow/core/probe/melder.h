#pragma once
// What probe work tells the one who asked for it, apart from its result:
// lines for the log (good, warning, error), a status text, and progress with
// a way to ask for a stop. The window shows them in its panes and gauge, the
// command line on a terminal or as JSON. Calls come from the thread that
// does the work; an implementation takes them where it needs them.
#include <atomic>
#include <cstdint>
#include <wx/string.h>

class Melder {
public:
    virtual ~Melder() = default;
    virtual void goed(const wxString& tekst) = 0;
    virtual void waarschuwing(const wxString& tekst) = 0;
    virtual void fout(const wxString& tekst) = 0;
    // A line worth keeping that needs no colour (the log's plain records).
    virtual void bericht(const wxString& tekst) { goed(tekst); }
    // The one-line state of things (the window's status bar).
    virtual void status(const wxString&) {}
};

// The phases of long work, and the library's own steps inside a write.
enum class Fase { Schrijven, Lezen, Verifieren, Wissen };
enum class Stap { Geen, Vergelijken, Wissen, Programmeren, Verifieren };
// As the command line's JSON names them: "write", "read", "verify", "erase";
// "compare", "erase", "program", "verify" (empty for Geen).
const char* faseNaam(Fase fase);
const char* stapNaam(Stap stap);

// One report of progress, as it is shown: bytes where bytes are counted;
// otherwise the step the library is in and its percentage (when the library
// says it), or what is being done (an erase of one area takes as long as it
// takes, and says nothing on the way).
struct VoortgangsMelding {
    Fase fase = Fase::Schrijven;
    Stap stap = Stap::Geen;          // Geen: bytes are counted
    int procent = -1;                // of the step; -1: not known
    wxString wat;                    // what the step works on, when it says nothing else
    uint64_t gedaan = 0, totaal = 0; // bytes, without a step
    // Whether two reports are of the same kind of progress.
    bool zelfdeSoort(const VoortgangsMelding& ander) const {
        return fase == ander.fase && stap == ander.stap && wat == ander.wat;
    }
};

class Voortgang {
public:
    virtual ~Voortgang() = default;
    // `gedaan` of `totaal` bytes of the phase.
    virtual void meld(Fase fase, uint64_t gedaan, uint64_t totaal) = 0;
    // A step of the phase whose bytes are not known (see VoortgangsMelding).
    virtual void meldStap(Fase fase, Stap stap, int procent, const wxString& wat = wxString()) {
        (void)fase, (void)stap, (void)procent, (void)wat;
    }

    // Asked from any thread; the work looks at it between its steps.
    void annuleer() { gevraagd = true; }
    bool geannuleerd() const { return gevraagd; }

private:
    std::atomic<bool> gevraagd{false};
};

// For work nobody watches.
class GeenVoortgang : public Voortgang {
public:
    void meld(Fase, uint64_t, uint64_t) override {}
};
