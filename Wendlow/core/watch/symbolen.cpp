// Looking up what an expression names: the entry its first part names in
// the index, then its type walked one step of the expression at a time
// (typeWandeling.cpp).
#include "watch/dwarfLezer.h"

#include <algorithm>
#include <limits>
#include <wx/intl.h>

namespace watch {

Symbolen::Symbolen() = default;
Symbolen::~Symbolen() = default;

// Tries the forms in order: 'file'::name, then the exact qualified name, then a bare name. Each
// failure sets its own message.
const Symbolen::Ingang* Symbolen::vind(const wxString& kop, wxString& fout) const {
    // 'file.c'::name, as gdb takes a file static.
    if (kop.StartsWith("'") && kop.Contains("'::")) {
        // For "'uart.c'::count", bestandNaam is uart.c. naam skips past both quotes and the "::",
        // which gives count.
        const wxString bestandNaam = kop.Mid(1).BeforeFirst('\'');
        const wxString naam = kop.AfterFirst('\'').AfterFirst('\'').Mid(2);
        const std::string b = bestandNaam.utf8_string(), n = naam.utf8_string();
        // The first entry in name order that was compiled in that file wins, if its name up to any
        // '@' equals naam.
        for (const Ingang& i : ingangen)
            if (i.bestand < bestanden.size() && bestanden[i.bestand] == b &&
                i.naam.substr(0, i.naam.find('@')) == n)
                return &i;
        fout = wxString::Format(_("No variable %s in %s."), naam, bestandNaam);
        return nullptr;
    }
    const std::string k = kop.utf8_string();
    if (const Ingang* i = exact(k))
        return i;
    // A bare name that only one variable has.
    const std::vector<size_t> kale = kop.Contains(":") ? std::vector<size_t>() : kaal(k);
    if (kale.size() == 1)
        return &ingangen[kale.front()];
    if (!kale.empty()) {
        std::vector<std::string> namen;
        for (size_t i : kale)
            namen.push_back(ingangen[i].naam);
        // The clashing names are listed in name order.
        std::sort(namen.begin(), namen.end());
        wxString wie;
        for (const std::string& n : namen)
            wie += (wie.empty() ? "" : ", ") + wxString::FromUTF8(n);
        fout = wxString::Format(_("%s is more than one variable: %s."), kop, wie);
        return nullptr;
    }
    fout = wxString::Format(_("No variable %s in the image."), kop);
    return nullptr;
}

namespace {
// "0x20000010:u16" splits into the hex address and u16. Without a colon the type is u32.
std::optional<Variabele> adresWatch(const wxString& e, wxString& fout) {
    const wxString adresDeel = e.BeforeFirst(':');
    const wxString typeDeel = e.Contains(":") ? e.AfterFirst(':') : wxString("u32");
    unsigned long long a = 0;
    // Mid(2) drops the 0x prefix. A size below 3 rejects a bare "0x".
    if (!adresDeel.Mid(2).ToULongLong(&a, 16) || adresDeel.size() < 3 || a > UINT32_MAX) {
        fout = wxString::Format(_("%s is no 32-bit address."), adresDeel);
        return std::nullopt;
    }
    const auto type = korteType(typeDeel);
    if (!type) {
        fout = wxString::Format(
            _("Unknown type %s (u8, u16, u32, u64, i8, i16, i32, i64, f32, f64)."), typeDeel);
        return std::nullopt;
    }
    // The whole value must end below 4 GiB. For example, 0xFFFFFFFE with u32 would end at
    // 0x100000001, so it is rejected.
    if (a + type->grootte - 1 > UINT32_MAX) {
        fout = wxString::Format(_("%s does not fit below 4 GiB."), e);
        return std::nullopt;
    }
    Variabele v;
    v.naam = e;
    v.adres = static_cast<uint32_t>(a);
    v.type = *type;
    return v;
}

// Where the first part of an expression ends: at its first member or index
// (a quoted file name and "::" belong to the first part).
size_t kopEinde(const wxString& e) {
    // For "'a.c'::x.y", the scan starts after the closing quote at index 4. The dot inside a.c is
    // therefore ignored, and the first part is 'a.c'::x.
    size_t i = 0;
    if (e.StartsWith("'")) {
        const size_t q = e.find('\'', 1);
        i = q == wxString::npos ? e.size() : q + 1;
    }
    const size_t n = e.find_first_of(".[", i);
    return n == wxString::npos ? e.size() : n;
}
} // namespace

std::optional<Variabele> Symbolen::zoek(const wxString& expressie, wxString* fout) const {
    wxString waarom;
    auto mislukt = [&]() -> std::optional<Variabele> {
        if (fout)
            *fout = waarom;
        return std::nullopt;
    };
    const wxString e = expressie.Strip(wxString::both);
    if (e.empty()) {
        waarom = _("No variable given.");
        return mislukt();
    }
    // An address watch uses no symbols, so it is answered before the lock is taken.
    if (e.StartsWith("0x") || e.StartsWith("0X")) {
        auto v = adresWatch(e, waarom);
        return v ? v : mislukt();
    }
    const size_t kop = kopEinde(e);
    // The lock covers vind and the whole type walk; the header states that libdw is used from one
    // thread at a time.
    std::lock_guard<std::mutex> l(slot);
    const Ingang* ingang = vind(e.Left(kop), waarom);
    if (!ingang)
        return mislukt();
    // A symbol-table entry has nothing but its size, so any member or index after its name is
    // refused.
    if (!ingang->die) {
        if (kop < e.size()) {
            waarom = wxString::Format(_("%s has no members."), e.Left(kop));
            return mislukt();
        }
        return Variabele{e, ingang->adres, typeUitSymbool(ingang->grootte)};
    }
    TypeWandeling w(*this, bestand->dw);
    if (!w.begin(*ingang, waarom))
        return mislukt();
    // Consumes the rest of the expression step by step. ".name" runs up to the next '.' or '['.
    // "[n]" needs a closing ']' and a decimal number, so "matrix[1][2]" takes two index steps.
    for (size_t i = kop; i < e.size();) {
        if (e[i] == '.') {
            const size_t eind = std::min(e.find_first_of(".[", i + 1), e.size());
            if (!w.lid(e.Mid(i + 1, eind - i - 1), e.Left(i), waarom))
                return mislukt();
            i = eind;
        } else if (e[i] == '[') {
            const size_t eind = e.find(']', i);
            unsigned long long index = 0;
            if (eind == wxString::npos || !e.Mid(i + 1, eind - i - 1).ToULongLong(&index)) {
                waarom = wxString::Format(_("%s: an index is a number in [ ]."), e);
                return mislukt();
            }
            if (!w.index(index, e.Left(i), waarom))
                return mislukt();
            i = eind + 1;
        } else {
            // Reached when an index is followed by anything else, as in "buf[3]x".
            waarom = wxString::Format(_("%s: expected . or [ after %s."), e, e.Left(i));
            return mislukt();
        }
    }
    auto v = w.einde(e, waarom);
    return v ? v : mislukt();
}

bool Symbolen::leesBeeld(uint32_t adres, uint32_t lengte, uint8_t* uit) const {
    std::lock_guard<std::mutex> l(slot);
    return leesBeeldOnder(adres, lengte, uit);
}

// Only sections that are loaded into memory and stored in the file count, so a NOBITS section such
// as .bss gives false. The whole range must lie inside one section.
bool Symbolen::leesBeeldOnder(uint32_t adres, uint32_t lengte, uint8_t* uit) const {
    if (!bestand || !bestand->elf)
        return false;
    Elf_Scn* sectie = nullptr;
    while ((sectie = elf_nextscn(bestand->elf, sectie)) != nullptr) {
        GElf_Shdr kop;
        if (!gelf_getshdr(sectie, &kop) || !(kop.sh_flags & SHF_ALLOC) ||
            kop.sh_type == SHT_NOBITS || adres < kop.sh_addr ||
            uint64_t{adres} + lengte > kop.sh_addr + kop.sh_size)
            continue;
        Elf_Data* data = elf_getdata(sectie, nullptr);
        const uint64_t van = adres - kop.sh_addr;
        // The first section that holds the range decides the result: a data buffer that is too
        // short gives false without trying other sections.
        if (!data || !data->d_buf || van + lengte > data->d_size)
            return false;
        std::copy_n(static_cast<const uint8_t*>(data->d_buf) + van, lengte, uit);
        return true;
    }
    return false;
}

} // namespace watch
