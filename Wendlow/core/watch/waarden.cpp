// How watched values are shown and typed back, by their type.
#include "watch/symbolen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <wx/intl.h>

namespace watch {

// An enum counts as signed only when its underlying type or constants made enumMetTeken true.
bool Type::isSigned() const {
    return soort == Soort::Signed || (soort == Soort::Enum && enumMetTeken);
}

// Names match case-insensitively ("U8" or "u8"); the resulting type is named by its C name.
std::optional<Type> korteType(const wxString& naam) {
    static const struct {
        const char* naam;
        Type::Soort soort;
        uint32_t grootte;
        const char* c;
    } tabel[] = {
        {"u8", Type::Soort::Unsigned, 1, "uint8_t"},
        {"u16", Type::Soort::Unsigned, 2, "uint16_t"},
        {"u32", Type::Soort::Unsigned, 4, "uint32_t"},
        {"u64", Type::Soort::Unsigned, 8, "uint64_t"},
        {"i8", Type::Soort::Signed, 1, "int8_t"},
        {"i16", Type::Soort::Signed, 2, "int16_t"},
        {"i32", Type::Soort::Signed, 4, "int32_t"},
        {"i64", Type::Soort::Signed, 8, "int64_t"},
        {"f32", Type::Soort::Float, 4, "float"},
        {"f64", Type::Soort::Float, 8, "double"},
    };
    for (const auto& t : tabel)
        if (naam.IsSameAs(t.naam, false)) {
            Type type;
            type.soort = t.soort;
            type.grootte = t.grootte;
            type.naam = t.c;
            return type;
        }
    return std::nullopt;
}

namespace {
// The storage unit as a number, in the image's byte order.
uint64_t eenheid(const Type& t, const uint8_t* b) {
    // Byte i of the number is the i-th lowest: bytes 12 34 give 0x1234 big-endian and 0x3412
    // little-endian. At most 8 bytes are read.
    uint64_t w = 0;
    const uint32_t n = std::min<uint32_t>(t.grootte, 8);
    for (uint32_t i = 0; i < n; ++i)
        w |= uint64_t{b[t.grootEindig ? n - 1 - i : i]} << (8 * i);
    return w;
}
uint64_t veldMasker(uint32_t bits) {
    // The 64-bit case is separate because shifting by 64 is undefined.
    return bits >= 64 ? UINT64_MAX : (uint64_t{1} << bits) - 1;
}
// The value's bits: a bit field's taken out of its storage unit.
uint64_t ruw(const Type& t, const uint8_t* b) {
    const uint64_t w = eenheid(t, b);
    return t.bitBreedte ? (w >> t.bitOffset) & veldMasker(t.bitBreedte) : w;
}
// Sign extension by xor and subtract: for 8 bits, 0xFF gives (0x7F) - 0x80 = -1.
int64_t metTeken(uint64_t w, uint32_t bits) {
    if (bits >= 64)
        return static_cast<int64_t>(w);
    const uint64_t teken = uint64_t{1} << (bits - 1);
    return static_cast<int64_t>((w ^ teken) - teken);
}
// The storage unit's bytes for a number, in the image's byte order.
std::vector<uint8_t> bytesVan(const Type& t, uint64_t w) {
    // The vector has grootte bytes, but only the 8 holding the number are filled; any beyond stay
    // zero.
    std::vector<uint8_t> uit(t.grootte);
    for (uint32_t i = 0; i < t.grootte && i < 8; ++i)
        uit[t.grootEindig ? t.grootte - 1 - i : i] = static_cast<uint8_t>(w >> (8 * i));
    return uit;
}
} // namespace

std::optional<double> alsGetal(const Type& t, const uint8_t* b) {
    const uint64_t w = ruw(t, b);
    switch (t.soort) {
    case Type::Soort::Unsigned:
    case Type::Soort::Bool:
        return static_cast<double>(w);
    case Type::Soort::Signed:
        return static_cast<double>(metTeken(w, t.bits()));
    case Type::Soort::Enum:
        return t.isSigned() ? static_cast<double>(metTeken(w, t.bits())) : static_cast<double>(w);
    case Type::Soort::Float:
        // A float's bits are the unit's lowest 32; any other size is read as a double's 64 bits.
        if (t.grootte == 4) {
            float f;
            const auto v = static_cast<uint32_t>(w);
            std::memcpy(&f, &v, 4);
            return f;
        } else {
            double d;
            std::memcpy(&d, &w, 8);
            return d;
        }
    case Type::Soort::Pointer:
    case Type::Soort::Bytes:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<Geheel> alsGeheel(const Type& t, const uint8_t* b) {
    if (t.soort == Type::Soort::Float || t.soort == Type::Soort::Bytes)
        return std::nullopt;
    const uint64_t w = ruw(t, b);
    Geheel g;
    g.metTeken = t.isSigned();
    if (g.metTeken)
        g.s = metTeken(w, t.bits());
    else
        g.u = w;
    return g;
}

wxString toon(const Type& t, const uint8_t* b, bool hex) {
    const uint64_t w = ruw(t, b);
    auto alsHex = [&] {
        // One hex digit per 4 bits, rounded up: a 12-bit field shows as 0x%03X, e.g. 0x0A5.
        return wxString::Format("0x%0*llX", int((t.bits() + 3) / 4), (unsigned long long)w);
    };
    switch (t.soort) {
    case Type::Soort::Bytes: {
        // Bytes are shown in memory order, not through the byte-order conversion.
        wxString s;
        for (uint32_t i = 0; i < t.grootte; ++i)
            s += wxString::Format(i ? " %02X" : "%02X", b[i]);
        return s;
    }
    case Type::Soort::Pointer:
        return alsHex();
    case Type::Soort::Bool:
        return hex ? alsHex() : wxString(w ? "true" : "false");
    case Type::Soort::Enum: {
        const int64_t v = t.isSigned() ? metTeken(w, t.bits()) : static_cast<int64_t>(w);
        // A signed enum's value is compared after sign extension, matching the signed constants
        // enumeratie stored.
        for (const auto& [waarde, naam] : t.namen)
            if (waarde == v)
                return hex ? naam + " (" + alsHex() + ")" : naam;
        return hex ? alsHex() : wxString::Format("%lld", (long long)v);
    }
    case Type::Soort::Unsigned:
        return hex ? alsHex() : wxString::Format("%llu", (unsigned long long)w);
    case Type::Soort::Signed:
        return hex ? alsHex() : wxString::Format("%lld", (long long)metTeken(w, t.bits()));
    case Type::Soort::Float: {
        if (hex)
            return alsHex();
        // The shortest text that reads back as the same value, in any locale.
        char tekst[32];
        // A 4-byte float is converted as a float so to_chars gives the shortest text for float
        // precision, not for the double it widens to.
        const auto r = t.grootte == 4 ? std::to_chars(tekst, tekst + sizeof tekst,
                                                      static_cast<float>(*alsGetal(t, b)))
                                      : std::to_chars(tekst, tekst + sizeof tekst, *alsGetal(t, b));
        return wxString(tekst, static_cast<size_t>(r.ptr - tekst));
    }
    }
    return {};
}

wxString toonGetal(const Type& t, double v) {
    char tekst[32];
    const auto r = t.soort == Type::Soort::Float && t.grootte == 4
                       ? std::to_chars(tekst, tekst + sizeof tekst, static_cast<float>(v))
                       : std::to_chars(tekst, tekst + sizeof tekst, v);
    return wxString(tekst, static_cast<size_t>(r.ptr - tekst));
}

namespace {
// An integer as typed (an enum's value also by its name), within the type's
// bits: signed in decimal for a signed type; hex is always the bits, as the
// table shows them (0xFF is -1 in an int8_t).
std::optional<uint64_t> leesGeheel(const Type& t, const wxString& tekst, bool teken) {
    // An enumerator's name matches exactly and its value is taken as stored, without the range
    // check below.
    for (const auto& [waarde, naam] : t.namen)
        if (naam == tekst)
            return static_cast<uint64_t>(waarde);
    const uint32_t bits = t.bits();
    // Decimal in a signed type is range-checked, e.g. -128 to 127 for 8 bits; a negative value
    // comes back with all high bits set, which bytesVan and the bit-field mask then cut. Base 0
    // also accepts octal such as 010 for 8.
    if (teken && !(tekst.StartsWith("0x") || tekst.StartsWith("0X"))) {
        long long v = 0;
        if (!tekst.ToLongLong(&v, 0))
            return std::nullopt;
        if (bits < 64) {
            const long long grens = 1LL << (bits - 1);
            if (v < -grens || v >= grens)
                return std::nullopt;
        }
        return static_cast<uint64_t>(v);
    }
    unsigned long long v = 0;
    // A leading minus is refused outright, since ToULongLong would otherwise wrap it to a large
    // number.
    if (tekst.StartsWith("-") || !tekst.ToULongLong(&v, 0))
        return std::nullopt;
    if (bits < 64 && v >> bits)
        return std::nullopt;
    return v;
}
} // namespace

std::optional<std::vector<uint8_t>> leesWaarde(const Type& t, const wxString& tekstIn) {
    const wxString tekst = tekstIn.Strip(wxString::both);
    if (tekst.empty())
        return std::nullopt;
    uint64_t w = 0;
    auto geheel = [&](bool teken) {
        const auto g = leesGeheel(t, tekst, teken);
        if (g)
            w = *g;
        return g.has_value();
    };
    switch (t.soort) {
    case Type::Soort::Bytes:
        return std::nullopt;
    case Type::Soort::Bool:
        // A bool takes true, false, or the numbers 0 and 1 in any base.
        if (tekst == "true")
            w = 1;
        else if (tekst == "false")
            w = 0;
        else if (!geheel(false) || w > 1)
            return std::nullopt;
        break;
    case Type::Soort::Unsigned:
    case Type::Soort::Pointer:
        if (!geheel(false))
            return std::nullopt;
        break;
    case Type::Soort::Signed:
        if (!geheel(true))
            return std::nullopt;
        break;
    case Type::Soort::Enum:
        if (!geheel(t.isSigned()))
            return std::nullopt;
        break;
    case Type::Soort::Float: {
        // In hex: the bits themselves, as the table shows them.
        if (tekst.StartsWith("0x") || tekst.StartsWith("0X")) {
            if (!geheel(false))
                return std::nullopt;
            break;
        }
        double d = 0;
        // ToCDouble reads with the C locale, so the decimal point is always '.', matching toon's
        // text.
        if (!tekst.ToCDouble(&d))
            return std::nullopt;
        if (t.grootte == 4) {
            const float f = static_cast<float>(d);
            uint32_t v;
            std::memcpy(&v, &f, 4);
            w = v;
        } else {
            std::memcpy(&w, &d, 8);
        }
        break;
    }
    }
    // A bit field's value is masked to its width and shifted into place in its unit; the other
    // bits of the unit are zero here, and masker marks which bits the value owns.
    if (t.bitBreedte)
        return bytesVan(t, (w & veldMasker(t.bitBreedte)) << t.bitOffset);
    return bytesVan(t, w);
}

// For a 3-bit field at bitOffset 2 in a 1-byte unit the mask is 0x1C; a whole value's mask is all
// its bytes.
std::vector<uint8_t> masker(const Type& t) {
    return bytesVan(t, t.bitBreedte ? veldMasker(t.bitBreedte) << t.bitOffset
                                    : veldMasker(8 * t.grootte));
}

} // namespace watch
