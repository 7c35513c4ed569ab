/*
 * Turns RTT traffic into command-line output and feeds standard input back to the target.
 * RttUitvoer takes up-buffer bytes in one of three forms: raw, raw with a time prefix per line, or
 * split into lines by RttTerminals and sent as JSON events. status() and einde() report host
 * buffer overflows at a limited rate. InvoerLezer runs lees() on its own thread from construction
 * until stop(), which the destructor also calls.
 */
#include "cli/rttCli.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <utility>
#include <unistd.h>

namespace cli {

RttUitvoer::RttUitvoer(Uitvoer& uit, uint32_t kanaal, bool tijden)
    : uit(uit), kanaal(kanaal), tijden(tijden) {}

// Seconds since construction, rounded to milliseconds, e.g. 1.23456 s gives 1.235.
double RttUitvoer::seconden() const {
    return std::round(
               std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() *
               1000.0) /
           1000.0;
}

void RttUitvoer::regels(std::vector<RttTerminals::Regel>& r) {
    for (const RttTerminals::Regel& regel : r) {
        nlohmann::ordered_json leden = {{"channel", kanaal}, {"text", utf8(regel.tekst)}};
        // Terminal 0 is left out of the event, and t is added only with timestamps.
        if (regel.terminal != 0)
            leden["terminal"] = regel.terminal;
        if (tijden)
            leden["t"] = seconden();
        uit.gebeurtenis("rtt", leden, false);
    }
    // One flush after all lines of a chunk, not one per event.
    uit.spoel();
}

void RttUitvoer::voegToe(const std::vector<uint8_t>& bytes) {
    // Counts every byte received, whatever the output form.
    totaal += bytes.size();
    if (uit.isJson()) {
        std::vector<RttTerminals::Regel> r;
        terminals.voegToe(bytes.data(), bytes.size(), r);
        regels(r);
        return;
    }
    // Without timestamps, bytes go straight through, partial lines included.
    if (!tijden) {
        uit.ruw(bytes.data(), bytes.size());
        uit.spoel();
        return;
    }
    // The time goes before a line's first byte, when that byte arrives.
    size_t begin = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // regelBegin survives across calls, so a line split over two chunks gets its time only
        // once. E.g. a first chunk "a\nb" writes a prefix, "a\n", a second prefix, then "b".
        if (regelBegin) {
            uit.ruw(bytes.data() + begin, i - begin);
            begin = i;
            char tijd[32];
            const int n = std::snprintf(tijd, sizeof tijd, "[%10.3f] ", seconden());
            uit.ruw(tijd, static_cast<size_t>(n));
            regelBegin = false;
        }
        if (bytes[i] == '\n')
            regelBegin = true;
    }
    uit.ruw(bytes.data() + begin, bytes.size() - begin);
    uit.spoel();
}

void RttUitvoer::status(const Rtt::Status& s) {
    verlies = s.overlopen;
    // Reported only when the count grew past the last report and a second has passed since then;
    // volgendeMelding starts at the clock's epoch, so the first report goes out at once.
    if (verlies > gemeld && std::chrono::steady_clock::now() >= volgendeMelding)
        meldVerlies();
}

void RttUitvoer::meldVerlies() {
    uit.waarschuwing(wxString::Format(
        "RTT data was lost: the probe library's buffer overflowed (%s so far); the output was "
        "not read fast enough.",
        verlies == 1 ? wxString("once") : wxString::Format("%d times", verlies)));
    gemeld = verlies;
    volgendeMelding = std::chrono::steady_clock::now() + std::chrono::seconds(1);
}

void RttUitvoer::einde() {
    // At the end, any unreported overflow is said regardless of the one-second limit.
    if (verlies > gemeld)
        meldVerlies();
    // Only JSON mode holds partial lines in terminals; raw output is already written.
    if (!uit.isJson())
        return;
    std::vector<RttTerminals::Regel> r;
    terminals.einde(r);
    regels(r);
}

// The thread starts in the initializer list; draad is the last member, so fd, invoer, grens and
// stoppen are set before lees() runs.
InvoerLezer::InvoerLezer(int f, std::shared_ptr<taken::RttInvoer> i, size_t g)
    : fd(f), invoer(std::move(i)), grens(g), draad([this] { lees(); }) {}

void InvoerLezer::lees() {
    std::string regel; // begun, not yet whole
    char buffer[4096];
    while (!stoppen) {
        // Paused while the target has not taken what waits.
        if (invoer->wachtend() >= grens) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        pollfd p{fd, POLLIN, 0};
        // The 100 ms timeout lets the loop see stoppen even when no input arrives.
        const int klaar = poll(&p, 1, 100);
        // An interrupted poll retries; any other poll error ends reading.
        if (klaar < 0 && errno != EINTR)
            break;
        if (klaar <= 0)
            continue;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // End of input (0) or a read error ends the loop; the pending partial line is then sent
        // below.
        if (n <= 0)
            break;
        // Only the new bytes are searched for the line's end.
        const void* einde = memrchr(buffer, '\n', static_cast<size_t>(n));
        // Everything up to the last newline of this chunk goes as one message, and the rest starts
        // the next line. E.g. reading "ab\ncd" sends any earlier partial line plus "ab\n", and
        // keeps "cd".
        if (einde) {
            const size_t tot = static_cast<size_t>(static_cast<const char*>(einde) - buffer) + 1;
            regel.append(buffer, tot);
            invoer->stuur(0, std::move(regel));
            regel.assign(buffer + tot, static_cast<size_t>(n) - tot);
        } else {
            regel.append(buffer, static_cast<size_t>(n));
        }
        // A partial line that reaches grens is sent as a piece, so it cannot grow without bound.
        if (regel.size() >= grens)
            invoer->stuur(0, std::exchange(regel, std::string()));
    }
    if (!regel.empty())
        invoer->stuur(0, std::move(regel));
}

void InvoerLezer::stop() {
    stoppen = true;
    if (draad.joinable())
        draad.join();
}

uint64_t InvoerLezer::ongelezen() const {
    struct stat st {};
    if (fstat(fd, &st) != 0)
        return 0;
    if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
        // What waits in the pipe at least; its writer may have more.
        int wacht = 0;
        // FIONREAD gives the bytes now buffered in the pipe or socket; a failure or a negative
        // count gives 0.
        return ioctl(fd, FIONREAD, &wacht) == 0 && wacht > 0 ? static_cast<uint64_t>(wacht) : 0;
    }
    if (!S_ISREG(st.st_mode))
        return 0;
    // For a regular file, the unread part is its size minus the current offset; an offset at or
    // past the end gives 0.
    const off_t plek = lseek(fd, 0, SEEK_CUR);
    return plek >= 0 && plek < st.st_size ? static_cast<uint64_t>(st.st_size - plek) : 0;
}

} // namespace cli
