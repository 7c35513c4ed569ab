// Reading an ELF image's variables: from its DWARF debug information through
// libdw, else from its symbol table.
#include "watch/symbolen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <wx/intl.h>
#include <dwarf.h>
#include <elfutils/libdw.h>
#include <fcntl.h>
#include <gelf.h>
#include <map>
#include <unistd.h>

namespace watch {

namespace {

wxString utf8(const char* s) {
    if (!s)
        return {};
    wxString t = wxString::FromUTF8(s);
    return t.empty() && *s ? wxString(s, wxConvISO8859_1) : t;
}

class Bestand {
public:
    explicit Bestand(const wxString& pad) {
        fd = ::open(pad.fn_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        elf_version(EV_CURRENT);
        elf = elf_begin(fd, ELF_C_READ, nullptr);
    }
    ~Bestand() {
        if (dw)
            dwarf_end(dw);
        if (elf)
            elf_end(elf);
        if (fd >= 0)
            ::close(fd);
    }
    Bestand(const Bestand&) = delete;
    Bestand& operator=(const Bestand&) = delete;
    int fd = -1;
    Elf* elf = nullptr;
    Dwarf* dw = nullptr;
};

Type unsignedVan(uint32_t grootte) {
    Type t;
    if (grootte == 1 || grootte == 2 || grootte == 4 || grootte == 8) {
        t.grootte = grootte;
        t.naam = wxString::Format("uint%u_t", grootte * 8);
    } else {
        t.soort = Type::Soort::Bytes;
        t.grootte = std::min(grootte, maximumBytes);
        t.naam = wxString::Format("%u bytes", grootte);
    }
    return t;
}

} // namespace

class DwarfLezer {
public:
    explicit DwarfLezer(Symbolen& s) : s(s) {}

    void leesEenheden(Dwarf* dw) {
        Dwarf_CU* cu = nullptr;
        Dwarf_Die cuDie, subDie;
        uint8_t soort = 0;
        while (dwarf_get_units(dw, cu, &cu, nullptr, &soort, &cuDie, &subDie) == 0) {
            if (soort == DW_UT_compile || soort == DW_UT_partial)
                loop(&cuDie, wxString(), 0);
        }
    }

private:
    static wxString naamVan(Dwarf_Die* die) {
        Dwarf_Attribute a;
        if (!dwarf_attr_integrate(die, DW_AT_name, &a))
            return {};
        return utf8(dwarf_formstring(&a));
    }
    static bool typeVan(Dwarf_Die* die, Dwarf_Die* type) {
        Dwarf_Attribute a;
        return dwarf_attr_integrate(die, DW_AT_type, &a) && dwarf_formref_die(&a, type);
    }
    static std::optional<uint64_t> getal(Dwarf_Die* die, int attribuut) {
        Dwarf_Attribute a;
        Dwarf_Word w = 0;
        if (!dwarf_attr_integrate(die, attribuut, &a) || dwarf_formudata(&a, &w) != 0)
            return std::nullopt;
        return w;
    }
    static std::optional<uint32_t> adresVan(Dwarf_Die* die) {
        Dwarf_Attribute a;
        if (!dwarf_attr(die, DW_AT_location, &a))
            return std::nullopt;
        Dwarf_Op* ops = nullptr;
        size_t n = 0;
        // Only a fixed address: a variable in a register or on the stack has
        // no place to sample while the core runs.
        if (dwarf_getlocation(&a, &ops, &n) != 0 || n != 1 || ops[0].atom != DW_OP_addr ||
            ops[0].number > std::numeric_limits<uint32_t>::max())
            return std::nullopt;
        return static_cast<uint32_t>(ops[0].number);
    }

    void loop(Dwarf_Die* ouder, const wxString& voorvoegsel, int diepte) {
        Dwarf_Die kind;
        if (diepte > 32 || dwarf_child(ouder, &kind) != 0)
            return;
        do {
            switch (dwarf_tag(&kind)) {
            case DW_TAG_variable:
                variabele(&kind, voorvoegsel);
                break;
            case DW_TAG_subprogram:
            case DW_TAG_namespace: {
                const wxString naam = naamVan(&kind);
                loop(&kind, naam.empty() ? voorvoegsel : voorvoegsel + naam + "::", diepte + 1);
                break;
            }
            case DW_TAG_lexical_block:
                loop(&kind, voorvoegsel, diepte + 1);
                break;
            default:
                break;
            }
        } while (dwarf_siblingof(&kind, &kind) == 0);
    }

