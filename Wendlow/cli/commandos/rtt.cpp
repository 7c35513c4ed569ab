// rtt: the target's RTT terminal, up buffer N to standard output and
// standard input to down buffer 0, until a signal or --seconds.
#include <chrono>
#include <memory>
#include <optional>
#include <unistd.h>
#include <wx/intl.h>

#include "cli/commando.h"
#include "cli/rttCli.h"
#include "cli/signalen.h"
#include "cli/werkplaats.h"
#include "model/getallen.h"

namespace cli {

namespace {
void opties(CLI::App& c, Woorden& w, Opties& o) {
    c.add_option("--channel", w.kanaal, "the up buffer to show (default 0)")->type_name("N");
    c.add_option("--address", w.rttAdres, "the control block's address")->type_name("HEX");
    c.add_option("--search", w.zoekBereik, "search the control block in this range")
        ->type_name("HEX:SIZE");
    c.add_option("--seconds", w.seconden, "how long (default: until Ctrl+C)")->type_name("S");
    c.add_flag("--timestamps", o.rttTijden, "the seconds since the start before every line");
}

void controleer(const Woorden& w, const Gegeven& gegeven, Opties& o, const ZegFout& fout) {
    controleerSeconden(w, gegeven, o, fout);
    if (gegeven("--channel")) {
        // The channel is a decimal number from 0 to 255. It is only checked against the firmware's
        // real buffer count once the control block is found.
        const auto k = leesOngetekend(tekst(w.kanaal), 10);
        if (!k || *k > 255)
            fout(wxString::Format(_("--channel takes an up buffer from 0 to 255, not %s."),
                                  tekst(w.kanaal)));
        else
            o.rttKanaal = static_cast<uint32_t>(*k);
    }
    // Both options are still parsed after this error. Because fout keeps only the first error, the
    // "not both" message is the one reported.
    if (gegeven("--address") && gegeven("--search"))
        fout(_("rtt takes --address or --search, not both."));
    if (gegeven("--address")) {
        o.rttAdres = leesHexAdres(tekst(w.rttAdres));
        // Address 0 is refused just like text that cannot be parsed.
        if (!o.rttAdres || *o.rttAdres == 0)
            fout(wxString::Format(_("%s is not a hexadecimal 32-bit address."), tekst(w.rttAdres)));
    }
    if (gegeven("--search")) {
        const auto bereik = leesBereik(tekst(w.zoekBereik));
        if (!bereik)
            fout(wxString::Format(_("--search takes START:SIZE in hexadecimal within the address "
                                    "space, not %s."),
                                  tekst(w.zoekBereik)));
        else
            o.rttBereik = std::make_pair(bereik->begin, bereik->grootte);
    }
}

// An --address takes precedence over --search. With neither option, the Blok keeps its
// default-constructed kind.
Rtt::Blok blok(const Opties& o) {
    Rtt::Blok b;
    if (o.rttAdres) {
        b.soort = Rtt::Blok::Soort::Adres;
        b.adres = *o.rttAdres;
    } else if (o.rttBereik) {
        b.soort = Rtt::Blok::Soort::Bereik;
        b.adres = o.rttBereik->first;
        b.grootte = o.rttBereik->second;
    }
    return b;
}

// The end of --seconds: standard input is read no further, and what was
// read still goes to the target while it takes some each second, for 10 s
// at most (a signal ends that).
class EindeNaSeconden {
public:
    using Klok = std::chrono::steady_clock;
    EindeNaSeconden(std::optional<double> seconden, InvoerLezer& lezer,
                    const taken::RttInvoer& invoer, bool& stop)
        : lezer(lezer), invoer(invoer), stop(stop) {
        // Without --seconds, einde stays empty and operator() never stops the stream, so only a
        // signal ends it.
        if (seconden)
            einde = Klok::now() + std::chrono::duration_cast<Klok::duration>(
                                      std::chrono::duration<double>(*seconden));
    }
    // The stream loop calls this repeatedly. Before the end time it does nothing, and after it, it
    // drains the pending standard input and then sets stop.
    void operator()() {
        const auto nu = Klok::now();
        if (!einde || stop || nu < *einde)
            return;
        // On the first call past the end, standard input is closed and the amount still waiting
        // becomes the baseline for measuring progress.
        if (!opgehouden) {
            lezer.stop();
            opgehouden = true;
            vorige = invoer.wachtend();
            voortgang = nu;
        }
        // The stream stops when nothing waits, after 1 s without progress, or 10 s past the end.
        // For example, with --seconds 5 and 100 bytes waiting, a target that takes 20 bytes every
        // 0.5 s finishes near 7.5 s, but if it stalls at 6 s the stream stops at 7 s.
        const size_t wacht = invoer.wachtend();
        // Progress means the waiting count fell since the last time it was recorded.
        if (wacht < vorige) {
            vorige = wacht;
            voortgang = nu;
        }
        // A target that takes it slowly does not hold the end for long.
        if (wacht == 0 || nu - voortgang >= std::chrono::seconds(1) ||
            nu - *einde >= std::chrono::seconds(10))
            stop = true;
    }

private:
    InvoerLezer& lezer;
    const taken::RttInvoer& invoer;
    bool& stop;
    // einde is empty when no --seconds was given.
    std::optional<Klok::time_point> einde;
    // opgehouden becomes true once the reader has been stopped, so the baseline is set only once.
    bool opgehouden = false;
    size_t vorige = 0;
    Klok::time_point voortgang;
};

// Until a signal or --seconds; the bytes that came in the result.
ExitCode voerUit(Context& c) {
    const Opties& o = c.o;
    taken::RttOpties ro;
    // Output not yet written holds the stream back, not memory.
    ro.achterstand.vanEigenaar = [&uit = c.uit] { return uit.achter(); };
    ro.blok = blok(o);
    // Only the chosen up buffer is passed on to the terminal.
    ro.alleenKanaal = o.rttKanaal;
    // Every error said from here on, such as a missing channel or unsent input, turns the exit
    // code into Mislukt.
    const int foutenVoor = c.uit.aantalFouten();
    // The input queue is shared by the stdin reader, the RTT task and EindeNaSeconden, which reads
    // its waiting count.
    auto invoer = std::make_shared<taken::RttInvoer>();
    RttUitvoer terminal(c.uit, o.rttKanaal, o.rttTijden);
    bool stop = false;
    taken::RttMeldingen m;
    m.gevonden = [&](const std::vector<Rtt::Buffer>& op, const std::vector<Rtt::Buffer>& neer) {
        // Up buffers count from 0. For example, with 2 up buffers, --channel 2 is an error and the
        // stream stops.
        if (o.rttKanaal >= op.size()) {
            c.uit.fout(
                wxString::Format("The firmware has %zu RTT up buffers: there is no channel %u.",
                                 op.size(), o.rttKanaal));
            stop = true;
            return;
        }
        c.uit.goed(wxString::Format("RTT control block found: %zu up and %zu down buffers; up "
                                    "buffer %u is \"%s\".",
                                    op.size(), neer.size(), o.rttKanaal, op[o.rttKanaal].naam));
    };
    m.bytes = [&terminal](uint32_t, std::vector<uint8_t> b) { terminal.voegToe(b); };
    m.status = [&terminal](const Rtt::Status& s) { terminal.status(s); };
    InvoerLezer lezer(STDIN_FILENO, invoer);
    // No seconds are passed here because EindeNaSeconden ends the run itself, which gives queued
    // input its chance to reach the target.
    c.werk->voerStroomUit(taken::rtt(ro, invoer, m), std::nullopt, &stop,
                          EindeNaSeconden(o.seconden, lezer, *invoer, stop));
    // The reader is stopped again because a signal can end the stream before EindeNaSeconden ever
    // stopped it.
    lezer.stop();
    terminal.einde();
    // The unsent count is the bytes still queued for the target plus the bytes the reader reports
    // as not yet read.
    const uint64_t onverzonden = invoer->wachtend() + lezer.ongelezen();
    if (onverzonden > 0) {
        const wxString tekst =
            wxString::Format("%llu bytes of standard input were not sent to the target.",
                             static_cast<unsigned long long>(onverzonden));
        // Cut short by the user, not lost.
        if (signaal())
            c.uit.waarschuwing(tekst);
        else
            c.uit.fout(tekst);
    }
    c.leden = {
        {"bytes", terminal.bytes()}, {"overflows", terminal.overlopen()}, {"unsent", onverzonden}};
    return c.uit.aantalFouten() > foutenVoor ? Mislukt : Gelukt;
}
} // namespace

Commando rttCommando() {
    Commando c;
    c.naam = "rtt";
    c.opdracht = Opdracht::Rtt;
    c.uitleg = "the target's RTT terminal: up buffer to standard output, standard input to down "
               "buffer 0";
    c.synopsis = "[--channel N] [--address HEX | --search HEX:SIZE] [--seconds S] [--timestamps]";
    c.stroom = true;
    c.rtt = true;
    c.opties = opties;
    c.controleer = controleer;
    c.voerUit = voerUit;
    return c;
}

} // namespace cli
