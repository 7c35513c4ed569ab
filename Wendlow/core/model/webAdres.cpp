/*
 * Builds the vendor's supported-devices page address by percent-encoding the manufacturer text
 * byte by byte as UTF-8.
 */
#include "model/webAdres.h"

wxString procentCodeer(const wxString& tekst) {
    static const char hex[] = "0123456789ABCDEF";
    wxString uit;
    const wxScopedCharBuffer utf8 = tekst.utf8_str();
    for (size_t i = 0; i < utf8.length(); ++i) {
        const auto c = static_cast<unsigned char>(utf8.data()[i]);
        const bool vrij = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (vrij) {
            uit += static_cast<char>(c);
        } else {
            // Each other byte becomes a percent sign and two uppercase hex digits, so "a b&c"
            // becomes "a%20b%26c" and "é" becomes "%C3%A9".
            uit += '%';
            uit += hex[c >> 4];
            uit += hex[c & 0xF];
        }
    }
    return uit;
}

wxString apparatenPagina(const wxString& fabrikant) {
    return wxString(seggerWebAdres) + "/jlink_supported_devices.html?m=" + procentCodeer(fabrikant);
}