    void variabele(Dwarf_Die* die, const wxString& voorvoegsel) {
        const auto adres = adresVan(die);
        const wxString naam = naamVan(die);
        Dwarf_Die type;
        if (!adres || naam.empty() || !typeVan(die, &type))
            return;
        const int knoop = maakKnoop(&type, 0);
        if (knoop < 0)
            return;
        wxString volledig = voorvoegsel + naam;
        // The same name in two files (statics): the later one is told by its address.
        if (s.globalen.count(volledig))
            volledig += wxString::Format("@0x%08X", *adres);
        s.globalen[volledig] = {*adres, knoop};
    }

    int nieuw(Symbolen::Knoop k) {
        s.knopen.push_back(std::move(k));
        return static_cast<int>(s.knopen.size() - 1);
    }

    // The node for a type DIE, made once per DIE.
    int maakKnoop(Dwarf_Die* die, int diepte) {
        const Dwarf_Off off = dwarf_dieoffset(die);
        if (const auto i = gemaakt.find(off); i != gemaakt.end())
            return i->second;
        if (diepte > 64)
            return -1;
        const int k = bouw(die, diepte);
        gemaakt[off] = k;
        return k;
    }

    wxString typeNaam(Dwarf_Die* die, int diepte = 0) {
        if (diepte > 16)
            return "?";
        const int tag = dwarf_tag(die);
        const wxString naam = naamVan(die);
        Dwarf_Die onder;
        const bool heeftOnder = typeVan(die, &onder);
        switch (tag) {
        case DW_TAG_structure_type:
            return "struct " + (naam.empty() ? "{…}" : naam);
        case DW_TAG_union_type:
            return "union " + (naam.empty() ? "{…}" : naam);
        case DW_TAG_enumeration_type:
            return "enum " + (naam.empty() ? "{…}" : naam);
        case DW_TAG_pointer_type:
            return (heeftOnder ? typeNaam(&onder, diepte + 1) : wxString("void")) + " *";
        case DW_TAG_const_type:
        case DW_TAG_volatile_type:
        case DW_TAG_restrict_type:
        case DW_TAG_atomic_type:
            return heeftOnder ? typeNaam(&onder, diepte + 1) : "void";
        case DW_TAG_array_type:
            return (heeftOnder ? typeNaam(&onder, diepte + 1) : "?") + "[]";
        case DW_TAG_subroutine_type:
            return "function";
        default:
            return naam.empty() ? wxString("?") : naam;
        }
    }

