// Reading an ELF image's variables: an index of their names and addresses
// from the DWARF debug information through libdw (types come later, when a
// name is asked for), else from the symbol table.
#include "watch/dwarfLezer.h"

#include <map>

#include <algorithm>
#include <limits>
#include <sys/stat.h>
#include <wx/filename.h>
#include <wx/intl.h>

namespace watch {

wxString utf8(const char* s) {
    if (!s)
        return {};
    wxString t = wxString::FromUTF8(s);
    return t.empty() && *s ? wxString(s, wxConvISO8859_1) : t;
}

Symbolen::Bestand::Bestand(const wxString& pad) {
    fd = ::open(pad.fn_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    elf_version(EV_CURRENT);
    elf = elf_begin(fd, ELF_C_READ, nullptr);
}

Symbolen::Bestand::~Bestand() {
    if (dw)
        dwarf_end(dw);
    if (elf)
        elf_end(elf);
    if (fd >= 0)
        ::close(fd);
}

namespace {
// A DIE's own name (not one it takes from a declaration it completes).
wxString eigenNaam(Dwarf_Die* die) {
    Dwarf_Attribute a;
    return dwarf_attr(die, DW_AT_name, &a) ? utf8(dwarf_formstring(&a)) : wxString();
}

// Where a definition's name and place come from: the declaration it
// completes, or (after link-time optimisation) the DIE it was made from.
std::optional<Dwarf_Off> oorsprong(Dwarf_Die* die) {
    for (int attribuut : {DW_AT_specification, DW_AT_abstract_origin}) {
        Dwarf_Attribute a;
        Dwarf_Die doel;
        if (dwarf_attr(die, attribuut, &a) && dwarf_formref_die(&a, &doel))
            return dwarf_dieoffset(&doel);
    }
    return std::nullopt;
}

// Only a fixed address: a variable in a register or on the stack has no
// place to sample while the core runs.
std::optional<uint64_t> vasteAdres(Dwarf_Die* die) {
    Dwarf_Attribute a;
    if (!dwarf_attr(die, DW_AT_location, &a))
        return std::nullopt;
    Dwarf_Op* ops = nullptr;
    size_t n = 0;
    if (dwarf_getlocation(&a, &ops, &n) != 0 || n != 1 || ops[0].atom != DW_OP_addr)
        return std::nullopt;
    return ops[0].number;
}

bool heeft(Dwarf_Die* die, int attribuut) {
    Dwarf_Attribute a;
    return dwarf_attr(die, attribuut, &a) != nullptr;
}

constexpr size_t maximaleNaam = 1024; // characters of a qualified name
} // namespace

namespace {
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

struct Symbool {
    uint64_t adres, grootte;
    bool lokaal;
};

// The symbol table's data objects by name; a local name that two files
// use is left out (it names neither for sure).
std::map<wxString, Symbool> dataSymbolen(Elf* elf) {
    std::map<wxString, Symbool> uit;
    std::map<wxString, int> tellingen;
    Elf_Scn* sectie = nullptr;
    while ((sectie = elf_nextscn(elf, sectie)) != nullptr) {
        GElf_Shdr kop;
        if (!gelf_getshdr(sectie, &kop) || kop.sh_type != SHT_SYMTAB || kop.sh_entsize == 0)
            continue;
        Elf_Data* data = elf_getdata(sectie, nullptr);
        if (!data)
            continue;
        const size_t aantal =
            std::min<size_t>(kop.sh_size / kop.sh_entsize, data->d_size / kop.sh_entsize);
        for (size_t i = 0; i < aantal; ++i) {
            GElf_Sym sym;
            if (!gelf_getsym(data, static_cast<int>(i), &sym) ||
                GELF_ST_TYPE(sym.st_info) != STT_OBJECT || sym.st_size == 0)
                continue;
            const wxString naam = utf8(elf_strptr(elf, kop.sh_link, sym.st_name));
            if (naam.empty())
                continue;
            ++tellingen[naam];
            uit[naam] = {sym.st_value, sym.st_size, GELF_ST_BIND(sym.st_info) == STB_LOCAL};
        }
    }
    for (const auto& [naam, n] : tellingen)
        if (n > 1)
            uit.erase(naam);
    return uit;
}

// The linkage name of a definition (a C++ variable's mangled one), else
// its plain name: the name the symbol table knows it by.
wxString linkNaam(Dwarf* dw, uint64_t off) {
    Dwarf_Die die;
    if (!dwarf_offdie(dw, off, &die))
        return {};
    Dwarf_Attribute a;
    for (int attribuut : {DW_AT_linkage_name, DW_AT_MIPS_linkage_name, DW_AT_name})
        if (dwarf_attr_integrate(&die, attribuut, &a))
            return utf8(dwarf_formstring(&a));
    return {};
}
} // namespace

// One pass over every unit's DIEs, into namespaces, classes, functions and
// their blocks, but not into types' or functions' other children.
class Indexeerder {
public:
    Indexeerder(Symbolen& s, Dwarf* dw) : s(s), dw(dw) {}

    void lees() {
        Dwarf_CU* cu = nullptr;
        Dwarf_Die cuDie, subDie;
        uint8_t soort = 0;
        while (dwarf_get_units(dw, cu, &cu, nullptr, &soort, &cuDie, &subDie) == 0) {
            if (soort != DW_UT_compile && soort != DW_UT_partial)
                continue;
            bestand = wxFileName(eigenNaam(&cuDie)).GetFullName();
            loop(&cuDie, wxString(), 0);
        }
        for (const Definitie& d : definities)
            voegToe(d);
    }

private:
    struct Definitie {
        Dwarf_Off die;
        std::optional<Dwarf_Off> oorsprong;
        uint64_t adres;
        wxString bestand;
    };

    void loop(Dwarf_Die* ouder, const wxString& voorvoegsel, int diepte) {
        Dwarf_Die kind;
        if (diepte > 64 || dwarf_child(ouder, &kind) != 0)
            return;
        do
            bezoek(&kind, voorvoegsel, diepte);
        while (dwarf_siblingof(&kind, &kind) == 0);
    }

    void bezoek(Dwarf_Die* die, const wxString& voorvoegsel, int diepte) {
        const int tag = dwarf_tag(die);
        const Dwarf_Off off = dwarf_dieoffset(die);
        switch (tag) {
        case DW_TAG_variable:
            noemNaam(die, off, voorvoegsel);
            if (const auto adres = vasteAdres(die))
                definities.push_back({off, oorsprong(die), *adres, bestand});
            break;
        case DW_TAG_member:
            // A static member's declaration in its class (DWARF 4).
            if (heeft(die, DW_AT_external) || heeft(die, DW_AT_declaration))
                noemNaam(die, off, voorvoegsel);
            break;
        case DW_TAG_namespace:
        case DW_TAG_structure_type:
        case DW_TAG_class_type:
        case DW_TAG_union_type: {
            const wxString naam = eigenNaam(die);
            // An anonymous namespace adds nothing gdb would make one type.
            loop(die, naam.empty() ? voorvoegsel : voorvoegsel + naam + "::", diepte + 1);
            break;
        }
        case DW_TAG_subprogram: {
            // A member function defined outside its class is named by its
            // declaration, which has its class around it.
            wxString naam = noemNaam(die, off, voorvoegsel);
            if (const auto o = oorsprong(die)) {
                const auto bekend = gekwalificeerd.find(*o);
                if (bekend != gekwalificeerd.end())
                    naam = bekend->second;
            }
            if (!naam.empty())
                loop(die, naam + "::", diepte + 1);
            break;
        }
        case DW_TAG_lexical_block:
            loop(die, voorvoegsel, diepte + 1);
            break;
        default:
            break;
        }
    }

    wxString noemNaam(Dwarf_Die* die, Dwarf_Off off, const wxString& voorvoegsel) {
        const wxString naam = eigenNaam(die);
        if (naam.empty() || voorvoegsel.size() + naam.size() > maximaleNaam)
            return wxString();
        return gekwalificeerd[off] = voorvoegsel + naam;
    }

    // The qualified name of a definition: its own, or that of what it
    // completes, followed as far as it goes.
    wxString naamVan(const Definitie& d) {
        Dwarf_Off off = d.die;
        std::optional<Dwarf_Off> volgende = d.oorsprong;
        for (int stap = 0; volgende && stap < Symbolen::maximaleDiepte; ++stap) {
            off = *volgende;
            Dwarf_Die die;
            volgende = dwarf_offdie(dw, off, &die) ? oorsprong(&die) : std::nullopt;
            if (!volgende)
                break;
        }
        const auto bekend = gekwalificeerd.find(off);
        if (bekend != gekwalificeerd.end())
            return bekend->second;
        const auto eigen = gekwalificeerd.find(d.die);
        return eigen == gekwalificeerd.end() ? wxString() : eigen->second;
    }

    void voegToe(const Definitie& d) {
        if (d.adres > std::numeric_limits<uint32_t>::max())
            return;
        const wxString naam = naamVan(d);
        if (naam.empty())
            return;
        Symbolen::Ingang ingang;
        ingang.naam = naam;
        ingang.bestand = d.bestand;
        ingang.adres = static_cast<uint32_t>(d.adres);
        ingang.die = d.die;
        const size_t vorig = s.ingangen.size();
        s.voegToe(std::move(ingang));
        // A static member's declaration leads to its definition.
        if (s.ingangen.size() > vorig && d.oorsprong)
            for (Dwarf_Off o = *d.oorsprong;;) {
                s.perDeclaratie.emplace(o, vorig);
                Dwarf_Die die;
                const auto verder = dwarf_offdie(dw, o, &die) ? oorsprong(&die) : std::nullopt;
                if (!verder || s.perDeclaratie.count(*verder))
                    break;
                o = *verder;
            }
    }

public:
    // A damaged .debug_info can give an address the linker never made: where
    // the symbol table knows the variable at another address, that one is used
    // (as gdb does), and said.
    static void vergelijkMetSymbolen(const std::map<wxString, Symbool>& symbolen, Dwarf* dw,
                                     std::vector<Symbolen::Ingang>& ingangen, wxString& uitleg) {
        size_t verschillen = 0;
        for (auto& ingang : ingangen) {
            const auto sym = symbolen.find(linkNaam(dw, ingang.die));
            if (sym == symbolen.end() || sym->second.adres == ingang.adres ||
                sym->second.adres > std::numeric_limits<uint32_t>::max())
                continue;
            if (verschillen++ < 3)
                uitleg += wxString::Format(_(" The debug information puts %s at 0x%08X, the symbol "
                                             "table at 0x%08llX: the symbol table's is used."),
                                           ingang.naam, ingang.adres,
                                           static_cast<unsigned long long>(sym->second.adres));
            ingang.adres = static_cast<uint32_t>(sym->second.adres);
        }
    }

    // Why an image cannot be read as one, or an empty text.
    static wxString geenBeeld(const wxString& pad, Symbolen::Bestand& b) {
        struct stat st {};
        if (::stat(pad.fn_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return wxString::Format(_("%s is not a regular file: watch by address only."), pad);
        if (b.fd < 0)
            return wxString::Format(_("Could not open %s for its symbols: watch by address only."),
                                    pad);
        if (!b.elf || elf_kind(b.elf) != ELF_K_ELF)
            return _("The target file is no ELF image: watch by address only.");
        // Section headers past the end of the file: cut short, or damaged.
        // (libelf itself may just find no sections in such a file.)
        GElf_Ehdr kop;
        if (!gelf_getehdr(b.elf, &kop) ||
            kop.e_shoff + uint64_t{kop.e_shnum} * kop.e_shentsize > static_cast<uint64_t>(st.st_size))
            return _("The target file is a truncated or damaged ELF image: watch by address only.");
        Elf_Scn* sectie = nullptr;
        while ((sectie = elf_nextscn(b.elf, sectie)) != nullptr) {
            GElf_Shdr sk;
            if (gelf_getshdr(sectie, &sk) && sk.sh_type != SHT_NOBITS &&
                sk.sh_offset + sk.sh_size > static_cast<uint64_t>(st.st_size))
                return _("The target file is a truncated or damaged ELF image: watch by address "
                         "only.");
        }
        return {};
    }

private:
    Symbolen& s;
    Dwarf* dw;
    wxString bestand; // of the unit at hand
    std::unordered_map<Dwarf_Off, wxString> gekwalificeerd;
    std::vector<Definitie> definities;
};

void Symbolen::voegToe(Ingang ingang) {
    const auto bestaand = opNaam.find(ingang.naam);
    if (bestaand != opNaam.end()) {
        // The same variable told twice (link-time optimisation), or one of
        // two statics of one name: the later one is told by its address.
        if (ingangen[bestaand->second].adres == ingang.adres)
            return;
        ingang.naam += wxString::Format("@0x%08X", ingang.adres);
        if (opNaam.count(ingang.naam))
            return;
    }
    const size_t i = ingangen.size();
    const wxString kaal = ingang.naam.AfterLast(':').BeforeFirst('@');
    opNaam.emplace(ingang.naam, i);
    opKaleNaam.emplace(kaal, i);
    ingangen.push_back(std::move(ingang));
}

std::shared_ptr<const Symbolen> Symbolen::lees(const wxString& pad) {
    auto s = std::make_shared<Symbolen>();
    s->bestand = std::make_unique<Bestand>(pad);
    Bestand& b = *s->bestand;
    if (const wxString waarom = Indexeerder::geenBeeld(pad, b); !waarom.empty()) {
        s->uitleg = waarom;
        return s;
    }
    if (const char* id = elf_getident(b.elf, nullptr); id && id[EI_DATA] == ELFDATA2MSB) {
        s->grootEinde = true;
        s->uitleg = _("The image is big-endian: its values are read big-endian.");
    }
    const auto symbolen = dataSymbolen(b.elf);
    b.dw = dwarf_begin_elf(b.elf, DWARF_C_READ, nullptr);
    if (b.dw) {
        Indexeerder(*s, b.dw).lees();
        if (!s->ingangen.empty()) {
            s->herkomst = Bron::Dwarf;
            Indexeerder::vergelijkMetSymbolen(symbolen, b.dw, s->ingangen, s->uitleg);
            s->uitleg.Trim(false);
            return s;
        }
    }
    // The symbol table's data objects, without their types.
    for (const auto& [naam, sym] : symbolen) {
        if (sym.adres > std::numeric_limits<uint32_t>::max())
            continue;
        Ingang ingang;
        ingang.naam = naam;
        ingang.adres = static_cast<uint32_t>(sym.adres);
        ingang.grootte = static_cast<uint32_t>(std::min<uint64_t>(sym.grootte, UINT32_MAX));
        s->voegToe(std::move(ingang));
    }
    const wxString eerder = s->uitleg;
    if (!s->ingangen.empty()) {
        s->herkomst = Bron::Symbolentabel;
        s->uitleg = _("The image has no debug information: its variables show as unsigned "
                      "numbers of their size.");
    } else {
        s->uitleg = _("The image has no symbols (stripped?): watch by address only.");
    }
    if (!eerder.empty())
        s->uitleg += " " + eerder;
    return s;
}

Type typeUitSymbool(uint32_t grootte) {
    return unsignedVan(grootte);
}

} // namespace watch
