#pragma once
// What may be sent to a probe at all: ranges inside the 32-bit address
// space, and image files that are files. Checked before anything reaches
// the library, by the window and the command line alike.
#include <cstdint>
#include <wx/string.h>

namespace bereik {

inline constexpr uint64_t adresruimte = uint64_t{1} << 32;

// Why `lengte` bytes from `adres` do not fit below 2^32; empty when they do
// (a range may end exactly at 2^32).
wxString buitenAdresruimte(uint64_t adres, uint64_t lengte);

// Why the path is no image file to read: it does not exist, is a folder or
// is no regular file (a FIFO, a device); empty when it is a file.
wxString geenBestand(const wxString& pad);

} // namespace bereik
