#pragma once
// The one job controller. It owns the J-Link library, the probe session on
// it and the worker thread that alone calls the library, and runs one job
// at a time. The window and the command line hand it the same jobs.
//
// A job runs on the worker with the session and a progress/cancel object;
// its lines reach the reporter on the owner's thread (through a Bezorger),
// and so does its follow-up, after its last line, and only while the one
// who asked still lives and nothing is closing. A job that throws ends like
// a failed job, with an error line.
//
// Closing: the running job is cancelled and stops at its next safe point
// (between chunks); then, still on the worker, the probe session is closed
// before the library is unloaded, and the worker is joined. A library call
// that never returns (a probe pulled out mid-call) cannot hold a close for
// ever: after a time limit the worker is abandoned with what it uses, and
// nothing it does afterwards reaches the owner.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>
#include <wx/event.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include "jobs/bezorger.h"
#include "jobs/werker.h"
#include "model/actie.h"
#include "probe/jlinkLader.h"
#include "probe/melder.h"
#include "probe/probeSessie.h"

struct Taak {
    // What runs, in the lines about it: "Writing blink.elf".
    wxString naam;
    // The image it concerns, for the progress texts ("Verifying blink.elf").
    wxString beeld;
    // What the user asked for: whatever asked it cancels the job meanwhile.
    Actie actie = Actie::Geen;
    // The streams end first (a disconnect: they read from the session).
    bool eindigtStromen = false;
    // It changes the flash (a write, an erase): streams that yield to that end first.
    bool veranderdFlash = false;
    // Runs on the worker; what it returns runs afterwards on the owner's thread.
    using Daarna = std::function<void()>;
    std::function<Daarna(ProbeSessie&, Voortgang&)> werk;
};

// A stream: probe work that goes on beside the jobs (a capture). It runs on
// the worker between jobs: `begin` once (false: it did not start, its lines
// say why), then `peil` every few milliseconds until the stream is stopped
// or `peil` answers false, then `einde`. What `peil` hands to `geef` runs on
// the owner's thread, in order, while the owner lives; `afgelopen` runs there
// once the stream has ended, whatever ended it.
struct Stroom {
    wxString naam;
    using Geef = std::function<void(Taak::Daarna)>;
    std::function<bool(ProbeSessie&)> begin;
    std::function<bool(ProbeSessie&, const Geef&)> peil;
    std::function<void(ProbeSessie&)> einde;
    std::function<void()> afgelopen;
    // Ended before a job that changes the flash (new firmware may put what
    // the stream reads elsewhere); `geweken` runs then, before `afgelopen`.
    bool wijktVoorFlash = false;
    std::function<void()> geweken;
};

// Told on the owner's thread: when a job starts and when it has ended; the
// running job's progress, at most ten times a second and always at the end
// of a phase.
struct TaakLuisteraar {
    std::function<void()> veranderd;
    std::function<void(const VoortgangsMelding&)> voortgang;
};

class TaakBeheer {
public:
    // `melder` is used on the Bezorger's thread only.
    TaakBeheer(Melder& melder, Bezorger& bezorger,
               std::unique_ptr<JLinkLader> lader = std::make_unique<JLinkLader>());
    ~TaakBeheer();
    TaakBeheer(const TaakBeheer&) = delete;
    TaakBeheer& operator=(const TaakBeheer&) = delete;

    // Starts the job, or shows one line saying why not and returns false.
    // The follow-up runs only while `eigenaar` lives (null: no owner to
    // outlive).
    bool start(Taak taak, wxEvtHandler* eigenaar = nullptr);
    // Whether a job named `naam` could start now; if not, the line saying
    // why is shown. For work that must not change anything before its job
    // is sure to run.
    bool magStarten(const wxString& naam);

    bool bezig() const { return loopt; }
    // The running job's action; Geen when none runs.
    Actie actie() const { return loopt ? huidig.actie : Actie::Geen; }
    const wxString& naam() const { return huidig.naam; }
    const wxString& beeld() const { return huidig.beeld; }
    // Asks the running job to stop where it can.
    void annuleer();

    // Starts a stream beside the jobs (see Stroom): its number, or 0 after a
    // line saying why not.
    unsigned startStroom(Stroom stroom, wxEvtHandler* eigenaar = nullptr);
    // Ends the stream: its `einde` runs before any job given afterwards.
    void stopStroom(unsigned nummer);
    bool stroomLoopt(unsigned nummer) const { return stromen.count(nummer) > 0; }

    // Any number of listeners; the number to forget one by.
    int luister(TaakLuisteraar luisteraar);
    void vergeet(int nummer);

    // The window is about to close: the running job is asked to stop and
    // no follow-up runs from now on.
    void begintTeSluiten();
    bool sluitend() const { return sluiten; }
    // The close protocol (see above), waiting at most `grens` for the
    // worker. False when it did not end in time: then a line has said so,
    // and the worker is abandoned. Afterwards nothing starts.
    bool sluit(std::chrono::milliseconds grens = standaardGrens);
    // Whether some close abandoned its worker. A process that did must end
    // without running its static destructors (see verlaat()): the library's
    // own are among them, and the worker may be inside it.
    static bool werkAchtergelaten();
    // Ends the process with `status` after flushing stdio, skipping static
    // destruction when work was abandoned; else just returns `status`.
    static int verlaat(int status);
    static constexpr std::chrono::milliseconds standaardGrens{5000};

private:
    class DoorgeefMelder;
    class TaakVoortgang;
    struct Binnen;
    static std::vector<std::unique_ptr<Binnen>>& verlaten();
    void klaar(unsigned nummer, Taak::Daarna daarna);
    void meldVerandering() const;
    void meldVoortgang(const VoortgangsMelding& melding) const;
    // On the owner's thread.
    bool stroomMagGeven(unsigned nummer) const;
    void stroomAfgelopen(unsigned nummer);

    Melder& melder;
    // What the worker uses: the library, the session, the running streams.
    // Abandoned (never freed) when the worker does not end in time.
    std::unique_ptr<Binnen> binnen;

    bool loopt = false;
    bool sluiten = false;
    bool gesloten = false;
    unsigned nummer = 0; // of the running (or last) job
    struct Huidig {
        wxString naam, beeld;
        Actie actie = Actie::Geen;
        std::shared_ptr<TaakVoortgang> voortgang;
        bool heeftEigenaar = false;
        wxWeakRef<wxEvtHandler> eigenaar; // touched on the owner's thread only
    } huidig;
    std::vector<std::pair<int, TaakLuisteraar>> luisteraars;
    int volgendeLuisteraar = 1;

    // Streams as the owner's thread knows them, until their end has been told.
    struct StroomEigenaar {
        bool heeftEigenaar = false;
        wxWeakRef<wxEvtHandler> eigenaar;
        std::function<void()> afgelopen;
        bool gestopt = false;
        bool wijktVoorFlash = false, isGeweken = false;
        std::function<void()> geweken;
    };
    std::map<unsigned, StroomEigenaar> stromen;
    unsigned stroomNummer = 0;
};
