#pragma once
// wendlow-cli's exit statuses, and how a result becomes one. Scripts rely on
// these numbers; they are documented in the README and man page.
#include "jobs/uitkomst.h"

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

// The one place a result's kind becomes a status. `verschil`: the flash,
// compared, differs from the image. A cancel is a failure here; after a
// signal the caller reports the signal's status instead.
inline ExitCode exitCode(Afloop afloop, const Reden& reden, bool verschil = false) {
    switch (afloop) {
    case Afloop::Gedaan:
        return verschil ? Verschil : Gelukt;
    case Afloop::Geweigerd:
        return Gebruik;
    case Afloop::Mislukt:
        return reden.bibliotheekOntbreekt ? GeenBibliotheek : Mislukt;
    case Afloop::Geannuleerd:
        break;
    }
    return Mislukt;
}

template <class T> ExitCode exitCode(const ::Uitkomst<T>& u, bool verschil = false) {
    return exitCode(u.afloop(), u.reden(), verschil);
}

} // namespace cli
