#pragma once
// Strict number parsing for fields a user types: digits only (a leading "0x"
// allowed in base 16), no sign, surrounding blanks ignored. The C library's
// own conversions accept "-1" and wrap it to the largest value, which turned
// a typing error into a flash address or a probe serial number.
#include <cstdint>
#include <optional>
#include <wx/string.h>

std::optional<unsigned long long> leesOngetekend(const wxString& tekst, int grondtal);

// A hexadecimal 32-bit target address, or nothing when the text is no such number.
std::optional<uint32_t> leesHexAdres(const wxString& tekst);

// A memory range typed as START:SIZE in hexadecimal: a size above 0 that
// ends within the 32-bit address space; nothing otherwise.
struct Bereik {
    uint32_t begin, grootte;
    bool operator==(const Bereik& b) const { return begin == b.begin && grootte == b.grootte; }
};
std::optional<Bereik> leesBereik(const wxString& tekst);

// A probe serial number as typed or stored: an unsigned decimal number of at
// most 32 bits. Anything else is nothing, with the line to log in `fout`;
// a longer number is refused rather than cut to 32 bits, which would select
// another probe.
std::optional<uint32_t> leesSerienummer(const wxString& tekst, wxString& fout);
// Digits only, but more than a serial number can have.
bool isTeGrootSerienummer(const wxString& tekst);
