// Reading an ELF image's variables: an index of their names and addresses
// from the DWARF debug information through libdw (types come later, when a
// name is asked for), else from the symbol table.
#include "watch/dwarfLezer.h"

#include <cstdio>
#include <map>
#include <unordered_map>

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
// A DIE's own name (not one it takes from a declaration it completes), as
// the image's bytes.
const char* eigenNaam(Dwarf_Die* die) {
    Dwarf_Attribute a;
    const char* naam = dwarf_attr(die, DW_AT_name, &a) ? dwarf_formstring(&a) : nullptr;
    return naam ? naam : "";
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

constexpr size_t maximaleNaam = 1024; // bytes of a qualified name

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
};

// The symbol table's data objects by name; a local name that two files
// use is left out (it names neither for sure).
std::unordered_map<std::string, Symbool> dataSymbolen(Elf* elf) {
    std::unordered_map<std::string, Symbool> uit;
    std::unordered_map<std::string, int> tellingen;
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
            const char* naam = elf_strptr(elf, kop.sh_link, sym.st_name);
            if (!naam || !*naam)
                continue;
            ++tellingen[naam];
            uit[naam] = {sym.st_value, sym.st_size};
        }
    }
    for (const auto& [naam, n] : tellingen)
        if (n > 1)
            uit.erase(naam);
    return uit;
}

// The linkage name of a definition (a C++ variable's mangled one), else
// its plain name: the name the symbol table knows it by.
std::string linkNaam(Dwarf* dw, uint64_t off) {
    Dwarf_Die die;
    if (!dwarf_offdie(dw, off, &die))
        return {};
    Dwarf_Attribute a;
    for (int attribuut : {DW_AT_linkage_name, DW_AT_MIPS_linkage_name, DW_AT_name})
        if (dwarf_attr_integrate(&die, attribuut, &a))
            if (const char* n = dwarf_formstring(&a))
                return n;
    return {};
}
} // namespace

// One pass over every unit's DIEs, into namespaces, C++ classes, functions
// and their blocks, but not into types' or functions' other children. Only
// what a definition may complete (a declaration, a DIE without a place) is
// kept by its offset for a name; a definition with a name of its own is
// named where it stands.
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
            const std::string pad = eigenNaam(&cuDie);
            const size_t schuin = pad.rfind('/');
            bestand = static_cast<uint32_t>(s.bestanden.size());
            s.bestanden.push_back(schuin == std::string::npos ? pad : pad.substr(schuin + 1));
            // Only C++ classes have static members to find.
            Dwarf_Word taal = 0;
            Dwarf_Attribute a;
            cpp = dwarf_attr(&cuDie, DW_AT_language, &a) && dwarf_formudata(&a, &taal) == 0 &&
                  (taal == DW_LANG_C_plus_plus || taal == DW_LANG_C_plus_plus_03 ||
                   taal == DW_LANG_C_plus_plus_11 || taal == DW_LANG_C_plus_plus_14);
            voorvoegsel.clear();
            loop(&cuDie, 0);
        }
        for (Definitie& d : definities)
            voegToe(d);
    }

