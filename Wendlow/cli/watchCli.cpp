/*
 * Writes watch samples as CSV rows or JSON "sample" events through Uitvoer. The constructor writes
 * the CSV header once, and none in JSON mode. Each voegToe formats a batch of Monsters and counts
 * every sample in monsters. A variable's bytes are found at plan's offset in the sample's row, and
 * a read that plan's lezing marks as failed leaves the column empty or null.
 */
#include "cli/watchCli.h"
#include "watch/opname.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cli {

WatchUitvoer::WatchUitvoer(Uitvoer& uit, std::vector<watch::Variabele> v,
                           const watch::Bemonsteraar& plan)
    : uit(uit), variabelen(std::move(v)), plan(plan) {
    // A JSON event names each of its values, so no header is needed.
    if (uit.isJson())
        return;
    std::string kop = "t";
    for (const auto& var : variabelen)
        kop += "," + watch::csvVeld(utf8(var.naam));
    kop += "\n";
    uit.ruw(kop.data(), kop.size());
    uit.spoel();
}

void WatchUitvoer::voegToe(const watch::Monsters& m) {
    std::string rij;
    for (size_t i = 0; i < m.aantal(); ++i) {
        ++monsters;
        // Rounded to whole microseconds, so 1.23456789 s becomes 1.234568 in both the JSON event
        // and the "%.6f" CSV column.
        const double t = std::round(m.t[i] * 1e6) / 1e6;
        if (uit.isJson()) {
            nlohmann::ordered_json waarden = nlohmann::ordered_json::object();
            for (size_t v = 0; v < variabelen.size(); ++v) {
                const auto& var = variabelen[v];
                const std::string naam = utf8(var.naam);
                // Whether the read that carries variable v succeeded for sample i.
                if (!m.goed(i, plan.lezing(v))) {
                    waarden[naam] = nullptr;
                    continue;
                }
                const uint8_t* b = m.rij(i) + plan.offset(v);
                // Integers as integers (exact, also at 64 bits), floats as
                // numbers; what JSON has no number for as a string, so that
                // null stays a failed read.
                if (const auto g = watch::alsGeheel(var.type, b)) {
                    if (g->metTeken)
                        waarden[naam] = g->s;
                    else
                        waarden[naam] = g->u;
                } else if (const auto f = watch::alsGetal(var.type, b)) {
                    if (std::isnan(*f))
                        waarden[naam] = "nan";
                    else if (std::isinf(*f))
                        waarden[naam] = *f > 0 ? "inf" : "-inf";
                    else
                        waarden[naam] = *f;
                } else {
                    waarden[naam] = utf8(watch::toon(var.type, b));
                }
            }
            uit.gebeurtenis("sample", {{"t", t}, {"values", waarden}}, false);
            continue;
        }
        char tijd[32];
        std::snprintf(tijd, sizeof tijd, "%.6f", t);
        rij += tijd;
        for (size_t v = 0; v < variabelen.size(); ++v) {
            rij += ',';
            // A failed read still writes its comma, so the later columns stay in place: with three
            // variables and the second failed, the row is "t,1,,3".
            if (!m.goed(i, plan.lezing(v)))
                continue;
            const auto& var = variabelen[v];
            // An enum or a bool as its number: a column of a CSV file is plotted.
            const uint8_t* b = m.rij(i) + plan.offset(v);
            // The value is cast to long long and printed with "%lld", so an enum value of 2 gives
            // "2".
            if (var.type.soort == watch::Type::Soort::Enum ||
                var.type.soort == watch::Type::Soort::Bool)
                rij += utf8(wxString::Format(
                    "%lld", static_cast<long long>(*watch::alsGetal(var.type, b))));
            else
                rij += watch::csvVeld(utf8(watch::toon(var.type, b)));
        }
        rij += '\n';
    }
    // The whole batch goes out in one ruw call. Output is flushed after every batch, in JSON mode
    // too.
    if (!rij.empty())
        uit.ruw(rij.data(), rij.size());
    uit.spoel();
}

} // namespace cli
