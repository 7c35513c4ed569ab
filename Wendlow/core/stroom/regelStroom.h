#pragma once
// Bytes of a child's output or a socket in, whole lines of text out: a line
// feed ends a line, a line longer than `maxRegel` characters is cut there,
// and what is left waits for the next bytes. Invalid UTF-8 becomes U+FFFD.
#include <vector>
#include <wx/string.h>

#include "stroom/utf8Stroom.h"

class RegelStroom {
public:
    RegelStroom() = default;
    explicit RegelStroom(size_t maxRegel) : maxRegel(maxRegel) {}
    // Complete lines, without their line feed, are appended to `uit`.
    void voegToe(const char* data, size_t lengte, std::vector<wxString>& uit);
    // The unfinished line, taken out (the stream has ended).
    wxString rest();

private:
    Utf8Stroom utf8;
    wxString deel;
    size_t maxRegel = 4096;
};
