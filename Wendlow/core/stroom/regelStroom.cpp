/*
 * Turns bytes into lines: each call decodes the new bytes through the UTF-8 stream, then walks the
 * line feeds, and any unfinished line is carried in deel to the next call.
 */
#include "stroom/regelStroom.h"

void RegelStroom::voegToe(const char* data, size_t lengte, std::vector<wxString>& uit) {
    const wxString tekst = utf8.voegToe(data, lengte);
    size_t begin = 0;
    for (;;) {
        const size_t einde = tekst.find('\n', begin);
        const size_t stuk = (einde == wxString::npos ? tekst.length() : einde) - begin;
        // A long run is cut into lines of at most maxRegel characters.
        size_t gedaan = 0;
        // With maxRegel 4096, deel holding 4000 characters and a run of 200, 96 characters
        // complete one line and 104 stay in deel.
        while (deel.length() + (stuk - gedaan) > maxRegel) {
            const size_t n = maxRegel - deel.length();
            deel += tekst.substr(begin + gedaan, n);
            uit.push_back(deel);
            deel.clear();
            gedaan += n;
        }
        deel += tekst.substr(begin + gedaan, stuk - gedaan);
        if (einde == wxString::npos)
            break;
        // The carriage return is removed only where a line feed ends the line, so CRLF lines come
        // out without it.
        if (deel.EndsWith("\r"))
            deel.RemoveLast();
        uit.push_back(deel);
        deel.clear();
        begin = einde + 1;
    }
}

wxString RegelStroom::rest() {
    wxString r;
    r.swap(deel);
    return r;
}
