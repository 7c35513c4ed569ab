/*
 * Stores samples in a ring: one time vector and one value vector per column share physical slots.
 * begin marks the oldest slot and n the count. Slots are appended until capaciteit is reached;
 * after that the oldest is overwritten. Each column also keeps the min and max of every 64-slot
 * physical block, and a block's summary is refreshed only while drawing and only when its dirty
 * flag is set. Drawing first turns time bounds into logical sample indices by binary search. It
 * then maps each pixel's run to at most two physical runs and combines per-sample and per-block
 * comparisons.
 */
#include "watch/opname.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "wxBasis/veiligBestand.h"

namespace watch {

size_t Opname::voegKolomToe() {
    std::vector<double> kolom(tijden.size(), std::numeric_limits<double>::quiet_NaN());
    waarden.push_back(std::move(kolom));
    // A new column's block summaries start empty (+inf/-inf). That fits its NaN values, since no
    // comparison with NaN succeeds.
    blokLaag.emplace_back(blokVuil.size(), INFINITY);
    blokHoog.emplace_back(blokVuil.size(), -INFINITY);
    return waarden.size() - 1;
}

void Opname::verwijderKolom(size_t kolom) {
    if (kolom >= waarden.size())
        return;
    waarden.erase(waarden.begin() + static_cast<long>(kolom));
    blokLaag.erase(blokLaag.begin() + static_cast<long>(kolom));
    blokHoog.erase(blokHoog.begin() + static_cast<long>(kolom));
}

// The columns survive; only their samples and block summaries go, so the column count and indices
// are unchanged.
void Opname::wis() {
    begin = n = 0;
    tijden.clear();
    blokVuil.clear();
    for (size_t k = 0; k < waarden.size(); ++k) {
        waarden[k].clear();
        blokLaag[k].clear();
        blokHoog[k].clear();
    }
}

void Opname::werkBlokBij(size_t b) const {
    for (size_t k = 0; k < waarden.size(); ++k) {
        double laag = INFINITY, hoog = -INFINITY;
        const double* w = waarden[k].data() + b * blok;
        // Any block passed here is whole, because verzamel only asks for blocks that lie fully
        // inside its run.
        for (size_t i = 0; i < blok; ++i) {
            laag = w[i] < laag ? w[i] : laag;
            hoog = w[i] > hoog ? w[i] : hoog;
        }
        blokLaag[k][b] = laag;
        blokHoog[k][b] = hoog;
    }
    blokVuil[b] = 0;
}

// Physical samples [van, tot): whole blocks by their summary, the rest one by one.
// NaN (no value) fails every comparison: it never wins.
void Opname::verzamel(size_t kolom, size_t van, size_t tot, double& laag, double& hoog) const {
    const double* w = waarden[kolom].data();
    size_t p = van;
    // Example with van 10 and tot 200: samples 10–63 are compared one by one, blocks 64–127 and
    // 128–191 are taken from their summaries, then 192–199 are compared one by one.
    for (; p < tot && p % blok != 0; ++p) {
        laag = w[p] < laag ? w[p] : laag;
        hoog = w[p] > hoog ? w[p] : hoog;
    }
    for (; p + blok <= tot; p += blok) {
        const size_t b = p / blok;
        if (blokVuil[b])
            werkBlokBij(b);
        laag = blokLaag[kolom][b] < laag ? blokLaag[kolom][b] : laag;
        hoog = blokHoog[kolom][b] > hoog ? blokHoog[kolom][b] : hoog;
    }
    for (; p < tot; ++p) {
        laag = w[p] < laag ? w[p] : laag;
        hoog = w[p] > hoog ? w[p] : hoog;
    }
}

void Opname::voegToe(double t, const double* rij) {
    if (tijden.size() < capaciteit) {
        // Growing until the ring is full: memory only for what was recorded.
        if (tijden.size() % blok == 0) {
            blokVuil.push_back(1);
            for (size_t k = 0; k < waarden.size(); ++k) {
                blokLaag[k].push_back(INFINITY);
                blokHoog[k].push_back(-INFINITY);
            }
        }
        // Marks the current block dirty, whether it is new or already partly filled.
        blokVuil.back() = 1;
        tijden.push_back(t);
        for (size_t k = 0; k < waarden.size(); ++k)
            waarden[k].push_back(rij[k]);
        ++n;
        return;
    }
    // Once full, n equals capaciteit and slot begin (the oldest) is overwritten. begin then
    // advances so that the next-oldest becomes sample 0.
    const size_t plek = fysiek(n == capaciteit ? 0 : n);
    blokVuil[plek / blok] = 1;
    tijden[plek] = t;
    for (size_t k = 0; k < waarden.size(); ++k)
        waarden[k][plek] = rij[k];
    if (n == capaciteit)
        begin = (begin + 1) % capaciteit;
    else
        ++n;
}

size_t Opname::vanaf(double t) const {
    // A lower bound over logical indices; it returns n when every time is below t. It depends on
    // the times rising.
    size_t laag = 0, hoog = n;
    while (laag < hoog) {
        const size_t midden = laag + (hoog - laag) / 2;
        if (tijd(midden) < t)
            laag = midden + 1;
        else
            hoog = midden;
    }
    return laag;
}

void Opname::grenzen(double t0, double t1, size_t breedte, std::vector<size_t>& uit) const {
    uit.resize(breedte + 1);
    const double stap = (t1 - t0) / static_cast<double>(breedte);
    for (size_t x = 0; x <= breedte; ++x)
        uit[x] = vanaf(x == breedte ? t1 : t0 + stap * static_cast<double>(x));
}

void Opname::decimeer(size_t kolom, const std::vector<size_t>& g, std::vector<MinMax>& uit) const {
    const size_t breedte = g.empty() ? 0 : g.size() - 1;
    uit.assign(breedte, MinMax{});
    if (kolom >= waarden.size())
        return;
    const size_t lengte = waarden[kolom].size();
    for (size_t x = 0; x < breedte; ++x) {
        double laag = INFINITY, hoog = -INFINITY;
        if (g[x] < g[x + 1]) {
            // The ring in at most two straight runs.
            const size_t a = fysiek(g[x]), b = fysiek(g[x + 1] - 1) + 1;
            if (a < b) {
                verzamel(kolom, a, b, laag, hoog);
            } else {
                verzamel(kolom, a, lengte, laag, hoog);
                verzamel(kolom, 0, b, laag, hoog);
            }
        }
        // laag and hoog are still inf/-inf when the pixel had no samples or only NaN, so the entry
        // stays empty.
        if (laag <= hoog)
            uit[x] = {laag, hoog};
    }
}

void Opname::decimeer(size_t kolom, double t0, double t1, size_t breedte,
                      std::vector<MinMax>& uit) const {
    // The !(t1 > t0) test also catches a NaN bound.
    if (breedte == 0 || !(t1 > t0)) {
        uit.assign(breedte, MinMax{});
        return;
    }
    std::vector<size_t> g;
    grenzen(t0, t1, breedte, g);
    decimeer(kolom, g, uit);
}

Opname::MinMax Opname::bereik(size_t kolom, double t0, double t1) const {
    std::vector<MinMax> een;
    // Moving t1 up by one representable step turns the half-open [t0, t1) into the closed [t0,
    // t1].
    decimeer(kolom, t0, std::nextafter(t1, t1 + 1), 1, een);
    return een.empty() ? MinMax{} : een[0];
}

namespace {
void getal(std::string& uit, double v) {
    char tekst[32];
    // to_chars without a format writes the shortest text that reads back as the same double.
    const auto r = std::to_chars(tekst, tekst + sizeof tekst, v);
    uit.append(tekst, r.ptr);
}
} // namespace

std::string csvVeld(const std::string& tekst) {
    if (tekst.find_first_of(",\"\r\n") == std::string::npos)
        return tekst;
    std::string uit = "\"";
    for (const char c : tekst) {
        // A quote inside the field is doubled.
        if (c == '"')
            uit += '"';
        uit += c;
    }
    return uit + "\"";
}

bool Opname::schrijfCsv(const wxString& pad, const std::vector<wxString>& namen,
                        wxString& fout) const {
    std::string tekst = "t";
    for (const wxString& naam : namen)
        tekst += "," + csvVeld(naam.utf8_string());
    tekst += "\n";
    tekst.reserve(tekst.size() + n * (12 + 12 * waarden.size()));
    for (size_t i = 0; i < n; ++i) {
        getal(tekst, tijd(i));
        for (size_t k = 0; k < waarden.size(); ++k) {
            tekst += ',';
            const double v = waarde(k, i);
            // NaN becomes an empty field, so a missing value is not confused with 0.
            if (!std::isnan(v))
                getal(tekst, v);
        }
        tekst += '\n';
    }
    return wxBasis::schrijfAtomisch(pad, tekst.data(), tekst.size(), fout);
}

} // namespace watch