    int bouw(Dwarf_Die* die, int diepte) {
        Symbolen::Knoop k;
        k.naam = typeNaam(die);
        Dwarf_Die onder;
        const bool heeftOnder = typeVan(die, &onder);
        const Dwarf_Word bytes = getal(die, DW_AT_byte_size).value_or(0);
        switch (dwarf_tag(die)) {
        case DW_TAG_typedef:
        case DW_TAG_const_type:
        case DW_TAG_volatile_type:
        case DW_TAG_restrict_type:
        case DW_TAG_atomic_type: {
            if (!heeftOnder)
                return -1;
            const int o = maakKnoop(&onder, diepte + 1);
            if (o < 0 || dwarf_tag(die) != DW_TAG_typedef)
                return o;
            // A typedef keeps its own name: uint32_t, not long unsigned int.
            Symbolen::Knoop kopie = s.knopen[static_cast<size_t>(o)];
            kopie.naam = k.naam;
            kopie.blad.naam = k.naam;
            return nieuw(std::move(kopie));
        }
        case DW_TAG_base_type: {
            k.grootte = static_cast<uint32_t>(bytes);
            k.blad.grootte = k.grootte;
            k.blad.naam = k.naam;
            switch (getal(die, DW_AT_encoding).value_or(0)) {
            case DW_ATE_signed:
            case DW_ATE_signed_char:
                k.blad.soort = Type::Soort::Signed;
                break;
            case DW_ATE_unsigned:
            case DW_ATE_unsigned_char:
                k.blad.soort = Type::Soort::Unsigned;
                break;
            case DW_ATE_boolean:
                k.blad.soort = Type::Soort::Bool;
                break;
            case DW_ATE_float:
                k.blad.soort = Type::Soort::Float;
                break;
            default:
                k.blad.soort = Type::Soort::Bytes;
                break;
            }
            if (k.blad.soort == Type::Soort::Float && bytes != 4 && bytes != 8)
                k.blad.soort = Type::Soort::Bytes;
            if (k.blad.soort != Type::Soort::Bytes && (bytes == 0 || bytes > 8))
                k.blad.soort = Type::Soort::Bytes;
            if (k.blad.soort == Type::Soort::Bytes)
                k.blad.grootte = std::min<uint32_t>(k.grootte, maximumBytes);
            return nieuw(std::move(k));
        }
        case DW_TAG_enumeration_type: {
            k.grootte = static_cast<uint32_t>(bytes ? bytes : 4);
            k.blad.soort = Type::Soort::Enum;
            k.blad.grootte = k.grootte;
            k.blad.naam = k.naam;
            Dwarf_Die e;
            if (dwarf_child(die, &e) == 0)
                do {
                    Dwarf_Attribute a;
                    Dwarf_Sword w = 0;
                    if (dwarf_tag(&e) == DW_TAG_enumerator &&
                        dwarf_attr(&e, DW_AT_const_value, &a) && dwarf_formsdata(&a, &w) == 0)
                        k.blad.namen.emplace_back(w, naamVan(&e));
                } while (dwarf_siblingof(&e, &e) == 0);
            if (k.grootte > 8)
                return -1;
            return nieuw(std::move(k));
        }
        case DW_TAG_pointer_type:
        case DW_TAG_reference_type:
        case DW_TAG_rvalue_reference_type:
            k.grootte = static_cast<uint32_t>(bytes ? bytes : 4);
            k.blad.soort = Type::Soort::Pointer;
            k.blad.grootte = std::min<uint32_t>(k.grootte, 8);
            k.blad.naam = k.naam;
            return nieuw(std::move(k));
        case DW_TAG_array_type:
            return rij(die, heeftOnder ? &onder : nullptr, diepte);
        case DW_TAG_structure_type:
        case DW_TAG_class_type:
        case DW_TAG_union_type: {
            k.soort = Symbolen::Knoop::Soort::Samengesteld;
            k.grootte = static_cast<uint32_t>(bytes);
            const int plaats = nieuw(k); // before the members: they may point back
            gemaakt[dwarf_dieoffset(die)] = plaats;
            std::vector<Symbolen::Knoop::Lid> leden;
            leesLeden(die, 0, leden, diepte);
            s.knopen[static_cast<size_t>(plaats)].leden = std::move(leden);
            return plaats;
        }
        default:
            if (!bytes)
                return -1;
            k.grootte = static_cast<uint32_t>(bytes);
            k.blad = unsignedVan(k.grootte);
            k.blad.soort = Type::Soort::Bytes;
            k.blad.naam = k.naam;
            return nieuw(std::move(k));
        }
    }

    void leesLeden(Dwarf_Die* die, uint32_t basis, std::vector<Symbolen::Knoop::Lid>& leden,
                   int diepte) {
        Dwarf_Die m;
        if (dwarf_child(die, &m) != 0)
            return;
        do {
            if (dwarf_tag(&m) != DW_TAG_member)
                continue;
            Dwarf_Attribute a;
            // Bit fields are not watched (yet): their bits need masking.
            if (dwarf_attr(&m, DW_AT_bit_size, &a))
                continue;
            const uint32_t offset =
                basis + static_cast<uint32_t>(getal(&m, DW_AT_data_member_location).value_or(0));
            Dwarf_Die type;
            if (!typeVan(&m, &type))
                continue;
            const wxString naam = naamVan(&m);
            if (naam.empty()) {
                // An anonymous struct or union: its members belong to this one.
                Dwarf_Die echt = type;
                while (dwarf_tag(&echt) == DW_TAG_typedef ||
                       dwarf_tag(&echt) == DW_TAG_const_type ||
                       dwarf_tag(&echt) == DW_TAG_volatile_type)
                    if (!typeVan(&echt, &echt))
                        break;
                if (diepte < 32)
                    leesLeden(&echt, offset, leden, diepte + 1);
                continue;
            }
            const int t = maakKnoop(&type, diepte + 1);
            if (t >= 0)
                leden.push_back({naam, offset, t});
        } while (dwarf_siblingof(&m, &m) == 0);
    }

