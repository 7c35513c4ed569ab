#pragma once
// wendlow-cli's exit statuses, and how a job's outcome becomes one. Scripts
// rely on these numbers; they are documented in the README and man page.
#include <optional>

#include "probe/probeSessie.h"

namespace cli {

enum ExitCode : int {
    Gelukt = 0,  // success
    Mislukt = 1, // the operation failed
    // A usage error, or a range or image refused before any memory of the
    // target was read or written (deciding that may take library calls).
    Gebruik = 2,
    GeenBibliotheek = 3, // the J-Link library could not be loaded
    Verschil = 4,        // the flash differs from the image
};

// Ended by a signal after the running job stopped at its next safe point:
// 128 + the signal, as a shell reports it (130 for Ctrl+C, 143 for SIGTERM).
inline int signaalStatus(int signaal) {
    return 128 + signaal;
}

inline const char* exitCodeTekst() {
    return "0 success, 1 the operation failed, 2 usage error (refused before any memory was read "
           "or written), 3 the J-Link library could not be loaded, 4 the flash differs from the "
           "image.";
}

// A write, with the verify that followed it when one was asked for.
inline ExitCode exitCode(const ProbeSessie::SchrijfUitkomst& u,
                         const std::optional<ProbeSessie::VerifieerUitkomst>& verificatie) {
    if (u.geweigerd)
        return Gebruik;
    if (verificatie && verificatie->gelukt && !verificatie->gelijk)
        return Verschil;
    return u.gelukt ? Gelukt : Mislukt;
}

inline ExitCode exitCode(const ProbeSessie::VerifieerUitkomst& u) {
    if (u.geweigerd)
        return Gebruik;
    if (!u.gelukt)
        return Mislukt;
    return u.gelijk ? Gelukt : Verschil;
}

} // namespace cli
