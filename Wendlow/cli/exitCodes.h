#pragma once
// wendlow-cli's exit statuses, and how a job's outcome becomes one. Scripts
// rely on these numbers; they are documented in the README and man page.
#include <optional>

#include "probe/probeSessie.h"

namespace cli {

enum ExitCode : int {
    Gelukt = 0,          // success
    Mislukt = 1,         // the operation failed
    Gebruik = 2,         // a usage error: nothing was read from or written to the target
    GeenBibliotheek = 3, // the J-Link library could not be loaded
    Verschil = 4,        // the flash differs from the image
};

inline const char* exitCodeTekst() {
    return "0 success, 1 the operation failed, 2 usage error, 3 the J-Link library could not be "
           "loaded, 4 the flash differs from the image.";
}

// A write, with the verify that followed it when one was asked for.
inline ExitCode exitCode(const ProbeSessie::SchrijfUitkomst& u,
                         const std::optional<ProbeSessie::VerifieerUitkomst>& verificatie) {
    if (verificatie && verificatie->gelukt && !verificatie->gelijk)
        return Verschil;
    return u.gelukt ? Gelukt : Mislukt;
}

inline ExitCode exitCode(const ProbeSessie::VerifieerUitkomst& u) {
    if (!u.gelukt)
        return Mislukt;
    return u.gelijk ? Gelukt : Verschil;
}

} // namespace cli
