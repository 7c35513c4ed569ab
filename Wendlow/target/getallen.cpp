/*
 * Parses unsigned numbers from user text strictly. Surrounding blanks are trimmed and a 0x or 0X
 * prefix is dropped for base 16; every character is checked before strtoull runs, so signs, inner
 * spaces and other digits return empty. leesHexAdres narrows the result to 32 bits.
 */
#include "target/getallen.h"

#include <cerrno>
#include <cstdlib>
#include <wx/crt.h>

std::optional<unsigned long long> leesOngetekend(const wxString& tekst, int grondtal) {
    wxString t = tekst;
    t.Trim(true).Trim(false);
    if (grondtal == 16 && (t.StartsWith("0x") || t.StartsWith("0X")))
        t = t.Mid(2);
    if (t.empty())
        return std::nullopt;
    // Checked first because strtoull by itself accepts a leading sign or blanks; "-1" would
    // otherwise wrap to the largest value.
    for (wxUniChar c : t) {
        const bool geldig = grondtal == 16 ? wxIsxdigit(c) : (c >= '0' && c <= '9');
        if (!c.IsAscii() || !geldig)
            return std::nullopt;
    }
    errno = 0;
    const wxScopedCharBuffer ascii = t.ToAscii();
    char* einde = nullptr;
    const unsigned long long waarde = std::strtoull(ascii.data(), &einde, grondtal);
    if (errno == ERANGE || einde == nullptr || *einde != '\0')
        return std::nullopt;
    return waarde;
}

std::optional<uint32_t> leesHexAdres(const wxString& tekst) {
    const auto waarde = leesOngetekend(tekst, 16);
    // "0x100000000" parses, but it is larger than UINT32_MAX, so the result is empty.
    if (!waarde || *waarde > UINT32_MAX)
        return std::nullopt;
    return static_cast<uint32_t>(*waarde);
}
