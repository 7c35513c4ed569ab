#pragma once
// What wendlow-cli prints: the window's log texts (no time stamps) on
// standard output and errors on standard error, a progress bar on a
// terminal; or, with --json, nothing but JSON Lines on standard output.
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <wx/string.h>

#include "cli/schrijver.h"
#include "probe/melder.h"

namespace cli {

// A text as a JSON string value: UTF-8, whatever it holds.
std::string utf8(const wxString& tekst);

class Uitvoer : public Melder, public Voortgang {
public:
    Uitvoer(bool json, bool stil, std::FILE* uit, std::FILE* fout, bool terminal);

    void goed(const wxString& tekst) override;
    void waarschuwing(const wxString& tekst) override;
    void fout(const wxString& tekst) override;
    void bericht(const wxString& tekst) override;
    void meld(Fase fase, uint64_t gedaan, uint64_t totaal) override;
    void meldStap(Fase fase, Stap stap, int procent, const wxString& wat) override;
    void toon(const VoortgangsMelding& melding);

    // One event of the JSON mode: "event" first, then the members given.
    // Many events in a row may leave the flush to spoel().
    void gebeurtenis(const std::string& soort, const nlohmann::ordered_json& leden = {},
                     bool spoelen = true);
    // A line of trace on standard output, as it is; flushed by spoel().
    void spoorRegel(const std::string& regel);
    // Lines of trace, each with its line feed, written at once.
    void spoorRegels(const std::string& regels);
    // Bytes as they are (a target's RTT stream) to `gegevens`; the lines
    // then belong elsewhere (see the constructor's `uit`).
    void zetGegevens(std::FILE* doel) { gegevens = doel; }
    void ruw(const void* data, size_t lengte);
    void spoel();
    bool isJson() const { return json; }
    int aantalFouten() const { return fouten; }
    // The first failed write to standard output (a full disk, a closed
    // pipe): its error number, 0 when all went out.
    int uitvoerFout() const {
        return schrijfFout ? schrijfFout : schrijver ? schrijver->fout() : 0;
    }
    // Standard output written by `s`'s thread (a stream's): what it still
    // holds counts as the output's backlog.
    void zetSchrijver(const Schrijver* s) { schrijver = s; }
    // Bytes of output queued and not yet written; from any thread.
    size_t achter() const { return schrijver ? schrijver->achter() : 0; }
    // Standard output was closed when the program started: what is written
    // to it fails (it went to /dev/null only to keep its descriptor taken).
    void zetUitGesloten(std::FILE* gesloten) { dicht = gesloten; }

private:
    void regel(const char* niveau, const wxString& tekst, std::FILE* waar);
    void schrijf(const std::string& tekst, std::FILE* waar, bool spoelen = true);
    void wisBalk();

    bool json, stil;
    std::FILE* uit;
    std::FILE* foutUit;
    std::FILE* gegevens = nullptr;
    std::FILE* dicht = nullptr; // stands for a closed standard output
    const Schrijver* schrijver = nullptr;
    bool terminal;
    bool balkStaat = false;
    int fouten = 0;
    int schrijfFout = 0;
    VoortgangsMelding fase; // of the bar shown
    bool heeftFase = false;
    std::chrono::steady_clock::time_point faseBegin, vorige;
};

} // namespace cli
