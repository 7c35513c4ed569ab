#pragma once
// What the symbol reader's parts share inside the core: the open image
// (its ELF and DWARF handles through libelf and libdw), and small helpers.
#include <dwarf.h>
#include <elfutils/libdw.h>
#include <fcntl.h>
#include <gelf.h>
#include <unistd.h>
#include <vector>

#include "watch/symbolen.h"

namespace watch {

// The image, kept open while its symbols live: a name's type is read from
// it when the name is asked for.
struct Symbolen::Bestand {
    explicit Bestand(const wxString& pad);
    ~Bestand();
    Bestand(const Bestand&) = delete;
    Bestand& operator=(const Bestand&) = delete;
    int fd = -1;
    Elf* elf = nullptr;
    Dwarf* dw = nullptr;
};

// A text of the image as UTF-8, else as Latin-1.
wxString utf8(const char* s);
// A variable the symbol table alone knows: an unsigned number of its size,
// or bytes.
Type typeUitSymbool(uint32_t grootte);

// One expression's walk: where it is and what its type is, a step at a time.
class TypeWandeling {
public:
    TypeWandeling(const Symbolen& s, Dwarf* dw) : s(s), dw(dw) {}

    // Starts at an entry: false (with `fout`) when its DIE cannot be read.
    bool begin(const Symbolen::Ingang& ingang, wxString& fout);
    bool lid(const wxString& naam, const wxString& plaats, wxString& fout);
    bool index(uint64_t i, const wxString& plaats, wxString& fout);
    // What is reached, as a watchable type at its address.
    std::optional<Variabele> einde(const wxString& naam, wxString& fout);

    // For the names offered while typing: the members of what is reached
    // (empty for no struct), and whether it is an array and how long.
    std::vector<wxString> leden();
    uint64_t lengte();

private:
    // Past typedefs and qualifiers; the first typedef's name is kept for
    // the leaf (uint32_t, not long unsigned int).
    bool kaal(wxString& fout);
    bool volgVerwijzing(wxString& fout);
    bool zoekLid(Dwarf_Die* samen, const wxString& naam, uint64_t basis, int diepte,
                 size_t& bekeken, wxString& fout);
    bool statischLid(Dwarf_Die* m, const wxString& naam, wxString& fout);
    void plaatsLid(Dwarf_Die* m, Dwarf_Die mtype, uint64_t basis, uint64_t plek);
    void plaatsVanaf(Dwarf_Die mtype, uint64_t basis, uint64_t vanaf);
    bool leesDimensies(wxString& fout);
    uint64_t grootte(Dwarf_Die* type, int diepte = 0);
    Type blad(Dwarf_Die* type);
    void enumeratie(Dwarf_Die* type, Type& uit);

    const Symbolen& s;
    Dwarf* dw;
    uint64_t adres = 0;
    Dwarf_Die type{};
    wxString typedefNaam;
    uint8_t bitOffset = 0, bitBreedte = 0;
    uint8_t eenheidBytes = 0;        // a bit field's storage unit; 0: the bytes that hold it
    std::vector<uint64_t> dimensies; // of the array at hand, still to index
    bool gevonden = false;           // zoekLid's answer
    std::vector<Dwarf_Off> pad;      // the structs zoekLid is inside
};

} // namespace watch
