// Made at build time from the table of commands: the bash completion, and
// the man page with its synopsis filled in.
//   wendlow_cli_teksten completion OUT
//   wendlow_cli_teksten man TEMPLATE OUT   (TEMPLATE's @SYNOPSIS@ replaced)
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <wx/init.h>

#include "cli/teksten.h"

int main(int argc, char** argv) {
    wxInitializer wx;
    const std::string soort = argc > 1 ? argv[1] : "";
    std::string tekst;
    if (soort == "completion" && argc == 3) {
        tekst = cli::bashAanvulling();
    } else if (soort == "man" && argc == 4) {
        std::ifstream in(argv[2]);
        tekst.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const auto plek = tekst.find("@SYNOPSIS@\n");
        if (!in || plek == std::string::npos) {
            std::fprintf(stderr, "%s has no @SYNOPSIS@ line\n", argv[2]);
            return 1;
        }
        tekst.replace(plek, 11, cli::manSynopsis());
    } else {
        std::fprintf(stderr, "usage: %s completion OUT | man TEMPLATE OUT\n", argv[0]);
        return 2;
    }
    std::ofstream uit(argv[argc - 1]);
    uit << tekst;
    return uit ? 0 : 1;
}
