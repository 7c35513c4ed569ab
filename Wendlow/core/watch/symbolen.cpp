#include "watch/symbolen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <dwarf.h>
#include <elfutils/libdw.h>
#include <fcntl.h>
#include <gelf.h>
#include <limits>
#include <unistd.h>
#include <wx/intl.h>

namespace watch {

bool Type::isSigned() const {
    if (soort == Soort::Signed)
        return true;
    if (soort != Soort::Enum)
        return false;
    return std::any_of(namen.begin(), namen.end(), [](const auto& n) { return n.first < 0; });
}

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

// Bytes of an aggregate watched whole: enough to see a small struct.
constexpr uint32_t maximumBytes = 64;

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

Variabele Symbolen::blad(const wxString& naam, uint32_t adres, int knoop) const {
    const Knoop& k = knopen[static_cast<size_t>(knoop)];
    Variabele v;
    v.naam = naam;
    v.adres = adres;
    if (k.soort == Knoop::Soort::Blad) {
        v.type = k.blad;
    } else {
        v.type.soort = Type::Soort::Bytes;
        v.type.grootte = std::min(k.grootte, maximumBytes);
        v.type.naam = k.naam;
    }
    return v;
}

std::optional<Variabele> Symbolen::zoek(const wxString& expressie, wxString* fout) const {
    const wxString e = expressie.Strip(wxString::both);
    auto mislukt = [&](const wxString& waarom) -> std::optional<Variabele> {
        if (fout)
            *fout = waarom;
        return std::nullopt;
    };
    if (e.empty())
        return mislukt(_("No variable given."));
    // An address, with an optional type after a colon.
    if (e.StartsWith("0x") || e.StartsWith("0X")) {
        const wxString adresDeel = e.BeforeFirst(':');
        const wxString typeDeel = e.Contains(":") ? e.AfterFirst(':') : wxString("u32");
        unsigned long long a = 0;
        if (!adresDeel.Mid(2).ToULongLong(&a, 16) || adresDeel.size() < 3 || a > UINT32_MAX)
            return mislukt(wxString::Format(_("%s is no 32-bit address."), adresDeel));
        const auto type = korteType(typeDeel);
        if (!type)
            return mislukt(wxString::Format(
                _("Unknown type %s (u8, u16, u32, u64, i8, i16, i32, i64, f32, f64)."), typeDeel));
        if (a + type->grootte - 1 > UINT32_MAX)
            return mislukt(wxString::Format(_("%s does not fit below 4 GiB."), e));
        Variabele v;
        v.naam = e;
        v.adres = static_cast<uint32_t>(a);
        v.type = *type;
        return v;
    }
    // The longest top-level name the expression starts with ("main::x"
    // holds a colon, "x@0x…" an at sign), then members and indices.
    size_t kop = e.find_first_of(".[");
    wxString naam = e.Left(kop);
    const auto g = globalen.find(naam);
    if (g == globalen.end())
        return mislukt(wxString::Format(_("No variable %s in the image."), naam));
    uint64_t adres = g->second.adres;
    int knoop = g->second.type;
    size_t i = kop == wxString::npos ? e.size() : kop;
    while (i < e.size()) {
        const Knoop& k = knopen[static_cast<size_t>(knoop)];
        if (e[i] == '.') {
            const size_t eind = e.find_first_of(".[", i + 1);
            const wxString lid =
                e.Mid(i + 1, eind == wxString::npos ? wxString::npos : eind - i - 1);
            if (k.soort != Knoop::Soort::Samengesteld)
                return mislukt(wxString::Format(_("%s has no members."), e.Left(i)));
            const auto l = std::find_if(k.leden.begin(), k.leden.end(),
                                        [&](const Knoop::Lid& x) { return x.naam == lid; });
            if (l == k.leden.end())
                return mislukt(wxString::Format(_("%s has no member %s."), e.Left(i), lid));
            adres += l->offset;
            knoop = l->type;
            i = eind == wxString::npos ? e.size() : eind;
        } else if (e[i] == '[') {
            const size_t eind = e.find(']', i);
            unsigned long index = 0;
            if (eind == wxString::npos || !e.Mid(i + 1, eind - i - 1).ToULong(&index))
                return mislukt(wxString::Format(_("%s: an index is a number in [ ]."), e));
            if (k.soort != Knoop::Soort::Rij)
                return mislukt(wxString::Format(_("%s is no array."), e.Left(i)));
            if (k.aantal && index >= k.aantal)
                return mislukt(wxString::Format(_("%s has %u elements."), e.Left(i), k.aantal));
            adres += uint64_t{index} * knopen[static_cast<size_t>(k.element)].grootte;
            knoop = k.element;
            i = eind + 1;
        } else {
            return mislukt(wxString::Format(_("%s: expected . or [ after %s."), e, e.Left(i)));
        }
    }
    if (adres > UINT32_MAX)
        return mislukt(wxString::Format(_("%s lies beyond 4 GiB."), e));
    return blad(e, static_cast<uint32_t>(adres), knoop);
}

void Symbolen::voegNamenToe(const wxString& naam, int knoop, std::vector<wxString>& uit,
                            size_t maximum, int diepte) const {
    if (uit.size() >= maximum || diepte > 8)
        return;
    const Knoop& k = knopen[static_cast<size_t>(knoop)];
    uit.push_back(naam);
    if (k.soort == Knoop::Soort::Samengesteld)
        for (const auto& l : k.leden)
            voegNamenToe(naam + "." + l.naam, l.type, uit, maximum, diepte + 1);
    else if (k.soort == Knoop::Soort::Rij)
        for (uint32_t i = 0; i < std::min<uint32_t>(k.aantal, 16); ++i)
            voegNamenToe(naam + wxString::Format("[%u]", i), k.element, uit, maximum, diepte + 1);
}

std::vector<wxString> Symbolen::namen(size_t maximum) const {
    std::vector<wxString> uit;
    for (const auto& [naam, g] : globalen)
        voegNamenToe(naam, g.type, uit, maximum, 0);
    return uit;
}

namespace {
size_t afstand(const wxString& a, const wxString& b) {
    std::vector<size_t> vorige(b.size() + 1), rij(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        vorige[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        rij[0] = i;
        for (size_t j = 1; j <= b.size(); ++j)
            rij[j] =
                std::min({vorige[j] + 1, rij[j - 1] + 1,
                          vorige[j - 1] + (wxTolower(a[i - 1]) == wxTolower(b[j - 1]) ? 0 : 1)});
        std::swap(vorige, rij);
    }
    return vorige[b.size()];
}
} // namespace

std::vector<wxString> Symbolen::lijkendOp(const wxString& naam, size_t maximum) const {
    std::vector<std::pair<size_t, wxString>> kandidaten;
    const wxString klein = naam.Lower();
    for (const wxString& n : namen(50000)) {
        const size_t d = afstand(naam, n);
        const bool deel = n.Lower().Contains(klein) || klein.Contains(n.Lower());
        if (d <= std::max<size_t>(2, naam.size() / 3) || deel)
            kandidaten.emplace_back(deel ? d / 2 : d, n);
    }
    std::stable_sort(kandidaten.begin(), kandidaten.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<wxString> uit;
    for (const auto& k : kandidaten) {
        if (uit.size() >= maximum)
            break;
        uit.push_back(k.second);
    }
    return uit;
}

wxString Symbolen::waaromNiet(const wxString& naam, const wxString& waarom) const {
    wxString uit = waarom;
    const auto dichtbij = lijkendOp(naam.Strip(wxString::both));
    if (!dichtbij.empty()) {
        uit += _(" Close: ");
        for (size_t i = 0; i < dichtbij.size(); ++i)
            uit += (i ? ", " : "") + dichtbij[i];
        uit += ".";
    } else if (herkomst == Bron::Geen) {
        uit += " " + uitleg;
    }
    return uit;
}

namespace {
uint64_t ruw(const uint8_t* b, uint32_t n) {
    uint64_t w = 0;
    for (uint32_t i = 0; i < n && i < 8; ++i)
        w |= uint64_t{b[i]} << (8 * i);
    return w;
}
int64_t metTeken(uint64_t w, uint32_t n) {
    if (n >= 8)
        return static_cast<int64_t>(w);
    const uint64_t teken = uint64_t{1} << (8 * n - 1);
    return static_cast<int64_t>((w ^ teken) - teken);
}
} // namespace

std::optional<double> alsGetal(const Type& t, const uint8_t* b) {
    const uint64_t w = ruw(b, t.grootte);
    switch (t.soort) {
    case Type::Soort::Unsigned:
    case Type::Soort::Bool:
        return static_cast<double>(w);
    case Type::Soort::Signed:
        return static_cast<double>(metTeken(w, t.grootte));
    case Type::Soort::Enum:
        return t.isSigned() ? static_cast<double>(metTeken(w, t.grootte)) : static_cast<double>(w);
    case Type::Soort::Float:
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

wxString toon(const Type& t, const uint8_t* b, bool hex) {
    const uint64_t w = ruw(b, t.grootte);
    auto alsHex = [&] {
        return wxString::Format("0x%0*llX", int(t.grootte * 2), (unsigned long long)w);
    };
    switch (t.soort) {
    case Type::Soort::Bytes: {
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
        const int64_t v = t.isSigned() ? metTeken(w, t.grootte) : static_cast<int64_t>(w);
        for (const auto& [waarde, naam] : t.namen)
            if (waarde == v)
                return hex ? naam + " (" + alsHex() + ")" : naam;
        return hex ? alsHex() : wxString::Format("%lld", (long long)v);
    }
    case Type::Soort::Unsigned:
        return hex ? alsHex() : wxString::Format("%llu", (unsigned long long)w);
    case Type::Soort::Signed:
        return hex ? alsHex() : wxString::Format("%lld", (long long)metTeken(w, t.grootte));
    case Type::Soort::Float: {
        if (hex)
            return alsHex();
        // The shortest text that reads back as the same value, in any locale.
        char tekst[32];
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

std::optional<std::vector<uint8_t>> leesWaarde(const Type& t, const wxString& tekstIn) {
    const wxString tekst = tekstIn.Strip(wxString::both);
    if (tekst.empty())
        return std::nullopt;
    uint64_t w = 0;
    auto geheel = [&](bool teken) -> bool {
        // An enum takes its value's name too.
        for (const auto& [waarde, naam] : t.namen)
            if (naam == tekst) {
                w = static_cast<uint64_t>(waarde);
                return true;
            }
        const uint32_t bits = 8 * t.grootte;
        // Hex is the bits, as the table shows them: 0xFF is -1 in an int8_t.
        if (teken && !(tekst.StartsWith("0x") || tekst.StartsWith("0X"))) {
            long long v = 0;
            if (!tekst.ToLongLong(&v, 0))
                return false;
            if (bits < 64) {
                const long long grens = 1LL << (bits - 1);
                if (v < -grens || v >= grens)
                    return false;
            }
            w = static_cast<uint64_t>(v);
        } else {
            unsigned long long v = 0;
            if (tekst.StartsWith("-") || !tekst.ToULongLong(&v, 0))
                return false;
            if (bits < 64 && v >> bits)
                return false;
            w = v;
        }
        return true;
    };
    switch (t.soort) {
    case Type::Soort::Bytes:
        return std::nullopt;
    case Type::Soort::Bool:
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
    std::vector<uint8_t> uit(t.grootte);
    for (uint32_t i = 0; i < t.grootte; ++i)
        uit[i] = static_cast<uint8_t>(w >> (8 * i));
    return uit;
}

} // namespace watch
