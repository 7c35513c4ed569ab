// Writes an SWO capture of the simulated firmware's ITM stream, of the size
// asked for (MiB): the input of the decode benchmark.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "itmBron.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: itm_opname MIB FILE\n");
        return 2;
    }
    const size_t bytes = std::strtoul(argv[1], nullptr, 10) << 20;
    std::FILE* uit = std::fopen(argv[2], "wb");
    if (!uit)
        return 1;
    sim::ItmBron bron(720000);
    std::string stuk = sim::ItmBron::sync();
    size_t geschreven = 0;
    while (geschreven < bytes) {
        while (stuk.size() < (1 << 16))
            stuk += bron.tik();
        const size_t n = std::min(stuk.size(), bytes - geschreven);
        std::fwrite(stuk.data(), 1, n, uit);
        geschreven += n;
        stuk.clear();
    }
    return std::fclose(uit) == 0 ? 0 : 1;
}
