/*
 * Checks, before anything reaches the library, that a range fits in the 32-bit address space and
 * that a path names a regular file. Each check returns an empty string when it passes and a
 * translated reason when it fails.
 */
#include "flash/bereik.h"

#include <sys/stat.h>
#include <wx/intl.h>

namespace bereik {

wxString buitenAdresruimte(uint64_t adres, uint64_t lengte) {
    // Subtracting instead of adding cannot overflow. From 0xFFFFFF00, a length of 0x100 ends
    // exactly at 2^32 and passes, while 0x101 fails.
    if (adres < adresruimte && lengte <= adresruimte - adres)
        return wxString();
    return wxString::Format(_("%llu bytes from 0x%08llx reach beyond the 32-bit address space "
                              "(0xFFFFFFFF); nothing was sent to the probe."),
                            static_cast<unsigned long long>(lengte),
                            static_cast<unsigned long long>(adres));
}

wxString geenBestand(const wxString& pad) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file passes.
    if (stat(pad.fn_str(), &st) != 0)
        return wxString::Format(_("%s does not exist"), pad);
    if (S_ISDIR(st.st_mode))
        return wxString::Format(_("%s is a directory"), pad);
    if (!S_ISREG(st.st_mode))
        return wxString::Format(_("%s is not a regular file"), pad);
    return wxString();
}

} // namespace bereik
