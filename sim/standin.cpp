#include "standin.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace standin {

std::atomic<bool> stoppen{false};

namespace {
// Only sets the atomic flag; the loops poll it.
void opSignaal(int) {
    stoppen = true;
}
} // namespace

void vangSignalen() {
    struct sigaction actie {};
    actie.sa_handler = opSignaal;
    sigaction(SIGTERM, &actie, nullptr);
    sigaction(SIGINT, &actie, nullptr);
    // A send to a closed peer then fails with an error instead of killing the process.
    signal(SIGPIPE, SIG_IGN);
    setvbuf(stdout, nullptr, _IOLBF, 0);
}

int luister(int poort, bool alleenLokaal) {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return -1;
    const int ja = 1;
    // Lets a restarted tool bind the port again while old connections linger.
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
    sockaddr_in adres{};
    adres.sin_family = AF_INET;
    adres.sin_port = htons(static_cast<uint16_t>(poort));
    adres.sin_addr.s_addr = htonl(alleenLokaal ? INADDR_LOOPBACK : INADDR_ANY);
    if (bind(s, reinterpret_cast<sockaddr*>(&adres), sizeof adres) != 0 || listen(s, 8) != 0) {
        std::fprintf(stderr, "ERROR: Failed to open listener port %d (%s)\n", poort,
                     std::strerror(errno));
        close(s);
        return -1;
    }
    // Non-blocking, so accept returns -1 at once when nobody waits.
    fcntl(s, F_SETFL, fcntl(s, F_GETFL) | O_NONBLOCK);
    return s;
}

int accepteer(int luisteraar) {
    const int c = accept(luisteraar, nullptr, nullptr);
    if (c >= 0)
        fcntl(c, F_SETFL, fcntl(c, F_GETFL) | O_NONBLOCK);
    return c;
}

void stuurAanIedereen(std::vector<int>& clients, const std::string& tekst) {
    for (auto it = clients.begin(); it != clients.end();) {
        size_t verstuurd = 0;
        bool weg = false;
        while (verstuurd < tekst.size()) {
            const ssize_t n =
                send(*it, tekst.data() + verstuurd, tekst.size() - verstuurd, MSG_NOSIGNAL);
            if (n > 0) {
                verstuurd += static_cast<size_t>(n);
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                // Keeps retrying every millisecond until the whole text is out. A stop request
                // leaves the rest unsent but keeps the client.
                usleep(1000); // a slow reader: wait rather than drop trace
                if (stoppen)
                    break;
            } else {
                // A zero return or any other error closes and drops the client.
                weg = true;
                break;
            }
        }
        if (weg) {
            close(*it);
            it = clients.erase(it);
        } else {
            ++it;
        }
    }
}

bool getal(const std::string& tekst, long long& waarde) {
    char* einde = nullptr;
    errno = 0;
    // Base 0 takes decimal, 0x hex and leading-0 octal: "0x10" gives 16. "12k", an empty string or
    // an out-of-range value fail.
    waarde = std::strtoll(tekst.c_str(), &einde, 0);
    return !tekst.empty() && einde && *einde == '\0' && errno == 0;
}

} // namespace standin
