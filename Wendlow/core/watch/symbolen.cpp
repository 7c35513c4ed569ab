#include "watch/symbolen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <wx/intl.h>

namespace watch {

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

} // namespace watch
