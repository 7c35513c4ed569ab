#pragma once
// The firmware's variables by name, read from its ELF image: globals and
// statics from the DWARF debug information (through libdw), with their
// types down to the members of structs and the elements of arrays; without
// debug information the symbol table's data objects as unsigned numbers of
// their size. An expression names one of them ("motor.speed", "buf[3]",
// "main::calls") or an address with a type ("0x20000010:u16").
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <wx/string.h>

namespace watch {

// What a watched value is: how its bytes (little-endian) read.
struct Type {
    enum class Soort { Unsigned, Signed, Float, Bool, Enum, Pointer, Bytes };
    Soort soort = Soort::Unsigned;
    uint32_t grootte = 4;
    wxString naam;                                   // "uint32_t", "enum state", "float"
    std::vector<std::pair<int64_t, wxString>> namen; // an enum's values
    // A number that can be plotted (a pointer is an address, bytes are bytes).
    bool numeriek() const { return soort != Soort::Pointer && soort != Soort::Bytes; }
    bool isSigned() const;
};

// Bytes of an aggregate watched whole: enough to see a small struct.
inline constexpr uint32_t maximumBytes = 64;

// The short types of an address watch: u8 … u64, i8 … i64, f32, f64.
std::optional<Type> korteType(const wxString& naam);

// One watchable thing at a fixed address.
struct Variabele {
    wxString naam;
    uint32_t adres = 0;
    Type type;
};

class Symbolen {
public:
    enum class Bron { Dwarf, Symbolentabel, Geen };

    // Reads the image; never fails: `bron` says what was found and `melding`
    // why there is less than debug information.
    static Symbolen lees(const wxString& pad);

    Bron bron() const { return herkomst; }
    const wxString& melding() const { return uitleg; }

    // The variable an expression names, or an address watch ("0x2000:u16",
    // "0x2000" as u32); nothing when it names none. `fout` says why.
    std::optional<Variabele> zoek(const wxString& expressie, wxString* fout = nullptr) const;
    // The names to offer while typing: every top-level variable and its
    // members, arrays' first elements, at most `maximum`.
    std::vector<wxString> namen(size_t maximum = 20000) const;
    // Names close to one that was not found, best first.
    std::vector<wxString> lijkendOp(const wxString& naam, size_t maximum = 5) const;
    // Why `naam` is not watched, for a line: what zoek() said, then the
    // names close to it or, without symbols, that only addresses remain.
    wxString waaromNiet(const wxString& naam, const wxString& waarom) const;

    // What reading found, in a form the tests and the symbol reader share.
    struct Knoop {
        enum class Soort { Blad, Rij, Samengesteld } soort = Soort::Blad;
        wxString naam; // the type's name as the source gives it
        uint32_t grootte = 0;
        Type blad;           // Blad
        int element = -1;    // Rij: the element's node
        uint32_t aantal = 0; // Rij: elements (0: unknown)
        struct Lid {
            wxString naam;
            uint32_t offset = 0;
            int type = -1;
        };
        std::vector<Lid> leden; // Samengesteld
    };
    struct Globaal {
        uint32_t adres = 0;
        int type = -1;
    };

private:
    friend class DwarfLezer;
    Bron herkomst = Bron::Geen;
    wxString uitleg;
    std::vector<Knoop> knopen;
    std::map<wxString, Globaal> globalen;
    Variabele blad(const wxString& naam, uint32_t adres, int knoop) const;
    void voegNamenToe(const wxString& naam, int knoop, std::vector<wxString>& uit, size_t maximum,
                      int diepte) const;
};

// How a value shows: an enum by its name, a bool as true/false, numbers in
// decimal or hex, bytes as hex pairs.
wxString toon(const Type& type, const uint8_t* bytes, bool hex = false);
// A number of the type (a lowest or highest value) as the table shows it.
wxString toonGetal(const Type& type, double waarde);
// The value as a number for the plot and min/max; nothing for bytes.
std::optional<double> alsGetal(const Type& type, const uint8_t* bytes);
// A typed-in value as the type's bytes; nothing when it does not fit.
std::optional<std::vector<uint8_t>> leesWaarde(const Type& type, const wxString& tekst);

} // namespace watch
