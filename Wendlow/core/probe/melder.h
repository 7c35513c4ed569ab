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

class Voortgang {
public:
    virtual ~Voortgang() = default;
    // `gedaan` of `totaal` units (bytes, areas) of the named phase.
    virtual void meld(const wxString& fase, uint64_t gedaan, uint64_t totaal) = 0;

    // Asked from any thread; the work looks at it between its steps.
    void annuleer() { gevraagd = true; }
    bool geannuleerd() const { return gevraagd; }

private:
    std::atomic<bool> gevraagd{false};
};

// For work nobody watches.
class GeenVoortgang : public Voortgang {
public:
    void meld(const wxString&, uint64_t, uint64_t) override {}
};
