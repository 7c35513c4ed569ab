#include "tools/poort.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace poort {

bool isBezet(uint16_t nummer, bool alleenLokaal) {
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return false; // no way to tell: let the server try
    // As a server would: a connection of the last server still in TIME_WAIT
    // does not hold the port.
    const int ja = 1;
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
    sockaddr_in adres{};
    adres.sin_family = AF_INET;
    adres.sin_port = htons(nummer);
    adres.sin_addr.s_addr = htonl(alleenLokaal ? INADDR_LOOPBACK : INADDR_ANY);
    const bool bezet =
        bind(s, reinterpret_cast<sockaddr*>(&adres), sizeof adres) != 0 && errno == EADDRINUSE;
    close(s);
    return bezet;
}

} // namespace poort
