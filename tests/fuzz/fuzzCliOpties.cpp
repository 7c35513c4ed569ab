// Any words on wendlow-cli's command line: read without a crash, and either
// a usage error, help, or a command.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include <wx/init.h>
#include <wx/log.h>

#include "cli/cliOpties.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t lengte) {
    static wxInitializer wx;
    static wxLogNull stil;
    // Words separated by NUL bytes, as argv is.
    std::vector<std::string> woorden(1);
    for (size_t i = 0; i < lengte && woorden.size() < 64; ++i) {
        if (data[i] == 0)
            woorden.emplace_back();
        else
            woorden.back() += static_cast<char>(data[i]);
    }
    const cli::Ontleding u = cli::lees(woorden);
    if (u.fout.empty() && u.opties.opdracht == cli::Opdracht::Lees && u.opties.kib == 0)
        std::abort(); // read always has a size
    return 0;
}
