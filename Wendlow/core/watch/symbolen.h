#pragma once
// The firmware's variables by name, read from its ELF image: globals and
// statics (also static class members and statics in functions) from the
// DWARF debug information, through libdw; without debug information the
// symbol table's data objects as unsigned numbers of their size. Names are
// spelt as gdb spells them: qualified by their namespaces, classes and
// functions ("hal::Uart::baud", "main::calls"), or by their file
// ("'uart.c'::count"); a bare name that only one variable has is taken too.
// An expression names one of them with members and indices
// ("hal::Uart::instance.tx_count", "buf[3]", "matrix[1][2]") or an address
// with a type ("0x20000010:u16").
//
// Reading indexes the names only, in one pass over the debug information;
// a name's type is looked up when the name is asked for, and every walk
// through types is bounded, so a hostile or huge image costs time and
// memory in proportion to what is asked.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>
#include <wx/string.h>

namespace watch {

// What a watched value is: how its bytes read.
struct Type {
    enum class Soort { Unsigned, Signed, Float, Bool, Enum, Pointer, Bytes };
    Soort soort = Soort::Unsigned;
    uint32_t grootte = 4; // bytes read: for a bit field, its storage unit
    wxString naam;        // "uint32_t", "enum state", "float"
    std::vector<std::pair<int64_t, wxString>> namen; // an enum's values
    bool enumMetTeken = false;                       // an enum whose underlying type is signed
    // A bit field: its bits in the storage unit (0 wide: no bit field).
    uint8_t bitOffset = 0, bitBreedte = 0;
    bool grootEindig = false; // the image is big-endian
    // A number that can be plotted (a pointer is an address, bytes are bytes).
    bool numeriek() const { return soort != Soort::Pointer && soort != Soort::Bytes; }
    bool isSigned() const;
    // The value's bits: a bit field's width, else the whole size.
    uint32_t bits() const { return bitBreedte ? bitBreedte : 8 * grootte; }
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
    // why there is less than debug information, or what else is worth a line.
    static std::shared_ptr<const Symbolen> lees(const wxString& pad);
    // No image: addresses only.
    Symbolen();
    ~Symbolen();
    Symbolen(const Symbolen&) = delete;
    Symbolen& operator=(const Symbolen&) = delete;

    Bron bron() const { return herkomst; }
    const wxString& melding() const { return uitleg; }
    bool grootEindig() const { return grootEinde; }

    // The variable an expression names, or an address watch ("0x2000:u16",
    // "0x2000" as u32); nothing when it names none. `fout` says why.
    std::optional<Variabele> zoek(const wxString& expressie, wxString* fout = nullptr) const;
    // The names to offer while typing: every variable with its members and
    // the first elements of arrays, at most `maximum`.
    std::vector<wxString> namen(size_t maximum = 20000) const;
    // Names close to one that was not found, best first.
    std::vector<wxString> lijkendOp(const wxString& naam, size_t maximum = 5) const;
    // Why `naam` is not watched, for a line: what zoek() said, then the
    // names close to it or, without symbols, that only addresses remain.
    wxString waaromNiet(const wxString& naam, const wxString& waarom) const;
    // What the image itself holds at an address (initialised data, code):
    // a variable's value before the firmware runs. False where the file
    // holds nothing for the range.
    bool leesBeeld(uint32_t adres, uint32_t lengte, uint8_t* uit) const;

    // Bounds of every walk through types.
    static constexpr int maximaleDiepte = 16;      // typedefs, nested members
    static constexpr size_t maximaleLeden = 10000; // members looked at per step
    static constexpr size_t maximaleDimensies = 64;

private:
    friend class Indexeerder;
    friend class TypeWandeling;
    struct Bestand;
    // Names are kept as UTF-8: an image may hold hundreds of thousands.
    struct Ingang {
        std::string naam; // qualified, as gdb spells it
        uint32_t bestand = 0; // the file it was compiled in (see bestanden), for 'file.c'::name
        uint32_t adres = 0;
        uint64_t die = 0;     // the DIE that gives its type; 0: the symbol table only
        uint32_t grootte = 0; // without a DIE: the symbol's size
    };
    // The entry an expression's first part names: its full name, a bare
    // name only one has, or 'file'::name. Nothing, with `fout`, otherwise.
    const Ingang* vind(const wxString& kop, wxString& fout) const;
    // After reading: the entries sorted by name, a name told twice once (the
    // same variable twice) or by its address (two statics of one name).
    void ordenNamen();
    // The entry of exactly this name, or null.
    const Ingang* exact(const std::string& naam) const;
    // The entries whose name ends in this bare name (after "::").
    std::vector<size_t> kaal(const std::string& naam) const;
    // leesBeeld() with the lock already held.
    bool leesBeeldOnder(uint32_t adres, uint32_t lengte, uint8_t* uit) const;

    Bron herkomst = Bron::Geen;
    wxString uitleg;
    bool grootEinde = false;
    std::vector<Ingang> ingangen; // in name order, once read
    std::vector<std::string> bestanden;
    // By the last part of their names, made when a bare name is first asked for.
    mutable std::vector<std::pair<std::string, size_t>> opKaleNaam;
    // A static member's declaration in its class → its definition.
    std::unordered_map<uint64_t, size_t> perDeclaratie;
    std::unique_ptr<Bestand> bestand; // kept open: types are read when asked for
    mutable std::mutex slot;          // libdw is used from one thread at a time
};

// How a value shows: an enum by its name, a bool as true/false, numbers in
// decimal or hex, bytes as hex pairs.
wxString toon(const Type& type, const uint8_t* bytes, bool hex = false);
// A number of the type (a lowest or highest value) as the table shows it.
wxString toonGetal(const Type& type, double waarde);
// The value as a number for the plot and min/max; nothing for bytes.
std::optional<double> alsGetal(const Type& type, const uint8_t* bytes);
// The value as an exact integer (numbers, bools, enums, pointers), with its
// sign when the type has one; nothing for floats and bytes.
struct Geheel {
    bool metTeken = false;
    int64_t s = 0;  // with metTeken
    uint64_t u = 0; // without
};
std::optional<Geheel> alsGeheel(const Type& type, const uint8_t* bytes);
// A typed-in value as the type's bytes; nothing when it does not fit. For a
// bit field: the storage unit with the value in its bits and the others 0
// (see masker()).
std::optional<std::vector<uint8_t>> leesWaarde(const Type& type, const wxString& tekst);
// The bits of the storage unit the value occupies: all of them, or a bit
// field's.
std::vector<uint8_t> masker(const Type& type);

} // namespace watch
