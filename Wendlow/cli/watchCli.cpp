#include "cli/watchCli.h"
#include "watch/opname.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cli {

WatchUitvoer::WatchUitvoer(Uitvoer& uit, std::vector<watch::Variabele> v,
                           const watch::Bemonsteraar& plan)
    : uit(uit), variabelen(std::move(v)), plan(plan) {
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
        const double t = std::round(m.t[i] * 1e6) / 1e6;
        if (uit.isJson()) {
            nlohmann::ordered_json waarden = nlohmann::ordered_json::object();
            for (size_t v = 0; v < variabelen.size(); ++v) {
                const auto& var = variabelen[v];
                const std::string naam = utf8(var.naam);
                if (!m.goed(i, plan.lezing(v))) {
                    waarden[naam] = nullptr;
                    continue;
                }
                const uint8_t* b = m.rij(i) + plan.offset(v);
                uint64_t w = 0;
                for (int k = static_cast<int>(std::min<uint32_t>(var.type.grootte, 8)) - 1; k >= 0;
                     --k)
                    w = w << 8 | b[k];
                // Integers as integers (exact, also at 64 bits), floats as numbers.
                switch (var.type.soort) {
                case watch::Type::Soort::Float:
                    waarden[naam] = *watch::alsGetal(var.type, b);
                    break;
                case watch::Type::Soort::Signed:
                case watch::Type::Soort::Enum:
                    if (var.type.isSigned()) {
                        const auto bits = 8 * var.type.grootte;
                        waarden[naam] = bits >= 64
                                            ? static_cast<int64_t>(w)
                                            : static_cast<int64_t>(w << (64 - bits)) >> (64 - bits);
                        break;
                    }
                    [[fallthrough]];
                case watch::Type::Soort::Unsigned:
                case watch::Type::Soort::Bool:
                case watch::Type::Soort::Pointer:
                    waarden[naam] = w;
                    break;
                case watch::Type::Soort::Bytes:
                    waarden[naam] = utf8(watch::toon(var.type, b));
                    break;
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
            if (!m.goed(i, plan.lezing(v)))
                continue;
            const auto& var = variabelen[v];
            // An enum or a bool as its number: a column of a CSV file is plotted.
            const uint8_t* b = m.rij(i) + plan.offset(v);
            if (var.type.soort == watch::Type::Soort::Enum ||
                var.type.soort == watch::Type::Soort::Bool)
                rij += utf8(wxString::Format(
                    "%lld", static_cast<long long>(*watch::alsGetal(var.type, b))));
            else
                rij += watch::csvVeld(utf8(watch::toon(var.type, b)));
        }
        rij += '\n';
    }
    if (!rij.empty())
        uit.ruw(rij.data(), rij.size());
    uit.spoel();
}

} // namespace cli