    int rij(Dwarf_Die* die, Dwarf_Die* element, int diepte) {
        if (!element)
            return -1;
        std::vector<uint32_t> maten;
        Dwarf_Die d;
        if (dwarf_child(die, &d) == 0)
            do {
                if (dwarf_tag(&d) != DW_TAG_subrange_type)
                    continue;
                if (const auto n = getal(&d, DW_AT_count))
                    maten.push_back(static_cast<uint32_t>(*n));
                else if (const auto b = getal(&d, DW_AT_upper_bound))
                    maten.push_back(static_cast<uint32_t>(*b + 1));
                else
                    maten.push_back(0);
            } while (dwarf_siblingof(&d, &d) == 0);
        if (maten.empty())
            maten.push_back(0);
        int binnen = maakKnoop(element, diepte + 1);
        if (binnen < 0)
            return -1;
        // int m[2][3]: an array of 2 arrays of 3, built from the inside out.
        for (size_t i = maten.size(); i-- > 0;) {
            Symbolen::Knoop k;
            k.soort = Symbolen::Knoop::Soort::Rij;
            k.element = binnen;
            k.aantal = maten[i];
            k.naam =
                s.knopen[static_cast<size_t>(binnen)].naam + wxString::Format("[%u]", maten[i]);
            k.grootte = static_cast<uint32_t>(std::min<uint64_t>(
                uint64_t{k.aantal} * s.knopen[static_cast<size_t>(binnen)].grootte,
                std::numeric_limits<uint32_t>::max()));
            binnen = nieuw(std::move(k));
        }
        return binnen;
    }

    Symbolen& s;
    std::map<Dwarf_Off, int> gemaakt;
};

Symbolen Symbolen::lees(const wxString& pad) {
    Symbolen s;
    Bestand b(pad);
    if (b.fd < 0) {
        s.uitleg =
            wxString::Format(_("Could not open %s for its symbols: watch by address only."), pad);
        return s;
    }
    if (!b.elf || elf_kind(b.elf) != ELF_K_ELF) {
        s.uitleg = _("The target file is no ELF image: watch by address only.");
        return s;
    }
    b.dw = dwarf_begin_elf(b.elf, DWARF_C_READ, nullptr);
    if (b.dw) {
        DwarfLezer(s).leesEenheden(b.dw);
        if (!s.globalen.empty()) {
            s.herkomst = Bron::Dwarf;
            return s;
        }
    }
    // The symbol table's data objects, without their types.
    Elf_Scn* sectie = nullptr;
    while ((sectie = elf_nextscn(b.elf, sectie)) != nullptr) {
        GElf_Shdr kop;
        if (!gelf_getshdr(sectie, &kop) || kop.sh_type != SHT_SYMTAB || kop.sh_entsize == 0)
            continue;
        Elf_Data* data = elf_getdata(sectie, nullptr);
        if (!data)
            continue;
        const size_t aantal = kop.sh_size / kop.sh_entsize;
        for (size_t i = 0; i < aantal; ++i) {
            GElf_Sym sym;
            if (!gelf_getsym(data, static_cast<int>(i), &sym) ||
                GELF_ST_TYPE(sym.st_info) != STT_OBJECT || sym.st_size == 0 ||
                sym.st_value > std::numeric_limits<uint32_t>::max())
                continue;
            const wxString naam = utf8(elf_strptr(b.elf, kop.sh_link, sym.st_name));
            if (naam.empty() || s.globalen.count(naam))
                continue;
            Knoop k;
            k.grootte = static_cast<uint32_t>(std::min<uint64_t>(sym.st_size, UINT32_MAX));
            k.blad = unsignedVan(k.grootte);
            k.naam = k.blad.naam;
            s.knopen.push_back(std::move(k));
            s.globalen[naam] = {static_cast<uint32_t>(sym.st_value),
                                static_cast<int>(s.knopen.size() - 1)};
        }
    }
    if (!s.globalen.empty()) {
        s.herkomst = Bron::Symbolentabel;
        s.uitleg = _("The image has no debug information: its variables show as unsigned "
                     "numbers of their size.");
    } else {
        s.uitleg = _("The image has no symbols (stripped?): watch by address only.");
    }
    return s;
}

} // namespace watch
