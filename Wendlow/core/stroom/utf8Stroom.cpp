#include "stroom/utf8Stroom.h"

namespace {
// Length of the sequence that starts with byte b, or 0 when b cannot start one.
size_t reeksLengte(unsigned char b) {
    if (b < 0x80)
        return 1;
    if (b >= 0xC2 && b <= 0xDF)
        return 2;
    if (b >= 0xE0 && b <= 0xEF)
        return 3;
    if (b >= 0xF0 && b <= 0xF4)
        return 4;
    return 0;
}

bool isVervolg(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Second-byte limits that rule out overlong forms, surrogates and values
// above U+10FFFF.
bool tweedeGeldig(unsigned char eerste, unsigned char tweede) {
    switch (eerste) {
    case 0xE0:
        return tweede >= 0xA0 && tweede <= 0xBF;
    case 0xED:
        return tweede >= 0x80 && tweede <= 0x9F;
    case 0xF0:
        return tweede >= 0x90 && tweede <= 0xBF;
    case 0xF4:
        return tweede >= 0x80 && tweede <= 0x8F;
    default:
        return isVervolg(tweede);
    }
}
} // namespace

wxString Utf8Stroom::voegToe(const char* data, size_t lengte) {
    rest.append(data, lengte);
    std::string geldig;
    geldig.reserve(rest.size());
    size_t i = 0;
    while (i < rest.size()) {
        const auto b = static_cast<unsigned char>(rest[i]);
        const size_t n = reeksLengte(b);
        if (n == 0) {
            geldig += "\xEF\xBF\xBD"; // never valid: U+FFFD in its place
            ++i;
            continue;
        }
        size_t j = 1;
        bool kapot = false;
        for (; j < n && i + j < rest.size(); ++j) {
            const auto v = static_cast<unsigned char>(rest[i + j]);
            if (j == 1 ? !tweedeGeldig(b, v) : !isVervolg(v)) {
                kapot = true;
                break;
            }
        }
        if (kapot) {
            geldig += "\xEF\xBF\xBD"; // the broken start, once
            i += j;                   // go on at the offending byte
            continue;
        }
        if (j < n)
            break; // incomplete: wait for the next piece
        geldig.append(rest, i, n);
        i += n;
    }
    rest.erase(0, i);
    return wxString::FromUTF8(geldig.data(), geldig.size());
}
