// The names offered while typing, and those close to a name that is not
// there: both bounded, whatever the image and whatever is typed.
#include "watch/dwarfLezer.h"

#include <algorithm>
#include <wx/intl.h>

namespace watch {

namespace {
// Levenshtein, in one row, ignoring case; past `grens` it stops counting.
size_t afstand(const wxString& a, const wxString& b, size_t grens) {
    std::vector<size_t> vorige(b.size() + 1), rij(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        vorige[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        rij[0] = i;
        size_t kleinste = rij[0];
        for (size_t j = 1; j <= b.size(); ++j) {
            rij[j] =
                std::min({vorige[j] + 1, rij[j - 1] + 1,
                          vorige[j - 1] + (wxTolower(a[i - 1]) == wxTolower(b[j - 1]) ? 0 : 1)});
            kleinste = std::min(kleinste, rij[j]);
        }
        if (kleinste > grens)
            return grens + 1;
        std::swap(vorige, rij);
    }
    return vorige[b.size()];
}

constexpr size_t maximaleLengte = 128; // of a name compared for closeness
} // namespace

// Every variable, then the members of structs and the first elements of
// arrays, breadth first, until `maximum`: the cost is that of the names given.
std::vector<wxString> Symbolen::namen(size_t maximum) const {
    std::vector<wxString> uit;
    for (const Ingang& i : ingangen) {
        if (uit.size() >= maximum)
            return uit;
        uit.push_back(wxString::FromUTF8(i.naam));
    }
    if (!bestand || !bestand->dw)
        return uit;
    std::lock_guard<std::mutex> l(slot);
    for (size_t k = 0; k < uit.size() && uit.size() < maximum; ++k) {
        if (std::count(uit[k].begin(), uit[k].end(), '.') +
                std::count(uit[k].begin(), uit[k].end(), '[') >
            6)
            continue;
        const size_t kop = uit[k].find_first_of(".[");
        const Ingang* g = exact(uit[k].Left(kop).utf8_string());
        if (!g || !g->die)
            continue;
        // The walk again from the variable: cheap, each step one DIE.
        TypeWandeling w(*this, bestand->dw);
        wxString fout;
        if (!w.begin(*g, fout))
            continue;
        bool goed = true;
        for (size_t i = kop; goed && i < uit[k].size();) {
            const size_t eind = std::min(uit[k].find_first_of(".[", i + 1), uit[k].size());
            if (uit[k][i] == '.') {
                goed = w.lid(uit[k].Mid(i + 1, eind - i - 1), uit[k].Left(i), fout);
            } else {
                unsigned long n = 0;
                uit[k].Mid(i + 1, uit[k].find(']', i) - i - 1).ToULong(&n);
                goed = w.index(n, uit[k].Left(i), fout);
            }
            i = eind;
        }
        if (!goed)
            continue;
        const wxString basis = uit[k];
        for (const wxString& lid : w.leden())
            if (uit.size() < maximum)
                uit.push_back(basis + "." + lid);
        const uint64_t n = w.lengte();
        for (uint64_t i = 0; i < std::min<uint64_t>(n, 16) && uit.size() < maximum; ++i)
            uit.push_back(basis + wxString::Format("[%llu]", static_cast<unsigned long long>(i)));
    }
    return uit;
}

// Close by spelling or by containing one another; only the variables'
// names are compared, each at most maximaleLengte characters, and a name
// whose length is far off is not compared at all.
std::vector<wxString> Symbolen::lijkendOp(const wxString& naamIn, size_t maximum) const {
    const wxString naam = naamIn.Left(maximaleLengte);
    const wxString klein = naam.Lower();
    const size_t grens = std::max<size_t>(2, naam.size() / 3);
    std::vector<std::pair<size_t, wxString>> kandidaten;
    for (const Ingang& i : ingangen) {
        const wxString volledig = wxString::FromUTF8(i.naam);
        for (const wxString& n : {volledig, volledig.AfterLast(':')}) {
            const wxString kort = n.Left(maximaleLengte);
            const wxString nKlein = kort.Lower();
            const bool deel = nKlein.Contains(klein) || klein.Contains(nKlein);
            const size_t verschil =
                kort.size() > naam.size() ? kort.size() - naam.size() : naam.size() - kort.size();
            if (!deel && verschil > grens)
                continue;
            const size_t d = afstand(naam, kort, grens);
            if (d <= grens || deel) {
                kandidaten.emplace_back(deel ? d / 2 : d, volledig);
                break;
            }
        }
    }
    std::stable_sort(kandidaten.begin(), kandidaten.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<wxString> uit;
    for (const auto& k : kandidaten) {
        if (uit.size() >= maximum)
            break;
        if (std::find(uit.begin(), uit.end(), k.second) == uit.end())
            uit.push_back(k.second);
    }
    return uit;
}

wxString Symbolen::waaromNiet(const wxString& naam, const wxString& waarom) const {
    wxString uit = waarom;
    const wxString e = naam.Strip(wxString::both);
    const auto dichtbij = lijkendOp(e.Left(e.find_first_of(".[")));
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
