// wendlow-cli: the probe work of the window for scripts, Makefiles and CI.
// This is its start-up; the commands are units of their own (see
// commando.h), run by cli::voerUit.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>
#include <wx/strconv.h>

#include "cli/exitCodes.h"
#include "cli/signalen.h"
#include "cli/uitvoeren.h"
#include "jobs/taakBeheer.h"
#include "wxBasis/consoleApp.h"

namespace {

// The arguments as the bytes they are: file names are no text in any
// locale, and the toolkit's conversion would lose what does not fit.
std::vector<std::string> ruweArgumenten;

class CliApp : public ConsoleApp {
public:
    CliApp() : ConsoleApp("wendlow-cli") {}
    // The toolkit's own option parsing would refuse ours.
    bool OnInit() override { return true; }
    int OnRun() override;
};

// Whatever goes wrong inside ends as a failure with a line, never as an
// abort without one.
int CliApp::OnRun() {
    try {
        return cli::voerUit(ruweArgumenten);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wendlow-cli: internal error: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "wendlow-cli: internal error.\n");
    }
    return cli::Mislukt;
}

} // namespace

wxIMPLEMENT_APP_NO_MAIN(CliApp);

int main(int argc, char** argv) {
    cli::openGeslotenStandaard();
    // File names are bytes in any locale (also without one, as in many CI
    // containers): read and used as UTF-8, and a byte that is no UTF-8 is
    // carried through unchanged.
    static wxMBConvUTF8 bytes(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    wxConvFileName = &bytes;
    ruweArgumenten.assign(argv + 1, argv + argc);
    cli::vangSignalen();
    // The toolkit would convert (and complain about) what it never uses.
    int alleenDeNaam = 1;
    return TaakBeheer::verlaat(wxEntry(alleenDeNaam, argv));
}
