// The symbol reader on a large image: reading it and resolving the names
// given, or (with --allemaal N) N names of it; prints the time taken and the
// peak memory of the process.
//   symbolen_bench IMAGE NAME...        → "symbolen MS KIB"
//   symbolen_bench IMAGE --allemaal N   → "namen MS"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <wx/init.h>

#include "watch/symbolen.h"

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    wxInitializer wx;
    using Klok = std::chrono::steady_clock;
    const auto begin = Klok::now();
    const auto s = watch::Symbolen::lees(argv[1]);
    if (std::string(argv[2]) == "--allemaal" && argc == 4) {
        const auto namen = s->namen(static_cast<size_t>(std::atol(argv[3])));
        const auto gezocht = Klok::now();
        size_t gevonden = 0;
        for (const wxString& n : namen)
            gevonden += s->zoek(n).has_value();
        std::printf("namen %.1f %zu\n",
                    std::chrono::duration<double, std::milli>(Klok::now() - gezocht).count(),
                    gevonden);
        return 0;
    }
    int gevonden = 0;
    for (int i = 2; i < argc; ++i)
        gevonden += s->zoek(argv[i]).has_value();
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    std::printf("symbolen %.0f %ld %d\n",
                std::chrono::duration<double, std::milli>(Klok::now() - begin).count(), r.ru_maxrss,
                gevonden);
    return 0;
}
