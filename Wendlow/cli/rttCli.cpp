#include "cli/rttCli.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

namespace cli {

RttUitvoer::RttUitvoer(Uitvoer& uit, uint32_t kanaal, bool tijden)
    : uit(uit), kanaal(kanaal), tijden(tijden) {}

double RttUitvoer::seconden() const {
    return std::round(
               std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() *
               1000.0) /
           1000.0;
}

void RttUitvoer::regels(std::vector<RttTerminals::Regel>& r) {
    for (const RttTerminals::Regel& regel : r) {
        nlohmann::ordered_json leden = {{"channel", kanaal}, {"text", utf8(regel.tekst)}};
        if (regel.terminal != 0)
            leden["terminal"] = regel.terminal;
        if (tijden)
            leden["t"] = seconden();
        uit.gebeurtenis("rtt", leden, false);
    }
    uit.spoel();
}

void RttUitvoer::voegToe(const std::vector<uint8_t>& bytes) {
    totaal += bytes.size();
    if (uit.isJson()) {
        std::vector<RttTerminals::Regel> r;
        terminals.voegToe(bytes.data(), bytes.size(), r);
        regels(r);
        return;
    }
    if (!tijden) {
        uit.ruw(bytes.data(), bytes.size());
        uit.spoel();
        return;
    }
    // The time goes before a line's first byte, when that byte arrives.
    size_t begin = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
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

void RttUitvoer::einde() {
    if (!uit.isJson())
        return;
    std::vector<RttTerminals::Regel> r;
    terminals.einde(r);
    regels(r);
}

InvoerLezer::InvoerLezer(int fd, std::shared_ptr<taken::RttInvoer> invoer)
    : draad([this, fd, invoer] {
          // Whole lines, as typed; what is left at the end goes too.
          std::string regel;
          char buffer[4096];
          while (!stop) {
              pollfd p{fd, POLLIN, 0};
              const int klaar = poll(&p, 1, 100);
              if (klaar < 0 && errno != EINTR)
                  break;
              if (klaar <= 0)
                  continue;
              const ssize_t n = read(fd, buffer, sizeof buffer);
              if (n < 0 && errno == EINTR)
                  continue;
              if (n <= 0)
                  break;
              regel.append(buffer, static_cast<size_t>(n));
              const size_t einde = regel.rfind('\n');
              if (einde != std::string::npos) {
                  invoer->stuur(0, regel.substr(0, einde + 1));
                  regel.erase(0, einde + 1);
              }
          }
          if (!regel.empty())
              invoer->stuur(0, regel);
      }) {}

InvoerLezer::~InvoerLezer() {
    stop = true;
    draad.join();
}

} // namespace cli
