/*
 * Every parser here goes through leesOngetekend, which checks each character itself before handing
 * the text to strtoull; the 32-bit parsers then narrow only values that fit.
 */
#include "model/getallen.h"

#include <cerrno>
#include <cstdlib>
#include <wx/crt.h>
#include <wx/intl.h>

std::optional<unsigned long long> leesOngetekend(const wxString& tekst, int grondtal) {
    wxString t = tekst;
    t.Trim(true).Trim(false);
    // Only base 16 drops the prefix; "0x" alone leaves nothing and is refused.
    if (grondtal == 16 && (t.StartsWith("0x") || t.StartsWith("0X")))
        t = t.Mid(2);
    if (t.empty())
        return std::nullopt;
    for (wxUniChar c : t) {
        const bool geldig = grondtal == 16 ? wxIsxdigit(c) : (c >= '0' && c <= '9');
        if (!c.IsAscii() || !geldig)
            return std::nullopt;
    }
    errno = 0;
    const wxScopedCharBuffer ascii = t.ToAscii();
    char* einde = nullptr;
    const unsigned long long waarde = std::strtoull(ascii.data(), &einde, grondtal);
    // ERANGE covers numbers beyond unsigned long long; the end check confirms that strtoull used
    // every digit.
    if (errno == ERANGE || einde == nullptr || *einde != '\0')
        return std::nullopt;
    return waarde;
}

std::optional<uint32_t> leesHexAdres(const wxString& tekst) {
    const auto waarde = leesOngetekend(tekst, 16);
    if (!waarde || *waarde > UINT32_MAX)
        return std::nullopt;
    return static_cast<uint32_t>(*waarde);
}

std::optional<Bereik> leesBereik(const wxString& tekst) {
    if (!tekst.Contains(":"))
        return std::nullopt;
    const auto begin = leesHexAdres(tekst.BeforeFirst(':'));
    const auto grootte = leesHexAdres(tekst.AfterFirst(':'));
    // The end is summed in 64 bits: begin FFFFFFF0 with size 10 ends exactly at 2^32 and is taken,
    // while size 11 is refused.
    if (!begin || !grootte || *grootte == 0 || uint64_t{*begin} + *grootte > (uint64_t{1} << 32))
        return std::nullopt;
    return Bereik{*begin, *grootte};
}

bool isTeGrootSerienummer(const wxString& tekst) {
    wxString t = tekst;
    t.Trim(true).Trim(false);
    const auto waarde = leesOngetekend(t, 10);
    // "99999999999" is all digits yet above UINT32_MAX, so it counts as too large; "12a" or "-1"
    // is not all digits and gets the not-a-number message instead.
    const bool cijfers = !t.empty() && t.find_first_not_of("0123456789") == wxString::npos;
    return cijfers && (!waarde || *waarde > UINT32_MAX);
}

std::optional<uint32_t> leesSerienummer(const wxString& tekst, wxString& fout) {
    const auto waarde = leesOngetekend(tekst, 10);
    if (waarde && *waarde <= UINT32_MAX)
        return static_cast<uint32_t>(*waarde);
    fout = isTeGrootSerienummer(tekst)
               ? wxString::Format(_("The serial number %s is larger than 4294967295: no J-Link "
                                    "has such a number."),
                                  wxString(tekst).Trim(true).Trim(false))
               : wxString(_("USB Serial ID field is not a number."));
    return std::nullopt;
}
