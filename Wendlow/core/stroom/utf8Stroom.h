#pragma once
// Turns a byte stream that arrives in arbitrary pieces into text: a UTF-8
// character split across two pieces is kept and completed by the next piece;
// bytes that can never form UTF-8 are shown as U+FFFD, one for each broken
// sequence.
#include <string>
#include <wx/string.h>

class Utf8Stroom {
public:
    wxString voegToe(const char* data, size_t lengte);
    // Forgets an unfinished character (the connection it came from is gone).
    void wis() { rest.clear(); }
    size_t vastgehouden() const { return rest.size(); }

private:
    std::string rest;
};
