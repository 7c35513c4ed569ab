// One step of an expression at a time through the debug information's
// types (members, static members, indices, references), each walk bounded.
#include "watch/dwarfLezer.h"

#include <algorithm>
#include <limits>
#include <wx/intl.h>

namespace watch {
namespace {
// Follows DW_AT_type to the DIE it names; dwarf_attr_integrate also looks through
// DW_AT_abstract_origin and DW_AT_specification, so a definition finds the type on its
// declaration. False when there is no type attribute (as for void) or the reference cannot be
// resolved.
bool typeVan(Dwarf_Die* die, Dwarf_Die* type) {
    Dwarf_Attribute a;
    return dwarf_attr_integrate(die, DW_AT_type, &a) && dwarf_formref_die(&a, type);
}

// An unsigned constant attribute, or nullopt when the attribute is absent or its form is not one
// dwarf_formudata reads.
std::optional<uint64_t> getal(Dwarf_Die* die, int attribuut) {
    Dwarf_Attribute a;
    Dwarf_Word w = 0;
    if (!dwarf_attr_integrate(die, attribuut, &a) || dwarf_formudata(&a, &w) != 0)
        return std::nullopt;
    return w;
}

wxString naamVan(Dwarf_Die* die) {
    Dwarf_Attribute a;
    return dwarf_attr_integrate(die, DW_AT_name, &a) ? utf8(dwarf_formstring(&a)) : wxString();
}

// Typedefs count here too: they add a name but no layout, so size and member walks pass through
// them like cv-qualifiers.
bool isAnders(int tag) { // what only qualifies the type it wraps
    return tag == DW_TAG_typedef || tag == DW_TAG_const_type || tag == DW_TAG_volatile_type ||
           tag == DW_TAG_restrict_type || tag == DW_TAG_atomic_type;
}

wxString typeNaam(Dwarf_Die* die, int diepte = 0);

wxString samengesteld(const char* soort, const wxString& naam) {
    return wxString(soort) + " " + (naam.empty() ? wxString("{…}") : naam);
}

// Qualifiers are dropped from the name: `const char *` walks pointer, const, char and gives "char
// *". A pointer with no target type is "void *", and a chain deeper than maximaleDiepte ends in
// "?".
wxString typeNaam(Dwarf_Die* die, int diepte) {
    if (diepte > Symbolen::maximaleDiepte)
        return "?";
    const wxString naam = naamVan(die);
    Dwarf_Die onder;
    const bool heeftOnder = typeVan(die, &onder);
    auto binnen = [&](const wxString& anders) {
        return heeftOnder ? typeNaam(&onder, diepte + 1) : anders;
    };
    switch (dwarf_tag(die)) {
    case DW_TAG_structure_type:
    case DW_TAG_class_type:
        // An anonymous struct, union or enum shows as e.g. "struct {…}".
        return samengesteld("struct", naam);
    case DW_TAG_union_type:
        return samengesteld("union", naam);
    case DW_TAG_enumeration_type:
        return samengesteld("enum", naam);
    case DW_TAG_pointer_type:
        return binnen("void") + " *";
    case DW_TAG_reference_type:
    case DW_TAG_rvalue_reference_type:
        return binnen("?") + " &";
    case DW_TAG_const_type:
    case DW_TAG_volatile_type:
    case DW_TAG_restrict_type:
    case DW_TAG_atomic_type:
        return binnen("void");
    case DW_TAG_array_type:
        return binnen("?") + "[]";
    case DW_TAG_subroutine_type:
        return "function";
    default:
        return naam.empty() ? wxString("?") : naam;
    }
}
} // namespace

// ingang.die is the variable DIE's offset; the walk starts at the variable's address with its
// declared type, stripped of qualifiers, and a reference is followed at once.
bool TypeWandeling::begin(const Symbolen::Ingang& ingang, wxString& fout) {
    adres = ingang.adres;
    Dwarf_Die die;
    if (!dwarf_offdie(dw, ingang.die, &die) || !typeVan(&die, &type)) {
        fout = wxString::Format(_("%s has no type the image describes."),
                                wxString::FromUTF8(ingang.naam));
        return false;
    }
    return kaal(fout) && volgVerwijzing(fout);
}

// typedefNaam keeps the first (outermost) typedef met, which blad prefers over the structural
// name. The loop allows maximaleDiepte + 1 qualifier steps, so a cycle of typedefs ends in an
// error rather than looping. dimensies is cleared because the new type has no array dimensions
// read yet.
bool TypeWandeling::kaal(wxString& fout) {
    typedefNaam.clear();
    for (int stap = 0; isAnders(dwarf_tag(&type)); ++stap) {
        if (stap > Symbolen::maximaleDiepte) {
            fout = _("The image's types nest too deep to follow.");
            return false;
        }
        if (dwarf_tag(&type) == DW_TAG_typedef && typedefNaam.empty())
            typedefNaam = naamVan(&type);
        Dwarf_Die onder;
        if (!typeVan(&type, &onder)) {
            fout = _("The image names a type it does not describe.");
            return false;
        }
        type = onder;
    }
    dimensies.clear();
    return true;
}

// A reference is followed once, to what it was bound to: the address it
// holds in the image (a global bound to a global is set at link time).
bool TypeWandeling::volgVerwijzing(wxString& fout) {
    const int tag = dwarf_tag(&type);
    if (tag != DW_TAG_reference_type && tag != DW_TAG_rvalue_reference_type)
        return true;
    uint8_t b[4];
    // The 4 bytes must lie below 4 GiB and be held in the image file; otherwise the reference
    // stays as it is and its own 4 bytes are shown.
    if (adres > UINT32_MAX - 3 || !s.leesBeeldOnder(static_cast<uint32_t>(adres), 4, b))
        return true; // bound at run time: shown as the address it holds
    // The reference is read as a 32-bit address in the image's byte order, e.g. bytes 20 00 01 00
    // give 0x20000100 big-endian and 0x00010020 little-endian.
    adres = s.grootEinde ? (uint64_t{b[0]} << 24 | b[1] << 16 | b[2] << 8 | b[3])
                         : (uint64_t{b[3]} << 24 | b[2] << 16 | b[1] << 8 | b[0]);
    Dwarf_Die onder;
    if (!typeVan(&type, &onder))
        return true;
    type = onder;
    // The referenced type is stripped like any other, which also resets typedefNaam to its own.
    return kaal(fout);
}

// Size in bytes, 0 when unknown. An explicit DW_AT_byte_size wins; qualifiers take their target's
// size; pointers and references count 4 bytes; an array multiplies its element size by each
// subrange's count.
uint64_t TypeWandeling::grootte(Dwarf_Die* t, int diepte) {
    if (diepte > Symbolen::maximaleDiepte)
        return 0;
    Dwarf_Die d = *t;
    if (const auto b = getal(&d, DW_AT_byte_size))
        return *b;
    Dwarf_Die onder;
    const int tag = dwarf_tag(&d);
    if (isAnders(tag))
        return typeVan(&d, &onder) ? grootte(&onder, diepte + 1) : 0;
    if (tag == DW_TAG_pointer_type || tag == DW_TAG_reference_type ||
        tag == DW_TAG_rvalue_reference_type)
        return 4;
    if (tag != DW_TAG_array_type || !typeVan(&d, &onder))
        return 0;
    uint64_t n = grootte(&onder, diepte + 1);
    Dwarf_Die r;
    size_t dims = 0;
    if (dwarf_child(&d, &r) == 0)
        do {
            if (dwarf_tag(&r) != DW_TAG_subrange_type)
                continue;
            if (++dims > Symbolen::maximaleDimensies)
                return 0;
            // DW_AT_count first, else upper bound + 1; with neither, the count becomes UINT64_MAX
            // (UINT64_MAX - 1 + 1), so the product saturates.
            const uint64_t m =
                getal(&r, DW_AT_count)
                    .value_or(getal(&r, DW_AT_upper_bound).value_or(UINT64_MAX - 1) + 1);
            // Saturates at UINT64_MAX instead of wrapping; a zero count makes the array 0 bytes.
            n = m && n > UINT64_MAX / m ? UINT64_MAX : n * m;
        } while (dwarf_siblingof(&r, &r) == 0);
    return n;
}

// Fills dimensies with one count per subrange, outermost first. A count of 0 means unknown, and
// index then skips the bounds check for that dimension; an array DIE with no subranges gets a
// single unknown dimension.
bool TypeWandeling::leesDimensies(wxString& fout) {
    Dwarf_Die r;
    if (dwarf_child(&type, &r) == 0)
        do {
            if (dwarf_tag(&r) != DW_TAG_subrange_type)
                continue;
            if (dimensies.size() >= Symbolen::maximaleDimensies) {
                fout = _("The image's array has too many dimensions to follow.");
                return false;
            }
            if (const auto n = getal(&r, DW_AT_count))
                dimensies.push_back(*n);
            else if (const auto b = getal(&r, DW_AT_upper_bound))
                dimensies.push_back(*b + 1);
            else
                dimensies.push_back(0); // unknown: not checked
        } while (dwarf_siblingof(&r, &r) == 0);
    if (dimensies.empty())
        dimensies.push_back(0);
    return true;
}

// Steps one dimension of the current array. Dimensions are read on the first index; after that
// type stays the array until the last index. For int a[3][4], index 2 gives stap = 4 * 4 = 16 and
// adds 32; dimensies becomes [4]; index 1 then adds 4, empties dimensies and makes int the type.
bool TypeWandeling::index(uint64_t i, const wxString& plaats, wxString& fout) {
    if (dimensies.empty()) {
        if (dwarf_tag(&type) != DW_TAG_array_type) {
            fout = wxString::Format(_("%s is no array."), plaats);
            return false;
        }
        if (!leesDimensies(fout))
            return false;
    }
    if (dimensies.front() && i >= dimensies.front()) {
        fout = wxString::Format(_("%s has %llu elements."), plaats,
                                static_cast<unsigned long long>(dimensies.front()));
        return false;
    }
    Dwarf_Die element;
    if (!typeVan(&type, &element)) {
        fout = wxString::Format(_("%s has elements of no known type."), plaats);
        return false;
    }
    uint64_t stap = grootte(&element);
    // An unknown inner dimension (0) counts as 1 in the stride.
    for (size_t d = 1; d < dimensies.size(); ++d)
        stap *= std::max<uint64_t>(dimensies[d], 1);
    adres += i * stap;
    dimensies.erase(dimensies.begin());
    if (!dimensies.empty())
        return true;
    type = element;
    return kaal(fout);
}

// A member by name: the struct's own, those of anonymous members and of
// base classes (at their offsets), or a static member (at its definition).
bool TypeWandeling::zoekLid(Dwarf_Die* samen, const wxString& naam, uint64_t basis, int diepte,
                            size_t& bekeken, wxString& fout) {
    // bekeken is shared by all recursion levels, so maximaleLeden bounds the members visited
    // across nested anonymous members and bases together. The result is true only when found; a
    // false return with fout set stops the whole search.
    Dwarf_Die m;
    if (diepte > Symbolen::maximaleDiepte || dwarf_child(samen, &m) != 0)
        return false;
    do {
        if (++bekeken > Symbolen::maximaleLeden) {
            fout = _("The image's type has too many members to look through.");
            return false;
        }
        const int tag = dwarf_tag(&m);
        if (tag != DW_TAG_member && tag != DW_TAG_variable && tag != DW_TAG_inheritance)
            continue;
        const wxString mnaam = naamVan(&m);
        Dwarf_Attribute a;
        // A member marked external or declaration, or a DW_TAG_variable child, is a static data
        // member: it is matched by name but never placed inside the object.
        const bool statisch = tag == DW_TAG_variable || dwarf_attr(&m, DW_AT_external, &a) ||
                              dwarf_attr(&m, DW_AT_declaration, &a);
        if (statisch) {
            if (mnaam == naam)
                return statischLid(&m, naam, fout);
            continue;
        }
        Dwarf_Die mtype;
        if (!typeVan(&m, &mtype))
            continue;
        // A member without DW_AT_data_member_location sits at offset 0, as union members do.
        const uint64_t plek = basis + getal(&m, DW_AT_data_member_location).value_or(0);
        if (mnaam == naam && tag == DW_TAG_member) {
            plaatsLid(&m, mtype, basis, plek);
            return gevonden = true;
        }
        // Only anonymous members and base classes are searched inside, at the offset they sit at;
        // named members that do not match are skipped. Qualifiers are stripped, at most 16 steps,
        // to reach the struct itself.
        if (mnaam.empty() || tag == DW_TAG_inheritance) {
            Dwarf_Die binnen = mtype;
            for (int stap = 0; isAnders(dwarf_tag(&binnen)) && stap < 16; ++stap)
                if (!typeVan(&binnen, &binnen))
                    break;
            // A struct that holds itself (only a broken image has one) is
            // not searched again inside itself.
            const Dwarf_Off off = dwarf_dieoffset(&binnen);
            // pad holds the offsets of the structs on the current search path, seeded by lid with
            // the outer struct.
            if (std::find(pad.begin(), pad.end(), off) != pad.end())
                continue;
            pad.push_back(off);
            const bool klaar = zoekLid(&binnen, naam, plek, diepte + 1, bekeken, fout);
            pad.pop_back();
            if (klaar || !fout.empty())
                return gevonden;
        }
    } while (dwarf_siblingof(&m, &m) == 0);
    return false;
}

// A static member lives at its definition, not in the object.
bool TypeWandeling::statischLid(Dwarf_Die* m, const wxString& naam, wxString& fout) {
    // perDeclaratie maps the declaration's DIE offset to the index of the ingang that defines it.
    // The static member's address is its definition's, and its bit placement is cleared.
    const auto def = s.perDeclaratie.find(dwarf_dieoffset(m));
    if (def == s.perDeclaratie.end()) {
        fout = wxString::Format(_("%s is a static member the image does not define."), naam);
        return false;
    }
    adres = s.ingangen[def->second].adres;
    bitBreedte = 0;
    if (!typeVan(m, &type)) {
        fout = wxString::Format(_("%s has no type the image describes."), naam);
        return false;
    }
    return gevonden = true;
}

// A member at its offset; a bit field as its bits in the storage unit of
// its declared type (1, 2, 4 or 8 bytes) where it lies within one, else in
// the bytes that hold it (a packed struct). The unit is read as a number
// in the image's byte order, and bitOffset counts from its lowest bit.
void TypeWandeling::plaatsLid(Dwarf_Die* m, Dwarf_Die mtype, uint64_t basis, uint64_t plek) {
    type = mtype;
    adres = plek;
    bitOffset = 0;
    eenheidBytes = 0;
    bitBreedte = static_cast<uint8_t>(std::min<uint64_t>(getal(m, DW_AT_bit_size).value_or(0), 64));
    if (!bitBreedte)
        return;
    const uint64_t breed = bitBreedte;
    // Example: a 4-byte unit, DW_AT_bit_offset 5 and 3 bits wide gives bitOffset 32 - 5 - 3 = 24.
    if (const auto hoog = getal(m, DW_AT_bit_offset)) {
        // DWARF 4: a storage unit at the member's location, the bits counted
        // from its top bit, whatever the byte order.
        const uint64_t eenheid = getal(m, DW_AT_byte_size).value_or(grootte(&mtype));
        if ((eenheid == 1 || eenheid == 2 || eenheid == 4 || eenheid == 8) &&
            *hoog + breed <= eenheid * 8) {
            eenheidBytes = static_cast<uint8_t>(eenheid);
            bitOffset = static_cast<uint8_t>(eenheid * 8 - *hoog - breed);
            return;
        }
        // Packed: from the struct's start, as DWARF 5 counts.
        return plaatsVanaf(mtype, basis, (plek - basis) * 8 + *hoog);
    }
    plaatsVanaf(mtype, basis, (plek - basis) * 8 + getal(m, DW_AT_data_bit_offset).value_or(0));
}

// `vanaf` bits from the struct's start: from its first byte's lowest bit
// in a little-endian image, from its highest bit in a big-endian one.
void TypeWandeling::plaatsVanaf(Dwarf_Die mtype, uint64_t basis, uint64_t vanaf) {
    // If the field fits within a naturally aligned unit of its type's size, that unit is used;
    // otherwise the smallest run of 1, 2, 4 or 8 bytes from the field's first byte. Example: vanaf
    // 13, 5 bits wide, in a 1-byte type: 5 + 5 > 8, so a 2-byte unit at basis + 1 with vanaf 5;
    // bitOffset is 5 little-endian and 16 - 5 - 5 = 6 big-endian.
    const uint64_t breed = bitBreedte;
    uint64_t eenheid = grootte(&mtype);
    if (!(eenheid == 1 || eenheid == 2 || eenheid == 4 || eenheid == 8) ||
        vanaf % (eenheid * 8) + breed > eenheid * 8) {
        eenheid = 1; // the bytes that hold it
        while (eenheid < 8 && vanaf % 8 + breed > eenheid * 8)
            eenheid *= 2;
        adres = basis + vanaf / 8;
        vanaf %= 8;
    } else {
        adres = basis + vanaf / (eenheid * 8) * eenheid;
        vanaf %= eenheid * 8;
    }
    eenheidBytes = static_cast<uint8_t>(eenheid);
    bitOffset = static_cast<uint8_t>(s.grootEinde ? eenheid * 8 - vanaf - breed : vanaf);
}

// Only a whole struct, class or union has members; an element still inside a multi-dimensional
// array or a bit field has none.
bool TypeWandeling::lid(const wxString& naam, const wxString& plaats, wxString& fout) {
    const int tag = dwarf_tag(&type);
    if (!dimensies.empty() ||
        (tag != DW_TAG_structure_type && tag != DW_TAG_class_type && tag != DW_TAG_union_type)) {
        fout = wxString::Format(_("%s has no members."), plaats);
        return false;
    }
    if (bitBreedte) {
        fout = wxString::Format(_("%s has no members."), plaats);
        return false;
    }
    size_t bekeken = 0;
    gevonden = false;
    Dwarf_Die samen = type;
    pad.assign(1, dwarf_dieoffset(&samen));
    // A static member that is declared but not defined leaves its own message in fout, which is
    // kept.
    if (!zoekLid(&samen, naam, adres, 0, bekeken, fout) || !gevonden) {
        if (fout.empty())
            fout = wxString::Format(_("%s has no member %s."), plaats, naam);
        return false;
    }
    // The found member's bit placement is saved across kaal, which strips the member's own type,
    // and volgVerwijzing, which follows it if it is a reference.
    const uint8_t bo = bitOffset, bb = bitBreedte, be = eenheidBytes;
    if (!kaal(fout))
        return false;
    bitOffset = bo;
    bitBreedte = bb;
    eenheidBytes = be;
    return volgVerwijzing(fout);
}

// The leaf as a watchable type: numbers, bools and enums by their encoding,
// pointers as addresses, the rest (structs, arrays, wide floats) as bytes.
Type TypeWandeling::blad(Dwarf_Die* t) {
    // The size is capped at maximumBytes; a pointer's size is its DW_AT_byte_size, or 4 when
    // unknown, capped at 8. A base type without a size, or wider than 8 bytes, is shown as bytes.
    Type uit;
    uit.grootEindig = s.grootEinde;
    const uint64_t bytes = grootte(t);
    uit.naam = typedefNaam.empty() ? typeNaam(t) : typedefNaam;
    uit.grootte = static_cast<uint32_t>(std::min<uint64_t>(bytes, maximumBytes));
    const int tag = dwarf_tag(t);
    if (tag == DW_TAG_pointer_type || tag == DW_TAG_reference_type ||
        tag == DW_TAG_rvalue_reference_type) {
        uit.soort = Type::Soort::Pointer;
        uit.grootte = static_cast<uint32_t>(std::min<uint64_t>(bytes ? bytes : 4, 8));
    } else if (tag == DW_TAG_base_type) {
        switch (getal(t, DW_AT_encoding).value_or(0)) {
        case DW_ATE_signed:
        case DW_ATE_signed_char:
            uit.soort = Type::Soort::Signed;
            break;
        case DW_ATE_unsigned:
        case DW_ATE_unsigned_char:
        case DW_ATE_UTF: // char16_t, char32_t: their numbers
            uit.soort = Type::Soort::Unsigned;
            break;
        case DW_ATE_boolean:
            uit.soort = Type::Soort::Bool;
            break;
        case DW_ATE_float:
            uit.soort = bytes == 4 || bytes == 8 ? Type::Soort::Float : Type::Soort::Bytes;
            break;
        default:
            uit.soort = Type::Soort::Bytes;
            break;
        }
        if (bytes == 0 || bytes > 8)
            uit.soort = Type::Soort::Bytes;
    } else if (tag == DW_TAG_enumeration_type && bytes >= 1 && bytes <= 8) {
        enumeratie(t, uit);
    } else {
        uit.soort = Type::Soort::Bytes;
    }
    // A bit field is read from its storage unit, so grootte becomes the unit's bytes rather than
    // the type's size.
    if (bitBreedte && uit.soort != Type::Soort::Bytes) {
        uit.bitOffset = bitOffset;
        uit.bitBreedte = bitBreedte;
        uit.grootte = eenheidBytes;
    }
    return uit;
}

// An enum's signedness is its underlying type's (libdw sign-extends the
// constants whatever they are); without one, the constants' own form says
// whether any is negative.
void TypeWandeling::enumeratie(Dwarf_Die* t, Type& uit) {
    // Requires uit.grootte to be set already (1 to 8 bytes in blad). Each constant is masked to
    // the enum's bits and then sign-extended when the enum is signed: a 1-byte unsigned enum whose
    // constant 200 comes back as -56 is stored as 200; a signed one keeps 0xFF as -1.
    uit.soort = Type::Soort::Enum;
    Dwarf_Die onder;
    if (typeVan(t, &onder)) {
        // At most 16 qualifier steps to reach the underlying base type; without an encoding it
        // counts as unsigned.
        for (int stap = 0; isAnders(dwarf_tag(&onder)) && stap < 16; ++stap)
            if (!typeVan(&onder, &onder))
                break;
        const auto codering = getal(&onder, DW_AT_encoding).value_or(DW_ATE_unsigned);
        uit.enumMetTeken = codering == DW_ATE_signed || codering == DW_ATE_signed_char;
    }
    const uint32_t bits = 8 * uit.grootte;
    const uint64_t masker = bits >= 64 ? UINT64_MAX : (uint64_t{1} << bits) - 1;
    Dwarf_Die e;
    size_t bekeken = 0;
    if (dwarf_child(t, &e) != 0)
        return;
    bool vormMetTeken = false;
    std::vector<std::pair<uint64_t, wxString>> ruw;
    do {
        Dwarf_Attribute a;
        if (dwarf_tag(&e) != DW_TAG_enumerator || !dwarf_attr(&e, DW_AT_const_value, &a))
            continue;
        if (++bekeken > Symbolen::maximaleLeden)
            break;
        Dwarf_Sword w = 0;
        if (dwarf_formsdata(&a, &w) != 0)
            continue;
        // Only an sdata form proves a negative constant, since the other data forms are
        // sign-extended by libdw regardless.
        if (dwarf_whatform(&a) == DW_FORM_sdata && w < 0)
            vormMetTeken = true;
        ruw.emplace_back(static_cast<uint64_t>(w) & masker, naamVan(&e));
    } while (dwarf_siblingof(&e, &e) == 0);
    if (!typeVan(t, &onder))
        uit.enumMetTeken = vormMetTeken;
    for (const auto& [w, naam] : ruw) {
        int64_t v = static_cast<int64_t>(w);
        if (uit.enumMetTeken && bits < 64 && (w >> (bits - 1)) & 1)
            v = static_cast<int64_t>(w | ~masker);
        uit.namen.emplace_back(v, naam);
    }
}

std::optional<Variabele> TypeWandeling::einde(const wxString& naam, wxString& fout) {
    // The address of a partial index is taken as is; its type name is the remaining array's.
    if (!dimensies.empty()) {
        // Part of a multi-dimensional array: its bytes.
        Variabele v;
        v.naam = naam;
        v.adres = static_cast<uint32_t>(adres);
        v.type.soort = Type::Soort::Bytes;
        v.type.grootte = maximumBytes;
        v.type.naam = typeNaam(&type);
        return v;
    }
    if (adres > UINT32_MAX) {
        fout = wxString::Format(_("%s lies beyond 4 GiB."), naam);
        return std::nullopt;
    }
    Variabele v;
    v.naam = naam;
    v.adres = static_cast<uint32_t>(adres);
    v.type = blad(&type);
    return v;
}

// Only named, non-static members of the struct itself, as offered for completion; members of
// anonymous members and bases are not listed. The list stops at maximaleLeden names.
std::vector<wxString> TypeWandeling::leden() {
    std::vector<wxString> uit;
    const int tag = dwarf_tag(&type);
    if (!dimensies.empty() || bitBreedte ||
        (tag != DW_TAG_structure_type && tag != DW_TAG_class_type && tag != DW_TAG_union_type))
        return uit;
    Dwarf_Die m;
    if (dwarf_child(&type, &m) != 0)
        return uit;
    do {
        Dwarf_Attribute a;
        if (dwarf_tag(&m) == DW_TAG_member && !dwarf_attr(&m, DW_AT_external, &a) &&
            !dwarf_attr(&m, DW_AT_declaration, &a))
            if (const wxString n = naamVan(&m); !n.empty())
                uit.push_back(n);
    } while (uit.size() < Symbolen::maximaleLeden && dwarf_siblingof(&m, &m) == 0);
    return uit;
}

// The element count of the current dimension, 0 when it is not an array, is unknown or cannot be
// read. Reading the dimensions here leaves them in dimensies for the next index.
uint64_t TypeWandeling::lengte() {
    if (dimensies.empty() && dwarf_tag(&type) != DW_TAG_array_type)
        return 0;
    wxString fout;
    if (dimensies.empty() && !leesDimensies(fout))
        return 0;
    return dimensies.front();
}

// ------------------------------------------------------------------ lookups

} // namespace watch
