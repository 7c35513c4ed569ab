#pragma once
// The watch's recording: one time axis and, per variable, its values in
// rings of a fixed capacity (the oldest samples go first), NaN where a read
// failed or the variable was not yet watched. Drawn through min/max per
// pixel column, exported as CSV.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>
#include <wx/string.h>

namespace watch {

class Opname {
public:
    explicit Opname(size_t capaciteit = 1000000) : capaciteit(capaciteit) {}

    // Variables are columns; a new one is NaN for what was recorded before.
    size_t voegKolomToe();
    void verwijderKolom(size_t kolom);
    size_t kolommen() const { return waarden.size(); }

    // One sample: the time (rising) and a value per column.
    void voegToe(double t, const double* rij);
    void wis();

    size_t aantal() const { return n; }
    // Sample i, 0 the oldest kept.
    double tijd(size_t i) const { return tijden[fysiek(i)]; }
    double waarde(size_t kolom, size_t i) const { return waarden[kolom][fysiek(i)]; }
    double eerste() const { return n ? tijd(0) : 0; }
    double laatste() const { return n ? tijd(n - 1) : 0; }
    // The first sample at or after t.
    size_t vanaf(double t) const;

    // Per pixel column of [t0, t1) in `breedte` columns: the lowest and
    // highest value of the samples that fall in it (NaN: none).
    struct MinMax {
        double min = std::numeric_limits<double>::quiet_NaN();
        double max = std::numeric_limits<double>::quiet_NaN();
        bool leeg() const { return std::isnan(min); }
    };
    void decimeer(size_t kolom, double t0, double t1, size_t breedte,
                  std::vector<MinMax>& uit) const;
    // The same for several columns: where each pixel column's samples
    // begin is found once (`grenzen`, breedte + 1 sample indices), then
    // each variable is a run of plain comparisons.
    void grenzen(double t0, double t1, size_t breedte, std::vector<size_t>& uit) const;
    void decimeer(size_t kolom, const std::vector<size_t>& grenzen, std::vector<MinMax>& uit) const;
    // The lowest and highest value of a column over [t0, t1]; NaN when none.
    MinMax bereik(size_t kolom, double t0, double t1) const;

    // Time, then one column per variable under `namen`; an empty field
    // where there is no value. Through a temporary file and a rename.
    bool schrijfCsv(const wxString& pad, const std::vector<wxString>& namen, wxString& fout) const;

private:
    size_t fysiek(size_t i) const { return (begin + i) % capaciteit; }
    // The lowest and highest value of every block of 64 stored samples, per
    // column, brought up to date when drawn: a pixel column of a thousand
    // samples costs some twenty comparisons instead.
    static constexpr size_t blok = 64;
    void werkBlokBij(size_t b) const;
    void verzamel(size_t kolom, size_t van, size_t tot, double& laag, double& hoog) const;

    size_t capaciteit;
    size_t begin = 0, n = 0;
    std::vector<double> tijden;
    std::vector<std::vector<double>> waarden;
    mutable std::vector<std::vector<double>> blokLaag, blokHoog;
    mutable std::vector<uint8_t> blokVuil; // written since its summary was made
};

// A CSV field: quoted when it holds a comma, a quote or a line break.
std::string csvVeld(const std::string& tekst);

} // namespace watch