private:
    struct Definitie {
        Dwarf_Off die;
        std::optional<Dwarf_Off> oorsprong;
        uint64_t adres;
        uint32_t bestand;
        std::string naam; // its own, qualified; empty: the origin's
    };

    void loop(Dwarf_Die* ouder, int diepte) {
        Dwarf_Die kind;
        if (diepte > 64 || dwarf_child(ouder, &kind) != 0)
            return;
        do
            bezoek(&kind, diepte);
        while (dwarf_siblingof(&kind, &kind) == 0);
    }

    // Into a scope: the prefix grows by its name and "::" meanwhile.
    void binnen(Dwarf_Die* die, const std::string& naam, int diepte) {
        const size_t lengte = voorvoegsel.size();
        if (!naam.empty() && lengte + naam.size() < maximaleNaam)
            voorvoegsel += naam + "::";
        loop(die, diepte + 1);
        voorvoegsel.resize(lengte);
    }

    void bezoek(Dwarf_Die* die, int diepte) {
        switch (dwarf_tag(die)) {
        case DW_TAG_variable:
            variabele(die);
            break;
        case DW_TAG_member:
            // A static member's declaration in its class (DWARF 4).
            if (heeft(die, DW_AT_external) || heeft(die, DW_AT_declaration))
                onthoud(die);
            break;
        case DW_TAG_structure_type:
        case DW_TAG_class_type:
        case DW_TAG_union_type:
            if (cpp && dwarf_haschildren(die))
                binnen(die, eigenNaam(die), diepte);
            break;
        case DW_TAG_namespace:
            // An anonymous namespace adds nothing gdb would make one name.
            binnen(die, eigenNaam(die), diepte);
            break;
        case DW_TAG_subprogram:
            functie(die, diepte);
            break;
        case DW_TAG_lexical_block:
            loop(die, diepte + 1);
            break;
        default:
            break;
        }
    }

    void variabele(Dwarf_Die* die) {
        const auto adres = vasteAdres(die);
        const auto o = oorsprong(die);
        if (!adres) {
            onthoud(die); // what a definition elsewhere may complete
            return;
        }
        const char* naam = eigenNaam(die);
        Definitie d{dwarf_dieoffset(die), o, *adres, bestand, std::string()};
        if (*naam && !o)
            d.naam = voorvoegsel + naam;
        definities.push_back(std::move(d));
    }

    // A function's statics are named after it; a member function defined
    // outside its class after its declaration, which has the class around it.
    void functie(Dwarf_Die* die, int diepte) {
        std::string naam = eigenNaam(die);
        if (!naam.empty() && !heeft(die, DW_AT_declaration) && !dwarf_haschildren(die))
            return;
        if (heeft(die, DW_AT_declaration)) {
            onthoud(die);
            return;
        }
        if (const auto o = oorsprong(die)) {
            const auto bekend = gekwalificeerd.find(*o);
            if (bekend != gekwalificeerd.end()) {
                const size_t lengte = voorvoegsel.size();
                voorvoegsel = bekend->second + "::";
                loop(die, diepte + 1);
                voorvoegsel.resize(lengte);
                return;
            }
        }
        if (!naam.empty())
            binnen(die, naam, diepte);
    }

    void onthoud(Dwarf_Die* die) {
        const char* naam = eigenNaam(die);
        if (*naam && voorvoegsel.size() < maximaleNaam)
            gekwalificeerd.emplace(dwarf_dieoffset(die), voorvoegsel + naam);
    }

    // The qualified name of a definition without one of its own: that of
    // what it completes, followed as far as it goes.
    std::string naamVan(const Definitie& d) {
        std::optional<Dwarf_Off> volgende = d.oorsprong;
        for (int stap = 0; volgende && stap < Symbolen::maximaleDiepte; ++stap) {
            const auto bekend = gekwalificeerd.find(*volgende);
            if (bekend != gekwalificeerd.end())
                return bekend->second;
            Dwarf_Die die;
            volgende = dwarf_offdie(dw, *volgende, &die) ? oorsprong(&die) : std::nullopt;
        }
        return {};
    }

    void voegToe(Definitie& d) {
        if (d.adres > std::numeric_limits<uint32_t>::max())
            return;
        std::string naam = d.naam.empty() ? naamVan(d) : std::move(d.naam);
        if (naam.empty())
            return;
        Symbolen::Ingang ingang;
        ingang.naam = std::move(naam);
        ingang.bestand = d.bestand;
        ingang.adres = static_cast<uint32_t>(d.adres);
        ingang.die = d.die;
        const size_t vorig = s.ingangen.size();
        s.ingangen.push_back(std::move(ingang));
        // A static member's declaration leads to its definition.
        if (d.oorsprong)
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
    // A damaged .debug_info can give an address the linker never made:
    // where an address lies in no section of the image and the symbol
    // table knows the variable elsewhere, that one is used (as gdb does),
    // and said. The symbol table is only read when such an address is met.
    static void vergelijkMetSymbolen(Elf* elf, Dwarf* dw, std::vector<Symbolen::Ingang>& ingangen,
                                     wxString& uitleg) {
        std::vector<std::pair<uint64_t, uint64_t>> secties;
        Elf_Scn* sectie = nullptr;
        while ((sectie = elf_nextscn(elf, sectie)) != nullptr) {
            GElf_Shdr kop;
            if (gelf_getshdr(sectie, &kop) && (kop.sh_flags & SHF_ALLOC) && kop.sh_size)
                secties.emplace_back(kop.sh_addr, kop.sh_addr + kop.sh_size);
        }
        auto binnen = [&](uint32_t adres) {
            return std::any_of(secties.begin(), secties.end(),
                               [adres](const auto& s) { return adres >= s.first && adres < s.second; });
        };
        std::optional<std::unordered_map<std::string, Symbool>> symbolen;
        size_t verschillen = 0;
        for (auto& ingang : ingangen) {
            if (binnen(ingang.adres))
                continue;
            if (!symbolen)
                symbolen = dataSymbolen(elf);
            const auto sym = symbolen->find(linkNaam(dw, ingang.die));
            if (sym == symbolen->end() || sym->second.adres == ingang.adres ||
                sym->second.adres > std::numeric_limits<uint32_t>::max())
                continue;
            if (verschillen++ < 3)
                uitleg += wxString::Format(_(" The debug information puts %s at 0x%08X, the "
                                             "symbol table at 0x%08llX: the symbol table's is "
                                             "used."),
                                           wxString::FromUTF8(ingang.naam), ingang.adres,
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
    uint32_t bestand = 0; // of the unit at hand
    bool cpp = false;     // the unit is C++
    std::string voorvoegsel;
    std::unordered_map<Dwarf_Off, std::string> gekwalificeerd;
    std::vector<Definitie> definities;
};

void Symbolen::ordenNamen() {
    std::vector<size_t> orde(ingangen.size());
    for (size_t i = 0; i < orde.size(); ++i)
        orde[i] = i;
    auto opNaam = [this](size_t a, size_t b) {
        const Ingang &x = ingangen[a], &y = ingangen[b];
        return x.naam != y.naam ? x.naam < y.naam : a < b;
    };
    std::sort(orde.begin(), orde.end(), opNaam);
    // A name told twice: the same variable (link-time optimisation) stays
    // once; two statics of one name, the later one is told by its address.
    std::vector<size_t> zelfdeAls(ingangen.size(), SIZE_MAX);
    bool hernoemd = false;
    for (size_t k = 1; k < orde.size(); ++k) {
        size_t eerste = k - 1;
        while (zelfdeAls[orde[eerste]] != SIZE_MAX)
            --eerste;
        Ingang& i = ingangen[orde[k]];
        const Ingang& vorige = ingangen[orde[eerste]];
        if (vorige.naam != i.naam)
            continue;
        if (vorige.adres == i.adres) {
            zelfdeAls[orde[k]] = orde[eerste];
            continue;
        }
        char achter[16];
        std::snprintf(achter, sizeof achter, "@0x%08X", i.adres);
        i.naam += achter;
        hernoemd = true;
    }
    if (hernoemd)
        std::sort(orde.begin(), orde.end(), opNaam);
    std::vector<Ingang> geordend;
    geordend.reserve(ingangen.size());
    std::vector<size_t> nieuwePlaats(ingangen.size(), 0);
    for (size_t k : orde)
        if (zelfdeAls[k] == SIZE_MAX) {
            nieuwePlaats[k] = geordend.size();
            geordend.push_back(std::move(ingangen[k]));
        }
    for (size_t k : orde)
        if (zelfdeAls[k] != SIZE_MAX)
            nieuwePlaats[k] = nieuwePlaats[zelfdeAls[k]];
    for (auto& decl : perDeclaratie)
        decl.second = nieuwePlaats[decl.second];
    ingangen = std::move(geordend);
}

const Symbolen::Ingang* Symbolen::exact(const std::string& naam) const {
    const auto i = std::lower_bound(ingangen.begin(), ingangen.end(), naam,
                                    [](const Ingang& a, const std::string& n) { return a.naam < n; });
    return i != ingangen.end() && i->naam == naam ? &*i : nullptr;
}

std::vector<size_t> Symbolen::kaal(const std::string& naam) const {
    if (opKaleNaam.empty() && !ingangen.empty()) {
        opKaleNaam.reserve(ingangen.size());
        for (size_t i = 0; i < ingangen.size(); ++i) {
            const std::string& n = ingangen[i].naam;
            const size_t dubbelepunt = n.rfind(':', n.find('@'));
            const size_t van = dubbelepunt == std::string::npos ? 0 : dubbelepunt + 1;
            opKaleNaam.emplace_back(n.substr(van, n.find('@', van) - van), i);
        }
        std::sort(opKaleNaam.begin(), opKaleNaam.end());
    }
    std::vector<size_t> uit;
    for (auto i = std::lower_bound(opKaleNaam.begin(), opKaleNaam.end(),
                                   std::make_pair(naam, size_t{0}));
         i != opKaleNaam.end() && i->first == naam; ++i)
        uit.push_back(i->second);
    return uit;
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
    b.dw = dwarf_begin_elf(b.elf, DWARF_C_READ, nullptr);
    if (b.dw) {
        Indexeerder(*s, b.dw).lees();
        if (!s->ingangen.empty()) {
            s->herkomst = Bron::Dwarf;
            Indexeerder::vergelijkMetSymbolen(b.elf, b.dw, s->ingangen, s->uitleg);
            s->ordenNamen();
            s->uitleg.Trim(false);
            return s;
        }
    }
    // The symbol table's data objects, without their types.
    const auto symbolen = dataSymbolen(b.elf);
    std::vector<std::pair<std::string, Symbool>> opVolgorde(symbolen.begin(), symbolen.end());
    std::sort(opVolgorde.begin(), opVolgorde.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [naam, sym] : opVolgorde) {
        if (sym.adres > std::numeric_limits<uint32_t>::max())
            continue;
        Ingang ingang;
        ingang.naam = naam;
        ingang.adres = static_cast<uint32_t>(sym.adres);
        ingang.grootte = static_cast<uint32_t>(std::min<uint64_t>(sym.grootte, UINT32_MAX));
        s->ingangen.push_back(std::move(ingang));
    }
    s->ordenNamen();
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
